#include "library/group_store.h"

#include "library/group_file.h"

#include <algorithm>
#include <set>

namespace tb::groups {

namespace {

// Field n (0-based) of an entry; empty when missing.
std::string_view field(std::string_view entry, int n)
{
    for (int i = 0; i < n; ++i) {
        const auto tab = entry.find(kSeparator);
        if (tab == std::string_view::npos)
            return {};
        entry.remove_prefix(tab + 1);
    }
    return entry.substr(0, entry.find(kSeparator));
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// No text that storedText takes is longer in UTF-8: at most kMaxTextBytes
// Latin-1 characters of at most two bytes each.
constexpr std::size_t kMaxStoredUtf8 = 2 * kMaxTextBytes;

// The longest start of `text`, ending on a character boundary, that `fits`
// takes; nullopt when not even the empty start does. Storability does not
// shrink steadily with the length (Latin-1 bytes that happen to read as UTF-8
// are refused), so each boundary is tried, from the longest down; bounding the
// text first keeps a pasted huge text cheap.
template <class Fits>
std::optional<std::string> longestFittingStart(std::string_view text, const Fits& fits)
{
    const std::string bounded = cutUtf8(text, kMaxStoredUtf8);
    std::string_view t = bounded;
    for (std::size_t end = t.size();;) {
        if (fits(t.substr(0, end)))
            return std::string(t.substr(0, end));
        if (end == 0)
            return std::nullopt;
        do
            --end;
        while (end > 0 && isContinuation(static_cast<unsigned char>(t[end])));
    }
}

bool storable(std::string_view text) { return storedText(text).has_value(); }

// Typed text, bounded, with TAB, CR and LF as blanks: they would split an entry.
std::string blanked(std::string_view text)
{
    std::string s = cutUtf8(text, kMaxStoredUtf8);
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return s;
}

// The row's comment cut to the longest start with which its entry in `group`,
// measured as it will be written (all five fields), can be stored whole.
std::optional<std::string> fittingComment(std::string_view group, const ViewRow& row)
{
    ViewRow bare = row;
    bare.comment.clear();
    const std::string whole = rowEntry(group, bare);
    const std::size_t at = group.size() + row.tone.size() + row.amp.size() + 3;  // past the third TAB
    const std::string_view head = std::string_view(whole).substr(0, at);
    const std::string_view tail = std::string_view(whole).substr(at);
    std::string entry;
    return longestFittingStart(row.comment, [&](std::string_view comment) {
        entry.assign(head).append(comment).append(tail);
        return storable(entry);
    });
}

// The positions in `entries` of the group's entries, in order.
std::vector<std::size_t> positionsOf(const Entries& entries, std::string_view group)
{
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (groupOf(entries[i]) == group)
            at.push_back(i);
    return at;
}

// The entry as named `to`.
std::string renamed(std::string_view entry, std::string_view to)
{
    Entry e = splitEntry(entry);
    e.group = std::string(to);
    return joinEntry(e);
}

} // namespace

Entry splitEntry(std::string_view entry)
{
    return {std::string(field(entry, 0)), std::string(field(entry, 1)), std::string(field(entry, 2)),
            std::string(field(entry, 3)), std::string(field(entry, 4))};
}

std::string joinEntry(const Entry& e)
{
    std::string s;
    s.reserve(e.group.size() + e.tone.size() + e.amp.size() + e.comment.size() + e.file.size() + 4);
    for (const std::string* f : {&e.group, &e.tone, &e.amp, &e.comment}) {
        s += *f;
        s += kSeparator;
    }
    s += e.file;
    return s;
}

std::string_view groupOf(std::string_view entry) { return field(entry, 0); }
std::string_view fileOf(std::string_view entry) { return field(entry, 4); }

std::string rowEntry(std::string_view group, const ViewRow& row)
{
    return joinEntry({std::string(group), row.tone, row.amp, row.comment, row.file});
}

std::string cutUtf8(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return std::string(text);
    std::size_t end = maxBytes;
    // Step back over the continuation bytes of a character the cut would split.
    while (end > 0 && isContinuation(static_cast<unsigned char>(text[end])))
        --end;
    return std::string(text.substr(0, end));
}

std::string cleanTypedText(std::string_view text)
{
    // The empty start always fits.
    return longestFittingStart(blanked(text), [](std::string_view start) { return storable(start); })
        .value_or(std::string());
}

std::optional<std::string> fitTypedComment(std::string_view group, const ViewRow& row)
{
    ViewRow typed = row;
    typed.comment = blanked(row.comment);
    return fittingComment(group, typed);
}

std::string fitEntry(std::string_view entry)
{
    // Whole whenever the file can hold it so, in UTF-8 or as the Latin-1 an
    // older file stored it in.
    if (storable(entry))
        return std::string(entry);
    Entry e = splitEntry(entry);
    if (auto comment = fittingComment(e.group, {e.tone, e.amp, e.comment, e.file})) {
        e.comment = std::move(*comment);
        return joinEntry(e);
    }
    e.comment.clear();
    return cutUtf8(joinEntry(e), kMaxTextBytes);
}

std::vector<ViewRow> groupRows(const Entries& entries, std::string_view group)
{
    std::vector<ViewRow> rows;
    for (const std::string& s : entries) {
        if (groupOf(s) != group)
            continue;
        Entry e = splitEntry(s);
        rows.push_back({std::move(e.tone), std::move(e.amp), std::move(e.comment), std::move(e.file)});
    }
    return rows;
}

std::size_t countGroup(const Entries& entries, std::string_view group)
{
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [&](const std::string& s) { return groupOf(s) == group; }));
}

AddResult addRows(Entries& entries, std::string_view group, const std::vector<ViewRow>& rows)
{
    AddResult r;
    for (const ViewRow& row : rows) {
        if (!row.selected)
            continue;
        std::optional<std::string> comment = fittingComment(group, row);
        if (!comment) {
            ++r.tooLong;
            continue;
        }
        std::string entry = joinEntry({std::string(group), row.tone, row.amp, std::move(*comment), row.file});
        if (std::find(entries.begin(), entries.end(), entry) != entries.end())
            continue;
        if (entries.size() >= kMaxEntries) {
            ++r.noRoom;
            continue;
        }
        entries.push_back(std::move(entry));
        ++r.added;
    }
    return r;
}

bool updateGroup(Entries& entries, std::string_view group, const std::vector<ViewRow>& rows)
{
    const std::vector<std::size_t> at = positionsOf(entries, group);
    if (at.size() != rows.size())
        return false;
    std::vector<std::string> rewritten;
    rewritten.reserve(rows.size());
    for (const ViewRow& row : rows) {
        rewritten.push_back(rowEntry(group, row));
        if (!storable(rewritten.back()))
            return false;
    }
    for (std::size_t k = 0; k < at.size(); ++k)
        entries[at[k]] = std::move(rewritten[k]);
    return true;
}

bool deleteRows(Entries& entries, std::string_view group, const std::vector<ViewRow>& rows)
{
    if (countGroup(entries, group) != rows.size())
        return false;
    for (const ViewRow& row : rows) {
        if (!row.selected)
            continue;
        const auto it = std::find(entries.begin(), entries.end(), rowEntry(group, row));
        if (it != entries.end())
            entries.erase(it);
    }
    return true;
}

bool canRename(const Entries& entries, std::string_view group, std::string_view to)
{
    return std::all_of(entries.begin(), entries.end(), [&](const std::string& s) {
        return groupOf(s) != group || storable(renamed(s, to));
    });
}

std::size_t renameGroup(Entries& entries, std::string_view from, std::string_view to)
{
    if (!canRename(entries, from, to))
        return 0;
    std::size_t n = 0;
    for (std::string& s : entries) {
        if (groupOf(s) != from)
            continue;
        s = renamed(s, to);
        ++n;
    }
    return n;
}

std::size_t deleteGroup(Entries& entries, std::string_view group)
{
    const auto before = entries.size();
    std::erase_if(entries, [&](const std::string& s) { return groupOf(s) == group; });
    return before - entries.size();
}

std::size_t deleteFile(Entries& entries, std::string_view file, std::size_t groupCount)
{
    if (groupCount == 0)
        return 0;
    const auto before = entries.size();
    std::erase_if(entries, [&](const std::string& s) { return fileOf(s) == file; });
    return before - entries.size();
}

bool isDuplicateName(const std::vector<std::string>& rows, std::string_view name, int editedRow)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (static_cast<int>(i) != editedRow && rows[i] == name)
            return true;
    return false;
}

std::string defaultGroupName(const std::vector<std::string>& rows, int editedRow)
{
    std::string name(kDefaultGroupName);
    for (int n = 2; isDuplicateName(rows, name, editedRow); ++n)
        name = std::string(kDefaultGroupName) + ' ' + std::to_string(n);
    return name;
}

std::vector<std::string> acceptLoadedNames(const std::vector<std::string>& names)
{
    std::vector<std::string> kept;
    std::set<std::string_view> seen;
    for (const std::string& n : names) {
        if (n == kLibraryRow || !seen.insert(n).second)
            continue;
        kept.push_back(n);
    }
    return kept;
}

void sortGroupNames(std::vector<std::string>& names)
{
    // Equal names cannot stand in the list; stable all the same.
    std::stable_sort(names.begin(), names.end());
}

} // namespace tb::groups
