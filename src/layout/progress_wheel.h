#pragma once
// The progress wheel of the status row: a small ring of spokes that turns while
// the wheel is enabled and shown, and stands still otherwise.
#include <QWidget>

class QTimer;

class ProgressWheel : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWheel(QWidget* parent = nullptr);

    // True while the wheel turns: enabled and visible.
    bool spinning() const;
    int step() const { return step_; }

    static constexpr int kSpokes = 12;
    static constexpr int kIntervalMs = 80;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void follow();

    QTimer* timer_ = nullptr;
    int step_ = 0;
};
