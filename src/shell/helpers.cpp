/*
 * Qt-facing wrappers over the tb helpers: folders and permissions take std::string paths, row
 * tinting and cover placement take plain rectangles. gCenterAllWindow turns tb::centeredOver's
 * point into the window's top-left and, with modal, blocks: QDialog through exec, any other widget
 * through a local event loop.
 */
#include "shell/helpers.h"

#include "platform/folders.h"
#include "platform/paths.h"
#include "shell/geometry.h"
#include "shell/lifecycle_log.h"

#include <QColor>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

void gSetupSupportFolders()
{
    tb::logStep("gSetupSupportFolders");
    tb::setupSupportFolders(tb::supportFolder().toStdString());
}

void gSetFilePermissions(const QString& path)
{
    tb::gSetFilePermissions(path.toStdString());
}

void gPaintMyRows(QPainter& g, const QRect& cell, int row)
{
    if (tb::isTintedRow(row))
        g.fillRect(cell, QColor::fromRgb(tb::kRowTint));
}

namespace {
// Ends a wait when the watched window hides or closes.
class HiddenWatch : public QObject {
public:
    explicit HiddenWatch(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide || e->type() == QEvent::Close)
            loop_.quit();
        // Returning false lets the window still handle its own Hide or Close event.
        return false;
    }

private:
    QEventLoop& loop_;
};
} // namespace

void gCenterAllWindow(QWidget* w, QWidget* parent, bool modal)
{
    if (!w || !parent)
        return;
    w->hide();
    const QRect pg = parent->geometry();
    const tb::Point p = tb::centeredOver({w->width(), w->height()}, {pg.x(), pg.y(), pg.width(), pg.height()});
    QRect wg = w->geometry();
    wg.moveTopLeft(QPoint(p.x, p.y));
    w->setGeometry(wg);
    if (!modal)
        return;
    if (auto* d = qobject_cast<QDialog*>(w)) {
        d->setWindowModality(Qt::WindowModal);
        d->exec();
        return;
    }
    // Any other kind of window: shown modal, and waited for until it is
    // hidden, closed or deleted.
    w->setWindowModality(Qt::WindowModal);
    QEventLoop loop;
    HiddenWatch watch(loop);
    // QPointer becomes null if the window is deleted during the wait, so the filter is removed
    // only from a live widget.
    QPointer<QWidget> guard(w);
    w->installEventFilter(&watch);
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    w->show();
    // A window that show left hidden sends no Hide event, so exec would never return.
    if (w->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (guard)
        guard->removeEventFilter(&watch);
}

void gPaintZelCover(QPainter& g, int width, int height, bool atPoint, int x, int y, const QPixmap& pic)
{
    if (pic.isNull())
        return;
    const tb::Rect r = tb::zelCoverRect(width, height, atPoint, x, y, pic.width(), pic.height());
    g.drawPixmap(QRect(r.x, r.y, r.width, r.height), pic);
}
