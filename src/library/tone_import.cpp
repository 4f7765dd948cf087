/*
 * Imports tones dropped on the library. droppedFolderFiles lists the visible regular files
 * directly inside a folder, sorted by path, and importDroppedFolder runs importDroppedFile on each
 * of them in that order. Each file goes through readDroppedTone, which rejects hidden names, reads
 * no more than the longest tone length and keeps only bytes that parseToneFile accepts. Accepted
 * bytes go to the caller's sink, and the number of accepted files is returned.
 */
#include "library/tone_import.h"

#include "platform/library_gate.h"

#include <algorithm>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace tb {

namespace {

bool hidden(const fs::path& p)
{
    const std::string name = p.filename().string();
    // An empty file name, as for a path ending in a separator, counts as hidden too, so it is
    // never imported.
    return name.empty() || name.front() == '.';
}

} // namespace

std::vector<fs::path> droppedFolderFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    // A missing or unreadable folder sets ec and gives the empty list, so importDroppedFolder
    // returns 0.
    if (ec)
        return files;
    for (const fs::directory_entry& e : it) {
        if (hidden(e.path()))
            continue;
        // stat follows a link: only what ends at a regular file counts.
        struct stat st{};
        if (::stat(e.path().c_str(), &st) == 0 && S_ISREG(st.st_mode))
            files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<Bytes> readDroppedTone(const fs::path& file)
{
    if (hidden(file))
        return std::nullopt;
    Bytes bytes;
    // The cap is the longest tone: anything larger is refused before it is read.
    if (!readRegularFile(file, bytes, sysex::kBassDumpLength))
        return std::nullopt;
    if (!parseToneFile(bytes))
        return std::nullopt;
    return bytes;
}

int importDroppedFile(const fs::path& file, const ToneSink& save)
{
    const auto tone = readDroppedTone(file);
    if (!tone)
        return 0;
    save(*tone);
    return 1;
}

int importDroppedFolder(const fs::path& folder, const ToneSink& save)
{
    int count = 0;
    for (const fs::path& file : droppedFolderFiles(folder))
        count += importDroppedFile(file, save);
    return count;
}

} // namespace tb
