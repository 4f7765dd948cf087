#pragma once
// The library page's disk and amp icons: a canvas with a backdrop picture that
// drags out one private flavour and takes drops of another.
#include "library/drop_rules.h"

#include <QByteArray>
#include <QPixmap>
#include <QWidget>

#include <functional>

class QMimeData;

class IconCanvas : public QWidget {
    Q_OBJECT
public:
    explicit IconCanvas(QWidget* parent = nullptr);

    void setSite(tb::DropSite site) { site_ = site; }
    tb::DropSite site() const { return site_; }
    void setBackdrop(const QPixmap* picture);
    const QPixmap& backdrop() const { return backdrop_; }

    // What this icon accepts; nothing until its Open handler sets it.
    void setAcceptedFlavour(tb::DragFlavour flavour);
    // The decision for a drag: `eventSource` is QDropEvent::source().
    tb::DropAction decide(const QMimeData* mime, const QObject* eventSource) const;
    // Decides a drop and reports an accepted one through dropDecided.
    tb::DropAction takeDrop(const QMimeData* mime, const QObject* eventSource);

    // Drawn over the backdrop.
    std::function<void(QPainter&)> paintHook;
    // Mouse down in the icon; true when the press was taken.
    std::function<bool(const QPoint&)> mouseDownHook;
    // A drag the icon accepts moves over it.
    std::function<void()> dragOverHook;

Q_SIGNALS:
    void dropDecided(tb::DropAction action, const QByteArray& payload);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    tb::DropSite site_ = tb::DropSite::None;
    QPixmap backdrop_;
    bool accepting_ = false;
};
