// Which dropped files become library tones, and what a dropped folder offers.
#include "library/tone_import.h"
#include "midi/preset_record.h"
#include "midi/sysex.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Builds a preset dump for the given model: a bass or guitar record filled with 0x11, with the
// name in its last 16 bytes, passed to buildPresetDump. The name must have at least 16 characters,
// because exactly 16 are copied.
tb::Bytes tone(uint8_t model, const char* name = "Clean Tone      ")
{
    // The model byte alone picks the record length, so only kModelBass gets the bass length and
    // every other model gets the guitar length.
    const bool bass = model == tb::sysex::kModelBass;
    tb::Bytes rec(bass ? tb::kBassRecordLength : tb::kGuitarRecordLength, 0x11);
    std::copy(name, name + 16, rec.end() - 16);
    return tb::buildPresetDump(0, model, 3, rec);
}

// Each test gets a new directory under /tmp, and TearDown deletes it with everything written into
// it.
class ToneImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/tonebench-import.XXXXXX";
        // mkdtemp fills in the XXXXXX of tmpl in place, so dir can only be taken from tmpl after
        // it succeeds; the ASSERT stops the test before it uses an empty dir.
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    // Writes the bytes raw and returns the full path. A name with a subfolder needs that folder to
    // exist first.
    fs::path write(const std::string& name, const tb::Bytes& bytes)
    {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return p;
    }
    fs::path dir;
};

TEST_F(ToneImport, AcceptanceOfDroppedFiles)
{
    // with and resized take their vector by value, so g, v3 and b stay unchanged for the cases
    // that follow.
    auto with = [](tb::Bytes b, std::size_t i, uint8_t v) {
        b[i] = v;
        return b;
    };
    auto resized = [](tb::Bytes b, std::size_t n) {
        // When growing, resized pads with 0xF7; when shrinking, it cuts the end. Either way, only
        // the length is wrong in the 57, 59, 65 and 67 byte cases.
        b.resize(n, 0xF7);
        return b;
    };
    const tb::Bytes g = tone(tb::sysex::kModelVamp2), v3 = tone(tb::sysex::kModelVamp3), b = tone(tb::sysex::kModelBass);
    // Byte 5 holds the model, so these two dumps have the other family's length and are refused.
    tb::Bytes bassIn58 = g; // a guitar-length dump that says bass
    bassIn58[5] = tb::sysex::kModelBass;
    tb::Bytes guitarIn66 = b;
    guitarIn66[5] = tb::sysex::kModelVamp2;
    struct Case {
        const char* file;
        tb::Bytes bytes;
        bool accepted;
    };
    // The extension does not matter ("no extension" and other.txt pass), but a leading dot does.
    // Bytes 0, 3, 5, 6, the last byte and any data byte above 0x7F are checked.
    const Case cases[] = {
        {"Guitar.syx", g, true},
        {"V3.syx", v3, true},
        {"Bass.syx", b, true},
        {"no extension", g, true},
        {"other.txt", b, true},
        {".Hidden.syx", g, false},
        {"57.syx", resized(g, 57), false},
        {"59.syx", resized(g, 59), false},
        {"65.syx", resized(b, 65), false},
        {"67.syx", resized(b, 67), false},
        {"maker.syx", with(g, 3, 0x33), false},
        {"bass model in 58.syx", bassIn58, false},
        {"guitar model in 66.syx", guitarIn66, false},
        {"request model.syx", with(g, 5, 0x7F), false},
        {"unknown model.syx", with(g, 5, 0x12), false},
        {"no F0.syx", with(g, 0, 0x00), false},
        {"function 21h.syx", with(g, 6, 0x21), false},
        {"no F7.syx", with(g, 57, 0x00), false},
        {"high data byte.syx", with(g, 30, 0x85), false},
        {"empty.syx", {}, false},
    };
    // Each case goes through both the reader and the importer. An accepted file comes back byte
    // for byte and is handed to the callback exactly once, and importDroppedFile returns the count
    // it handed.
    for (const Case& c : cases) {
        const fs::path p = write(c.file, c.bytes);
        const auto got = tb::readDroppedTone(p);
        EXPECT_EQ(got.has_value(), c.accepted) << c.file;
        if (got)
            EXPECT_EQ(*got, c.bytes) << c.file;
        int handed = 0;
        EXPECT_EQ(tb::importDroppedFile(p, [&](tb::ByteView) { ++handed; }), c.accepted ? 1 : 0) << c.file;
        EXPECT_EQ(handed, c.accepted ? 1 : 0) << c.file;
    }
    // A path that does not exist gives no value instead of an error.
    EXPECT_FALSE(tb::readDroppedTone(dir / "missing.syx"));
}

TEST_F(ToneImport, AFolderGivesOnlyItsOwnRegularFilesAndNeverBlocks)
{
    const tb::Bytes g = tone(tb::sysex::kModelVamp2, "Folder Tone 1   ");
    const tb::Bytes b = tone(tb::sysex::kModelBass, "Folder Bass     ");
    write("a tone.syx", g);
    write("b bass.syx", b);
    write(".hidden.syx", tone(tb::sysex::kModelVamp2, "Hidden Tone     "));
    // 58 spaces is listed but refused on import, so the listing looks at the kind of file and its
    // name, not its contents.
    write("c junk.syx", tb::Bytes(58, 0x20));
    fs::create_directory(dir / "sub");
    write("sub/inner.syx", tone(tb::sysex::kModelVamp2, "Inner Tone      "));
    fs::create_directory(dir / "folder.syx");
    // A FIFO with no writer would block an open or a read.
    ASSERT_EQ(::mkfifo((dir / "fifo.syx").c_str(), 0600), 0);
    // The links point to a character device, the FIFO, a regular file and nothing. Only the link
    // to the regular file counts as a regular file.
    fs::create_symlink("/dev/zero", dir / "zero.syx");
    fs::create_symlink(dir / "fifo.syx", dir / "link to fifo.syx");
    fs::create_symlink(dir / "a tone.syx", dir / "link to tone.syx");
    fs::create_symlink(dir / "nowhere.syx", dir / "dangling.syx");

    // The list is in name order, and inner.syx is missing from it, so subfolders are not entered.
    const std::vector<fs::path> listed = tb::droppedFolderFiles(dir);
    const std::vector<fs::path> expected = {dir / "a tone.syx", dir / "b bass.syx", dir / "c junk.syx",
                                            dir / "link to tone.syx"};
    EXPECT_EQ(listed, expected);

    // Run apart, so that a read that waits on the FIFO or reads /dev/zero
    // fails the test instead of hanging it.
    auto import = std::async(std::launch::async, [this] {
        std::vector<tb::Bytes> saved;
        // The import writes into the very folder it reads: only what was
        // listed first is imported.
        tb::importDroppedFolder(dir, [&](tb::ByteView bytes) {
            // saved keeps its own copy of the bytes from each view.
            saved.emplace_back(bytes.begin(), bytes.end());
            // Writes "saved N.syx" into the folder being imported. Three tones come back, so files
            // created during the import are not picked up.
            std::ofstream(dir / ("saved " + std::to_string(saved.size()) + ".syx"), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        });
        return saved;
    });
    // Waits at most ten seconds for the import to finish.
    ASSERT_EQ(import.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const std::vector<tb::Bytes> saved = import.get();
    // The three tones are "a tone", "b bass" and "link to tone" (the same bytes as "a tone"); "c
    // junk" is refused.
    EXPECT_EQ(saved, (std::vector<tb::Bytes>{g, b, g}));

    // The special files are refused one by one as well.
    for (const char* special : {"fifo.syx", "zero.syx", "link to fifo.syx", "folder.syx", "dangling.syx"})
        EXPECT_FALSE(tb::readDroppedTone(dir / special)) << special;

    // An empty folder, a folder of hidden files only, a missing folder: nothing.
    fs::create_directory(dir / "empty");
    // The only file in this folder has a dot name, so nothing may be imported.
    fs::create_directory(dir / "hidden only");
    write("hidden only/.a.syx", g);
    // FAIL in the callback fails the test if any tone is handed over; each folder must also return
    // 0.
    for (const char* f : {"empty", "hidden only", "missing"})
        EXPECT_EQ(tb::importDroppedFolder(dir / f, [](tb::ByteView) { FAIL(); }), 0) << f;
}

} // namespace
