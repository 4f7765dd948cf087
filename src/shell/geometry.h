#pragma once
// Window and picture placement rules, kept free of widgets.
#include <cstdint>

namespace tb {

struct Point { int x = 0; int y = 0; bool operator==(const Point&) const = default; };
struct Size { int width = 0; int height = 0; };
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// Top-left corner that centres a window of size w over parent. Integer halves
// truncate toward zero, so a window wider than its parent starts left of it.
Point centeredOver(Size w, Rect parent);

// Where a picture of picW x picH is drawn to fit an area of width x height:
// scaled down in whole percents, never enlarged, centred unless atPoint, in
// which case it is drawn at (x, y). Empty for a picture without pixels.
Rect zelCoverRect(int width, int height, bool atPoint, int x, int y, int picW, int picH);

// Odd rows of the library lists are tinted with this colour (0xRRGGBB).
inline constexpr uint32_t kRowTint = 0xECF3FD;
inline constexpr bool isTintedRow(int row) { return row % 2 != 0; }

// The saved main-window position is applied only when left + top is not 0.
inline constexpr bool savedPositionApplies(int32_t left, int32_t top)
{
    return int64_t(left) + int64_t(top) != 0;
}

} // namespace tb
