// The copy groups: what each box's Copy reads, and in which order a Paste
// writes it back.
#include "editor/copy_groups.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

using tb::copypaste::Control;
using tb::copypaste::copyGroup;
using tb::copypaste::copyGroups;

// A control of a page: (bass, control, slider).
using Key = std::tuple<bool, Control, int>;

TEST(CopyGroups, EachControlHasOnePlaceInOneGroup)
{
    ASSERT_EQ(copyGroups().size(), 15u);
    std::set<Key> seen;
    std::set<std::string> captions;
    for (const auto& g : copyGroups()) {
        SCOPED_TRACE(g.number);
        std::set<int> positions;
        for (const auto& c : g.controls) {
            EXPECT_TRUE(c.position >= 0 && c.position < tb::copypaste::kClipboardSize);
            EXPECT_TRUE(positions.insert(c.position).second) << "position " << c.position;
            EXPECT_TRUE(seen.insert({g.bass, c.control, c.slider}).second) << "slider " << c.slider;
        }
        EXPECT_TRUE(captions.insert(g.copyCaption).second);
        EXPECT_TRUE(captions.insert(g.pasteCaption).second);
        EXPECT_EQ(std::string(g.pasteCaption).substr(6), std::string(g.copyCaption).substr(5));
    }
    // The bass input gain of the Live EQ page stays out of the Wah group.
    EXPECT_EQ(seen.count({true, Control::Slider, 30}), 0u);
    EXPECT_EQ(seen.count({true, Control::Slider, 29}), 1u);
}

// The first controls of a paste, whose handling sets up the ones after them:
// amp before cabinet, assignment before "On", type popup before its sliders.
TEST(CopyGroups, CaptionsAndOrderOfTheFirstControls)
{
    struct Row {
        int group;
        int box;
        const char* copy;
        std::vector<Control> head;
        int size;
    };
    const std::vector<Row> rows = {
        {1, 12, "Copy Compressor", {Control::Slider}, 2},
        {2, 12, "Copy XOVER", {Control::Slider}, 2},
        {3, 13, "Copy Expander", {Control::Slider}, 1},
        {4, 13, "Copy Denosier", {Control::Slider}, 2},
        {5, 14, "Copy Stompbox Settings", {Control::stompBoxPU}, 5},
        {6, 1, "Copy FX", {Control::postFXBVPU}, 8},
        {7, 16, "Copy Wah Settings", {Control::preFXBVPU}, 5},
        {8, 11, "Copy Amp/Cab Group", {Control::ampBVPU, Control::cabBVPU}, 10},
        {9, 0, "Copy Amp/Cab Settings", {Control::ampPU, Control::cabPU, Control::driveSendCB}, 9},
        {10, 2, "Copy Reverb Settings", {Control::reverbTypePU, Control::reverbSendCB}, 3},
        {11, 4, "Copy Noise Gate Settings", {Control::Slider}, 1},
        {12, 9, "Copy FX Assignment", {Control::controlAssignPU, Control::fxONOFFCB}, 2},
        {13, 6, "Copy FX Delay", {Control::delayPU}, 5},
        {14, 7, "Copy Pre FX Settings", {Control::prefxPU}, 7},
        {15, 8, "Copy Fx Modulation Settings", {Control::postfxPU}, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.group);
        const auto* g = copyGroup(r.group);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->box, r.box);
        EXPECT_STREQ(g->copyCaption, r.copy);
        ASSERT_EQ(int(g->controls.size()), r.size);
        for (std::size_t i = 0; i < r.head.size(); ++i) {
            EXPECT_EQ(g->controls[i].control, r.head[i]);
            EXPECT_EQ(g->controls[i].position, int(i));
        }
    }
    // Slider ranges run on in position order: FX Delay is vSlider 11..14 at 1..4.
    const auto* delay = copyGroup(13);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(delay->controls[std::size_t(i)].slider, 10 + i);
    EXPECT_EQ(copyGroup(0), nullptr);
    EXPECT_EQ(copyGroup(16), nullptr);
}

// Which group a click at x belongs to, on either page.
TEST(CopyGroups, BoxesOfBothPages)
{
    using tb::copypaste::copyGroupAt;
    const std::vector<std::pair<int, int>> whole = {{0, 9}, {2, 10}, {4, 11}, {9, 12}, {6, 13}, {7, 14},
                                                    {8, 15}, {1, 6}, {11, 8}, {14, 5}, {16, 7}};
    for (const auto& [box, group] : whole)
        EXPECT_EQ(copyGroupAt(box, 3, 200).value_or(-1), group) << box;
    for (int box : {3, 5, 10, 15, 17})
        EXPECT_FALSE(copyGroupAt(box, 3, 200)) << box;
    EXPECT_EQ(copyGroupAt(12, 99.5, 200), 1);
    EXPECT_EQ(copyGroupAt(12, 100, 200), 2);
    EXPECT_EQ(tb::copypaste::copyGroupsOfBox(13), (std::vector<int>{3, 4}));
    EXPECT_EQ(tb::copypaste::copyGroupsOfBox(0), (std::vector<int>{9}));
    EXPECT_TRUE(tb::copypaste::copyGroupsOfBox(3).empty());
}

} // namespace
