/*
 * Item delegate that paints library list cells. Per-column alignment and left inset are kept in a
 * map, an owner callback may paint a top-level cell entirely, short texts that fit the cell but
 * not the style's margins are drawn directly, and dotted grid lines are drawn after each cell.
 * sizeHint fixes every row at the constructor's height.
 */
#include "library/column_look.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QStyle>
#include <QWidget>

void ColumnLook::setColumn(int column, Qt::Alignment align, int inset)
{
    // A second call for the same column replaces the earlier setting.
    columns_[column] = Column{align, inset};
}

Qt::Alignment ColumnLook::alignment(int column) const
{
    const auto it = columns_.find(column);
    // A column never set is left-aligned, vertically centred and has no inset.
    return it == columns_.end() ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) : it->second.align;
}

int ColumnLook::inset(int column) const
{
    const auto it = columns_.find(column);
    return it == columns_.end() ? 0 : it->second.inset;
}

void ColumnLook::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // AlignVCenter is always added, so setColumn needs only the horizontal part.
    option->displayAlignment = alignment(index.column()) | Qt::AlignVCenter;
}

QColor ColumnLook::gridColor() { return QColor(0x80, 0x80, 0x80); }

void ColumnLook::paintGrid(QPainter* painter, const QRect& cell) const
{
    if (!horizontalGrid_ && !verticalGrid_)
        return;
    painter->save();
    // Width 0 gives a one-pixel cosmetic pen whatever the painter's transform.
    QPen pen(gridColor(), 0, Qt::DotLine);
    painter->setPen(pen);
    painter->setRenderHint(QPainter::Antialiasing, false);
    // Only the bottom and right edges are drawn, so neighbouring cells never draw the same line
    // twice.
    if (horizontalGrid_)
        painter->drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
    if (verticalGrid_)
        painter->drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
    painter->restore();
}

void ColumnLook::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    paintCell(painter, option, index);
    // Over the cell and its highlight, as the list's own grid.
    paintGrid(painter, option.rect);
}

void ColumnLook::paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Only top-level rows are offered to the callback; when it returns true, the cell gets nothing
    // more from this method, although paint still adds the grid.
    const bool own = !index.parent().isValid() && cellBackgroundPaint
                     && cellBackgroundPaint(*painter, option.rect, index.row(), index.column());
    if (own)
        return;
    QStyleOptionViewItem o(option);
    // The inset applies only to left-aligned columns; for example, an inset of 4 moves the cell's
    // left edge 4 pixels right.
    if (const int in = inset(index.column()); in > 0 && (alignment(index.column()) & Qt::AlignLeft))
        o.rect.adjust(in, 0, 0, 0);
    // A short text that fits the cell but not the style's text margins (the
    // bank numbers "10" to "25" in their narrow column) is drawn over the whole
    // cell rather than elided to "…".
    initStyleOption(&o, index);
    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int need = QFontMetrics(o.font).horizontalAdvance(o.text);
    // Example: a 20-pixel cell with a margin of 3 leaves 14 pixels for text, so a 16-pixel text is
    // drawn directly over the full cell.
    if (!o.text.isEmpty() && need > o.rect.width() - 2 * margin && need <= o.rect.width()) {
        const QString text = o.text;
        o.text.clear();
        // The style draws the background and selection with the text removed; the text is then
        // drawn on top in the selection-aware colour.
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, view);
        painter->save();
        painter->setFont(o.font);
        painter->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(o.rect, int(o.displayAlignment), text);
        painter->restore();
        return;
    }
    QStyledItemDelegate::paint(painter, o, index);
}

QSize ColumnLook::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight_};
}
