// The list box of the library page's three lists (group list, library tone
// list, amp preset list): columns with headings and a width list, a tag per
// cell, striped rows, sort hooks and the page's private drags.
#pragma once

#include "library/drop_rules.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QTreeWidget>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QMimeData;

class ListBox : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    // Which list this is; drags out of it and the drop rules use it.
    void setSite(tb::DropSite site) { site_ = site; }
    tb::DropSite site() const { return site_; }

    // Headings also set the number of columns.
    void setHeadings(const QStringList& headings);
    // "110,*,0": pixels, "*" for an equal share of the rest, 0 for a hidden
    // column. Missing entries count as "*". Reapplied when the list resizes.
    void setColumnWidths(const QString& widths);
    QString columnWidthSpec() const { return widthSpec_; }
    static std::vector<int> columnWidthsFor(const QString& widthList, int totalWidth, int columns);

    int addRow(const QStringList& cells);
    // A row not yet in any list, sorted like addRow's rows: for filling a list
    // in one batch with addTopLevelItems.
    static QTreeWidgetItem* makeRow(const QStringList& cells);
    int rowCount() const { return topLevelItemCount(); }
    void removeAllRows() { clear(); }
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    QVariant cellTag(int row, int column) const;
    void setCellTag(int row, int column, const QVariant& tag);
    int rowAt(const QPoint& viewportPos) const;

    void setMultipleSelection(bool multiple);

    // Sorting. The heading marked as sort column; -1 shows no mark.
    void setSortHeading(int column);
    int sortHeading() const { return sortHeading_; }
    // Sorts unless sortColumnHook answers true.
    void sortRows(int column, Qt::SortOrder order);
    // true: no sorting (the list's SortColumn event).
    std::function<bool(int column)> sortColumnHook;
    // true: the click does not sort (HeaderPressed).
    std::function<bool(int column)> headerPressedHook;
    // <0, 0, >0 as row a sorts before, with or after row b; nullopt: by text.
    std::function<std::optional<int>(const QTreeWidgetItem& a, const QTreeWidgetItem& b, int column)>
        compareRowsHook;
    // The column of the sort in progress or last done; -1 before any.
    int sortingColumn() const { return sortingColumn_; }

    // Drag out: the handler gives the flavour and data for a drag starting at
    // a row; unset or nullopt, no drag starts.
    struct DragPayload {
        tb::DragFlavour flavour;
        QByteArray data;
    };
    void setDragRowHandler(std::function<std::optional<DragPayload>(int row)> handler);
    void setDragReorder(bool allowed) { dragReorder_ = allowed; }
    bool dragReorder() const { return dragReorder_; }
    // Run-time state the drop rules need (whether the MIDI link is up).
    std::function<bool()> linkActive;

    // Drag data for a private flavour, marked as coming from this process and
    // from `source`. The library page's icons use it too.
    static QMimeData* makeDragData(tb::DropSite source, tb::DragFlavour flavour,
                                   const QByteArray& data);
    // What a drag carries. `eventSource` is QDropEvent::source(), which Qt sets
    // only for drags started in this program; without it, or without this
    // process's mark, private flavours are ignored.
    static tb::DragInfo dragInfo(const QMimeData* mime, const QObject* eventSource);
    static QList<QUrl> localFiles(const QMimeData* mime);
    tb::DropAction decide(const QMimeData* mime, const QObject* eventSource) const;

Q_SIGNALS:
    void dragEntered();
    void dragMovedOver(int row);  // -1 over no row
    void dragLeft();
    // A drop the rules accepted. payload: the private flavour's data; files: for ImportFiles.
    void dropDecided(tb::DropAction action, const QByteArray& payload, const QList<QUrl>& files,
                     int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void applyColumnWidths();
    QTreeWidgetItem* rowItem(int row) const { return topLevelItem(row); }

    tb::DropSite site_ = tb::DropSite::None;
    QString widthSpec_;
    int sortHeading_ = -1;
    int sortingColumn_ = -1;
    bool dragReorder_ = false;
    std::function<std::optional<DragPayload>(int row)> dragRow_;
};
