#pragma once
// The version page of the update check: finding the program's record in it and
// comparing versions. Free of widgets and of the network.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

// The page is read up to this size; a longer answer is refused.
inline constexpr std::size_t kVersionPageCap = 64 * 1024;
// A fetch that has not ended by then is given up.
inline constexpr int kVersionPageTimeoutMs = 10000;
// The key that marks the program's record in the page's dictionary.
inline constexpr std::string_view kVersionPageKey = "Tonebench";

// From the first "<dict>" to the first "</dict>" after it, both tags
// included; nullopt when either is missing.
std::optional<std::string> extractPLIST(std::string_view page);

// The text that follows the last child whose text is the program's key;
// nullopt when there is none (or it is the last child).
std::optional<std::string> recordAfterKey(const std::vector<std::string>& childTexts);

struct VersionRecord {
    std::string version;      // field 1
    std::string downloadUrl;  // field 3, empty when missing
};
// A record is "version\anything\download address".
VersionRecord splitRecord(std::string_view record);

// "1.2.3" -> {1, 2, 3}; nullopt unless it is dotted decimal numbers (spaces
// around it are ignored).
std::optional<std::vector<long>> parseDottedVersion(std::string_view text);

// Whether page names a newer version than own, component by component (a
// missing component counts as 0): 1.10 is newer than 1.9, 2.0 newer than
// 1.10. False when either is not a version.
bool isNewerVersion(std::string_view own, std::string_view page);

} // namespace tb
