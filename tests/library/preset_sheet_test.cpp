#include "library/preset_sheet.h"

#include <gtest/gtest.h>

namespace {

// Every character is 6 points wide at size 10, scaled with the size.
double fakeMeasure(const std::string&, int size, const std::string& text) { return text.size() * 0.6 * size; }

tb::SheetInput page()
{
    tb::SheetInput in;
    in.pageWidth = 576;
    in.pageHeight = 734;
    in.formWidth = 540;
    in.formHeight = 660;
    in.deviceName = "V-AMP 3";
    in.date = "2013-05-31";
    return in;
}

TEST(PresetSheet, FormTitleHeadingsAndFooterStandWhereTheFormExpectsThem)
{
    const auto ops = tb::layoutPresetSheet(page(), fakeMeasure);
    ASSERT_EQ(ops.size(), 1u + 1 + 5 + 25 * 6 + 1);
    // X0 = (576 - 540) / 2 = 18, Y0 = (734 - 660) / 2 = 37.
    EXPECT_EQ(ops[0], (tb::SheetDraw{tb::SheetDraw::Kind::Form, "", 0, 18, 37, ""}));
    const std::string title = "PRESET REFERENCE V-AMP 3"; // 24 chars * 10.8 = 259.2
    EXPECT_EQ(ops[1], (tb::SheetDraw{tb::SheetDraw::Kind::Text, "Arial", 18, 288 - 130, 19, title}));
    // "A" at 18 points is 10.8 wide: 94 - 5.4 = 88.6, rounded to 89.
    EXPECT_EQ(ops[2], (tb::SheetDraw{tb::SheetDraw::Kind::Text, "Lucida Grande", 18, 89, 56, "A"}));
    EXPECT_EQ(ops[6].x, 18 + 472 - 5);
    EXPECT_EQ(ops.back(), (tb::SheetDraw{tb::SheetDraw::Kind::Text, "Arial", 10, 22, 37 + 666, "Tonebench - 2013-05-31"}));
}

TEST(PresetSheet, EmptyPresetListPrintsNoIdeaInEveryCell)
{
    const auto ops = tb::layoutPresetSheet(page(), fakeMeasure);
    int noIdea = 0;
    for (const auto& op : ops)
        noIdea += op.text == "No Idea";
    EXPECT_EQ(noIdea, 125);
    // Bank 25's number: "25" is 12 wide, centred on 18 + 13 = 31; baseline 37 + 41 + 600.
    const auto& bank25 = ops[1 + 1 + 5 + 24 * 6];
    EXPECT_EQ(bank25, (tb::SheetDraw{tb::SheetDraw::Kind::Text, "Arial", 10, 25, 678, "25"}));
}

TEST(PresetSheet, NamesCentreTrimmedAndAmpsUntrimmedUnderThem)
{
    tb::SheetInput in = page();
    in.withAmps = true;
    in.cells[7] = {true, "  Lead;Solo  ", " Brit"}; // bank 2, column C; a ";" stays in the name
    in.cells[8] = {false, "ignored", "ignored"};
    const auto ops = tb::layoutPresetSheet(in, fakeMeasure);
    ASSERT_EQ(ops.size(), 1u + 1 + 5 + 25 * 11 + 1);
    const std::size_t bank2 = 7 + 11; // first op of bank 2
    const int y = 37 + 41 + 25;
    const auto& name = ops[bank2 + 1 + 2 * 2];
    const auto& amp = ops[bank2 + 1 + 2 * 2 + 1];
    // "Lead;Solo" is 54 wide, centred on 18 + 274 = 292.
    EXPECT_EQ(name, (tb::SheetDraw{tb::SheetDraw::Kind::Text, "Arial", 10, 265, y - 5, "Lead;Solo"}));
    // " Brit" at size 8 is 24 wide: 292 - 12.
    EXPECT_EQ(amp, (tb::SheetDraw{tb::SheetDraw::Kind::Text, "Arial", 8, 280, y + 5, " Brit"}));
    EXPECT_EQ(ops[bank2 + 1 + 3 * 2].text, "No Idea");
    EXPECT_EQ(ops[bank2 + 1 + 3 * 2 + 1].text, "");
}

} // namespace
