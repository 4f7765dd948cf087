// The copy groups: what each box's Copy reads, and in which order a Paste
// writes it back.
#include "editor/copy_groups.h"
#include "editor/copy_groups_table.h"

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

// Every group whole: box, captions, and each control with its position, in
// the order a paste writes them (amp before cabinet, assignment before "On",
// type popup before its sliders).
TEST(CopyGroups, EveryGroupWhole)
{
    const auto& groups = tbtest::theCopyGroups();
    ASSERT_EQ(copyGroups().size(), groups.size());
    for (const auto& want : groups) {
        SCOPED_TRACE(want.number);
        const auto* g = copyGroup(want.number);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->box, want.box);
        EXPECT_EQ(g->bass, want.bass);
        EXPECT_STREQ(g->copyCaption, want.copyCaption);
        EXPECT_STREQ(g->pasteCaption, want.pasteCaption);
        ASSERT_EQ(g->controls.size(), want.controls.size());
        for (std::size_t i = 0; i < want.controls.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(g->controls[i].control, want.controls[i].control);
            EXPECT_EQ(g->controls[i].slider, want.controls[i].slider);
            EXPECT_EQ(g->controls[i].position, want.controls[i].position);
        }
    }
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
