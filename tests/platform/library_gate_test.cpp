/*
 * Tests the library gate, which reads, writes and removes files by name inside one library folder
 * and also reads files from elsewhere. Each result converts to bool for success and carries a
 * GateError saying why it failed. A byte cap limits what is read. The fixture makes a fresh /tmp
 * folder with a library subfolder, so files put in root lie outside the library, and TearDown
 * deletes it all.
 */
#include "platform/library_gate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class LibraryGate : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/tb-gate-XXXXXX";
        root = mkdtemp(tmpl);
        lib = root / "Tonebench";
        fs::create_directory(lib);
    }
    void TearDown() override { fs::remove_all(root); }

    static void put(const fs::path& p, const std::string& text)
    {
        // Binary mode, so the bytes on disk are exactly the text.
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string get(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

    fs::path root;
    fs::path lib;
};

TEST_F(LibraryGate, ReadsAndSavesAPlainFileInsideTheFolder)
{
    put(lib / "Clean.syx", "old");
    std::vector<uint8_t> out;
    ASSERT_TRUE(tb::readLibraryFile(lib, "Clean.syx", out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "old");

    ASSERT_TRUE(tb::writeLibraryFile(lib, "Clean.syx", bytes("new bytes")));
    EXPECT_EQ(get(lib / "Clean.syx"), "new bytes");
    // Saving sets the file's permissions to 0644.
    EXPECT_EQ(fs::status(lib / "Clean.syx").permissions() & fs::perms::mask, fs::perms(0644));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(lib), fs::directory_iterator()), 1);

    ASSERT_TRUE(tb::writeLibraryFile(lib, "Fresh.syx", bytes("x")));
    EXPECT_EQ(get(lib / "Fresh.syx"), "x");
}

TEST_F(LibraryGate, BadNamesAreRefusedAndNothingIsWritten)
{
    put(root / "outside.syx", "keep");
    // Empty, dot names, a parent reference, separators, a tab and an absolute path count as bad
    // names for every operation.
    for (const char* name : {"", ".", "..", "../outside.syx", "a/b", "tab\tname", "/etc/passwd"}) {
        std::vector<uint8_t> out;
        EXPECT_EQ(tb::readLibraryFile(lib, name, out).error, tb::GateError::BadName) << name;
        EXPECT_EQ(tb::writeLibraryFile(lib, name, bytes("evil")).error, tb::GateError::BadName) << name;
        EXPECT_EQ(tb::removeLibraryFile(lib, name).error, tb::GateError::BadName) << name;
    }
    EXPECT_EQ(get(root / "outside.syx"), "keep");
}

TEST_F(LibraryGate, ALinkOutOfTheFolderIsNeitherOpenedNorSavedThrough)
{
    put(root / "outside.syx", "keep");
    fs::create_symlink(root / "outside.syx", lib / "Link.syx");
    std::vector<uint8_t> out;
    EXPECT_EQ(tb::readLibraryFile(lib, "Link.syx", out).error, tb::GateError::OutsideFolder);
    // A refused read leaves out empty.
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(tb::writeLibraryFile(lib, "Link.syx", bytes("evil")).error, tb::GateError::OutsideFolder);
    EXPECT_EQ(tb::removeLibraryFile(lib, "Link.syx").error, tb::GateError::OutsideFolder);
    EXPECT_EQ(get(root / "outside.syx"), "keep");
    // The refused remove leaves the link in place.
    EXPECT_TRUE(fs::is_symlink(lib / "Link.syx"));

    // A dangling link is refused too, so a save cannot create a file outside.
    fs::create_symlink(root / "nowhere.syx", lib / "Dangling.syx");
    EXPECT_FALSE(tb::writeLibraryFile(lib, "Dangling.syx", bytes("evil")));
    EXPECT_FALSE(fs::exists(root / "nowhere.syx"));
}

TEST_F(LibraryGate, ALinkInsideTheFolderIsSavedAtItsResolvedPlace)
{
    put(lib / "Real.syx", "old");
    fs::create_symlink("Real.syx", lib / "Alias.syx");
    ASSERT_TRUE(tb::writeLibraryFile(lib, "Alias.syx", bytes("new")));
    EXPECT_EQ(get(lib / "Real.syx"), "new");
    EXPECT_TRUE(fs::is_symlink(lib / "Alias.syx"));
    // Deleting the alias removes the link only.
    ASSERT_TRUE(tb::removeLibraryFile(lib, "Alias.syx"));
    // symlink_status is used because exists on the path would follow the link.
    EXPECT_FALSE(fs::exists(fs::symlink_status(lib / "Alias.syx")));
    EXPECT_EQ(get(lib / "Real.syx"), "new");
}

TEST_F(LibraryGate, SpecialFilesAreRefusedWithoutWaiting)
{
    // Opening a FIFO for reading blocks until a writer appears, so the gate has to refuse it by
    // its type alone.
    ASSERT_EQ(::mkfifo((lib / "Pipe.syx").c_str(), 0644), 0);
    fs::create_directory(lib / "Folder.syx");
    std::vector<uint8_t> out;
    EXPECT_EQ(tb::readLibraryFile(lib, "Pipe.syx", out).error, tb::GateError::NotRegular);
    EXPECT_EQ(tb::writeLibraryFile(lib, "Pipe.syx", bytes("x")).error, tb::GateError::NotRegular);
    EXPECT_EQ(tb::readLibraryFile(lib, "Folder.syx", out).error, tb::GateError::NotRegular);
    EXPECT_EQ(tb::removeLibraryFile(lib, "Folder.syx").error, tb::GateError::NotRegular);
    // The refused remove leaves the folder in place.
    EXPECT_TRUE(fs::is_directory(lib / "Folder.syx"));

    // A device node: only where this user may create one.
    if (::mknod((lib / "Device.syx").c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0) {
        EXPECT_EQ(tb::readLibraryFile(lib, "Device.syx", out).error, tb::GateError::NotRegular);
    }
}

TEST_F(LibraryGate, AFileOverTheCapIsRefusedAndTheHeadReadIsLimited)
{
    put(lib / "Big.syx", std::string(5000, 'a'));
    std::vector<uint8_t> out;
    // 5000 bytes exceed the 4096-byte cap, so the read is refused and out stays empty.
    EXPECT_EQ(tb::readLibraryFile(lib, "Big.syx", out, 4096).error, tb::GateError::TooLarge);
    EXPECT_TRUE(out.empty());
    // The head read takes the first 100 bytes instead of refusing the large file.
    ASSERT_TRUE(tb::readLibraryFileHead(lib, "Big.syx", out, 100));
    EXPECT_EQ(out.size(), 100u);
    EXPECT_EQ(tb::readLibraryFile(lib, "Missing.syx", out).error, tb::GateError::Missing);
}

TEST_F(LibraryGate, FilesFromElsewhereMustBeRegularAndWithinTheCap)
{
    put(root / "Tone.syx", "tone");
    fs::create_symlink(root / "Tone.syx", root / "Link.syx");
    ASSERT_EQ(::mkfifo((root / "Pipe.syx").c_str(), 0644), 0);
    std::vector<uint8_t> out;
    // readRegularFile follows links and is not confined to the library folder.
    ASSERT_TRUE(tb::readRegularFile(root / "Link.syx", out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "tone");
    EXPECT_EQ(tb::readRegularFile(root / "Pipe.syx", out).error, tb::GateError::NotRegular);
    EXPECT_EQ(tb::readRegularFile(root, out).error, tb::GateError::NotRegular);
    // /dev/zero is a character device and is refused before any read.
    EXPECT_EQ(tb::readRegularFile("/dev/zero", out).error, tb::GateError::NotRegular);
    // "tone" is 4 bytes, over a cap of 3.
    EXPECT_EQ(tb::readRegularFile(root / "Tone.syx", out, 3).error, tb::GateError::TooLarge);
    EXPECT_EQ(tb::readRegularFile(root / "None.syx", out).error, tb::GateError::Missing);
}

TEST_F(LibraryGate, MessagesNameTheFile)
{
    std::vector<uint8_t> out;
    const auto r = tb::readLibraryFile(lib, "Missing.syx", out);
    EXPECT_NE(tb::gateMessage(r, "Missing.syx").find("\"Missing.syx\""), std::string::npos);
    // A default GateResult has no error and gives an empty message.
    EXPECT_TRUE(tb::gateMessage(tb::GateResult{}, "x").empty());
}

TEST_F(LibraryGate, AtomicWriteKeepsTheOldFileWhenTheFolderIsReadOnly)
{
    put(root / "Chosen.syx", "old");
    ASSERT_TRUE(tb::writeFileAtomically(root / "Chosen.syx", bytes("new")));
    EXPECT_EQ(get(root / "Chosen.syx"), "new");
    // Writing over a folder is refused.
    EXPECT_EQ(tb::writeFileAtomically(lib, bytes("x")).error, tb::GateError::NotRegular);
    if (::geteuid() != 0) { // root writes anywhere
        // With the parent folder read-only the write fails and the old content stays; permissions
        // are restored so that TearDown can delete everything.
        fs::permissions(root, fs::perms(0555));
        EXPECT_FALSE(tb::writeFileAtomically(root / "Chosen.syx", bytes("newer")));
        fs::permissions(root, fs::perms(0755));
        EXPECT_EQ(get(root / "Chosen.syx"), "new");
    }
}

} // namespace
