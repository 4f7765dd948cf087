/*
 * Draws a backdrop picture with an optional paint hook over it and passes mouse presses to a hook.
 * It also turns drags over the icon into drop decisions. Drops stay closed until
 * setAcceptedFlavour opens them. From then on, decide asks the drop rules with this icon's site
 * and a fresh DropState, and drag enter, drag move and drop each ask again. Only a drop goes on to
 * takeDrop, which reads the payload of the drag's flavour and emits dropDecided.
 */
#include "library/icon_canvas.h"

#include "library/list_box.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

IconCanvas::IconCanvas(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAcceptDrops(false);
}

void IconCanvas::setBackdrop(const QPixmap* picture)
{
    backdrop_ = picture ? *picture : QPixmap();
    update();
}

// The flavour argument is ignored; any call opens the icon to every flavour the drop rules allow
// at its site.
void IconCanvas::setAcceptedFlavour(tb::DragFlavour)
{
    // Which flavour lands where is the drop rules' business (by site); this
    // only opens the icon for drops.
    accepting_ = true;
    setAcceptDrops(true);
}

tb::DropAction IconCanvas::decide(const QMimeData* mime, const QObject* eventSource) const
{
    if (!accepting_)
        return tb::DropAction::Refuse;
    return tb::decideDrop(site_, ListBox::dragInfo(mime, eventSource), tb::DropState{});
}

tb::DropAction IconCanvas::takeDrop(const QMimeData* mime, const QObject* eventSource)
{
    const tb::DropAction action = decide(mime, eventSource);
    if (action == tb::DropAction::Refuse)
        return action;
    const auto info = ListBox::dragInfo(mime, eventSource);
    // With no flavour in the drag info the payload is empty, yet dropDecided still fires with the
    // decided action.
    const QByteArray payload =
        info.flavour ? mime->data(QString::fromStdString(tb::flavourMimeType(*info.flavour))) : QByteArray();
    Q_EMIT dropDecided(action, payload);
    return action;
}

void IconCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!backdrop_.isNull())
        p.drawPixmap(0, 0, backdrop_);
    if (paintHook)
        paintHook(p);
}

void IconCanvas::mousePressEvent(QMouseEvent* event)
{
    if (mouseDownHook && mouseDownHook(event->position().toPoint())) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void IconCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    if (decide(event->mimeData(), event->source()) == tb::DropAction::Refuse) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void IconCanvas::dragMoveEvent(QDragMoveEvent* event)
{
    if (decide(event->mimeData(), event->source()) == tb::DropAction::Refuse) {
        event->ignore();
        return;
    }
    if (dragOverHook)
        dragOverHook();
    event->acceptProposedAction();
}

void IconCanvas::dropEvent(QDropEvent* event)
{
    if (takeDrop(event->mimeData(), event->source()) == tb::DropAction::Refuse) {
        event->ignore();
        return;
    }
    // The system is told the drop was a copy, whichever action the rules chose.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}
