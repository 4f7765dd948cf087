#pragma once
// The hex editor's byte buffer and the checks on the file it edits.
#include <cstdint>
#include <string>

namespace tb {

// Largest tone file the hex editor opens. Tone files hold 58 or 66 bytes;
// the cap keeps every offset well inside 32 bits.
constexpr std::int64_t kHexMaxFileSize = 1024 * 1024;

// Edits of a byte string as the hex canvas hands them to its owner. Offsets
// and lengths outside the buffer are cut to it, so no call reads or writes
// past either end.
std::string hexGetData(const std::string& buf, std::int32_t length, std::int32_t offset);
void hexInsertData(std::string& buf, const std::string& data, std::int32_t offset);
void hexModifyData(std::string& buf, const std::string& data, std::int32_t offset, std::int32_t length);
void hexDeleteData(std::string& buf, std::int32_t length, std::int32_t offset);

} // namespace tb
