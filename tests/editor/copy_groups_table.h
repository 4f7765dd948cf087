#pragma once
// The fifteen copy groups of the editor's contextual menus: box, captions,
// and every control with its clipboard position, in the order a copy reads
// and a paste writes. Written out here, not taken from the
// program, so that a test of the program's table or of a paste can fail.
#include "editor/copy_groups.h"

#include <vector>

namespace tbtest {

inline const std::vector<tb::copypaste::CopyGroup>& theCopyGroups()
{
    using C = tb::copypaste::Control;
    using G = tb::copypaste::GroupControl;
    constexpr C S = C::Slider;
    static const std::vector<tb::copypaste::CopyGroup> groups = {
        {1, 12, true, "Copy Compressor", "Paste Compressor", {G{S, 8, 0}, G{S, 9, 1}}},
        {2, 12, true, "Copy XOVER", "Paste XOVER", {G{S, 13, 0}, G{S, 14, 1}}},
        {3, 13, true, "Copy Expander", "Paste Expander", {G{S, 10, 0}}},
        {4, 13, true, "Copy Denosier", "Paste Denosier", {G{S, 11, 0}, G{S, 12, 1}}},
        {5, 14, true, "Copy Stompbox Settings", "Paste Stompbox Settings",
         {G{C::stompBoxPU, -1, 0}, G{S, 15, 1}, G{S, 16, 2}, G{S, 17, 3}, G{S, 18, 4}}},
        {6, 1, true, "Copy FX", "Paste FX",
         {G{C::postFXBVPU, -1, 0}, G{S, 19, 1}, G{S, 20, 2}, G{S, 21, 3}, G{S, 22, 4}, G{S, 23, 5}, G{S, 24, 6},
          G{S, 25, 7}}},
        {7, 16, true, "Copy Wah Settings", "Paste Wah Settings",
         {G{C::preFXBVPU, -1, 0}, G{S, 26, 1}, G{S, 27, 2}, G{S, 28, 3}, G{S, 29, 4}}},
        {8, 11, true, "Copy Amp/Cab Group", "Paste Amp/Cab Group",
         {G{C::ampBVPU, -1, 0}, G{C::cabBVPU, -1, 1}, G{S, 0, 2}, G{S, 1, 3}, G{S, 2, 4}, G{S, 3, 5}, G{S, 4, 6},
          G{S, 5, 7}, G{S, 6, 8}, G{S, 7, 9}}},
        {9, 0, false, "Copy Amp/Cab Settings", "Paste Amp/Cab Settings",
         {G{C::ampPU, -1, 0}, G{C::cabPU, -1, 1}, G{C::driveSendCB, -1, 2}, G{S, 0, 3}, G{S, 1, 4}, G{S, 2, 5},
          G{S, 3, 6}, G{S, 4, 7}, G{S, 5, 8}}},
        {10, 2, false, "Copy Reverb Settings", "Paste Reverb Settings",
         {G{C::reverbTypePU, -1, 0}, G{C::reverbSendCB, -1, 1}, G{S, 6, 2}}},
        {11, 4, false, "Copy Noise Gate Settings", "Paste Noise Gate Settings", {G{S, 7, 0}}},
        {12, 9, false, "Copy FX Assignment", "Paste FX Assignment", {G{C::controlAssignPU, -1, 0}, G{C::fxONOFFCB, -1, 1}}},
        {13, 6, false, "Copy FX Delay", "Paste FX Delay",
         {G{C::delayPU, -1, 0}, G{S, 11, 1}, G{S, 12, 2}, G{S, 13, 3}, G{S, 14, 4}}},
        {14, 7, false, "Copy Pre FX Settings", "Paste Pre FX Settings",
         {G{C::prefxPU, -1, 0}, G{S, 15, 1}, G{S, 16, 2}, G{S, 17, 3}, G{S, 18, 4}, G{S, 19, 5}, G{S, 20, 6}}},
        {15, 8, false, "Copy Fx Modulation Settings", "Paste Fx Modulation Settings",
         {G{C::postfxPU, -1, 0}, G{S, 21, 1}, G{S, 22, 2}, G{S, 23, 3}, G{S, 24, 4}}},
    };
    return groups;
}

} // namespace tbtest
