/*
 * Paints a fixed vertical tick scale: tickMarks works out the marks from the widget's size alone,
 * drawHashVertical fills one rectangle per mark, and paintEvent draws only while drawVert is set.
 * Example: height 105 gives step 10 and eleven marks at 0 to 100, with the long ones at 0, 50 and
 * 100.
 */
#include "editor/hash_mark.h"

#include <QPainter>

hashMark::hashMark(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

std::vector<hashMark::Tick> hashMark::tickMarks(int w, int h)
{
    std::vector<Tick> ticks;
    const int step = h / 10;
    if (step < 1 || w < 1)
        return ticks;
    const int mid = 5 * step;
    for (int y = 0; y <= h; y += step) {
        const bool isLong = y == 0 || y == mid || y == 10 * step;
        ticks.push_back(isLong ? Tick{y, w, 2} : Tick{y, w / 2, 1});
    }
    return ticks;
}

void hashMark::drawHashVertical(QPainter& g)
{
    // The mark's thickness grows downward from its row, as a pen height does.
    for (const Tick& t : tickMarks(width(), height()))
        g.fillRect(0, t.y, t.length, t.thickness, kTickColor);
}

void hashMark::paintEvent(QPaintEvent*)
{
    if (!drawVert)
        return;
    QPainter g(this);
    drawHashVertical(g);
}
