/*
 * Byte edits on a std::string for the hex canvas's owner. Each takes 32-bit offsets and lengths
 * and cuts them to the buffer through the two clamp helpers before calling the string's substr,
 * insert, replace or erase. A negative offset acts as 0, one past the end as the end, and a
 * negative length as 0.
 */
#include "hexedit/hex_buffer.h"

#include <algorithm>

namespace tb {

namespace {

std::size_t clampOffset(const std::string& buf, std::int32_t offset)
{
    if (offset < 0)
        return 0;
    return std::min<std::size_t>(static_cast<std::size_t>(offset), buf.size());
}

std::size_t clampLength(const std::string& buf, std::size_t at, std::int32_t length)
{
    if (length < 0)
        return 0;
    // Length is capped by what remains after at: with a 10-byte buffer, at 8 and length 5 give 2.
    return std::min<std::size_t>(static_cast<std::size_t>(length), buf.size() - at);
}

} // namespace

std::string hexGetData(const std::string& buf, std::int32_t length, std::int32_t offset)
{
    const std::size_t at = clampOffset(buf, offset);
    return buf.substr(at, clampLength(buf, at, length));
}

void hexInsertData(std::string& buf, const std::string& data, std::int32_t offset)
{
    // An offset past the end appends the data.
    buf.insert(clampOffset(buf, offset), data);
}

void hexModifyData(std::string& buf, const std::string& data, std::int32_t offset, std::int32_t length)
{
    const std::size_t at = clampOffset(buf, offset);
    buf.replace(at, clampLength(buf, at, length), data);
}

void hexDeleteData(std::string& buf, std::int32_t length, std::int32_t offset)
{
    const std::size_t at = clampOffset(buf, offset);
    buf.erase(at, clampLength(buf, at, length));
}


} // namespace tb
