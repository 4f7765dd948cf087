#pragma once
// How the cells of a library page list look: the row height, each column's
// alignment and inset, and the owner's cell background painting.
#include <QStyledItemDelegate>

#include <functional>
#include <map>

class ColumnLook : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ColumnLook(int rowHeight, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), rowHeight_(rowHeight) {}

    int rowHeight() const { return rowHeight_; }
    // inset: pixels in from the left edge for a left-aligned column.
    void setColumn(int column, Qt::Alignment align, int inset = 0);
    Qt::Alignment alignment(int column) const;
    int inset(int column) const;

    // The list's CellBackgroundPaint: runs under each cell before its text and
    // selection highlight; the result is the handler's (false: the list still
    // draws its own background and highlight).
    std::function<bool(QPainter& g, const QRect& cell, int row, int column)> cellBackgroundPaint;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    struct Column {
        Qt::Alignment align;
        int inset;
    };
    int rowHeight_;
    std::map<int, Column> columns_;
};
