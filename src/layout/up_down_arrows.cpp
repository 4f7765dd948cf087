/*
 * Draws and drives the two-arrow control. A left press on an enabled widget records the half it
 * hit in pressed_, repaints so that half shows dark, and emits up() or down() at once. The release
 * clears pressed_ and repaints. paintEvent draws the rounded body, the pressed half, the divider
 * and both triangles.
 */
#include "layout/up_down_arrows.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void UpDownArrows::mousePressEvent(QMouseEvent* event)
{
    // Other buttons, and any press on a disabled widget, go to QWidget and raise no signal.
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QWidget::mousePressEvent(event);
        return;
    }
    // At a height of 23 the split is 11.5: y 11 gives up, while y 12, or exactly 11.5, gives down.
    pressed_ = event->position().y() < height() / 2.0 ? 1 : -1;
    update();
    if (pressed_ > 0)
        Q_EMIT up();
    else
        Q_EMIT down();
}

void UpDownArrows::mouseReleaseEvent(QMouseEvent* event)
{
    // Release clears the pressed half whichever button is let go.
    pressed_ = 0;
    update();
    QWidget::mouseReleaseEvent(event);
}

void UpDownArrows::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal mid = r.center().y();
    p.setPen(pal.color(QPalette::Mid));
    p.setBrush(pal.color(QPalette::Button));
    p.drawRoundedRect(r, 3, 3);
    if (pressed_ != 0) {
        const QRectF half = pressed_ > 0 ? QRectF(r.left(), r.top(), r.width(), mid - r.top())
                                         : QRectF(r.left(), mid, r.width(), r.bottom() - mid);
        p.fillRect(half.adjusted(1, 1, -1, -1), pal.color(QPalette::Dark));
    }
    p.drawLine(QPointF(r.left() + 2, mid), QPointF(r.right() - 2, mid));

    const qreal cx = r.center().x();
    // At a width of 13 the rect is 12 wide, and 12 / 2 - 2 = 4 caps w at 3.5; at a height of 23,
    // (11.5 - 0.5) / 2 = 5.5 caps h at 3.
    const qreal w = std::min<qreal>(3.5, r.width() / 2 - 2);
    const qreal h = std::min<qreal>(3.0, (mid - r.top()) / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(isEnabled() ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Mid));
    const qreal upY = (r.top() + mid) / 2, downY = (mid + r.bottom()) / 2;
    QPainterPath arrows;
    arrows.moveTo(cx - w, upY + h / 2);
    arrows.lineTo(cx + w, upY + h / 2);
    arrows.lineTo(cx, upY - h / 2);
    arrows.closeSubpath();
    arrows.moveTo(cx - w, downY - h / 2);
    arrows.lineTo(cx + w, downY - h / 2);
    arrows.lineTo(cx, downY + h / 2);
    arrows.closeSubpath();
    p.drawPath(arrows);
}
