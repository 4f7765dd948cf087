#pragma once
// How the cells of a library page list look: the row height, each column's
// alignment and inset, the grid lines, and the owner's cell background painting.
#include <QColor>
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

    // Thin dotted lines under each row and between columns.
    void setGridLines(bool horizontal, bool vertical)
    {
        horizontalGrid_ = horizontal;
        verticalGrid_ = vertical;
    }
    bool horizontalGrid() const { return horizontalGrid_; }
    bool verticalGrid() const { return verticalGrid_; }
    static QColor gridColor();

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
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintGrid(QPainter* painter, const QRect& cell) const;

    int rowHeight_;
    std::map<int, Column> columns_;
    bool horizontalGrid_ = false;
    bool verticalGrid_ = false;
};
