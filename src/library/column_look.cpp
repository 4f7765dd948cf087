#include "library/column_look.h"

#include <QPainter>

void ColumnLook::setColumn(int column, Qt::Alignment align, int inset)
{
    columns_[column] = Column{align, inset};
}

Qt::Alignment ColumnLook::alignment(int column) const
{
    const auto it = columns_.find(column);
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
    option->displayAlignment = alignment(index.column()) | Qt::AlignVCenter;
}

void ColumnLook::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool own = !index.parent().isValid() && cellBackgroundPaint
                     && cellBackgroundPaint(*painter, option.rect, index.row(), index.column());
    if (own)
        return;
    QStyleOptionViewItem o(option);
    if (const int in = inset(index.column()); in > 0 && (alignment(index.column()) & Qt::AlignLeft))
        o.rect.adjust(in, 0, 0, 0);
    QStyledItemDelegate::paint(painter, o, index);
}

QSize ColumnLook::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight_};
}
