#include "platform/file_types.h"

#include <gtest/gtest.h>

namespace {

TEST(FileTypes1, TableInDeclaredOrder)
{
    struct Row { const char *name, *ext, *type, *creator; };
    const Row rows[] = {
        {"syx", ".syx", "MSYX", "TBEN"}, {"pref", "", "pref", "TBEN"}, {"any", "", "????", "????"},
        {"byx", ".byx", "MBYX", "TBEN"}, {"gpr", ".gpr", "MGPR", "TBEN"},
    };
    const auto all = tb::FileTypes1::all();
    ASSERT_EQ(all.size(), std::size(rows));
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].name, rows[i].name);
        EXPECT_EQ(all[i].extension, rows[i].ext);
        EXPECT_EQ(all[i].typeCode, rows[i].type);
        EXPECT_EQ(all[i].creatorCode, rows[i].creator);
    }
    EXPECT_EQ(&tb::FileTypes1::Syx(), &all[0]);
    EXPECT_EQ(&tb::FileTypes1::Gpr(), &all[4]);
}

TEST(FileTypes1, ExtensionsDecideWhatIsAccepted)
{
    using namespace tb::FileTypes1;
    EXPECT_TRUE(Syx().accepts("Clean Lead.syx"));
    EXPECT_TRUE(Syx().accepts("LOUD.SYX"));
    EXPECT_FALSE(Syx().accepts("bank.byx"));
    EXPECT_FALSE(Syx().accepts(".syx"));  // nothing before the extension
    EXPECT_FALSE(Syx().accepts("syx"));
    EXPECT_TRUE(Byx().accepts("backup.byx"));
    EXPECT_FALSE(Pref().accepts("Tonebench Preferences"));
    EXPECT_TRUE(Any().accepts("whatever"));
    EXPECT_TRUE(Any().accepts("folder"));
    // The group file keeps its own name; only the codes come from its type.
    EXPECT_FALSE(Gpr().accepts("Group Presets.gyx"));
    EXPECT_EQ(Syx().pattern(), "*.syx");
    EXPECT_EQ(Any().pattern(), "*");
}

} // namespace
