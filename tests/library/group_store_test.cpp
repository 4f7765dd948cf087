#include "library/group_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace tb::groups;

namespace {

// "g|tone|amp|comment|file" with '|' for TAB keeps the tables readable.
std::string e(std::string s)
{
    for (char& c : s)
        if (c == '|')
            c = '\t';
    return s;
}

// n times "\u00e9": 2n bytes in UTF-8, n in Latin-1.
std::string e1(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += "\u00e9";
    return s;
}

Entries es(std::initializer_list<const char*> list)
{
    Entries out;
    for (const char* s : list)
        out.push_back(e(s));
    return out;
}

ViewRow row(const char* tone, const char* comment, const char* file, bool selected = false)
{
    return {tone, "Amp", comment, file, selected};
}

// The rows a group view of `group` shows, with the given rows selected.
std::vector<ViewRow> viewOf(const Entries& entries, const char* group, const std::vector<int>& selected = {})
{
    std::vector<ViewRow> rows = groupRows(entries, group);
    for (int r : selected)
        rows.at(static_cast<std::size_t>(r)).selected = true;
    return rows;
}

} // namespace

TEST(GroupEntry, FieldsSplitJoinAndMissingFieldsReadEmpty)
{
    EXPECT_EQ(joinEntry(splitEntry(e("G|T|A|c|f.syx"))), e("G|T|A|c|f.syx"));
    const Entry short_ = splitEntry("G\tT");
    EXPECT_EQ(short_.group, "G");
    EXPECT_EQ(short_.tone, "T");
    EXPECT_EQ(short_.amp, "");
    EXPECT_EQ(short_.file, "");
    EXPECT_EQ(fileOf(e("G|T|A||f.syx")), "f.syx");
    EXPECT_EQ(groupOf("NoTab"), "NoTab");
}

TEST(GroupEdits, AddSkipsExactDuplicatesOnly)
{
    struct Case {
        const char* what;
        Entries before;
        std::vector<ViewRow> rows;
        Entries after;
    };
    const std::vector<Case> cases = {
        {"selected rows only, appended in row order", es({"B|x|Amp||x.syx"}),
         {row("a", "", "a.syx", true), row("b", "", "b.syx"), row("c", "", "c.syx", true)},
         es({"B|x|Amp||x.syx", "G|a|Amp||a.syx", "G|c|Amp||c.syx"})},
        {"the same tone again adds nothing", es({"G|a|Amp||a.syx"}), {row("a", "", "a.syx", true)},
         es({"G|a|Amp||a.syx"})},
        {"a comment makes another member", es({"G|a|Amp||a.syx"}), {row("a", "live", "a.syx", true)},
         es({"G|a|Amp||a.syx", "G|a|Amp|live|a.syx"})},
        {"the same tone in another group is no duplicate", es({"H|a|Amp||a.syx"}), {row("a", "", "a.syx", true)},
         es({"H|a|Amp||a.syx", "G|a|Amp||a.syx"})},
        {"two equal rows dropped at once add one", {}, {row("a", "", "a.syx", true), row("a", "", "a.syx", true)},
         es({"G|a|Amp||a.syx"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entries entries = c.before;
        addRows(entries, "G", c.rows);
        EXPECT_EQ(entries, c.after);
    }
}

TEST(GroupEdits, AddKeepsEveryEntryWithinTheFileLimits)
{
    Entries entries;
    // Names too long to fit with the group name: refused, not cut.
    ViewRow huge{"t", "a", "", std::string(250, 'f'), true};
    // A long comment from another group's view is shortened to fit.
    ViewRow talk{"t", "a", std::string(400, 'c'), "t.syx", true};
    const AddResult r = addRows(entries, "Group", {huge, talk});
    EXPECT_EQ(r.tooLong, 1u);
    EXPECT_EQ(r.added, 1u);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].size(), kMaxTextBytes);
    EXPECT_EQ(fileOf(entries[0]), "t.syx");

    Entries full(kMaxEntries, "x");
    const AddResult r2 = addRows(full, "G", {row("a", "", "a.syx", true)});
    EXPECT_EQ(r2.noRoom, 1u);
    EXPECT_EQ(full.size(), kMaxEntries);
}

TEST(GroupEdits, UpdateWritesOrderAndCommentsBackInPlace)
{
    // Groups interleaved: G's entries sit at 0, 2 and 3.
    Entries entries = es({"G|a|Amp||a.syx", "H|a|Amp||a.syx", "G|b|Amp||b.syx", "G|c|Amp||c.syx"});
    std::vector<ViewRow> rows = viewOf(entries, "G");
    std::swap(rows[0], rows[2]);          // dragged c to the top
    rows[1].comment = "verse";            // typed a comment on b
    ASSERT_TRUE(updateGroup(entries, "G", rows));
    EXPECT_EQ(entries, es({"G|c|Amp||c.syx", "H|a|Amp||a.syx", "G|b|Amp|verse|b.syx", "G|a|Amp||a.syx"}));
    EXPECT_EQ(groupRows(entries, "G")[1].comment, "verse");
}

TEST(GroupEdits, EditsFromAViewOfAnotherGroupChangeNothing)
{
    // The view shows H (two rows) while the edit names G (three entries), or
    // the view is stale: nothing may be overwritten.
    const Entries start = es({"G|a|Amp||a.syx", "G|b|Amp||b.syx", "G|c|Amp||c.syx", "H|x|Amp||x.syx",
                              "H|y|Amp||y.syx"});
    Entries entries = start;
    const std::vector<ViewRow> hView = viewOf(entries, "H", {0, 1});
    EXPECT_FALSE(updateGroup(entries, "G", hView));
    EXPECT_FALSE(deleteRows(entries, "G", hView));
    EXPECT_FALSE(updateGroup(entries, "G", {}));
    EXPECT_EQ(entries, start);
}

TEST(GroupEdits, DeleteRemovesOneEntryPerSelectedRow)
{
    struct Case {
        const char* what;
        Entries before;
        std::vector<int> selected;
        Entries after;
    };
    const std::vector<Case> cases = {
        {"two of three", es({"G|a|Amp||a.syx", "H|a|Amp||a.syx", "G|b|Amp||b.syx", "G|c|Amp||c.syx"}), {0, 2},
         es({"H|a|Amp||a.syx", "G|b|Amp||b.syx"})},
        {"one of two identical entries", es({"G|a|Amp||a.syx", "G|a|Amp||a.syx"}), {1}, es({"G|a|Amp||a.syx"})},
        {"nothing selected", es({"G|a|Amp||a.syx"}), {}, es({"G|a|Amp||a.syx"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entries entries = c.before;
        EXPECT_TRUE(deleteRows(entries, "G", viewOf(entries, "G", c.selected)));
        EXPECT_EQ(entries, c.after);
    }
}

TEST(GroupEdits, RenameAndGroupDeleteTouchOnlyTheirGroup)
{
    const Entries start = es({"Blues|a|Amp|x|a.syx", "Bluesy|a|Amp||a.syx", "Blues|b|Amp||b.syx", "blues|c|Amp||c.syx"});
    Entries renamed = start;
    EXPECT_EQ(renameGroup(renamed, "Blues", "Jazz"), 2u);
    EXPECT_EQ(renamed, es({"Jazz|a|Amp|x|a.syx", "Bluesy|a|Amp||a.syx", "Jazz|b|Amp||b.syx", "blues|c|Amp||c.syx"}));
    Entries empty = start;
    EXPECT_EQ(renameGroup(empty, "Empty", "Full"), 0u);
    EXPECT_EQ(empty, start);


    Entries deleted = start;
    EXPECT_EQ(deleteGroup(deleted, "Blues"), 2u);
    EXPECT_EQ(deleted, es({"Bluesy|a|Amp||a.syx", "blues|c|Amp||c.syx"}));
}

TEST(GroupEdits, ARenameThatWouldShortenAnEntryIsRefused)
{
    // Blues holds an older file's entry: 387 bytes in UTF-8, 207 in Latin-1,
    // so a new name has 53 Latin-1 characters of room, and only if every
    // character of it is Latin-1.
    const Entries start = {"Blues\tSolo\tModern\t" + e1(180) + "\tSolo.syx", e("Blues|Clean|Amp||Clean.syx"),
                           e("Jazz|Clean|Amp||Clean.syx")};
    ASSERT_EQ(start[0].size(), 387u);
    struct Case {
        const char* what;
        std::string from, to;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"an ASCII name", "Blues", "Rock", true},
        {"a Latin-1 name", "Blues", "Blues Caf\u00e9", true},
        {"the longest name the Latin-1 entry holds", "Blues", "Caf\u00e9" + std::string(49, 'x'), true},
        {"one character longer", "Blues", "Caf\u00e9" + std::string(50, 'x'), false},
        {"the same name", "Blues", "Blues", true},
        {"a letter beyond Latin-1", "Blues", "Blues \u017div\u00e9", false},
        {"a note sign", "Blues", "\u266a", false},
        {"Cyrillic", "Blues", "\u0411\u043b\u044e\u0437", false},
        {"a group of short entries takes any name", "Jazz", "Blues \u017div\u00e9", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(canRename(start, c.from, c.to), c.accepted);
        Entries entries = start;
        const std::size_t changed = renameGroup(entries, c.from, c.to);
        if (!c.accepted) {
            EXPECT_EQ(changed, 0u);
            EXPECT_EQ(entries, start);  // not even the short entry
            continue;
        }
        EXPECT_EQ(changed, countGroup(start, c.from));
        for (std::size_t i = 0; i < start.size(); ++i)
            EXPECT_EQ(entries[i], groupOf(start[i]) == c.from ? c.to + start[i].substr(c.from.size()) : start[i]);
    }
}

TEST(GroupEdits, ATypedCommentTakesTheRoomOfTheFormItIsWrittenIn)
{
    // "G|t|a|...|f.syx" leaves 243 bytes; the entry is written in Latin-1
    // when that is the only form that fits.
    const ViewRow ascii{"t", "a", "", "f.syx"};
    // A tone name of 260 bytes in UTF-8, 130 in Latin-1: 114 Latin-1 characters of room.
    const ViewRow latin1{e1(130), "a", "", "f.syx"};
    // Latin-1 bytes C3 A9 read as UTF-8 ("\u00e9"): such an entry cannot be
    // stored without a comment that breaks the pattern.
    std::string pairs;
    for (int i = 0; i < 70; ++i)
        pairs += "\u00c3\u00a9";
    const ViewRow pattern{pairs, "a", "", "f.syx"};
    struct Case {
        const char* what;
        ViewRow row;
        std::string typed;
        std::optional<std::string> kept;
    };
    const std::vector<Case> cases = {
        {"TAB and line ends become blanks", ascii, "palm\tmuted\r\n", "palm muted  "},
        {"a Latin-1 comment as long as its Latin-1 form fits", ascii, e1(243), e1(243)},
        {"one more is cut", ascii, e1(244), e1(243)},
        {"a note sign: only UTF-8, cut on a character", ascii, "\u266a" + std::string(300, 'c'),
         "\u266a" + std::string(240, 'c')},
        {"a note sign that does not fit gives way", ascii, e1(150) + "\u266ax", e1(150)},
        {"a Latin-1 entry keeps its Latin-1 room", latin1, e1(120), e1(114)},
        {"a note sign in a Latin-1 entry gives way", latin1, "ab\u266a", "ab"},
        {"the longest start that stores, though a shorter one would not", ascii, pairs,
         pairs.substr(0, pairs.size() - 2)},
        {"an entry stored only with a comment like this one", pattern, "\u00e9", "\u00e9"},
        {"an entry that cannot be stored with this comment", pattern, "x", std::nullopt},
        {"nor with none", pattern, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewRow row = c.row;
        row.comment = c.typed;
        EXPECT_EQ(fitTypedComment("G", row), c.kept);
    }
    // A huge paste costs no more than a long comment.
    ViewRow pasted = ascii;
    pasted.comment = std::string(1'000'000, 'c');
    EXPECT_EQ(fitTypedComment("G", pasted), std::string(243, 'c'));
}

TEST(GroupEdits, UpdateRefusesAnEntryItCouldNotStoreWhole)
{
    const Entries start = {e("G|Clean|Amp||Clean.syx"), "G\tSolo\tModern\t" + e1(180) + "\tSolo.syx",
                           e("H|x|Amp||x.syx")};
    // A reorder keeps the older file's Latin-1 entry whole.
    Entries entries = start;
    std::vector<ViewRow> rows = viewOf(entries, "G");
    std::swap(rows[0], rows[1]);
    ASSERT_TRUE(updateGroup(entries, "G", rows));
    EXPECT_EQ(entries, (Entries{start[1], start[0], start[2]}));

    // A note sign forces UTF-8, which that entry has no room for: nothing changes.
    rows[1].comment = "verse";
    rows[0].comment += "\u266a";
    entries = start;
    EXPECT_FALSE(updateGroup(entries, "G", rows));
    EXPECT_EQ(entries, start);
}

TEST(GroupEdits, DeletingAFileRemovesItFromEveryGroup)
{
    const Entries start = es({"G|a|Amp||a.syx", "H|a|Amp|c|a.syx", "G|b|Amp||b.syx", "G|a|Amp||a.syx",
                              "G|a2|Amp||a.syx2"});
    Entries entries = start;
    EXPECT_EQ(deleteFile(entries, "a.syx", 2), 3u);
    EXPECT_EQ(entries, es({"G|b|Amp||b.syx", "G|a2|Amp||a.syx2"}));
    Entries noGroups = start;
    EXPECT_EQ(deleteFile(noGroups, "a.syx", 0), 0u);
    EXPECT_EQ(noGroups, start);
}

TEST(GroupNames, DuplicatesDefaultsAndLoadedNames)
{
    const std::vector<std::string> rows = {"Library", "Blues", "Untitled Group", "Untitled Group 2"};
    struct Dup {
        const char* name;
        int edited;
        bool clash;
    };
    for (const Dup& d : {Dup{"Blues", 1, false}, Dup{"Blues", 3, true}, Dup{"blues", 3, false},
                         Dup{"Library", 1, true}, Dup{"Jazz", 1, false}}) {
        SCOPED_TRACE(std::string(d.name) + " on row " + std::to_string(d.edited));
        EXPECT_EQ(isDuplicateName(rows, d.name, d.edited), d.clash);
    }
    EXPECT_FALSE(isDuplicateName({"Library"}, "Library", 0));

    EXPECT_EQ(defaultGroupName({"Library"}), "Untitled Group");
    EXPECT_EQ(defaultGroupName(rows), "Untitled Group 3");
    // The edited row's own text does not block its name.
    EXPECT_EQ(defaultGroupName(rows, 2), "Untitled Group");

    EXPECT_EQ(acceptLoadedNames({"B", "Library", "A", "B", "library", ""}),
              (std::vector<std::string>{"B", "A", "library", ""}));

    std::vector<std::string> names = {"b", "Blues", "", "Acoustic"};
    sortGroupNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"", "Acoustic", "Blues", "b"}));
}

TEST(GroupNames, TypedTextLosesTabsAndLineEndsAndIsCutOnACharacter)
{
    EXPECT_EQ(cleanTypedText("Blues\tset\r\nB"), "Blues set  B");
    std::string euros;
    for (int i = 0; i < 100; ++i)
        euros += "\u20ac";  // 3 bytes each
    const std::string cut = cleanTypedText(euros);
    EXPECT_EQ(cut.size(), 255u);
    // Cut to what the form it is written in holds: Latin-1 where only that fits.
    EXPECT_EQ(cleanTypedText(e1(300)), e1(255));
    EXPECT_EQ(cleanTypedText(e1(200) + "\u266a"), e1(200));
    EXPECT_EQ(cleanTypedText(std::string(1'000'000, 'n')), std::string(255, 'n'));
    EXPECT_EQ(cutUtf8("a\u00e9", 2), "a");
    EXPECT_EQ(cutUtf8("abc", 3), "abc");
}
