#pragma once
// The printed preset reference sheet as a list of drawing steps, so the whole
// page can be checked without a printer. Units are printer points (1/72 in).
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace tb {

struct SheetCell {
    bool present = false; // the amplifier's preset list has this preset
    std::string name;
    std::string amp;
};

struct SheetDraw {
    enum class Kind { Form, Text };
    Kind kind = Kind::Text;
    std::string family; // font family of a text
    int size = 0;       // font size of a text
    int x = 0;          // left edge
    int y = 0;          // baseline of a text, top edge of the form
    std::string text;
    bool operator==(const SheetDraw&) const = default;
};

struct SheetInput {
    int pageWidth = 0;  // printable width
    int pageHeight = 0; // printable height
    int formWidth = 0;
    int formHeight = 0;
    std::string deviceName;
    std::array<SheetCell, 125> cells;
    bool withAmps = false;
    std::string date; // YYYY-MM-DD
};

// Width of `text` in the font `family` at `size`.
using SheetMeasure = std::function<double(const std::string& family, int size, const std::string& text)>;

inline constexpr const char* kSheetTextFont = "Arial";
inline constexpr const char* kSheetHeadingFont = "Lucida Grande";

// The drawing steps in order: form, title, column letters, then per bank its
// number and five cells, then the footer. Half units round up.
std::vector<SheetDraw> layoutPresetSheet(const SheetInput& in, const SheetMeasure& measure);

} // namespace tb
