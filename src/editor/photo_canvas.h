#pragma once
// A canvas whose painting belongs to the main window: the amp photo areas.
#include <QPainter>
#include <QWidget>

#include <functional>

class PhotoCanvas : public QWidget {
public:
    explicit PhotoCanvas(QWidget* parent = nullptr) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

    std::function<void(QPainter&)> paintHook;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter g(this);
        if (paintHook)
            paintHook(g);
    }
};
