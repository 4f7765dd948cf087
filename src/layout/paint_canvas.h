#pragma once
// A canvas whose painting belongs to the window: paintEvent hands a painter
// to the bound handler, which draws or clears the whole canvas.
#include <QPainter>
#include <QWidget>

#include <functional>

namespace tb::layout {

class PaintCanvas : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void(QWidget*, QPainter&)> onPaint;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter g(this);
        if (onPaint)
            onPaint(this, g);
    }
};

} // namespace tb::layout
