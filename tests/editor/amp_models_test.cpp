/*
 * Checks the amp model tables and their lookups in both directions: number to name for the two
 * guitar tables (picked by the bool) and the bass table, name to number, and the cabinet tables.
 * Numbers outside the table give fixed fallback names, and an unknown name gives a result that
 * tests false. TablesAreWhole walks all three amp tables and checks four things for each entry i:
 * it carries number i, its default cabinet lies inside the matching cabinet table, its name is
 * unique regardless of case, and that name looks up back to i.
 */
#include "editor/amp_models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace tb {
namespace {

TEST(AmpModels, LookUpByNumber)
{
    EXPECT_EQ(getAmpNameFromNumber(0, false), "American Blues");
    EXPECT_EQ(getAmpNameFromNumber(0, true), "Tube Preamp");
    EXPECT_EQ(getAmpNameFromNumberBV(0), "British 60's");
    EXPECT_EQ(getAmpNameFromNumber(32, false), "- AMP BYPASS -");
    EXPECT_EQ(getAmpNameFromNumber(32, true), "- AMP BYPASS -");
    EXPECT_EQ(getAmpNameFromNumberBV(32), "- AMP BYPASS -");
    // 33 is one past the last entry, since each table holds numbers 0 to 32. -1 and 127 lie below
    // and far above that range, and all three give the fallback text rather than failing.
    for (int n : {33, -1, 127}) {
        EXPECT_EQ(getAmpNameFromNumber(n, false), "No Idea");
        EXPECT_EQ(getAmpNameFromNumber(n, true), "No Idea");
        EXPECT_EQ(getAmpNameFromNumberBV(n), "No BV Idea");
    }
}

TEST(AmpModels, LookUpByName)
{
    // The same name sits at different numbers in different tables, so a lookup must search the
    // table the caller picks.
    EXPECT_EQ(getNumberFromAmpName("Tube Preamp", false), 15);
    EXPECT_EQ(getNumberFromAmpName("Tube Preamp", true), 0);
    EXPECT_EQ(getNumberFromAmpNameBV("Tube Preamp"), 15);
    // Neither the empty name nor a guitar amp name looked up in the bass table is found, so both
    // results test false.
    EXPECT_FALSE(getNumberFromAmpName("", false));
    EXPECT_FALSE(getNumberFromAmpNameBV("American Blues"));
    EXPECT_STREQ(kAmpNumberNotFoundMessage, "Can't find matching Amp Number");
}

TEST(AmpModels, TablesAreWhole)
{
    for (AmpTableKind kind : {AmpTableKind::Vamp2, AmpTableKind::Vamp3, AmpTableKind::Bass}) {
        const auto table = ampTable(kind);
        ASSERT_EQ(table.size(), 33u);
        const int cabinets = int(cabinetTable(kind == AmpTableKind::Bass).size());
        // Lowercased names go into a set, so a size of 33 at the end proves that no two names
        // differ only in case.
        std::set<std::string> lower;
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(table[i].number, int(i));
            EXPECT_GE(table[i].defaultCabinet, 0);
            EXPECT_LT(table[i].defaultCabinet, cabinets);
            std::string l = table[i].name;
            std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            lower.insert(l);
            // Every name finds its own number again.
            const auto back = kind == AmpTableKind::Bass ? getNumberFromAmpNameBV(table[i].name)
                                                         : getNumberFromAmpName(table[i].name, kind == AmpTableKind::Vamp3);
            EXPECT_EQ(back, int(i));
        }
        EXPECT_EQ(lower.size(), 33u);
        EXPECT_EQ(sortedAmpNames(kind).size(), 33u);
    }
    EXPECT_EQ(cabinetTable(false).size(), 16u);
    EXPECT_EQ(cabinetTable(true).size(), 24u);
    EXPECT_STREQ(cabinetTable(false)[11], "2 x 12\" Brit '67");
    EXPECT_STREQ(cabinetTable(true)[0], "- CAB BYPASS -");
    EXPECT_EQ(defaultCabinet(AmpTableKind::Vamp2, 0), 2);
    EXPECT_EQ(defaultCabinet(AmpTableKind::Bass, 4), 16);
}

} // namespace
} // namespace tb
