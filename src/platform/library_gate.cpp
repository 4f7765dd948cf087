/*
 * Guards every access to library files. A name is checked with isPlainToneFileName, the library
 * folder is made canonical, and resolve follows links to confirm the target is a regular file
 * directly in that folder and within a byte cap. Reads then go through readResolved, which opens
 * the resolved path with O_NOFOLLOW and O_NONBLOCK and repeats the type and size checks on the
 * open descriptor. Writes go through writeThroughTemp: a mkstemp file beside the target is filled,
 * synced and renamed over it. Each public call returns a GateResult, and gateMessage turns a set
 * error into a sentence that names the file.
 */
#include "platform/library_gate.h"

#include "platform/folders.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tb {

namespace {

// Builds a refusal with an empty path; the result converts to false because error is not None.
GateResult fail(GateError error, std::string detail = {})
{
    GateResult r;
    r.error = error;
    r.detail = std::move(detail);
    return r;
}

// Turns an errno value into the system's text for GateResult::detail. Callers that make other
// calls first save errno in a local before passing it.
std::string errnoText(int err) { return std::strerror(err); }

// The canonical library folder, or empty.
fs::path canonicalFolder(const fs::path& folder)
{
    // canonical fails on a missing folder. A canonical path that exists but is not a folder also
    // yields empty, which callers report as NoFolder.
    std::error_code ec;
    fs::path real = fs::canonical(folder, ec);
    if (ec || !fs::is_directory(real, ec))
        return {};
    return real;
}

// Checks the name and finds where it leads. `mustExist` false allows a
// missing file (for saving).
GateResult resolve(const fs::path& folder, std::string_view name, bool mustExist, std::uintmax_t cap)
{
    if (!isPlainToneFileName(name))
        return fail(GateError::BadName);
    const fs::path real = canonicalFolder(folder);
    if (real.empty())
        return fail(GateError::NoFolder);
    // The name has no separator, so the candidate is one entry directly inside the real folder,
    // e.g. <folder>/lead.tone.
    const fs::path candidate = real / fs::path(std::string(name));

    struct stat ls{};
    // lstat, not stat: a link whose target is gone still exists here and is later refused as
    // OutsideFolder, while only an absent entry counts as missing. When saving, an absent entry is
    // accepted with the unresolved candidate path.
    if (::lstat(candidate.c_str(), &ls) != 0) {
        if (errno == ENOENT && !mustExist) {
            GateResult r;
            r.path = candidate;
            return r;
        }
        // Any other lstat error, such as a denied permission, becomes ReadFailed with the system's
        // reason.
        return fail(errno == ENOENT ? GateError::Missing : GateError::ReadFailed, errnoText(errno));
    }
    std::error_code ec;
    const fs::path target = fs::canonical(candidate, ec);
    if (ec) // a dangling link, or a loop
        return fail(GateError::OutsideFolder, ec.message());
    // The final target must sit directly in the folder. A link a.tone -> sub/b.tone resolves to
    // <folder>/sub/b.tone, whose parent is <folder>/sub, so it is refused even though it stays
    // under the folder.
    if (target.parent_path() != real)
        return fail(GateError::OutsideFolder);
    struct stat st{};
    if (::stat(target.c_str(), &st) != 0)
        return fail(GateError::ReadFailed, errnoText(errno));
    if (!S_ISREG(st.st_mode))
        return fail(GateError::NotRegular);
    // The size is refused before any read. With the default cap of 16 MiB, a 16777217-byte file
    // fails and a 16777216-byte file passes.
    if (std::uintmax_t(st.st_size) > cap)
        return fail(GateError::TooLarge);
    GateResult r;
    r.path = target;
    return r;
}

GateResult readResolved(const fs::path& path, std::vector<uint8_t>& out, std::size_t limit, std::uintmax_t cap)
{
    out.clear();
    // O_NONBLOCK: a FIFO swapped in after the check must not stall the window.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    // The path is already canonical, so its last part is not expected to be a link. A link swapped
    // in since resolve makes open fail under O_NOFOLLOW, and that is reported as ReadFailed.
    if (fd < 0)
        return fail(GateError::ReadFailed, errnoText(errno));
    struct stat st{};
    // Type and size are checked again on the descriptor itself, because the entry may have changed
    // since resolve; these are the bytes that are actually read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(GateError::NotRegular);
    }
    if (std::uintmax_t(st.st_size) > cap) {
        ::close(fd);
        return fail(GateError::TooLarge);
    }
    // Reads min(limit, size). For example, limit 4096 on a 10000-byte file reads 4096 bytes. A
    // whole-file read passes cap as the limit, so it reads the size reported by fstat.
    const std::size_t want = std::min<std::size_t>(limit, std::size_t(st.st_size));
    out.resize(want);
    std::size_t got = 0;
    while (got < want) {
        const ssize_t n = ::read(fd, out.data() + got, want - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            out.clear();
            return fail(GateError::ReadFailed, errnoText(err));
        }
        // End of file before `want` means the file shrank after fstat; the bytes read so far are
        // kept and out is trimmed to them below.
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    ::close(fd);
    out.resize(got);
    GateResult r;
    r.path = path;
    return r;
}

// Temporary file beside `target`, written whole, then renamed over it.
GateResult writeThroughTemp(const fs::path& target, std::span<const uint8_t> bytes)
{
    // The template is a hidden name beside the target, so the rename stays within one folder:
    // a.tone gets .a.tone.XXXXXX, and mkstemp replaces the X's.
    std::string tmpl = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    // Keep the temporary name short enough for any file system.
    if (target.filename().string().size() > 200)
        tmpl = (target.parent_path() / ".tonebench-save.XXXXXX").string();
    // mkstemp rewrites the template in place, so it gets a writable, NUL-terminated copy.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    const int fd = ::mkstemp(buf.data());
    if (fd < 0)
        return fail(GateError::WriteFailed, errnoText(errno));
    const std::string tmp(buf.data());
    // Closes and deletes the temporary file, so a failed save leaves the target as it was and no
    // temporary file behind.
    auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(GateError::WriteFailed, errnoText(err));
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that returns zero is treated as EIO, so the loop cannot spin forever.
        if (n <= 0)
            return abandon(n < 0 ? errno : EIO);
        done += std::size_t(n);
    }
    // Sets the library's usual 0644 mode on the new file and flushes its bytes to disk before it
    // replaces the target.
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0)
        return abandon(errno);
    // close can report a delayed write error. The descriptor is released either way, so only the
    // temporary file is removed.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return fail(GateError::WriteFailed, errnoText(err));
    }
    // rename replaces the target in one step, so readers see either the old file or the new one,
    // never a half-written file.
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return fail(GateError::WriteFailed, errnoText(err));
    }
    GateResult r;
    r.path = target;
    return r;
}

} // namespace

// Returns an empty string for None. Otherwise it returns one sentence per error with the name in
// double quotes, plus the system detail in parentheses, e.g. The file "x.tone" could not be read.
// (Permission denied)
std::string gateMessage(const GateResult& result, std::string_view name)
{
    const std::string quoted = "\"" + std::string(name) + "\"";
    std::string text;
    switch (result.error) {
    case GateError::None: return {};
    case GateError::BadName: text = "The name " + quoted + " cannot name a file of the library."; break;
    case GateError::NoFolder: text = "The library folder is missing, so " + quoted + " cannot be reached."; break;
    case GateError::Missing: text = "The file " + quoted + " is not in the library folder."; break;
    case GateError::OutsideFolder: text = "The file " + quoted + " leads out of the library folder."; break;
    case GateError::NotRegular: text = "The file " + quoted + " is not a plain file."; break;
    case GateError::TooLarge: text = "The file " + quoted + " is too large to be a library file."; break;
    case GateError::ReadFailed: text = "The file " + quoted + " could not be read."; break;
    case GateError::WriteFailed: text = "The file " + quoted + " could not be saved."; break;
    case GateError::DeleteFailed: text = "The file " + quoted + " could not be deleted."; break;
    }
    if (!result.detail.empty())
        text += " (" + result.detail + ")";
    return text;
}

GateResult resolveLibraryFile(const fs::path& folder, std::string_view name, std::uintmax_t cap)
{
    return resolve(folder, name, true, cap);
}

// Allows a missing file and always uses the default cap, so an existing file over kLibraryFileCap
// cannot be saved over.
GateResult resolveLibraryTarget(const fs::path& folder, std::string_view name)
{
    return resolve(folder, name, false, kLibraryFileCap);
}

GateResult readLibraryFile(const fs::path& folder, std::string_view name, std::vector<uint8_t>& out,
                           std::uintmax_t cap)
{
    out.clear();
    GateResult r = resolve(folder, name, true, cap);
    if (!r)
        return r;
    // The size was already checked against cap, so passing cap as the limit reads the whole file.
    return readResolved(r.path, out, std::size_t(cap), cap);
}

GateResult readLibraryFileHead(const fs::path& folder, std::string_view name, std::vector<uint8_t>& out,
                               std::size_t limit, std::uintmax_t cap)
{
    out.clear();
    GateResult r = resolve(folder, name, true, cap);
    if (!r)
        return r;
    // Same gate as a full read, including the cap, even though only `limit` bytes are kept.
    return readResolved(r.path, out, limit, cap);
}

void readLibraryFolderHeads(const fs::path& folder, const std::function<bool(std::string_view)>& wanted,
                            std::size_t limit,
                            const std::function<void(const std::string&, std::span<const uint8_t>)>& visit,
                            std::uintmax_t cap)
{
    const fs::path real = canonicalFolder(folder);
    // A missing library folder lists nothing, and no error reaches the caller.
    if (real.empty())
        return;
    DIR* dir = ::opendir(real.c_str());
    if (!dir)
        return;
    // Entries are opened relative to the already-open folder, so the folder path is not resolved
    // again for each file.
    const int dfd = ::dirfd(dir);
    std::vector<uint8_t> head;
    while (const dirent* item = ::readdir(dir)) {
        const std::string name(item->d_name);
        // readdir also yields "." and ".."; these and other names that cannot be library names are
        // skipped before the caller's filter runs.
        if (!isPlainToneFileName(name) || !wanted(name))
            continue;
        // O_NOFOLLOW: a plain file is read here; a link fails with ELOOP and
        // takes the full check, which resolves it inside the folder or not at all.
        const int fd = ::openat(dfd, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            // A link (ELOOP under O_NOFOLLOW) is retried through readLibraryFileHead, which clears
            // and refills head and accepts the link only if it lands directly in the folder. Any
            // other open error skips the entry silently.
            if (errno == ELOOP && readLibraryFileHead(real, name, head, limit, cap))
                visit(name, head);
            continue;
        }
        struct stat st{};
        // Subfolders, FIFOs (opened without blocking) and files over the cap are skipped, as the
        // gate would refuse them.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || std::uintmax_t(st.st_size) > cap) {
            ::close(fd);
            continue;
        }
        // head is reused across entries and resized to min(limit, size) each time.
        head.resize(std::min<std::size_t>(limit, std::size_t(st.st_size)));
        std::size_t got = 0;
        bool failed = false;
        while (got < head.size()) {
            const ssize_t n = ::read(fd, head.data() + got, head.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            // A read error drops the entry. An early end of file only shortens the head that visit
            // receives.
            if (n <= 0) {
                failed = n < 0;
                break;
            }
            got += std::size_t(n);
        }
        ::close(fd);
        if (failed)
            continue;
        head.resize(got);
        visit(name, head);
    }
    ::closedir(dir);
}

GateResult writeLibraryFile(const fs::path& folder, std::string_view name, std::span<const uint8_t> bytes)
{
    GateResult r = resolveLibraryTarget(folder, name);
    if (!r)
        return r;
    // r.path is the resolved place. For an existing link inside the folder, that is the link's
    // target, so the link itself survives the save.
    return writeThroughTemp(r.path, bytes);
}

GateResult removeLibraryFile(const fs::path& folder, std::string_view name)
{
    // The entry must pass the full check before anything is removed, so a subfolder or a link that
    // leads out of the folder is never deleted.
    GateResult r = resolve(folder, name, true, kLibraryFileCap);
    if (!r)
        return r;
    // Remove the entry the list named; when that is a link inside the folder,
    // only the link goes.
    const fs::path listed = canonicalFolder(folder) / fs::path(std::string(name));
    if (::unlink(listed.c_str()) != 0)
        return fail(GateError::DeleteFailed, errnoText(errno));
    return r;
}

GateResult readRegularFile(const fs::path& path, std::vector<uint8_t>& out, std::uintmax_t cap)
{
    out.clear();
    std::error_code ec;
    // Unlike library reads, links are followed anywhere; a path that cannot be resolved reports
    // Missing.
    const fs::path real = fs::canonical(path, ec);
    if (ec)
        return fail(GateError::Missing, ec.message());
    struct stat st{};
    // Refuses a FIFO or device before opening it. readResolved then repeats the checks on the
    // descriptor.
    if (::stat(real.c_str(), &st) != 0)
        return fail(GateError::ReadFailed, errnoText(errno));
    if (!S_ISREG(st.st_mode))
        return fail(GateError::NotRegular);
    if (std::uintmax_t(st.st_size) > cap)
        return fail(GateError::TooLarge);
    return readResolved(real, out, std::size_t(cap), cap);
}

GateResult writeFileAtomically(const fs::path& target, std::span<const uint8_t> bytes)
{
    std::error_code ec;
    // weakly_canonical accepts a target that does not exist yet and resolves links in the part
    // that does, so the temporary file and the rename land beside the final file.
    const fs::path real = fs::weakly_canonical(target, ec);
    if (ec || real.filename().empty())
        return fail(GateError::WriteFailed, ec ? ec.message() : std::string("no file name"));
    struct stat st{};
    // Only an existing file that is not regular is refused; a missing target is created by the
    // rename.
    if (::stat(real.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return fail(GateError::NotRegular);
    return writeThroughTemp(real, bytes);
}

} // namespace tb
