#pragma once
// Where Tonebench keeps its files, without Qt so the rules are testable anywhere.
#include <filesystem>
#include <string_view>

namespace tb {

// Name of the library folder inside the data root.
inline constexpr std::string_view kLibraryFolderName = "Tonebench";

struct SupportFoldersResult {
    bool createdDataRoot = false;
    bool createdLibrary = false;
};

// Creates the data root and its "Tonebench" folder when they are missing and
// gives each newly created folder the program's permissions. Existing folders
// are left exactly as they are. Nothing is reported: a folder that cannot be
// created shows up later, when a file inside it fails to open.
SupportFoldersResult setupSupportFolders(const std::filesystem::path& dataRoot);

// Files 0644, folders 0755: the owner reads and writes, nobody else writes.
// Symbolic links and special files are left alone.
void gSetFilePermissions(const std::filesystem::path& item);

// The first of <exeDir>/<name>, <exeDir>/../share/tonebench/<name> and
// <installDataDir>/<name> that is a folder; empty when none is. The build tree
// keeps its folders beside the program.
std::filesystem::path findResourceFolder(const std::filesystem::path& exeDir,
                                         const std::filesystem::path& installDataDir,
                                         std::string_view name);

// A name taken from a list row or a file may only name a file directly inside
// the library folder: not empty, not "." or "..", no path separator, no NUL or
// other control byte.
bool isPlainToneFileName(std::string_view name);

} // namespace tb
