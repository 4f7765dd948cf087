// The copy groups of the editor pages' group boxes: which controls a box's
// contextual Copy reads into the clipboard and its Paste writes back, at which
// clipboard positions, and in which order.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace tb::copypaste {

// The controls a group may hold besides the parameter sliders.
enum class Control {
    Slider,  // vSlider (guitar group) or vbSlider (bass group) `slider`
    ampPU, cabPU, driveSendCB, reverbTypePU, reverbSendCB, controlAssignPU, fxONOFFCB,
    delayPU, prefxPU, postfxPU,
    ampBVPU, cabBVPU, stompBoxPU, postFXBVPU, preFXBVPU,
};

struct GroupControl {
    Control control;
    int slider;    // slider index for Control::Slider, else -1
    int position;  // clipboard position
};

struct CopyGroup {
    int number;
    int box;    // GroupBox1 element
    bool bass;  // sliders are vbSlider
    const char* copyCaption;
    const char* pasteCaption;
    std::vector<GroupControl> controls;  // copy reads and paste writes in this order
};

inline constexpr int kClipboardSize = 11;

std::span<const CopyGroup> copyGroups();
const CopyGroup* copyGroup(int number);
// Group a contextual click at x in box `box` of width `width` belongs to;
// nullopt for a box without one.
std::optional<int> copyGroupAt(int box, double x, double width);
// Every group of a box (two for the split bass boxes 12 and 13).
std::vector<int> copyGroupsOfBox(int box);

} // namespace tb::copypaste
