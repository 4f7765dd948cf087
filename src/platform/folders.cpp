/*
 * Creates the data root and its library folder, sets their permissions, locates resource folders
 * in three places in turn, and checks that a tone file name is a single plain name.
 */
#include "platform/folders.h"

namespace fs = std::filesystem;

namespace tb {

namespace {
// Returns true only when the folder was newly made; anything already at the path, a dangling
// symlink included, gives false and is left alone.
bool createFolder(const fs::path& p)
{
    std::error_code ec;
    if (fs::exists(fs::symlink_status(p, ec)))
        return false;
    // A failure leaves the permissions unset.
    if (!fs::create_directories(p, ec) || ec)
        return false;
    gSetFilePermissions(p);
    return true;
}
} // namespace

SupportFoldersResult setupSupportFolders(const fs::path& dataRoot)
{
    SupportFoldersResult r;
    r.createdDataRoot = createFolder(dataRoot);
    r.createdLibrary = createFolder(dataRoot / fs::path(kLibraryFolderName));
    return r;
}

void gSetFilePermissions(const fs::path& item)
{
    std::error_code ec;
    // symlink_status does not follow a link, so a symlink matches neither branch below and keeps
    // its permissions.
    const fs::file_status st = fs::symlink_status(item, ec);
    if (ec)
        return;
    using P = fs::perms;
    if (fs::is_directory(st))
        fs::permissions(item, P::owner_all | P::group_read | P::group_exec | P::others_read | P::others_exec,
                        fs::perm_options::replace, ec);
    else if (fs::is_regular_file(st))
        fs::permissions(item, P::owner_read | P::owner_write | P::group_read | P::others_read,
                        fs::perm_options::replace, ec);
}

fs::path findResourceFolder(const fs::path& exeDir, const fs::path& installDataDir, std::string_view name)
{
    // Beside the program (build tree), then the installed layout relative to
    // the program (a relocated prefix), then the configured install folder.
    const fs::path relocated = exeDir.empty() ? fs::path() : exeDir.parent_path() / "share" / "tonebench";
    for (const fs::path& base : {exeDir, relocated, installDataDir}) {
        if (base.empty())
            continue;
        std::error_code ec;
        const fs::path candidate = base / fs::path(name);
        if (fs::is_directory(candidate, ec))
            return candidate;
    }
    // An empty path means the folder was not found in any of the three places.
    return {};
}

bool isPlainToneFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // Path separators of either kind and control characters are refused, so the name cannot reach
    // outside its folder.
    for (const char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
            return false;
    return true;
}

} // namespace tb
