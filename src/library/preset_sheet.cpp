/*
 * Computes the preset sheet's drawing steps without a painter. The form is centred on the page,
 * and every text sits at fixed offsets from the form's top-left corner, centred on a column using
 * the caller's measure. The grid has 25 banks of 5 letters; the cell for bank b and letter k is
 * (b-1)*5 + k.
 */
#include "library/preset_sheet.h"

#include <cmath>

namespace tb {

namespace {

// 2.5 becomes 3 and -2.5 becomes -2.
int roundHalfUp(double v) { return int(std::floor(v + 0.5)); }

std::string trimSpaces(const std::string& s)
{
    // Only spaces are trimmed; other whitespace stays.
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

} // namespace

std::vector<SheetDraw> layoutPresetSheet(const SheetInput& in, const SheetMeasure& measure)
{
    std::vector<SheetDraw> ops;
    // Form, title, 5 letters, then 25 banks of a number plus up to 2 texts per cell (11 steps),
    // then the footer.
    ops.reserve(2 + 5 + 25 * 11 + 1);
    // Example: page 612 and form 540 give x0 = 36.
    const int x0 = roundHalfUp((in.pageWidth - in.formWidth) / 2.0);
    const int y0 = roundHalfUp((in.pageHeight - in.formHeight) / 2.0);
    auto centred = [&](const char* family, int size, double cx, int y, const std::string& text) {
        // Example: cx 112 and a text width of 21 give 101.5, which rounds to 102.
        const int x = roundHalfUp(cx - measure(family, size, text) / 2.0);
        ops.push_back({SheetDraw::Kind::Text, family, size, x, y, text});
    };

    ops.push_back({SheetDraw::Kind::Form, {}, 0, x0, y0, {}});
    centred(kSheetTextFont, 18, in.pageWidth / 2.0, y0 - 18, "PRESET REFERENCE " + in.deviceName);
    for (int k = 0; k < 5; ++k)
        centred(kSheetHeadingFont, 18, x0 + 76 + 99 * k, y0 + 19, std::string(1, char('A' + k)));
    for (int b = 1; b <= 25; ++b) {
        // Bank 1 sits at y0+41 and bank 25 at y0+641.
        const int y = y0 + 41 + 25 * (b - 1);
        centred(kSheetTextFont, 10, x0 + 13, y, std::to_string(b));
        for (int k = 0; k < 5; ++k) {
            const SheetCell& cell = in.cells[std::size_t((b - 1) * 5 + k)];
            // The five column centres are x0+76, +175, +274, +373 and +472.
            const double cx = x0 + 76 + 99 * k;
            const std::string name = cell.present ? trimSpaces(cell.name) : std::string("No Idea");
            if (!in.withAmps) {
                centred(kSheetTextFont, 10, cx, y, name);
                continue;
            }
            // With amps, the name sits 5 points above the row line and the amp 5 below it in a
            // smaller size. An absent cell still gets an empty amp step.
            centred(kSheetTextFont, 10, cx, y - 5, name);
            centred(kSheetTextFont, 8, cx, y + 5, cell.present ? cell.amp : std::string());
        }
    }
    // The footer is left-aligned, not centred.
    ops.push_back({SheetDraw::Kind::Text, kSheetTextFont, 10, x0 + 4, y0 + 666, "Tonebench - " + in.date});
    return ops;
}

} // namespace tb
