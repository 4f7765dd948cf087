// The group file "Group Presets.gyx": the group names after "Library" and the
// group entries, each text prefixed by its one-byte length, each list by a
// 16-bit count. No header, no trailer.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tb::groups {

inline constexpr std::string_view kGroupFileName = "Group Presets.gyx";
// Where a file that did not read cleanly is kept aside.
inline constexpr std::string_view kDamagedGroupFileName = "Group Presets.gyx.damaged";

struct GroupFileContent {
    std::vector<std::string> names;    // UTF-8, in list order
    std::vector<std::string> entries;  // UTF-8, in their stored order
    bool operator==(const GroupFileContent&) const = default;
};

enum class ByteOrder { Big, Little };

struct DecodedGroupFile {
    GroupFileContent content;  // everything that parsed, even from a damaged file
    // The parse ended exactly at the end of the file. Anything else (a short
    // file, bytes left over) means the file must not be overwritten unseen.
    bool exact = false;
    ByteOrder order = ByteOrder::Big;
};

// Writes big-endian counts and the texts as storedText gives them. A text it
// cannot hold whole is at most 255 bytes (an over-long entry loses its
// comment first, then is cut at a character boundary); the lists must be
// within kMaxGroups / kMaxEntries, which the editing enforces: an empty
// result means the content does not fit.
std::vector<uint8_t> encodeGroupFile(const GroupFileContent& content);

// The bytes the file holds for a text (UTF-8 in memory): its UTF-8 when that
// fits the length byte; else its Latin-1 bytes when they fit and read back as
// the same text (as an older file's Latin-1 text does). nullopt when the text
// cannot be held whole.
std::optional<std::string> storedText(std::string_view utf8);

// Reads either byte order: the one whose parse ends exactly at the end of the
// file, big-endian when both do. Never reads past the end. A text that is not
// valid UTF-8 is taken as Latin-1.
DecodedGroupFile decodeGroupFile(std::span<const uint8_t> bytes);

// Latin-1 (every byte one character) to UTF-8.
std::string latin1ToUtf8(std::string_view bytes);
bool isValidUtf8(std::string_view bytes);

} // namespace tb::groups
