/*
 * Holds the program's five file types in one fixed table, reached by named accessors or by all()
 * in table order. A type matches file names by extension, ignoring ASCII case, and gives a glob
 * for dialogs; "any" matches everything.
 */
#include "platform/file_types.h"

#include <array>

namespace tb {

namespace {
constexpr std::array<FileType, 5> kTypes{{
    {"syx", ".syx", "MSYX", "TBEN"},
    {"pref", "", "pref", "TBEN"},
    {"any", "", "????", "????"},
    {"byx", ".byx", "MBYX", "TBEN"},
    {"gpr", ".gpr", "MGPR", "TBEN"},
}};

// Folds only A-Z, so letters outside ASCII must match exactly.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
} // namespace

bool FileType::accepts(std::string_view fileName) const
{
    if (isAny())
        return true;
    // The name must be longer than the extension, so ".syx" alone is refused; types with no
    // extension accept nothing.
    if (extension.empty() || fileName.size() <= extension.size())
        return false;
    const std::string_view tail = fileName.substr(fileName.size() - extension.size());
    for (size_t i = 0; i < tail.size(); ++i)
        if (lower(tail[i]) != lower(extension[i]))
            return false;
    return true;
}

std::string FileType::pattern() const
{
    if (isAny() || extension.empty())
        return "*";
    return "*" + std::string(extension);
}

namespace FileTypes1 {
const FileType& Syx() { return kTypes[0]; }
const FileType& Pref() { return kTypes[1]; }
const FileType& Any() { return kTypes[2]; }
const FileType& Byx() { return kTypes[3]; }
const FileType& Gpr() { return kTypes[4]; }
std::span<const FileType> all() { return kTypes; }
} // namespace FileTypes1

} // namespace tb
