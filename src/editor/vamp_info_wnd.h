#pragma once
// The operation-modes chart: a modal window over the main window that shows
// one family's chart and closes on a click anywhere on it.
#include <QDialog>
#include <QPixmap>

class QLabel;

class vampInfoWND : public QDialog {
    Q_OBJECT
public:
    explicit vampInfoWND(QWidget* parent = nullptr);

    QLabel* StaticText1 = nullptr;
    QWidget* vampCANVAS = nullptr;
    void setBackdrop(const QPixmap* picture);
    const QPixmap& backdrop() const { return backdrop_; }

    // A press on the chart hides the window.
    bool vampCANVAS_MouseDown(int x, int y);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap backdrop_;
};
