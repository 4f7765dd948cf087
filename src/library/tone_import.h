#pragma once
// Tone files dropped on the library from anywhere: which files of a dropped
// folder are looked at, how one file is read, and which files hold a tone.
// Plain code: no widgets.
#include "midi/sysex.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace tb {

// The files directly inside a dropped folder that may hold a tone, listed
// whole before any of them is imported (an import may write into this very
// folder): visible names only, each a regular file or a link to one. Folders,
// FIFOs, devices, sockets and links to them are left out. Sorted by name.
std::vector<std::filesystem::path> droppedFolderFiles(const std::filesystem::path& folder);

// The tone a dropped file holds: a visible name, a regular file of 58 or 66
// bytes (never opened when it is anything else), and bytes that parseToneFile
// accepts. nullopt for anything else.
std::optional<Bytes> readDroppedTone(const std::filesystem::path& file);

// Hands each accepted tone to `save`; returns how many were handed over.
using ToneSink = std::function<void(ByteView)>;
int importDroppedFile(const std::filesystem::path& file, const ToneSink& save);
int importDroppedFolder(const std::filesystem::path& folder, const ToneSink& save);

} // namespace tb
