// Tone groups as data: group entries (group, tone, amp, comment and file joined
// by TAB), the edits made to them from the rows of the tone list, and the rules
// for group names. Texts are UTF-8 and compare exactly, byte for byte, in
// every test of this file; so a group view always shows exactly the entries
// its edits rewrite.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tb::groups {

// The group list's first row; never a group.
inline constexpr std::string_view kLibraryRow = "Library";
inline constexpr std::string_view kDefaultGroupName = "Untitled Group";
inline constexpr char kSeparator = '\t';

// What the group file can hold: a one-byte length per text, signed 16-bit
// counts (the entries' count is stored as the last index).
inline constexpr std::size_t kMaxTextBytes = 255;
inline constexpr std::size_t kMaxGroups = 32767;
inline constexpr std::size_t kMaxEntries = 32768;

struct Entry {
    std::string group, tone, amp, comment, file;
};

// Fields 1 to 5; a missing field is empty, anything after a fifth TAB is
// dropped.
Entry splitEntry(std::string_view entry);
std::string joinEntry(const Entry& e);
std::string_view groupOf(std::string_view entry);   // field 1
std::string_view fileOf(std::string_view entry);    // field 5

// One row of the tone list: its cells 0 to 2 and the file-name tag of cell 0.
struct ViewRow {
    std::string tone, amp, comment, file;
    bool selected = false;
};
// The entry a row stands for in `group`.
std::string rowEntry(std::string_view group, const ViewRow& row);

// The longest start of `text` that is at most maxBytes long and ends on a
// UTF-8 character boundary.
std::string cutUtf8(std::string_view text, std::size_t maxBytes);
// A group name as typed: TAB, CR and LF become blanks, and the name is cut to
// the longest start that one stored text holds whole, in the form it is
// written in (storedText: UTF-8, or Latin-1 when only that fits).
std::string cleanTypedText(std::string_view text);
// The row's comment as typed: TAB, CR and LF become blanks, and the comment is
// cut to the longest start with which the row's entry in `group` can be
// stored whole (storedText): the comment gives way, never the names or the
// file. nullopt when the entry cannot be stored whole even without a comment.
std::optional<std::string> fitTypedComment(std::string_view group, const ViewRow& row);
// An entry as the group file can hold it: whole when it can be stored whole
// (storedText), else its comment cut to the longest start that lets it be;
// an entry whose other fields alone cannot be stored is cut to kMaxTextBytes
// (the last resort of the encoder).
std::string fitEntry(std::string_view entry);

using Entries = std::vector<std::string>;

// The entries of one group, in their order.
std::vector<ViewRow> groupRows(const Entries& entries, std::string_view group);
std::size_t countGroup(const Entries& entries, std::string_view group);

struct AddResult {
    std::size_t added = 0;
    std::size_t tooLong = 0;  // rows whose names leave no room for the entry
    std::size_t noRoom = 0;   // rows refused because the file holds no more entries
};
// Appends the entry of every selected row unless an equal entry exists. The
// comment of an over-long entry is shortened to fit, as fitEntry does.
AddResult addRows(Entries& entries, std::string_view group, const std::vector<ViewRow>& rows);

// The edits below rewrite `group` from the rows of its own view. When the
// view does not hold exactly the group's entries (it shows another group, or
// is out of date), they change nothing and answer false.

// Writes the rows' order and comments back: the k-th entry of the group
// becomes row k, in place, so other groups' entries keep their places. Never
// cuts: when a row's entry cannot be stored whole (storedText), it changes
// nothing and answers false.
bool updateGroup(Entries& entries, std::string_view group, const std::vector<ViewRow>& rows);
// Removes, for every selected row, the first entry equal to it.
bool deleteRows(Entries& entries, std::string_view group, const std::vector<ViewRow>& rows);

// Whether every entry of `group` can still be stored whole (storedText) once
// it is named `to`: a rename never shortens an entry.
bool canRename(const Entries& entries, std::string_view group, std::string_view to);
// Gives every entry of `from` the group name `to`. Number of entries changed;
// none when canRename refuses the name.
std::size_t renameGroup(Entries& entries, std::string_view from, std::string_view to);
// Removes every entry of the group. Number removed.
std::size_t deleteGroup(Entries& entries, std::string_view group);
// Removes every entry, in every group, that names the file; nothing when the
// group list holds no group.
std::size_t deleteFile(Entries& entries, std::string_view file, std::size_t groupCount);

// --- group names -------------------------------------------------------------
// rows: the texts of the group list, "Library" first.

// True when a row other than `editedRow` holds `name`.
bool isDuplicateName(const std::vector<std::string>& rows, std::string_view name, int editedRow);
// "Untitled Group", else "Untitled Group 2", "Untitled Group 3", ... the first
// that no row other than `editedRow` holds.
std::string defaultGroupName(const std::vector<std::string>& rows, int editedRow = -1);
// Names read from the group file, less "Library" and repeats, in file order.
std::vector<std::string> acceptLoadedNames(const std::vector<std::string>& names);
// Sorts the group names ascending (byte order of their UTF-8).
void sortGroupNames(std::vector<std::string>& names);

} // namespace tb::groups
