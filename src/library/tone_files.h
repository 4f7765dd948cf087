#pragma once
// Tone files: one preset dump per .syx file in the library folder. The name
// rule every writer uses, the free numbered name of a clash, the scan filter
// that turns a folder into library entries, and the small parsers of the
// library's drags. Plain code: no widgets, no Qt.
#include "midi/editor_record.h"
#include "midi/sysex.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

inline constexpr std::string_view kToneExtension = ".syx";
// A name that leaves nothing usable becomes this.
inline constexpr std::string_view kUntitledName = "Untitled";
// The scan looks at no more than the head of each file; the rest of a large
// file is never read.
inline constexpr std::size_t kScanReadLimit = 64 * 1024;

// Where a preset dump of a model ID keeps its name and how long it is:
// 11h / 1Ch guitar (name at 41, 58 bytes), 13h bass (name at 49, 66 bytes).
struct ToneLayout {
    int vampType = kVampTypeNone;
    std::size_t nameOffset = 0;
    std::size_t length = 0;
};
std::optional<ToneLayout> toneLayoutForModel(uint8_t modelId);

// The one rule for a file name made from a tone name: "/" and "\" (which the
// library refuses in a name), NUL, every control character and every byte a
// tone name cannot hold (outside 20h-7Eh) become "_"; a result of "", "." or
// ".." becomes "Untitled". Other punctuation, such as ":" or "-", stays: a
// Linux file name may hold it. Always a plain leaf name.
std::string safeFileLeaf(std::string_view name);

// The file name of a received or imported preset: the 16 name characters
// without leading and trailing blanks, then without leading characters before
// "0" and ":" (punctuation), through safeFileLeaf, with ".syx" appended.
std::string presetFileName(std::string_view name16);

// Whether `fileName` ends in ".syx" (any letter case).
bool hasToneExtension(std::string_view fileName);

// The suggestion for a clash on `fileName`: the name without its first
// ".syx", then the smallest number from 1 whose name `exists` says is free,
// then ".syx" ("Clean Tone.syx" -> "Clean Tone1.syx").
std::string freeNumberedName(std::string_view fileName, const std::function<bool(const std::string&)>& exists);

// True when each of the first 16 characters lies between " " and "z"; a text
// shorter than 16 characters gives false.
bool testFilename(std::string_view text);

// The device family as the scan sees it: bass when vampType is 1, otherwise
// guitar (V-AMP 3 when vamp3).
struct ScanFamily {
    uint8_t modelId = sysex::kModelVamp2;
    std::size_t nameOffset = 41;
    bool bass = false;
    bool vamp3 = false;
};
ScanFamily scanFamilyFor(int vampType, bool vamp3);

// One library entry: the 16 name characters as they stand, the amp name of
// byte 16, and the file's name.
struct LibraryEntry {
    std::string tone;
    std::string amp;
    std::string file;
};
// Tone TAB amp TAB file, as libraryPresets holds it.
std::string joinEntry(const LibraryEntry& e);

// The scan's filter for one file already read (at least its head): a valid
// maker ID, the family's model ID, long enough for the name, and a name that
// testFilename accepts. Anything else gives nullopt.
std::optional<LibraryEntry> libraryEntryFromFile(std::string_view fileName, std::span<const uint8_t> head,
                                                 const ScanFamily& family);

// The listable tone files of a folder: visible names ending in ".syx", read
// through the library gate (plain regular files inside the folder, no more
// than kScanReadLimit bytes each), filtered as above. A missing folder gives
// nothing. Sorted by file name so that the order does not depend on the file
// system.
std::vector<LibraryEntry> scanLibraryFolder(const std::filesystem::path& folder, const ScanFamily& family);

// A file the import accepts: a preset dump that parseToneFile accepts (58
// bytes with model 11h or 1Ch, 66 with 13h, F0 first, 20h at byte 6, F7 last).
bool isImportableToneFile(std::span<const uint8_t> bytes);

// The bytes a tone file of this dump holds: the first 58 or 66 bytes as its
// model ID says. Empty (refused) for an unknown model ID or a buffer shorter
// than its model's length.
std::vector<uint8_t> toneFileBytes(std::span<const uint8_t> dump);

// The tone file of the editor's sound, byte by byte from what the controls
// hold: the preset record as the preset writer reads the controls, except
// that a checked box is stored as 127 (the writer sends 1). Head: device ID
// `channel` (00 unless 0-15), the family's model ID (13h bass; 1Ch V-AMP 3,
// else 11h), byte 7 the preset number (kept within 0-124). Every data byte is
// 7-bit: a value above 127 (a scaled pre FX value) is stored as 127. Empty
// when no family is chosen.
std::vector<uint8_t> editorToneFile(int vampType, bool vamp3, int channel, int presetNumber,
                                    const EditorValues& values);

// A "VSYS" drag's text: preset numbers 0-124 joined by "," with no blanks.
// nullopt for anything else.
std::optional<std::vector<int>> parsePresetFetchList(std::string_view text);

// The first row whose name begins with the typed character, letter case
// ignored ("c" finds "Clean"), or -1.
int typeSelectRow(const std::vector<std::string>& names, char typed);

} // namespace tb
