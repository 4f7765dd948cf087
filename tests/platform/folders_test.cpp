/*
 * Tests support-folder setup, permission setting, resource-folder lookup and tone file name checks
 * on the real file system. The TempDir fixture gives each test a fresh folder under /tmp. It sets
 * the umask to 0, so any permission below 0777 seen afterwards was set by the code itself.
 * TearDown restores the umask and deletes the folder.
 */
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class TempDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place and creates the folder, so the template must
        // be a writable array.
        char tmpl[] = "/tmp/tb-folders-XXXXXX";
        root = mkdtemp(tmpl);
        oldMask = umask(0);  // the program's permissions must not depend on the umask
    }
    void TearDown() override
    {
        umask(oldMask);
        fs::remove_all(root);
    }
    // Keeps only the permission bits.
    static fs::perms perms(const fs::path& p) { return fs::status(p).permissions() & fs::perms::mask; }
    fs::path root;
    mode_t oldMask = 0;
};

// Folders end up rwxr-xr-x and files rw-r--r--.
constexpr fs::perms kFolder = fs::perms(0755);
constexpr fs::perms kFile = fs::perms(0644);

TEST_F(TempDir, CreatesDataRootAndLibraryOnceWithTheirPermissions)
{
    const fs::path data = root / "share";
    auto r = tb::setupSupportFolders(data);
    EXPECT_TRUE(r.createdDataRoot);
    EXPECT_TRUE(r.createdLibrary);
    EXPECT_EQ(perms(data), kFolder);
    EXPECT_EQ(perms(data / "Tonebench"), kFolder);

    // A second call finds both folders and reports nothing created.
    r = tb::setupSupportFolders(data);
    EXPECT_FALSE(r.createdDataRoot);
    EXPECT_FALSE(r.createdLibrary);
}

TEST_F(TempDir, ExistingFoldersAreLeftUntouched)
{
    const fs::path data = root / "share";
    fs::create_directory(data);
    // A pre-existing root at 0700 shows that the code does not change permissions on a folder it
    // did not create.
    fs::permissions(data, fs::perms(0700));
    const auto r = tb::setupSupportFolders(data);
    EXPECT_FALSE(r.createdDataRoot);
    EXPECT_TRUE(r.createdLibrary);
    EXPECT_EQ(perms(data), fs::perms(0700));  // only the new folder gets permissions
    EXPECT_EQ(perms(data / "Tonebench"), kFolder);

    // An existing library folder keeps its content and permissions.
    fs::permissions(data / "Tonebench", fs::perms(0700));
    std::ofstream(data / "Tonebench" / "tone.syx") << "x";
    tb::setupSupportFolders(data);
    EXPECT_EQ(perms(data / "Tonebench"), fs::perms(0700));
    EXPECT_TRUE(fs::exists(data / "Tonebench" / "tone.syx"));
}

TEST_F(TempDir, PermissionsNeverLetOthersWrite)
{
    const fs::path file = root / "a.syx";
    std::ofstream(file) << "x";
    fs::permissions(file, fs::perms(0666));
    // Clears the group and other write bits: 0666 becomes 0644 for a file and 0777 becomes 0755
    // for a folder.
    tb::gSetFilePermissions(file);
    EXPECT_EQ(perms(file), kFile);

    const fs::path dir = root / "d";
    fs::create_directory(dir);
    fs::permissions(dir, fs::perms(0777));
    tb::gSetFilePermissions(dir);
    EXPECT_EQ(perms(dir), kFolder);

    tb::gSetFilePermissions(root / "missing");  // nothing to do, no throw
}

TEST_F(TempDir, ResourceFolderBesideTheProgramComesFirst)
{
    // Lookup order is the folder beside the program, then the install folder, then share/tonebench
    // in the parent of the program's folder; if none exists, the result is an empty path.
    const fs::path exe = root / "build", inst = root / "share";
    fs::create_directories(inst / "Resources");
    fs::create_directories(inst / "Help");
    EXPECT_EQ(tb::findResourceFolder(exe, inst, "Resources"), inst / "Resources");
    fs::create_directories(exe / "Resources");
    EXPECT_EQ(tb::findResourceFolder(exe, inst, "Resources"), exe / "Resources");
    EXPECT_EQ(tb::findResourceFolder(exe, inst, "Help"), inst / "Help");
    EXPECT_TRUE(tb::findResourceFolder(exe, inst, "Amp Images").empty());
    // A regular file with the wanted name does not count as a folder.
    std::ofstream(exe / "Bass Amp Images") << "not a folder";
    EXPECT_TRUE(tb::findResourceFolder(exe, root / "none", "Bass Amp Images").empty());
    // An installed program finds ../share/tonebench beside its bin folder.
    fs::create_directories(root / "share" / "tonebench" / "Bass Amp Images");
    EXPECT_EQ(tb::findResourceFolder(root / "bin", root / "none", "Bass Amp Images"),
              root / "share" / "tonebench" / "Bass Amp Images");
}

TEST(Folders, OnlyPlainNamesNameAToneFile)
{
    EXPECT_TRUE(tb::isPlainToneFileName("Clean Tone.syx"));
    // Two dots followed by the extension is still a plain name.
    EXPECT_TRUE(tb::isPlainToneFileName("..syx"));
    // The string with an explicit length keeps the embedded NUL that a C string would stop at; the
    // newline and 1Fh cover control characters.
    for (const std::string& bad : std::vector<std::string>{"", ".", "..", "../x.syx", "a/b.syx", "/etc/passwd", "a\\b",
                                                           std::string("a\0b", 3), "a\nb.syx", "\x1f.syx"})
        EXPECT_FALSE(tb::isPlainToneFileName(bad)) << bad;
}

} // namespace
