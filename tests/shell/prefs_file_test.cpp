/*
 * Tests the preferences codec and file helpers: round trips, the fixed byte layout, cut and
 * damaged input, label cutting, the file-name rule, window placement across screens, and writing
 * and reading a file in a temporary folder. As fieldEnds models it, the layout is 18 fields in
 * order: three length-prefixed strings, five radio bytes, three more strings, one Boolean, two
 * 2-byte positions and four Booleans. fullPrefs moves every field off its default, so any field
 * still at its default after parsing was not read. copyField builds the expected partial result
 * field by field.
 */
#include "shell/prefs_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using tb::PrefsData;

namespace {

// Every field away from its design value.
PrefsData fullPrefs()
{
    PrefsData d;
    d.midiIn = "USB MIDI:Port 1";
    d.midiOut = "X:Y";
    d.midiChannel = "16";
    // Only the fifth radio is set, which deviceIndex reports as 4.
    d.deviceRadio = {false, false, false, false, true};
    d.reserved9 = "r9";
    d.reserved10 = "r10";
    d.reserved11 = "r11";
    d.printAmpTypes = true;
    // A negative left edge exercises the signed 16-bit path.
    d.winLeft = -30;
    d.winTop = 40;
    d.earlyFirmware = true;
    d.fxControlWarn = true;
    d.autoUpdate = true;
    // Left false because a true value would take over deviceIndex, as RadioRule shows.
    d.vamp3Radio = false;
    return d;
}

// Byte offset of the end of each field in the image of d.
std::vector<std::size_t> fieldEnds(const PrefsData& d)
{
    std::vector<std::size_t> ends;
    std::size_t pos = 0;
    // A string takes one length byte plus its bytes. For example, "USB MIDI:Port 1" has 15 bytes
    // and ends at 16, "X:Y" ends at 20, and the whole image of fullPrefs is 48 bytes.
    auto ps = [&](const std::string& s) { ends.push_back(pos += 1 + s.size()); };
    auto one = [&] { ends.push_back(pos += 1); };
    ps(d.midiIn); ps(d.midiOut); ps(d.midiChannel);
    for (int i = 0; i < 5; ++i) one();
    ps(d.reserved9); ps(d.reserved10); ps(d.reserved11);
    one();
    // Window left and top are two bytes each.
    ends.push_back(pos += 2);
    ends.push_back(pos += 2);
    for (int i = 0; i < 4; ++i) one();
    return ends;
}

// Copies field n (1-based) of `from` into `to`.
void copyField(int n, const PrefsData& from, PrefsData& to)
{
    // Field numbers follow the order fieldEnds counts. Fields 4 to 8 map to deviceRadio[0] to
    // deviceRadio[4].
    switch (n) {
    case 1: to.midiIn = from.midiIn; break;
    case 2: to.midiOut = from.midiOut; break;
    case 3: to.midiChannel = from.midiChannel; break;
    case 4: case 5: case 6: case 7: case 8:
        to.deviceRadio[n - 4] = from.deviceRadio[n - 4]; break;
    case 9: to.reserved9 = from.reserved9; break;
    case 10: to.reserved10 = from.reserved10; break;
    case 11: to.reserved11 = from.reserved11; break;
    case 12: to.printAmpTypes = from.printAmpTypes; break;
    case 13: to.winLeft = from.winLeft; break;
    case 14: to.winTop = from.winTop; break;
    case 15: to.earlyFirmware = from.earlyFirmware; break;
    case 16: to.fxControlWarn = from.fxControlWarn; break;
    case 17: to.autoUpdate = from.autoUpdate; break;
    case 18: to.vamp3Radio = from.vamp3Radio; break;
    }
}

}  // namespace

TEST(PrefsCodec, RoundTripsEveryField)
{
    const PrefsData d = fullPrefs();
    const auto bytes = tb::serializePrefs(d);
    const auto p = tb::parsePrefs(bytes);
    EXPECT_TRUE(p.complete());
    EXPECT_EQ(p.data, d);
    EXPECT_EQ(tb::deviceIndex(p.data), 4);

    PrefsData v3 = d;
    // Index 5 clears all five radios and sets vamp3Radio instead, as the next two checks show.
    tb::setDeviceIndex(v3, 5);
    const auto p3 = tb::parsePrefs(tb::serializePrefs(v3));
    EXPECT_EQ(p3.data.deviceRadio, (std::array<bool, 5>{}));
    EXPECT_TRUE(p3.data.vamp3Radio);
    EXPECT_EQ(tb::deviceIndex(p3.data), 5);
}

TEST(PrefsCodec, ByteLayoutIsFixedWithBigEndianShorts)
{
    PrefsData d;
    tb::setDeviceIndex(d, 1);
    d.midiChannel = "1";
    d.winLeft = 0x0102;
    d.winTop = -2;
    d.autoUpdate = true;
    const std::vector<std::uint8_t> expect = {
        0, 0, 1, '1',        // fields 1-3
        0, 1, 0, 0, 0,       // radios 0-4
        0, 0, 0,             // reserved
        0,                   // print amp types
        0x01, 0x02,          // left, big-endian
        0xFF, 0xFE,          // top -2
        0, 0, 1,             // firmware, warning, auto update
        0};                  // V-AMP 3
    EXPECT_EQ(tb::serializePrefs(d), expect);
    // A file of empty strings is 20 bytes.
    EXPECT_EQ(tb::serializePrefs(PrefsData{}).size(), 20u);
}

// 40000 does not fit in a signed 16-bit value and comes back as 40000 - 65536 = -25536. -32768 is
// the smallest value and survives unchanged.
TEST(PrefsCodec, PositionKeepsLow16BitsSignExtended)
{
    PrefsData d;
    d.winLeft = 40000;
    d.winTop = -32768;
    const auto p = tb::parsePrefs(tb::serializePrefs(d));
    EXPECT_EQ(p.data.winLeft, -25536);
    EXPECT_EQ(p.data.winTop, -32768);
}

TEST(PrefsCodec, FileCutAtEveryByteKeepsUnreadFieldsAtDesignValues)
{
    const PrefsData full = fullPrefs();
    const auto bytes = tb::serializePrefs(full);
    const auto ends = fieldEnds(full);
    ASSERT_EQ(ends.size(), 18u);
    ASSERT_EQ(ends.back(), bytes.size());
    // len runs up to the full size inclusive, so every cut inside a field and at every boundary is
    // tried.
    for (std::size_t len = 0; len <= bytes.size(); ++len) {
        SCOPED_TRACE(len);
        const auto p = tb::parsePrefs(std::span(bytes.data(), len));
        // whole counts the fields that end within len. For example, len 20 covers the first two
        // strings (ending at 16 and 20) but not the channel, which ends at 23, so fieldsRead is 2.
        int whole = 0;
        while (whole < 18 && ends[static_cast<std::size_t>(whole)] <= len)
            ++whole;
        EXPECT_EQ(p.fieldsRead, whole);
        PrefsData expect;
        for (int f = 1; f <= whole; ++f)
            copyField(f, full, expect);
        EXPECT_EQ(p.data, expect);
        // Radio field 8 (Bass V-AMP Pro) is the only true one.
        EXPECT_EQ(tb::deviceIndex(p.data), whole >= 8 ? 4 : tb::kDeviceVampire);
    }
}

TEST(PrefsCodec, DamagedLengthByteStopsTheReader)
{
    auto bytes = tb::serializePrefs(fullPrefs());
    bytes[0] = 250;  // the input label claims more bytes than the file holds
    const auto p = tb::parsePrefs(bytes);
    // A length running past the end means not even field 1 is taken, and nothing after it is read.
    EXPECT_EQ(p.fieldsRead, 0);
    EXPECT_EQ(p.data, PrefsData{});
    EXPECT_EQ(tb::deviceIndex(p.data), tb::kDeviceVampire);
}

TEST(PrefsCodec, RadioRule)
{
    struct Case {
        std::array<bool, 5> radios;
        bool vamp3;
        int expect;
    };
    const Case cases[] = {
        {{false, false, false, false, false}, false, 2},  // none: V-AMPIRE
        {{true, false, false, false, false}, false, 0},
        {{true, false, false, true, false}, false, 3},    // last true wins
        {{false, true, false, false, false}, true, 5},    // field 18 comes last
        {{false, false, false, false, false}, true, 5},
    };
    for (const Case& c : cases) {
        PrefsData d;
        d.deviceRadio = c.radios;
        d.vamp3Radio = c.vamp3;
        EXPECT_EQ(tb::deviceIndex(tb::parsePrefs(tb::serializePrefs(d)).data), c.expect);
    }
    // Any non-zero Boolean byte counts as true.
    auto bytes = tb::serializePrefs(PrefsData{});
    // With empty strings each of the three string fields takes one byte, so the radios start at
    // offset 3 and offset 4 is field 5, radio index 1.
    bytes[3 + 1] = 0x7F;  // field 5
    EXPECT_EQ(tb::deviceIndex(tb::parsePrefs(bytes).data), 1);
}

TEST(PrefsCodec, LongLabelIsCutAtACharacterBoundary)
{
    const std::string euro = "\xE2\x82\xAC";     // 3 bytes
    const std::string emoji = "\xF0\x9F\x8E\xB8";  // 4 bytes
    struct Case {
        std::string label;
        std::size_t expectLen;
    };
    // Labels are cut to at most 255 bytes, backing off to the start of any multi-byte character
    // that would cross the limit. For example, 254 bytes plus a two-byte character would end at
    // 256, so the cut falls at 254.
    const Case cases[] = {
        {std::string(300, 'a'), 255},
        {std::string(254, 'a') + "\xC3\xA9" + std::string(44, 'b'), 254},  // é straddles
        {std::string(253, 'a') + euro + std::string(44, 'b'), 253},         // € straddles
        {std::string(252, 'a') + euro + std::string(45, 'b'), 255},         // € ends at 255
        {std::string(253, 'a') + emoji + std::string(43, 'b'), 253},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectLen);
        // Every label is 300 bytes, so every case needs cutting.
        ASSERT_EQ(c.label.size(), 300u);
        PrefsData d = fullPrefs();
        d.midiOut = c.label;
        const auto bytes = tb::serializePrefs(d);
        const auto p = tb::parsePrefs(bytes);
        ASSERT_TRUE(p.complete());
        EXPECT_EQ(p.data.midiOut, c.label.substr(0, c.expectLen));
        // The fields after the label are intact.
        PrefsData expect = fullPrefs();
        expect.midiOut = c.label.substr(0, c.expectLen);
        EXPECT_EQ(p.data, expect);
    }
}

// In these cases the parenthesised suffix depends on the text before the first ".app" in the path,
// matched case-sensitively. A path with no lowercase ".app", or with nothing before it, gets the
// name with no suffix.
TEST(PrefsName, RuleTable)
{
    struct Case {
        const char* path;
        const char* display;
        const char* expect;
    };
    const Case cases[] = {
        {"/Applications/Tonebench.app/Contents/MacOS/Tonebench", "Tonebench",
         "Tonebench Preferences(h)"},
        {"/Applications/Tonebench2.app/Contents/MacOS/Tonebench", "Tonebench",
         "Tonebench Preferences"},
        {"/Applications/Tonebench.app/Contents/MacOS/Tonebench.debug", "Tonebench.debug",
         "Tonebench Preferences"},
        {"/usr/bin/tonebench", "tonebench", "Tonebench Preferences"},
        {"/home/u/My.apps/Tonebench X.app/tb", "tb", "Tonebench Preferences(y)"},  // first ".app"
        {".app/tonebench", "tonebench", "Tonebench Preferences"},  // nothing before ".app"
        {"/opt/Tonebench.APP/tb", "tb", "Tonebench Preferences"},  // case matters
    };
    for (const Case& c : cases)
        EXPECT_EQ(tb::prefsFileName(c.path, c.display), c.expect) << c.path;
}

TEST(PrefsPlacement, OffScreenPositionMovesToPrimary)
{
    // Window size 960 by 650. Centring on the first screen gives ((1920-960)/2, (1080-650)/2) =
    // (480, 215). Centring on the second gives (1920 + (1280-960)/2, (1024-650)/2) = (2080, 187).
    const std::vector<tb::ScreenRect> screens = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        tb::WindowPos saved;
        std::size_t primary;
        tb::WindowPos expect;
    };
    const Case cases[] = {
        {{100, 50}, 0, {100, 50}},           // fully on the first screen
        {{2000, 100}, 0, {2000, 100}},       // on the second screen
        {{-900, 10}, 0, {-900, 10}},         // partly visible: kept
        {{-25536, 40}, 0, {480, 215}},       // wrapped left edge: centred on primary
        {{5000, 5000}, 1, {2080, 187}},      // off everything, primary is the second
        {{100, 1080}, 0, {480, 215}},        // just below the first screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(tb::placeOnScreens(c.saved, 960, 650, screens, c.primary), c.expect)
            << c.saved.left << "," << c.saved.top;
    // With no screens the saved position is returned unchanged.
    EXPECT_EQ(tb::placeOnScreens({-5000, 0}, 960, 650, {}, 0), (tb::WindowPos{-5000, 0}));
}

class PrefsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's to create a new, unique folder. TearDown removes it together
        // with its contents.
        char tmpl[] = "/tmp/tb-prefs-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    // Counts the folder's entries, so tests can tell whether a temporary file was left behind.
    std::size_t entries() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
    }
    fs::path dir;
};

TEST_F(PrefsFileTest, WriteThenReadLeavesOneFileWithMode0644)
{
    const auto w = tb::writePrefsFile(dir, "Tonebench Preferences", fullPrefs());
    ASSERT_TRUE(w.ok) << w.message;
    EXPECT_EQ(entries(), 1u);  // no temporary left behind
    struct stat st{};
    ASSERT_EQ(::stat((dir / "Tonebench Preferences").c_str(), &st), 0);
    // Only the permission bits are compared: owner read and write, everyone else read.
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    const auto r = tb::readPrefsFile(dir, "Tonebench Preferences");
    EXPECT_TRUE(r.found);
    EXPECT_TRUE(r.parse.complete());
    EXPECT_EQ(r.parse.data, fullPrefs());
}

TEST_F(PrefsFileTest, MissingFileIsAFirstRun)
{
    // A missing file gives found false with an empty message and default data, which selects
    // kDeviceVampire.
    const auto r = tb::readPrefsFile(dir, "Tonebench Preferences");
    EXPECT_FALSE(r.found);
    EXPECT_TRUE(r.message.empty());
    EXPECT_EQ(tb::deviceIndex(r.parse.data), tb::kDeviceVampire);
}

TEST_F(PrefsFileTest, ShortFileReadsWhatItHolds)
{
    const auto bytes = tb::serializePrefs(fullPrefs());
    {
        std::ofstream f(dir / "p", std::ios::binary);
        // 20 bytes hold the first two strings whole (they end at 16 and 20) and nothing after
        // them, so autoUpdate keeps its default.
        f.write(reinterpret_cast<const char*>(bytes.data()), 20);
    }
    const auto r = tb::readPrefsFile(dir, "p");
    EXPECT_TRUE(r.found);
    EXPECT_FALSE(r.parse.complete());
    EXPECT_EQ(r.parse.data.midiIn, fullPrefs().midiIn);
    EXPECT_EQ(r.parse.data.autoUpdate, false);
}

TEST_F(PrefsFileTest, LargestFileIsReadToItsLastField)
{
    // Every PString at 255 bytes, also the reserved ones another writer may fill.
    PrefsData d = fullPrefs();
    for (std::string* s : {&d.midiIn, &d.midiOut, &d.midiChannel, &d.reserved9, &d.reserved10, &d.reserved11})
        *s = std::string(255, 'x');
    d.autoUpdate = true;
    d.deviceRadio = {};
    d.vamp3Radio = true;
    ASSERT_TRUE(tb::writePrefsFile(dir, "p", d).ok);
    // Six strings of 256 bytes each, counting their length bytes, plus ten one-byte fields and two
    // 2-byte positions: 1536 + 10 + 4 = 1550 bytes.
    ASSERT_EQ(fs::file_size(dir / "p"), 6u * 256 + 10 + 4);
    const auto r = tb::readPrefsFile(dir, "p");
    EXPECT_TRUE(r.parse.complete());
    EXPECT_EQ(r.parse.data, d);
}

TEST_F(PrefsFileTest, FailedWriteIsReportedAndKeepsTheOldFile)
{
    ASSERT_TRUE(tb::writePrefsFile(dir, "p", fullPrefs()).ok);
    // The target name is taken by a folder: the rename fails.
    fs::create_directory(dir / "blocked");
    // writePrefsFile reports the failure and removes nothing: the other file still reads back
    // unchanged.
    const auto w = tb::writePrefsFile(dir, "blocked", PrefsData{});
    EXPECT_FALSE(w.ok);
    EXPECT_FALSE(w.message.empty());
    EXPECT_EQ(entries(), 2u);  // "p" and "blocked", no temporary
    EXPECT_EQ(tb::readPrefsFile(dir, "p").parse.data, fullPrefs());

    // The folder cannot be made because a file stands in its place.
    const auto w2 = tb::writePrefsFile(dir / "p" / "sub", "q", PrefsData{});
    EXPECT_FALSE(w2.ok);
    EXPECT_FALSE(w2.message.empty());
}
