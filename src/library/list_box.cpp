/*
 * Implements ListBox, a flat QTreeWidget used as a multi-column list. Rows are top-level items
 * addressed by index, and each cell holds a text and a QVariant tag under Qt::UserRole. Column
 * widths come from a width spec that is recomputed on every resize. Sorting happens only through
 * sortRows: header clicks drive it after headerPressedHook and sortColumnHook can veto, and rows
 * compare through compareRowsHook when it answers. Outgoing drags are stamped by makeDragData with
 * a per-process token and the source site; incoming ones are read by dragInfo, and decide's answer
 * from tb::decideDrop gates the enter, move and drop events and is reported through dropDecided.
 */
#include "library/list_box.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QUuid>

namespace {

// Carries "token:site", which makeDragData writes and dragInfo parses.
constexpr char kOriginMime[] = "application/x-tonebench-origin";

// Marks drags started by this process; other instances have their own.
const QByteArray& processToken()
{
    // Made once on first use, so every drag from this process carries the same token, and dragInfo
    // compares it for exact equality.
    static const QByteArray token = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    return token;
}

// Rows that sort through the list's compareRows hook.
class ListBoxItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Uses the hook's sign when it answers. No hook, a nullopt answer, or an item not yet in a
    // ListBox (the cast yields null) falls back to QTreeWidgetItem's text comparison.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        if (const auto* lb = qobject_cast<const ListBox*>(treeWidget()); lb && lb->compareRowsHook) {
            // sortRows sets sortingColumn_ before calling sortItems, so the hook sees the column
            // being sorted.
            if (const auto r = lb->compareRowsHook(*this, other, lb->sortingColumn()))
                return *r < 0;
        }
        return QTreeWidgetItem::operator<(other);
    }
};

}  // namespace

ListBox::ListBox(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setSortingEnabled(false);  // rows keep their places until sortRows
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAcceptDrops(true);
    // An item view receives drag events through its viewport, so the viewport must accept drops
    // too.
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    // Switched on only when setDragRowHandler installs a handler.
    setDragEnabled(false);

    QHeaderView* h = header();
    h->setStretchLastSection(false);
    h->setSectionsMovable(false);
    // Fixed mode leaves the widths to applyColumnWidths alone.
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setMinimumSectionSize(0);
    h->setSectionsClickable(true);
    h->setSortIndicatorShown(false);
    // A click on the column that carries both the header mark and sortHeading_ turns ascending
    // into descending. Any other click, or a repeat click after descending, sorts ascending.
    connect(h, &QHeaderView::sectionClicked, this, [this](int column) {
        if (headerPressedHook && headerPressedHook(column))
            return;
        const bool again = header()->sortIndicatorSection() == column && sortHeading_ == column;
        const Qt::SortOrder order = again && header()->sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        sortRows(column, order);
    });
}

void ListBox::setHeadings(const QStringList& headings)
{
    // The column count is set first so that applyColumnWidths covers every heading.
    setColumnCount(static_cast<int>(headings.size()));
    setHeaderLabels(headings);
    applyColumnWidths();
}

void ListBox::setColumnWidths(const QString& widths)
{
    widthSpec_ = widths;
    applyColumnWidths();
}

// Example: "110,*,0" over 400 pixels and 3 columns gives 110, 290, 0. "*,*,*" over 100 gives 33,
// 33, 34. Negative, non-numeric or missing entries count as "*".
std::vector<int> ListBox::columnWidthsFor(const QString& widthList, int totalWidth, int columns)
{
    // -1 marks a star column until the second pass fills it.
    std::vector<int> widths(static_cast<std::size_t>(std::max(columns, 0)), -1);
    const QStringList parts = widthList.split(',', Qt::SkipEmptyParts);
    int fixed = 0;
    int stars = 0;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        bool ok = false;
        const int w = c < static_cast<std::size_t>(parts.size())
                          ? parts[static_cast<qsizetype>(c)].trimmed().toInt(&ok)
                          : 0;
        if (ok && w >= 0) {
            widths[c] = w;
            fixed += w;
        } else {
            ++stars;
        }
    }
    // Clamped at 0, so when the fixed widths exceed the total, every star column gets 0 and ends
    // up hidden.
    const int rest = std::max(0, totalWidth - fixed);
    int given = 0;
    int seen = 0;
    for (int& w : widths) {
        if (w >= 0)
            continue;
        ++seen;
        // The last share takes the rounding remainder.
        w = seen == stars ? rest - given : rest / stars;
        given += w;
    }
    return widths;
}

void ListBox::applyColumnWidths()
{
    // columnWidthsFor returns exactly one entry per column, so widths[c] exists for each c.
    const auto widths = columnWidthsFor(widthSpec_, viewport()->width(), columnCount());
    for (int c = 0; c < columnCount(); ++c) {
        const int w = widths[static_cast<std::size_t>(c)];
        // Any zero width hides its column, including a star share that came out as 0.
        setColumnHidden(c, w == 0);
        setColumnWidth(c, w);
    }
}

void ListBox::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // Star shares depend on the viewport width, so they are recomputed after every resize.
    applyColumnWidths();
}

// Built as a ListBoxItem so batch-added rows compare through the same hook.
QTreeWidgetItem* ListBox::makeRow(const QStringList& cells) { return new ListBoxItem(cells); }

int ListBox::addRow(const QStringList& cells)
{
    auto* item = new ListBoxItem(cells);
    addTopLevelItem(item);
    // Sorting is disabled, so the new row lands last.
    return indexOfTopLevelItem(item);
}

QString ListBox::cell(int row, int column) const
{
    // rowItem is null for an out-of-range row, which then reads as empty.
    const QTreeWidgetItem* item = rowItem(row);
    return item ? item->text(column) : QString();
}

void ListBox::setCell(int row, int column, const QString& text)
{
    if (QTreeWidgetItem* item = rowItem(row))
        item->setText(column, text);
}

QVariant ListBox::cellTag(int row, int column) const
{
    const QTreeWidgetItem* item = rowItem(row);
    return item ? item->data(column, Qt::UserRole) : QVariant();
}

void ListBox::setCellTag(int row, int column, const QVariant& tag)
{
    if (QTreeWidgetItem* item = rowItem(row))
        item->setData(column, Qt::UserRole, tag);
}

int ListBox::rowAt(const QPoint& viewportPos) const
{
    const QModelIndex index = indexAt(viewportPos);
    // Only top-level rows count; any other position gives -1.
    return index.isValid() && !index.parent().isValid() ? index.row() : -1;
}

void ListBox::setMultipleSelection(bool multiple)
{
    setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection
                              : QAbstractItemView::SingleSelection);
}

void ListBox::setSortHeading(int column)
{
    sortHeading_ = column;
    // -1 hides the mark. Otherwise the mark moves to the column and keeps the current direction.
    header()->setSortIndicatorShown(column >= 0);
    if (column >= 0)
        header()->setSortIndicator(column, header()->sortIndicatorOrder());
}

void ListBox::sortRows(int column, Qt::SortOrder order)
{
    // Out-of-range columns are ignored.
    if (column < 0 || column >= columnCount())
        return;
    // A veto returns before sortingColumn_ changes.
    if (sortColumnHook && sortColumnHook(column))
        return;
    sortingColumn_ = column;
    sortItems(column, order);
    setSortHeading(column);
    // setSortHeading kept the previous direction; this call shows the order actually used.
    header()->setSortIndicator(column, order);
}

void ListBox::setDragRowHandler(std::function<std::optional<DragPayload>(int row)> handler)
{
    dragRow_ = std::move(handler);
    // An empty handler turns dragging off again.
    setDragEnabled(static_cast<bool>(dragRow_));
}

QMimeData* ListBox::makeDragData(tb::DropSite source, tb::DragFlavour flavour,
                                 const QByteArray& data)
{
    auto* mime = new QMimeData;
    mime->setData(QString::fromStdString(tb::flavourMimeType(flavour)), data);
    // The site is written as the DropSite's integer value. dragInfo splits at the last ':'.
    mime->setData(kOriginMime,
                  processToken() + ':' + QByteArray::number(static_cast<int>(source)));
    return mime;
}

tb::DragInfo ListBox::dragInfo(const QMimeData* mime, const QObject* eventSource)
{
    tb::DragInfo info;
    if (!mime)
        return info;
    // Set even for drags from other programs, before any origin check.
    info.hasFiles = !localFiles(mime).isEmpty();
    if (!eventSource)
        return info;  // started outside this program
    const QByteArray origin = mime->data(kOriginMime);
    const qsizetype colon = origin.lastIndexOf(':');
    // A missing or foreign token leaves flavour and source unset.
    if (colon < 0 || origin.left(colon) != processToken())
        return info;
    bool ok = false;
    const int site = origin.mid(colon + 1).toInt(&ok);
    // Only values above None through AmpIcon, in enum order, are accepted.
    if (!ok || site <= static_cast<int>(tb::DropSite::None)
        || site > static_cast<int>(tb::DropSite::AmpIcon))
        return info;
    // The first flavour present, in this order, wins. If none is present, source stays unset as
    // well.
    for (auto f : {tb::DragFlavour::VSYS, tb::DragFlavour::LSYS, tb::DragFlavour::V2HD,
                   tb::DragFlavour::HD2V}) {
        if (mime->hasFormat(QString::fromStdString(tb::flavourMimeType(f)))) {
            info.flavour = f;
            info.source = static_cast<tb::DropSite>(site);
            break;
        }
    }
    return info;
}

QList<QUrl> ListBox::localFiles(const QMimeData* mime)
{
    QList<QUrl> files;
    if (mime && mime->hasUrls())
        for (const QUrl& u : mime->urls())
            if (u.isLocalFile())
                files.append(u);
    return files;
}

tb::DropAction ListBox::decide(const QMimeData* mime, const QObject* eventSource) const
{
    tb::DropState state;
    // No hook counts as an inactive link.
    state.linkActive = linkActive && linkActive();
    state.reorderAllowed = dragReorder_;
    return tb::decideDrop(site_, dragInfo(mime, eventSource), state);
}

// Qt's offered actions are ignored. The dragged row is the current item.
void ListBox::startDrag(Qt::DropActions)
{
    if (!dragRow_)
        return;
    const QTreeWidgetItem* item = currentItem();
    // indexOfTopLevelItem takes a non-const pointer.
    const int row = item ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
    if (row < 0)
        return;
    const auto payload = dragRow_(row);
    if (!payload)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(makeDragData(site_, payload->flavour, payload->data));
    // Offers copy or move and defaults to copy.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void ListBox::dragEnterEvent(QDragEnterEvent* event)
{
    Q_EMIT dragEntered();
    // Emitted before the decision, so refused drags also signal entry.
    if (decide(event->mimeData(), event->source()) == tb::DropAction::Refuse) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void ListBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (decide(event->mimeData(), event->source()) == tb::DropAction::Refuse) {
        event->ignore();
        return;
    }
    // Only accepted drags report the row under the pointer.
    Q_EMIT dragMovedOver(rowAt(event->position().toPoint()));
    event->acceptProposedAction();
}

void ListBox::dragLeaveEvent(QDragLeaveEvent* event)
{
    Q_EMIT dragLeft();
    event->accept();
}

void ListBox::dropEvent(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    const tb::DropAction action = decide(mime, event->source());
    if (action == tb::DropAction::Refuse) {
        event->ignore();
        return;
    }
    QByteArray payload;
    // Re-reads the data of the flavour that dragInfo found; it stays empty when there is none.
    if (const auto info = dragInfo(mime, event->source()); info.flavour)
        payload = mime->data(QString::fromStdString(tb::flavourMimeType(*info.flavour)));
    const QList<QUrl> files =
        action == tb::DropAction::ImportFiles ? localFiles(mime) : QList<QUrl>();
    // Qt sees every accepted drop as a copy, whatever action was decided.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The row is -1 when the drop lands below the rows.
    Q_EMIT dropDecided(action, payload, files, rowAt(event->position().toPoint()));
}
