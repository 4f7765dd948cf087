/*
 * Pure text steps with no Qt: cut the first dict out of the page, pick the record that follows the
 * program's key, split it on backslashes, parse dotted versions and compare them.
 */
#include "shell/update_page.h"

#include <algorithm>
#include <cctype>

namespace tb {

std::optional<std::string> extractPLIST(std::string_view page)
{
    constexpr std::string_view open = "<dict>";
    constexpr std::string_view close = "</dict>";
    const std::size_t a = page.find(open);
    if (a == std::string_view::npos)
        return std::nullopt;
    const std::size_t b = page.find(close, a);
    if (b == std::string_view::npos)
        return std::nullopt;
    // Example: "x<dict>a</dict>y" gives a=1 and b=8, so the length is 8-1+7=14, which is
    // "<dict>a</dict>".
    return std::string(page.substr(a, b - a + close.size()));
}

// A later key overwrites an earlier record: ["Tonebench","1.0","Tonebench","2.0"] gives "2.0". A
// key that is the last child leaves any earlier record in place.
std::optional<std::string> recordAfterKey(const std::vector<std::string>& childTexts)
{
    std::optional<std::string> record;
    bool marked = false;
    for (const std::string& text : childTexts) {
        if (marked) {
            record = text;
            marked = false;
        }
        if (text == kVersionPageKey)
            marked = true;
    }
    return record;
}

// fields always holds at least one element, so fields[0] is always there. "1.2" gives no address,
// "1.2\a" also gives none, and "1.2\a\b\c" gives "b".
VersionRecord splitRecord(std::string_view record)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = record.find('\\', start);
        fields.push_back(record.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            break;
        start = at + 1;
    }
    VersionRecord r;
    r.version = std::string(fields[0]);
    if (fields.size() > 2)
        r.downloadUrl = std::string(fields[2]);
    return r;
}

std::optional<std::vector<long>> parseDottedVersion(std::string_view text)
{
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    std::vector<long> parts;
    long value = 0;
    int digits = 0;
    for (char c : text) {
        if (c == '.') {
            // An empty component is refused here or after the loop, so "1..2", ".1" and "1." all
            // give nullopt. Leading zeros are accepted: "01" gives 1.
            if (digits == 0)
                return std::nullopt;
            parts.push_back(value);
            value = 0;
            digits = 0;
        } else if (c >= '0' && c <= '9') {
            // More than nine digits is no version number we publish.
            if (++digits > 9)
                return std::nullopt;
            // With at most nine digits, value stays at or below 999,999,999, which fits a 32-bit
            // long.
            value = value * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    parts.push_back(value);
    return parts;
}

bool isNewerVersion(std::string_view own, std::string_view page)
{
    const auto a = parseDottedVersion(own);
    const auto b = parseDottedVersion(page);
    if (!a || !b)
        return false;
    // The shorter version is padded with zeros, so "1.0" against "1.0.0" is equal and gives false,
    // while "1.9" against "1.10" compares 9 with 10 and gives true.
    const std::size_t n = std::max(a->size(), b->size());
    for (std::size_t i = 0; i < n; ++i) {
        const long x = i < a->size() ? (*a)[i] : 0;
        const long y = i < b->size() ? (*b)[i] : 0;
        if (x != y)
            return x < y;
    }
    return false;
}

} // namespace tb
