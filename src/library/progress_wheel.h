#pragma once
// The library page's busy indicator: a small spinner that turns while it is
// shown and enabled.
#include <QWidget>

class QTimer;

class ProgressWheel : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWheel(QWidget* parent = nullptr);
    bool spinning() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void follow();
    QTimer* timer_;
    int step_ = 0;
};
