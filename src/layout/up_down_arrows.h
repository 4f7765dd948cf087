#pragma once
// Up/down arrows beside a value on the preset strip: a click on the upper half
// raises up(), on the lower half down(). The owner decides what they change.
#include <QWidget>

class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);

Q_SIGNALS:
    void up();
    void down();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int pressed_ = 0;  // 1 upper half held, -1 lower half, 0 none
};
