#pragma once
// The one way in and out of a library file. Every operation on a file of the
// library folder (open, read, save, send, delete, a file handed over from the
// desktop once it is copied in) goes through here:
//  - the name is a plain name (isPlainToneFileName),
//  - the path, with links resolved, lies directly inside the library folder,
//  - the file is a regular file no larger than a cap.
// Anything else is refused with a message that names the file; nothing is
// written then. Reading never blocks on a FIFO or a device. Saving writes a
// temporary file beside the target and renames it over the resolved place
// inside the folder, never through a link out of it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

// Large enough for every file the library holds (tones, bank backups, the
// group file of a big library), small enough that nothing odd fills memory.
inline constexpr std::uintmax_t kLibraryFileCap = 16u * 1024u * 1024u;

enum class GateError {
    None,
    BadName,       // empty, ".", "..", a separator or a control byte
    NoFolder,      // the library folder itself is missing
    Missing,       // no such file
    OutsideFolder, // a link leads out of the library folder
    NotRegular,    // a folder, FIFO, device or socket
    TooLarge,      // over the cap
    ReadFailed,
    WriteFailed,
    DeleteFailed,
};

struct GateResult {
    GateError error = GateError::None;
    std::filesystem::path path;  // the resolved place inside the folder
    std::string detail;          // the system's reason, when it gave one
    explicit operator bool() const { return error == GateError::None; }
};

// The message a user sees for a refusal, naming the file.
std::string gateMessage(const GateResult& result, std::string_view name);

// An existing regular file of the library, for reading.
GateResult resolveLibraryFile(const std::filesystem::path& folder, std::string_view name,
                              std::uintmax_t cap = kLibraryFileCap);

// Where saving `name` writes: the existing file's resolved place inside the
// folder, or folder/name for a new file. A name that resolves outside the
// folder or to anything but a regular file is refused.
GateResult resolveLibraryTarget(const std::filesystem::path& folder, std::string_view name);

// Reads the whole file into `out` (at most `cap` bytes; a larger file is
// refused). Opens without following a FIFO into a wait.
GateResult readLibraryFile(const std::filesystem::path& folder, std::string_view name, std::vector<uint8_t>& out,
                           std::uintmax_t cap = kLibraryFileCap);

// Reads at most `limit` bytes from the start of the file: listing a large
// library looks only at each file's head. A file over `cap` is still refused.
GateResult readLibraryFileHead(const std::filesystem::path& folder, std::string_view name, std::vector<uint8_t>& out,
                               std::size_t limit, std::uintmax_t cap = kLibraryFileCap);

// Listing a large library: for every item directly inside the folder whose
// name `wanted` accepts, reads at most `limit` bytes of its head under the
// same rules as readLibraryFileHead and hands them to `visit`. Items the rules
// refuse are skipped. The folder is opened once and plain files are opened
// relative to it; a link goes through the full check.
void readLibraryFolderHeads(const std::filesystem::path& folder, const std::function<bool(std::string_view)>& wanted,
                            std::size_t limit,
                            const std::function<void(const std::string&, std::span<const uint8_t>)>& visit,
                            std::uintmax_t cap = kLibraryFileCap);

// Writes `bytes` to a temporary file in the folder and renames it over the
// target (permissions 0644). On failure the old file is unchanged.
GateResult writeLibraryFile(const std::filesystem::path& folder, std::string_view name,
                            std::span<const uint8_t> bytes);

// Deletes a library file (a link inside the folder is removed itself, never
// what it points at).
GateResult removeLibraryFile(const std::filesystem::path& folder, std::string_view name);

// Reads a file the user chose anywhere (an import, a file handed over from
// the desktop): it must be a regular file (links followed) within the cap;
// a FIFO or device is refused without waiting.
GateResult readRegularFile(const std::filesystem::path& path, std::vector<uint8_t>& out,
                           std::uintmax_t cap = kLibraryFileCap);

// Writes `bytes` to any path (a file the user chose) through a temporary file
// in the same folder and a rename. Refuses to replace anything but a regular
// file.
GateResult writeFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes);

} // namespace tb
