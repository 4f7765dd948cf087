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

// The positions in `entries` of the group's entries, in order.
std::vector<std::size_t> positionsOf(const Entries& entries, std::string_view group)
{
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (groupOf(entries[i]) == group)
            at.push_back(i);
    return at;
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
    std::string s(text);
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return cutUtf8(s, kMaxTextBytes);
}

std::string fitEntry(std::string_view entry)
{
    // Whole whenever the file can hold it so, in UTF-8 or as the Latin-1 an
    // older file stored it in.
    if (storedText(entry))
        return std::string(entry);
    Entry e = splitEntry(entry);
    // Measured on the entry as it will be written: all five fields.
    const std::size_t rest = joinEntry({e.group, e.tone, e.amp, {}, e.file}).size();
    if (rest <= kMaxTextBytes) {
        e.comment = cutUtf8(e.comment, kMaxTextBytes - rest);
        return joinEntry(e);
    }
    e.comment.clear();
    return cutUtf8(joinEntry(e), kMaxTextBytes);
}

bool entryFits(std::string_view group, const ViewRow& row)
{
    ViewRow bare = row;
    bare.comment.clear();
    return rowEntry(group, bare).size() <= kMaxTextBytes;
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
        if (!entryFits(group, row)) {
            ++r.tooLong;
            continue;
        }
        std::string entry = fitEntry(rowEntry(group, row));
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
    for (std::size_t k = 0; k < at.size(); ++k)
        entries[at[k]] = fitEntry(rowEntry(group, rows[k]));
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

std::size_t roomForGroupName(const Entries& entries, std::string_view group)
{
    std::size_t rest = 0;
    for (const std::string& s : entries) {
        if (groupOf(s) != group)
            continue;
        const Entry e = splitEntry(s);
        rest = std::max(rest, joinEntry({{}, e.tone, e.amp, {}, e.file}).size());
    }
    return rest < kMaxTextBytes ? kMaxTextBytes - rest : 0;
}

std::size_t renameGroup(Entries& entries, std::string_view from, std::string_view to)
{
    std::size_t n = 0;
    for (std::string& s : entries) {
        if (groupOf(s) != from)
            continue;
        Entry e = splitEntry(s);
        e.group = std::string(to);
        s = fitEntry(joinEntry(e));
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
