#include "library/group_store.h"

#include <gtest/gtest.h>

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

    // A long new name shortens comments, never a tone's names or file.
    const Entries longer = es({"G|tone|amp|a comment|file.syx", "G|t|a||f.syx", "H|much longer tone|amp||h.syx"});
    EXPECT_EQ(roomForGroupName(longer, "G"), kMaxTextBytes - std::string("\ttone\tamp\t\tfile.syx").size());
    EXPECT_EQ(roomForGroupName(longer, "none"), kMaxTextBytes);
    Entries renamedLong = longer;
    const std::string name(roomForGroupName(longer, "G"), 'n');
    renameGroup(renamedLong, "G", name);
    EXPECT_EQ(renamedLong[0], name + e("|tone|amp||file.syx"));
    EXPECT_EQ(renamedLong[1], name + e("|t|a||f.syx"));

    Entries deleted = start;
    EXPECT_EQ(deleteGroup(deleted, "Blues"), 2u);
    EXPECT_EQ(deleted, es({"Bluesy|a|Amp||a.syx", "blues|c|Amp||c.syx"}));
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
    EXPECT_EQ(cutUtf8("a\u00e9", 2), "a");
    EXPECT_EQ(cutUtf8("abc", 3), "abc");
}
