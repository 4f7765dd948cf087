/*
 * Pure integer arithmetic for centring windows and fitting pictures.
 */
#include "shell/geometry.h"

#include <algorithm>

namespace tb {

Point centeredOver(Size w, Rect parent)
{
    return {(parent.width - w.width) / 2 + parent.x, (parent.height - w.height) / 2 + parent.y};
}

Rect zelCoverRect(int width, int height, bool atPoint, int x, int y, int picW, int picH)
{
    if (picW <= 0 || picH <= 0)
        return {};
    // Whole percents, as the scale moves in steps of one percent.
    const int64_t h = width >= picW ? 100 : std::max<int64_t>(0, int64_t(width) * 100 / picW);
    const int64_t v = height >= picH ? 100 : std::max<int64_t>(0, int64_t(height) * 100 / picH);
    const int64_t pct = std::min(h, v);
    // Example: a 400x300 picture in a 200x200 area gives h=50, v=66 and pct=50, so it is drawn at
    // 200x150, centred at (0, 25).
    const int dw = int(int64_t(picW) * pct / 100);
    const int dh = int(int64_t(picH) * pct / 100);
    if (atPoint)
        return {x, y, dw, dh};
    return {(width - dw) / 2, (height - dh) / 2, dw, dh};
}

} // namespace tb
