/*
 * Holds a fixed table of fifteen copy groups. Each records its group box, whether its sliders are
 * bass sliders, its two menu captions, and its controls with clipboard positions. Lookups scan the
 * table in order. copyGroupAt first asks the bass page's position rule, which can split a box in
 * two. Only then does it take the non-bass group whose box matches. copyGroupsOfBox returns every
 * group of a box, so a menu action can be matched by caption whichever half was clicked.
 */
#include "editor/copy_groups.h"

#include "editor/bass_sections.h"

namespace tb::copypaste {
namespace {

using C = Control;

// A slider entry; whether it means vSlider or vbSlider comes from the group's bass flag.
GroupControl s(int slider, int position) { return {C::Slider, slider, position}; }
// A non-slider entry; slider is -1 so it never indexes a slider array.
GroupControl c(Control control, int position) { return {control, -1, position}; }
// Appends sliders first..last at consecutive positions after the head. Group 8 has amp at 0,
// cabinet at 1 and sliders 0 to 7 at 2 to 9. That highest position, 9, stays below kClipboardSize
// (11).
std::vector<GroupControl> withSliders(std::vector<GroupControl> head, int first, int last, int position)
{
    for (int i = first; i <= last; ++i)
        head.push_back(s(i, position++));
    return head;
}

// Built once on first call. Its order fixes the order copyGroupsOfBox returns, and each group's
// control order fixes copy and paste order.
const std::vector<CopyGroup>& table()
{
    // The Wah group stops at vbSlider(29): vbSlider(30) is the input gain of
    // another box, which a Wah paste must not change.
    static const std::vector<CopyGroup> groups = {
        {1, 12, true, "Copy Compressor", "Paste Compressor", {s(8, 0), s(9, 1)}},
        {2, 12, true, "Copy XOVER", "Paste XOVER", {s(13, 0), s(14, 1)}},
        {3, 13, true, "Copy Expander", "Paste Expander", {s(10, 0)}},
        {4, 13, true, "Copy Denosier", "Paste Denosier", {s(11, 0), s(12, 1)}},
        {5, 14, true, "Copy Stompbox Settings", "Paste Stompbox Settings", withSliders({c(C::stompBoxPU, 0)}, 15, 18, 1)},
        {6, 1, true, "Copy FX", "Paste FX", withSliders({c(C::postFXBVPU, 0)}, 19, 25, 1)},
        {7, 16, true, "Copy Wah Settings", "Paste Wah Settings", withSliders({c(C::preFXBVPU, 0)}, 26, 29, 1)},
        {8, 11, true, "Copy Amp/Cab Group", "Paste Amp/Cab Group",
         withSliders({c(C::ampBVPU, 0), c(C::cabBVPU, 1)}, 0, 7, 2)},
        {9, 0, false, "Copy Amp/Cab Settings", "Paste Amp/Cab Settings",
         withSliders({c(C::ampPU, 0), c(C::cabPU, 1), c(C::driveSendCB, 2)}, 0, 5, 3)},
        {10, 2, false, "Copy Reverb Settings", "Paste Reverb Settings",
         {c(C::reverbTypePU, 0), c(C::reverbSendCB, 1), s(6, 2)}},
        {11, 4, false, "Copy Noise Gate Settings", "Paste Noise Gate Settings", {s(7, 0)}},
        {12, 9, false, "Copy FX Assignment", "Paste FX Assignment", {c(C::controlAssignPU, 0), c(C::fxONOFFCB, 1)}},
        {13, 6, false, "Copy FX Delay", "Paste FX Delay", withSliders({c(C::delayPU, 0)}, 11, 14, 1)},
        {14, 7, false, "Copy Pre FX Settings", "Paste Pre FX Settings", withSliders({c(C::prefxPU, 0)}, 15, 20, 1)},
        {15, 8, false, "Copy Fx Modulation Settings", "Paste Fx Modulation Settings",
         withSliders({c(C::postfxPU, 0)}, 21, 24, 1)},
    };
    return groups;
}

} // namespace

// A view over the static table, valid for the program's life.
std::span<const CopyGroup> copyGroups() { return table(); }

// Group numbers 1 to 15 each appear once, so the first match is the only one. The pointer is into
// the static table; nullptr means no such group.
const CopyGroup* copyGroup(int number)
{
    for (const CopyGroup& g : table())
        if (g.number == number)
            return &g;
    return nullptr;
}

std::optional<int> copyGroupAt(int box, double x, double width)
{
    // The bass rule wins first: box 1 always gives group 6, and box 12 gives 1 or 2 by x.
    if (const auto bass = tb::bass::copyGroupAt(box, x, width))
        return bass;
    // Bass groups are skipped here, since their boxes were answered above. Each remaining box
    // appears in one group only.
    for (const CopyGroup& g : table())
        if (!g.bass && g.box == box)
            return g.number;
    return std::nullopt;
}

// Bass and non-bass groups alike, in table order; box 12 gives {1, 2}.
std::vector<int> copyGroupsOfBox(int box)
{
    std::vector<int> out;
    for (const CopyGroup& g : table())
        if (g.box == box)
            out.push_back(g.number);
    return out;
}

} // namespace tb::copypaste
