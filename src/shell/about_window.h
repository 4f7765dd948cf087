#pragma once
// The About window: the splash picture with the running version and the
// largest SysEx packet seen so far; a click anywhere closes it.
#include <QDialog>

#include <array>

class QLabel;

class splashWND : public QDialog {
    Q_OBJECT
public:
    // The current instance, created when there is none.
    static splashWND* instance(QWidget* parent);
    static bool exists();

    QWidget* Canvas1 = nullptr;
    std::array<QLabel*, 7> StaticText1{};  // elements 1 and 6

    void StaticText1_Open(QLabel* label, int index);
    void Canvas1_MouseUp();

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit splashWND(QWidget* parent);
    ~splashWND() override;
};
