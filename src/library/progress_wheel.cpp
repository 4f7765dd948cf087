/*
 * Draws a busy wheel of twelve spokes that spins only while the widget is visible and enabled.
 * follow() starts or stops the 80 ms timer on show, hide and enable changes. Each tick advances
 * step_ and repaints, and painting fades each spoke by its age behind step_.
 */
#include "library/progress_wheel.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int kSpokes = 12;
}

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent), timer_(new QTimer(this))
{
    timer_->setInterval(80);
    connect(timer_, &QTimer::timeout, this, [this] {
        // Wraps after the last spoke back to 0.
        step_ = (step_ + 1) % kSpokes;
        update();
    });
    setFocusPolicy(Qt::NoFocus);
}

bool ProgressWheel::spinning() const { return timer_->isActive(); }

void ProgressWheel::follow()
{
    // Calling start on a running timer restarts its interval.
    if (isVisible() && isEnabled())
        timer_->start();
    else
        timer_->stop();
}

void ProgressWheel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    follow();
}

void ProgressWheel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    follow();
}

void ProgressWheel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only enable changes affect spinning.
    if (event->type() == QEvent::EnabledChange)
        follow();
}

void ProgressWheel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(width(), height());
    p.translate(width() / 2.0, height() / 2.0);
    const qreal outer = side / 2.0 - 1, inner = outer * 0.45;
    QPen pen;
    // At least 2 pixels thick at any size.
    pen.setWidthF(std::max(2.0, side / 11.0));
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < kSpokes; ++i) {
        // The newest spoke is darkest; the others fade behind it.
        const int age = (step_ - i + kSpokes) % kSpokes;
        QColor c(0x4C, 0x4C, 0x4C);
        c.setAlphaF(isEnabled() ? 1.0 - age * 0.07 : 0.25);
        pen.setColor(c);
        p.setPen(pen);
        p.save();
        // Spoke i points at i*30 degrees and runs from 45% of the outer radius out to it.
        p.rotate(i * 360.0 / kSpokes);
        p.drawLine(QPointF(0, -inner), QPointF(0, -outer));
        p.restore();
    }
}
