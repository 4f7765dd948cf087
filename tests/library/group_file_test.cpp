/*
 * Tests the group file codec. encodeGroupFile writes big-endian 16-bit counts, and decodeGroupFile
 * reads either byte order, reports which one, and sets exact only when the bytes parse to their
 * end. Damaged input keeps every name and entry read whole before the damage. Text that is not
 * valid UTF-8 is read as Latin-1. The encoder shortens over-long text, writes Latin-1 back where
 * only that form fits, and returns nothing for counts beyond kMaxEntries or kMaxGroups.
 */
#include "library/group_file.h"
#include "library/group_store.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

using namespace tb::groups;

namespace {

using Bytes = std::vector<uint8_t>;

// The encoding as written, paired with the same bytes with both 16-bit counts swapped; the
// one-byte text lengths have no byte order.
struct Fixture {
    const char* what;
    Bytes big;     // as written
    Bytes little;  // the same content with little-endian counts
    GroupFileContent content;
};

std::vector<Fixture> fixtures()
{
    // In "one group, no entries" the bytes read: group count 0001, length 4, "Rock", then FFFF for
    // the entries. No entries is FFFF and one entry is 0000, so the entry count is stored as the
    // last index. The last fixture keeps an entry whose group "X" is not among the names.
    return {
        {"empty", {0x00, 0x00, 0xFF, 0xFF}, {0x00, 0x00, 0xFF, 0xFF}, {}},
        {"one group, no entries",
         {0x00, 0x01, 0x04, 'R', 'o', 'c', 'k', 0xFF, 0xFF},
         {0x01, 0x00, 0x04, 'R', 'o', 'c', 'k', 0xFF, 0xFF},
         {{"Rock"}, {}}},
        {"entry with an empty comment",
         {0x00, 0x01, 0x01, 'A', 0x00, 0x00, 0x0E, 'A', 9, 'T', 9, 'A', 'm', 'p', 9, 9, 'T', '.', 's', 'y', 'x'},
         {0x01, 0x00, 0x01, 'A', 0x00, 0x00, 0x0E, 'A', 9, 'T', 9, 'A', 'm', 'p', 9, 9, 'T', '.', 's', 'y', 'x'},
         {{"A"}, {"A\tT\tAmp\t\tT.syx"}}},
        {"empty name, and an entry of a group without a name",
         {0x00, 0x02, 0x00, 0x01, 'B', 0x00, 0x00, 0x05, 'X', 9, 9, 9, 9},
         {0x02, 0x00, 0x00, 0x01, 'B', 0x00, 0x00, 0x05, 'X', 9, 9, 9, 9},
         {{"", "B"}, {"X\t\t\t\t"}}},
    };
}

} // namespace

TEST(GroupFile, FixturesEncodeBigEndianAndDecodeInBothOrders)
{
    for (const Fixture& f : fixtures()) {
        SCOPED_TRACE(f.what);
        EXPECT_EQ(encodeGroupFile(f.content), f.big);
        // Both byte orders must give the same content, each with exact set.
        for (const Bytes* b : {&f.big, &f.little}) {
            const DecodedGroupFile d = decodeGroupFile(*b);
            EXPECT_TRUE(d.exact);
            EXPECT_EQ(d.content, f.content);
        }
        // The empty fixture is the same in both orders and reads as Big.
        EXPECT_EQ(decodeGroupFile(f.big).order, ByteOrder::Big);
    }
    EXPECT_EQ(decodeGroupFile(fixtures()[1].little).order, ByteOrder::Little);
}

TEST(GroupFile, DamagedFilesKeepWhatParsedAndNeverReadPastTheEnd)
{
    struct Case {
        const char* what;
        Bytes bytes;
        std::vector<std::string> names;
        std::vector<std::string> entries;
    };
    // In "text cut short", two names are announced and "A" is read, then a length of 5 meets only
    // "Bl": the partial text is dropped. In "huge counts", 0x7F00 names are announced and the
    // first length of 0x7F meets a single byte. "bytes after the end" parses whole but still
    // clears exact.
    const Case cases[] = {
        {"three names announced, one present", {0x00, 0x03, 0x04, 'R', 'o', 'c', 'k'}, {"Rock"}, {}},
        {"text cut short", {0x00, 0x02, 0x01, 'A', 0x05, 'B', 'l'}, {"A"}, {}},
        {"no entry count", {0x00, 0x01, 0x01, 'A'}, {"A"}, {}},
        {"entry count cut", {0x00, 0x01, 0x01, 'A', 0x00}, {"A"}, {}},
        {"entries announced, one present", {0x00, 0x00, 0x00, 0x02, 0x01, 'x'}, {}, {"x"}},
        {"bytes after the end", {0x00, 0x00, 0xFF, 0xFF, 0x00}, {}, {}},
        {"empty file", {}, {}, {}},
        {"one byte", {0x00}, {}, {}},
        {"huge counts", {0x7F, 0x00, 0x7F, 0x00}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodedGroupFile d = decodeGroupFile(c.bytes);
        EXPECT_FALSE(d.exact);
        EXPECT_EQ(d.content.names, c.names);
        EXPECT_EQ(d.content.entries, c.entries);
    }
}

TEST(GroupFile, NegativeCountsReadNothing)
{
    // A group count below zero reads no names; the parse then needs the
    // entry count right after it.
    const DecodedGroupFile d = decodeGroupFile(Bytes{0xFF, 0xFE, 0xFF, 0xFF});
    // FFFE is a negative group count, so the FFFF after it is read as the empty entry list and
    // ends the file exactly.
    EXPECT_TRUE(d.exact);
    EXPECT_TRUE(d.content.names.empty());
    EXPECT_TRUE(d.content.entries.empty());
}

TEST(GroupFile, TextThatIsNotUtf8IsLatin1)
{
    // "Café" once in UTF-8, once in Latin-1; a lone continuation byte, an
    // over-long slash and a surrogate are not UTF-8 either.
    const Bytes bytes{0x00, 0x05, 0x05, 'C', 'a', 'f', 0xC3, 0xA9, 0x04, 'C', 'a', 'f', 0xE9, 0x01, 0x80,
                      0x02, 0xC0, 0xAF, 0x03, 0xED, 0xA0, 0x80, 0xFF, 0xFF};
    // Each invalid sequence is widened byte by byte into the code points of the same value, so C0
    // AF becomes U+00C0 U+00AF.
    const DecodedGroupFile d = decodeGroupFile(bytes);
    ASSERT_TRUE(d.exact);
    EXPECT_EQ(d.content.names,
              (std::vector<std::string>{"Caf\u00e9", "Caf\u00e9", "\u0080", "\u00c0\u00af", "\u00ed\u00a0\u0080"}));
}

TEST(GroupFile, RoundTripOfAVariedStore)
{
    GroupFileContent c;
    // Covers an empty name, non-ASCII names, a 255-byte name, an entry of an unknown group, a
    // duplicate member and an entry with every field empty.
    c.names = {"Blues set", "", "Church \u2013 Sunday", "\u00c9t\u00e9", std::string(255, 'n')};
    c.entries = {"Blues set\tClean\tModern\t\tClean.syx",
                 "Church \u2013 Sunday\tHymn\tBritish\tsoft \u266a\tHymn.syx",
                 "Gone\tOrphan\tAmp\tno such group\tO.syx",
                 "Blues set\tClean\tModern\tsecond copy\tClean.syx",
                 "\t\t\t\t",
                 joinEntry({"x", "t", "a", std::string(240, 'c'), "f.syx"})};
    // The long entry must already fit, or the round trip would test shortening instead.
    ASSERT_LE(c.entries.back().size(), kMaxTextBytes);
    const Bytes bytes = encodeGroupFile(c);
    const DecodedGroupFile d = decodeGroupFile(bytes);
    EXPECT_TRUE(d.exact);
    EXPECT_EQ(d.content, c);
}

TEST(GroupFile, OverLongTextsAreShortenedNeverWrapped)
{
    // A 300-byte comment: the entry loses the end of its comment, the file
    // name stays, and the length byte is the text's real length.
    GroupFileContent c;
    std::string comment;
    for (int i = 0; i < 100; ++i)
        comment += "\u266a";  // 3 bytes each and not Latin-1: a cut may not split one
    c.names = {"G"};
    c.entries = {joinEntry({"G", "Tone", "Amp", comment, "Tone.syx"})};
    const Bytes bytes = encodeGroupFile(c);
    const DecodedGroupFile d = decodeGroupFile(bytes);
    ASSERT_TRUE(d.exact);
    ASSERT_EQ(d.content.entries.size(), 1u);
    const std::string& e = d.content.entries[0];
    EXPECT_LE(e.size(), kMaxTextBytes);
    // The lower bound allows the byte lost when the cut keeps whole three-byte characters.
    EXPECT_GE(e.size(), kMaxTextBytes - 1);
    EXPECT_TRUE(isValidUtf8(e));
    const Entry back = splitEntry(e);
    EXPECT_EQ(back.file, "Tone.syx");
    EXPECT_EQ(back.tone, "Tone");
    // rfind at position 0 checks that the kept comment is a start of the original one.
    EXPECT_EQ(comment.rfind(back.comment, 0), 0u);
}

TEST(GroupFile, ALatin1TextIsWrittenBackAsItWasRead)
{
    // An older file's entry of 200 bytes, 120 of them from 80h: as UTF-8 it
    // would need 320 bytes, more than its length byte holds.
    std::string comment;
    // Bytes 80h to F7h each take two bytes in UTF-8. With 53 'c' and the 27 bytes of the other
    // fields, that gives 120 + 53 + 27 = 200 bytes, or 320 as UTF-8.
    for (int i = 0; i < 120; ++i)
        comment += char(0x80 + i);
    comment += std::string(53, 'c');
    const std::string entry = "Blues\tSolo\tModern\t" + comment + "\tSolo.syx";
    ASSERT_EQ(entry.size(), 200u);
    // Group count 1, the name "Blues" of 5 bytes, an entry count of 0000 for one entry, then the
    // entry's length byte.
    Bytes file{0x00, 0x01, 0x05, 'B', 'l', 'u', 'e', 's', 0x00, 0x00, uint8_t(entry.size())};
    for (const char ch : entry)
        file.push_back(uint8_t(ch));

    const DecodedGroupFile d = decodeGroupFile(file);
    ASSERT_TRUE(d.exact);
    ASSERT_EQ(d.content.entries.size(), 1u);
    EXPECT_EQ(d.content.entries[0], latin1ToUtf8(entry));
    // Re-encoding gives the file back byte for byte, the entry in Latin-1 again.
    EXPECT_EQ(encodeGroupFile(d.content), file);
    EXPECT_EQ(fitEntry(d.content.entries[0]), d.content.entries[0]);
}

TEST(GroupFile, WhatATextIsStoredAs)
{
    const std::string latin1Long = latin1ToUtf8(std::string(200, char(0xE9)));  // 400 bytes in UTF-8
    struct Case {
        const char* what;
        std::string text;
        std::optional<std::string> stored;
    } cases[] = {
        {"fits as UTF-8", "Caf\u00e9", "Caf\u00e9"},
        {"too long for UTF-8, fits as Latin-1", latin1Long, std::string(200, char(0xE9))},
        {"too long even as Latin-1", latin1ToUtf8(std::string(256, char(0xE9))), std::nullopt},
        {"a character beyond Latin-1", latin1Long + "\u266a", std::nullopt},
        // Its Latin-1 bytes C3 A9 ... would read back as UTF-8, another text.
        {"Latin-1 bytes that read as UTF-8", latin1ToUtf8(std::string(150, 'a') + "\xC3\xA9" + std::string(30, 'b')) +
                                                 std::string(100, 'x'),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // nullopt means the text can be stored in neither form.
        EXPECT_EQ(storedText(c.text), c.stored);
    }
}

TEST(GroupFile, AnOverLongEntryWithoutAllItsFieldsStillFits)
{
    // Three TABs and no file name: written with all five fields, it must
    // still fit its length byte, and what follows must read.
    GroupFileContent c;
    // The first entry has four fields. Written with five it must still stay within kMaxTextBytes,
    // and its length byte must be right, or "next" would be read from the wrong place.
    c.entries = {"G\tT\tA\t" + std::string(300, 'c'), "next"};
    const DecodedGroupFile d = decodeGroupFile(encodeGroupFile(c));
    EXPECT_TRUE(d.exact);
    ASSERT_EQ(d.content.entries.size(), 2u);
    EXPECT_EQ(d.content.entries[0].size(), kMaxTextBytes);
    EXPECT_EQ(d.content.entries[1], "next");
}

TEST(GroupFile, CountsBeyondTheFormatAreRefused)
{
    GroupFileContent c;
    c.entries.assign(kMaxEntries, "e");
    const Bytes full = encodeGroupFile(c);
    ASSERT_FALSE(full.empty());
    // kMaxEntries entries is the most the format holds: the count goes out as the last index,
    // 7FFF.
    EXPECT_EQ(full[2], 0x7F);  // last index 32767
    EXPECT_EQ(full[3], 0xFF);
    EXPECT_EQ(decodeGroupFile(full).content.entries.size(), kMaxEntries);
    c.entries.push_back("e");
    // One entry too many, or one group beyond kMaxGroups, makes the encoder return no bytes at all
    // rather than a cut file.
    EXPECT_TRUE(encodeGroupFile(c).empty());
    GroupFileContent g;
    g.names.assign(kMaxGroups + 1, "n");
    EXPECT_TRUE(encodeGroupFile(g).empty());
}
