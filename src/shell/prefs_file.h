// The preferences file: 18 fields, no header, read once at start-up and written
// once at close. PString = length byte + bytes (UTF-8 here), Boolean = one byte,
// Short = big-endian signed 16 bits.
#pragma once

#include "midi/sysex.h" // device indexes (kDeviceVampire ...)

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

inline constexpr int kPrefsFieldCount = 18;
inline constexpr std::size_t kPStringMaxBytes = 255;

// One member per field, in file order. Defaults are the design values of the
// controls and variables the fields go to. The six radio fields default to
// false: the design selection (V-AMPIRE) comes from deviceIndex()'s rule, so a
// file cut in the middle of the radio fields still resolves correctly.
struct PrefsData {
    std::string midiIn;                 // 1  midiInPortPU row text  -> gMidiIN
    std::string midiOut;                // 2  midiOutPortPU row text -> gMidiOUT
    std::string midiChannel;            // 3  midiCHPU row text      -> gMidiPortChannel
    std::array<bool, 5> deviceRadio{};  // 4-8  fxDeviceRB(0..4)
    std::string reserved9;              // 9  written empty, ignored on read
    std::string reserved10;             // 10
    std::string reserved11;             // 11
    bool printAmpTypes = false;         // 12 printAMPTypeCB
    std::int32_t winLeft = 0;           // 13 gWinPLeft (stored as Short)
    std::int32_t winTop = 0;            // 14 gWinPTop  (stored as Short)
    bool earlyFirmware = false;         // 15 firmwareCB
    bool fxControlWarn = false;         // 16 fxControlWarnCB
    bool autoUpdate = false;            // 17 autoUPDCB
    bool vamp3Radio = false;            // 18 fxDeviceRB(5)

    bool operator==(const PrefsData&) const = default;
};

// The selected device radio after reading: the last true radio field in file
// order (field 18 after fields 4 to 8); V-AMPIRE when none is true.
int deviceIndex(const PrefsData& d);

// Sets the radio fields so that exactly radio `index` (0..5) is selected.
void setDeviceIndex(PrefsData& d, int index);

struct PrefsParse {
    PrefsData data;      // unread fields keep their design values
    int fieldsRead = 0;  // fields 1..fieldsRead were read whole
    bool fieldRead(int field) const { return field >= 1 && field <= fieldsRead; }
    bool complete() const { return fieldsRead == kPrefsFieldCount; }
};

// Never reads past the end: a short or damaged image stops at the first field
// it cannot read whole. Bytes after field 18 are ignored. A Boolean byte other
// than 0 counts as true.
PrefsParse parsePrefs(std::span<const std::uint8_t> bytes);

// Strings longer than 255 bytes are cut at a UTF-8 character boundary; the
// window position keeps its low 16 bits.
std::vector<std::uint8_t> serializePrefs(const PrefsData& d);

// At most maxBytes, never splitting a UTF-8 sequence.
std::string truncateUtf8(std::string_view s, std::size_t maxBytes);

// File name rule: "Tonebench Preferences", or "Tonebench Preferences(c)" where
// c is the character before the first ".app" in the executable's path and is
// not a digit. A display name ending in ".debug" always gives the plain name.
std::string prefsFileName(std::string_view executablePath, std::string_view displayName);

struct PrefsWriteResult {
    bool ok = false;
    std::string message;  // empty on success
};

// Writes to a temporary file beside the target and renames it over the target,
// so a failed write leaves the previous file intact. File mode 0644.
PrefsWriteResult writePrefsFile(const std::filesystem::path& dir, std::string_view fileName,
                                const PrefsData& d);

struct PrefsLoad {
    bool found = false;   // false: no file (first run) or it could not be opened
    PrefsParse parse;     // design values where nothing was read
    std::string message;  // why the file could not be opened; empty otherwise
};

PrefsLoad readPrefsFile(const std::filesystem::path& dir, std::string_view fileName);

// Screen geometry for the saved-position check, in desktop coordinates.
struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct WindowPos {
    int left = 0, top = 0;
    bool operator==(const WindowPos&) const = default;
};

// A saved position whose window (w x h) would overlap no screen is moved onto
// the primary screen, centred (top-left kept on the screen); a position that
// shows any part of the window is kept. With no screens, the position is kept.
WindowPos placeOnScreens(WindowPos saved, int w, int h, std::span<const ScreenRect> screens,
                         std::size_t primary);

}  // namespace tb
