#pragma once
// The bass editor page's rules as data: which parameter each slider edits,
// how the post effect type captions and bounds its sliders, which controls a
// wah or stompbox type enables, the "Mid Shift" / "Shape" caption, and which
// copy group a click in a bass group box belongs to.
#include <array>
#include <optional>
#include <string>

namespace tb::bass {

// Parameter IDs of the bass page's non-slider controls (the bass sender's IDs).
inline constexpr int kIdAmpWithCabinet = 7;  // amp chosen with "Auto": default cabinet follows
inline constexpr int kIdCabinet = 11;        // cabinet popup, sent through the guitar sender
inline constexpr int kIdAmpAlone = 33;       // amp chosen without "Auto"
inline constexpr int kIdConfigMode = 43;
inline constexpr int kIdStompbox = 59;
inline constexpr int kIdPostFX = 60;
inline constexpr int kIdFXOnOff = 68;
inline constexpr int kIdWahType = 69;
inline constexpr int kIdDenoiser = 51;

// The FX switch's values on the wire.
inline constexpr int kSwitchOn = 127;
inline constexpr int kSwitchOff = 0;

inline constexpr int kSliderCount = 34;  // vbSlider(0) to vbSlider(33)

struct SliderBinding {
    int id;       // midiCtrlID
    int maximum;
};
// Element i binds vbSlider(i); its value label is vbSlideVal(i).
const std::array<SliderBinding, kSliderCount>& sliderBindings();

// Post FX: seven sliders vbSlider(19) to vbSlider(25).
inline constexpr int kPostFXFirstSlider = 19;
inline constexpr int kPostFXSliderCount = 7;
inline constexpr int kPostFXFirstCaption = 61;  // StaticText2 of slider n = 60 + n
inline constexpr int kDelTimeSlider = 24;       // slider 6: "Del Time" for rows 1 and 2
inline constexpr int kPostFXRowCount = 16;

// The seven captions of a post effect row; an empty caption disables that
// slider. Rows outside 0 to 15 give seven empty captions.
std::array<std::string, kPostFXSliderCount> postFXCaptions(int row);
// The maximum vbSlider(24) takes for a row: 127 for row 0, 193 for rows 1 and
// 2 (delay time in 10 ms steps); nullopt where it is left as it is.
std::optional<int> delTimeMaximum(int row);

// Wah: Depth, Speed and Base (vbSlider 26 to 28) work for P-Funk'n and Auto
// Wah only; MIDI-Wah and no selection disable them.
bool wahSlidersEnabled(int row);
// Stompbox: the four sliders work for every row but "Bypass" (0).
bool stompSlidersEnabled(int row);

// "Mid Shift" for amps 6, 10, 14 and 24 to 31, "Shape" for every other number.
const char* midShiftCaption(int ampNumber);

// Stompbox photo number of a stompbox row; rows start at "Big Bass Boost" = 33.
inline constexpr int kStompPhotoBase = 32;

// Copy group a context click at x (pixels from the box's left edge) in bass
// group box `box` (GroupBox1 element) of width `width` belongs to; nullopt
// for a box without one. Boxes 12 and 13 hold two groups: the left one for x
// below half the width, the right one from the middle on.
std::optional<int> copyGroupAt(int box, double x, double width);

} // namespace tb::bass
