/*
 * Checks the file-type table: its order and codes, which file names each type accepts, and its
 * glob patterns. It also checks that the packaging's MIME and desktop files agree with those
 * types.
 */
#include "platform/file_types.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(FileTypes1, TableInDeclaredOrder)
{
    struct Row { const char *name, *ext, *type, *creator; };
    // Expected rows in table order: name, extension, four-character type code and creator code.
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
    // Syx() and Gpr() return references into the same table rather than copies, so the addresses
    // match.
    EXPECT_EQ(&tb::FileTypes1::Syx(), &all[0]);
    EXPECT_EQ(&tb::FileTypes1::Gpr(), &all[4]);
}

TEST(FileTypes1, ExtensionsDecideWhatIsAccepted)
{
    using namespace tb::FileTypes1;
    EXPECT_TRUE(Syx().accepts("Clean Lead.syx"));
    // The extension match ignores case.
    EXPECT_TRUE(Syx().accepts("LOUD.SYX"));
    EXPECT_FALSE(Syx().accepts("bank.byx"));
    EXPECT_FALSE(Syx().accepts(".syx"));  // nothing before the extension
    EXPECT_FALSE(Syx().accepts("syx"));
    EXPECT_TRUE(Byx().accepts("backup.byx"));
    // Pref has an empty extension and refuses this plain name.
    EXPECT_FALSE(Pref().accepts("Tonebench Preferences"));
    // Any accepts every name, folders included.
    EXPECT_TRUE(Any().accepts("whatever"));
    EXPECT_TRUE(Any().accepts("folder"));
    // The group file keeps its own name; only the codes come from its type.
    EXPECT_FALSE(Gpr().accepts("Group Presets.gyx"));
    // The pattern is * followed by the extension, or just * when the extension is empty.
    EXPECT_EQ(Syx().pattern(), "*.syx");
    EXPECT_EQ(Any().pattern(), "*");
}

std::string readPackagingFile(const char* name)
{
    // TB_PACKAGING_DIR comes from the build; a file that cannot be opened reads as an empty
    // string, which the callers' ASSERT_FALSE catches.
    std::ifstream f(std::string(TB_PACKAGING_DIR) + "/" + name);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(FileTypes1, DesktopDeclaresToneFilesAndMimeKnowsBothKinds)
{
    const std::string mime = readPackagingFile("tonebench-mime.xml");
    const std::string desktop = readPackagingFile("tonebench.desktop");
    ASSERT_FALSE(mime.empty());
    ASSERT_FALSE(desktop.empty());
    for (const auto* t : {&tb::FileTypes1::Syx(), &tb::FileTypes1::Byx()})
        EXPECT_NE(mime.find("<glob pattern=\"" + t->pattern() + "\"/>"), std::string::npos) << t->pattern();
    // Files handed over by the desktop are opened as tones; a bank backup is
    // restored from its own dialog, never opened as a tone.
    const std::size_t at = desktop.find("\nMimeType=");
    ASSERT_NE(at, std::string::npos);
    // Skips the 10 characters of \nMimeType= and takes the rest of that line.
    const std::string types = desktop.substr(at + 10, desktop.find('\n', at + 1) - at - 10);
    EXPECT_EQ(types, "application/x-tonebench-tone;");
    EXPECT_NE(mime.find("<mime-type type=\"application/x-tonebench-tone\">"), std::string::npos);
}

} // namespace
