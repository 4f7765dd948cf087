/*
 * Animates the status-row wheel. A QTimer owned by the widget advances step_ every kIntervalMs and
 * repaints. follow() starts or stops that timer after each enabled or visibility change, so the
 * ring turns only while it is both enabled and shown. paintEvent draws kSpokes spokes, shading
 * each by how far it lags behind step_.
 */
#include "layout/progress_wheel.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Clicks pass through to whatever lies beneath the wheel.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    timer_ = new QTimer(this);
    timer_->setInterval(kIntervalMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        // The step wraps from 11 back to 0.
        step_ = (step_ + 1) % kSpokes;
        update();
    });
}

bool ProgressWheel::spinning() const { return timer_->isActive(); }

void ProgressWheel::follow()
{
    // A hidden or disabled wheel costs nothing: its timer stops.
    if (isEnabled() && isVisible())
        timer_->start();
    else
        timer_->stop();
}

void ProgressWheel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        follow();
        update();
    }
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

void ProgressWheel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    // For a 16 by 16 wheel, side is 16, outer is 7.5, inner is 3.375 and the pen is max(1.5, 1.6)
    // = 1.6 pixels wide.
    const qreal outer = side / 2.0 - 0.5;
    const qreal inner = outer * 0.45;
    p.translate(width() / 2.0, height() / 2.0);
    QColor c = palette().color(QPalette::WindowText);
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke at the current step is darkest; the others fade behind it.
        const int age = (step_ - i + kSpokes) % kSpokes;
        c.setAlphaF(isEnabled() ? 1.0 - 0.75 * age / kSpokes : 0.3);
        p.setPen(QPen(c, std::max<qreal>(1.5, side / 10.0), Qt::SolidLine, Qt::RoundCap));
        p.save();
        p.rotate(360.0 * i / kSpokes);
        p.drawLine(QPointF(0, -inner), QPointF(0, -outer));
        p.restore();
    }
}
