#pragma once
// The program's file types. Linux has no type or creator codes; they are kept
// as data for reference, and the extensions drive dialogs and drops.
#include <span>
#include <string>
#include <string_view>

namespace tb {

struct FileType {
    std::string_view name;
    std::string_view extension;   // with the dot; empty for none
    std::string_view typeCode;    // four characters
    std::string_view creatorCode; // four characters

    bool isAny() const { return typeCode == "????"; }
    // Whether a file of this name belongs to the type: by extension, ignoring
    // ASCII case; "any" takes every name, a type without extension none.
    bool accepts(std::string_view fileName) const;
    // Glob for a file dialog filter: "*.syx", or "*" for "any".
    std::string pattern() const;
};

namespace FileTypes1 {
const FileType& Syx();
const FileType& Pref();
const FileType& Any();
const FileType& Byx();
const FileType& Gpr();
// All five, in the order they are declared.
std::span<const FileType> all();
} // namespace FileTypes1

} // namespace tb
