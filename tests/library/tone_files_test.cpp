// Tone file rules: the file-name rule, the free numbered name, the scan's
// filter over a folder of fixture files, and the parsers of the library's
// drags and imports.
#include "library/tone_files.h"

#include "editor/amp_models.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// A tone file of `length` bytes: model ID, amp number at 16, the name at the
// model's place when it fits.
Bytes tone(uint8_t model, const std::string& name, uint8_t amp = 3, std::size_t length = 0)
{
    const bool bass = model == 0x13;
    if (length == 0)
        length = bass ? 66 : 58;
    Bytes b(length, 0x00);
    b[0] = 0xF0;
    b[1] = 0x00;
    b[2] = 0x20;
    b[3] = 0x32;
    b[5] = model;
    b[6] = 0x20;
    b[8] = bass ? 0x38 : 0x30;
    if (length > 16)
        b[16] = amp;
    const std::size_t at = bass ? 49 : 41;
    std::string padded = name;
    padded.resize(16, ' ');
    for (std::size_t i = 0; i < 16 && at + i < length; ++i)
        b[at + i] = uint8_t(padded[i]);
    b[length - 1] = 0xF7;
    return b;
}

class TempFolder {
public:
    TempFolder()
    {
        std::string tmpl = (fs::temp_directory_path() / "tonefiles.XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempFolder() { fs::remove_all(path); }
    void write(const std::string& name, const Bytes& bytes) const
    {
        std::ofstream f(path / name, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    fs::path path;
};

std::set<std::string> files(const std::vector<tb::LibraryEntry>& entries)
{
    std::set<std::string> out;
    for (const auto& e : entries)
        out.insert(e.file);
    return out;
}

} // namespace

TEST(ToneFileNames, EveryNameBecomesOnePlainLeafInsideTheFolder)
{
    struct Case {
        std::string name16;
        std::string file;
    } cases[] = {
        {"   Clean Tone   ", "Clean Tone.syx"},
        {"--Metal", "Metal.syx"},
        {". Solo", "Solo.syx"},
        {":Lead", "Lead.syx"},
        {"1st Lead", "1st Lead.syx"},
        {"0dB Boost", "0dB Boost.syx"},
        {"Rock-n-Roll", "Rock-n-Roll.syx"},
        // Hostile names: never a path, never hidden, never empty.
        {"../x", "x.syx"},
        {"a/b", "a_b.syx"},
        {"a/../../x", "a_.._.._x.syx"},
        {"a\\b", "a_b.syx"},
        // Punctuation a Linux file name may hold stays.
        {"C:Win*?\"<>|", "C:Win*?\"<>|.syx"},
        {"Lead: Solo-2", "Lead: Solo-2.syx"},
        {"", "Untitled.syx"},
        {"                ", "Untitled.syx"},
        {".", "Untitled.syx"},
        {"..", "Untitled.syx"},
        {"/", "Untitled.syx"},
        {std::string("ab\x01\x1F\x7F\xFF" "cd", 8), "ab____cd.syx"},
        {std::string("\0\0x", 3), "x.syx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name16);
        EXPECT_EQ(tb::presetFileName(c.name16), c.file);
    }
    // The leaf rule alone keeps inner dots and blanks.
    EXPECT_EQ(tb::safeFileLeaf("My .. Tone"), "My .. Tone");
    EXPECT_EQ(tb::safeFileLeaf(".."), "Untitled");
}

TEST(ToneFileNames, FreeNameTakesTheFirstUnusedNumber)
{
    std::set<std::string> used{"Clean Tone.syx"};
    auto exists = [&](const std::string& n) { return used.count(n) > 0; };
    EXPECT_EQ(tb::freeNumberedName("Clean Tone.syx", exists), "Clean Tone1.syx");
    used = {"Clean Tone.syx", "Clean Tone1.syx", "Clean Tone2.syx"};
    EXPECT_EQ(tb::freeNumberedName("Clean Tone.syx", exists), "Clean Tone3.syx");
    // A gap is filled first.
    used = {"Clean Tone.syx", "Clean Tone2.syx"};
    EXPECT_EQ(tb::freeNumberedName("Clean Tone.syx", exists), "Clean Tone1.syx");
}

TEST(LibraryScan, OnlyListableTonesOfTheActiveFamily)
{
    TempFolder dir;
    dir.write("Guitar.syx", tone(0x11, "Clean Tone", 3));
    dir.write("V3.syx", tone(0x1C, "Three"));
    dir.write("Bass.syx", tone(0x13, "Deep Bass", 2));
    Bytes foreignMaker = tone(0x11, "Foreign");
    foreignMaker[2] = 0x21;
    dir.write("Maker.syx", foreignMaker);
    dir.write("Short.syx", tone(0x11, "Short", 3, 57));
    dir.write("Long.syx", tone(0x11, "Long", 3, 70));
    // An all-presets dump renamed to a tone: its head is valid, so the list
    // stays tolerant (the send refuses it).
    Bytes dump(6010, 0x00);
    std::copy_n(tone(0x11, "Dumped").begin(), 58, dump.begin());
    dump[6] = 0x21;
    dump.back() = 0xF7;
    dir.write("Dump.syx", dump);
    dir.write(".Hidden.syx", tone(0x11, "Hidden"));
    dir.write("Lead.txt", tone(0x11, "Lead"));
    dir.write("Brace.syx", tone(0x11, "Bad{Name"));
    dir.write("Nul.syx", tone(0x11, std::string("a\0b", 3)));
    dir.write("Blanks.syx", tone(0x11, ""));
    dir.write("UPPER.SYX", tone(0x11, "Upper"));
    fs::create_directory(dir.path / "Folder.syx");
    fs::create_symlink("/etc/passwd", dir.path / "Link.syx");
    fs::create_symlink("Guitar.syx", dir.path / "Alias.syx");  // a link inside the folder is a tone
    ASSERT_EQ(mkfifo((dir.path / "Fifo.syx").c_str(), 0600), 0);

    const auto guitar = tb::scanLibraryFolder(dir.path, tb::scanFamilyFor(tb::kVampTypeGuitar, false));
    EXPECT_EQ(files(guitar), (std::set<std::string>{"Guitar.syx", "Alias.syx", "Long.syx", "Dump.syx", "Blanks.syx",
                                              "UPPER.SYX"}));
    ASSERT_FALSE(guitar.empty());
    const tb::LibraryEntry& blanks = guitar[1];
    EXPECT_EQ(blanks.file, "Blanks.syx");
    EXPECT_EQ(blanks.tone, std::string(16, ' '));
    const auto it = std::find_if(guitar.begin(), guitar.end(), [](auto& e) { return e.file == "Guitar.syx"; });
    EXPECT_EQ(tb::joinEntry(*it), "Clean Tone      \t" + tb::getAmpNameFromNumber(3, false) + "\tGuitar.syx");

    // No device chosen counts as the guitar family.
    EXPECT_EQ(files(tb::scanLibraryFolder(dir.path, tb::scanFamilyFor(tb::kVampTypeNone, false))), files(guitar));
    const auto v3 = tb::scanLibraryFolder(dir.path, tb::scanFamilyFor(tb::kVampTypeGuitar, true));
    EXPECT_EQ(files(v3), std::set<std::string>{"V3.syx"});
    const auto bass = tb::scanLibraryFolder(dir.path, tb::scanFamilyFor(tb::kVampTypeBass, false));
    ASSERT_EQ(bass.size(), 1u);
    EXPECT_EQ(tb::joinEntry(bass[0]), "Deep Bass       \t" + tb::getAmpNameFromNumberBV(2) + "\tBass.syx");

    // An unknown amp number shows the fallback text; a missing folder lists nothing.
    EXPECT_EQ(tb::libraryEntryFromFile("x.syx", tone(0x11, "X", 99), tb::scanFamilyFor(2, false))->amp,
              tb::kNoAmpName);
    EXPECT_TRUE(tb::scanLibraryFolder(dir.path / "gone", tb::scanFamilyFor(2, false)).empty());
}

// A listed tone name: its first 16 characters each between " " and "z".
TEST(LibraryScan, TestFilenameTakesSixteenCharactersFromBlankToZ)
{
    // Shorter texts are cut from a longer one, so that nothing past their end
    // could pass for a name character.
    const std::string_view sixteen = "Clean Tone 16 ch";
    const struct {
        const char* what;
        std::string_view text;
        bool ok;
    } cases[] = {
        {"16 plain", sixteen, true},
        {"blank and z at the edges", " zzzzzzzzzzzzzz ", true},
        {"a TAB", "Clean\tTone 16 ch", false},
        {"a tilde", "Clean~Tone 16 ch", false},
        {"a brace, above z", "Clean{Tone 16 ch", false},
        {"15 characters", sixteen.substr(0, 15), false},
        {"20 characters: only 16 are read", "Clean Tone 16 ch\t~~~", true},
        {"empty", sixteen.substr(0, 0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tb::testFilename(c.text), c.ok) << c.what;
}

TEST(LibraryScan, ABassHeadTooShortForItsNameIsNotListed)
{
    // 58 bytes with model 13h: the name field (49-64) does not fit.
    EXPECT_FALSE(tb::libraryEntryFromFile("b.syx", tone(0x13, "Short", 1, 58), tb::scanFamilyFor(1, false)));
    const Bytes whole = tone(0x13, "Short", 1);
    EXPECT_TRUE(tb::libraryEntryFromFile("b.syx", Bytes(whole.begin(), whole.end() - 1), tb::scanFamilyFor(1, false)));
}

TEST(ToneFileBytes, TheModelDecidesTheLengthAndShortOrUnknownDumpsAreRefused)
{
    Bytes guitarIn66 = tone(0x11, "G", 3, 66);
    EXPECT_EQ(tb::toneFileBytes(guitarIn66), Bytes(guitarIn66.begin(), guitarIn66.begin() + 58));
    EXPECT_EQ(tb::toneFileBytes(tone(0x13, "B")).size(), 66u);
    EXPECT_TRUE(tb::toneFileBytes(tone(0x13, "B", 1, 58)).empty());
    EXPECT_TRUE(tb::toneFileBytes(tone(0x12, "X")).empty());
    EXPECT_TRUE(tb::toneFileBytes(Bytes{0xF0, 0x00}).empty());

    EXPECT_TRUE(tb::isImportableToneFile(tone(0x11, "A")));
    EXPECT_TRUE(tb::isImportableToneFile(tone(0x13, "A")));
    EXPECT_FALSE(tb::isImportableToneFile(tone(0x11, "A", 3, 57)));
    EXPECT_FALSE(tb::isImportableToneFile(tone(0x11, "A", 3, 100)));
    Bytes maker = tone(0x11, "A");
    maker[3] = 0x33;
    EXPECT_FALSE(tb::isImportableToneFile(maker));
}

TEST(PresetFetchList, OnlyACommaListOfStoredPresets)
{
    EXPECT_EQ(tb::parsePresetFetchList("7"), (std::vector<int>{7}));
    EXPECT_EQ(tb::parsePresetFetchList("0,5,17,124"), (std::vector<int>{0, 5, 17, 124}));
    for (const char* bad : {"", ",", "3,", ",3", "3,,4", "125", "-1", "3, 4", "x", "3;4", "1e2", "+3"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(tb::parsePresetFetchList(bad));
    }
}

TEST(TypeSelect, FirstNameBeginningWithTheLetterAnyCase)
{
    const std::vector<std::string> names{"Clean", "Crunch", "Lead", "clown"};
    EXPECT_EQ(tb::typeSelectRow(names, 'c'), 0);
    EXPECT_EQ(tb::typeSelectRow(names, 'L'), 2);
    EXPECT_EQ(tb::typeSelectRow(names, 'q'), -1);
    EXPECT_EQ(tb::typeSelectRow({}, 'c'), -1);
}

TEST(EditorToneFile, HeadFromTheDeviceChannelAndStrip)
{
    struct Case {
        int vampType;
        bool vamp3;
        int channel;
        int preset;
        Bytes head; // empty: refused
    } cases[] = {
        {tb::kVampTypeGuitar, false, 0, 11, {0xF0, 0x00, 0x20, 0x32, 0x00, 0x11, 0x20, 0x0B, 0x30}},
        {tb::kVampTypeGuitar, true, 5, 124, {0xF0, 0x00, 0x20, 0x32, 0x05, 0x1C, 0x20, 0x7C, 0x30}},
        {tb::kVampTypeBass, true, 15, 0, {0xF0, 0x00, 0x20, 0x32, 0x0F, 0x13, 0x20, 0x00, 0x38}},
        // A negative channel or a strip outside the presets still makes a valid file.
        {tb::kVampTypeGuitar, false, -1, -70, {0xF0, 0x00, 0x20, 0x32, 0x00, 0x11, 0x20, 0x00, 0x30}},
        {tb::kVampTypeGuitar, false, 16, 130, {0xF0, 0x00, 0x20, 0x32, 0x00, 0x11, 0x20, 0x7C, 0x30}},
        {tb::kVampTypeNone, false, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vampType) + " " + std::to_string(c.channel) + " " + std::to_string(c.preset));
        const Bytes file = tb::editorToneFile(c.vampType, c.vamp3, c.channel, c.preset, {});
        if (c.head.empty()) {
            EXPECT_TRUE(file.empty());
            continue;
        }
        ASSERT_EQ(file.size(), c.vampType == tb::kVampTypeBass ? 66u : 58u);
        EXPECT_EQ(Bytes(file.begin(), file.begin() + 9), c.head);
        EXPECT_EQ(file.back(), 0xF7);
    }
}

// Values no control of the editor can reach today still give a valid file:
// a scaled pre FX value or a bass delay time above 127 is stored as 127.
TEST(EditorToneFile, CheckedBoxesAre127AndEveryDataByteIs7Bit)
{
    tb::EditorValues guitar;
    guitar.set("fxONOFFCB", -1, 1);
    guitar.set("reverbSendCB", -1, 1);
    guitar.set("driveSendCB", -1, 0);
    guitar.set("prefxPU", -1, 1);
    guitar.set("vSlider", 17, 6); // 6 x 22 = 132
    guitar.name = "Caf\xC3\xA9";
    const Bytes g = tb::editorToneFile(tb::kVampTypeGuitar, false, 0, 0, guitar);
    ASSERT_EQ(g.size(), 58u);
    EXPECT_EQ(g[18], 127);
    EXPECT_EQ(g[19], 127);
    EXPECT_EQ(g[23], 0);
    EXPECT_EQ(g[26], 127);

    tb::EditorValues bass;
    bass.set("preFXBVCB", -1, 1);
    bass.set("postFXBVPU", -1, 1);
    bass.set("vbSlider", 24, 193);
    const Bytes b = tb::editorToneFile(tb::kVampTypeBass, false, 0, 0, bass);
    ASSERT_EQ(b.size(), 66u);
    EXPECT_EQ(b[22], 127);
    EXPECT_EQ(b[46], 127);
    for (const Bytes* file : {&g, &b})
        EXPECT_TRUE(std::all_of(file->begin() + 1, file->end() - 1, [](uint8_t v) { return v < 0x80; }));
}
