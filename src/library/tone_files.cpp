/*
 * Turns preset dumps into tone files and tone files into library entries. toneLayoutForModel and
 * scanFamilyFor give each model family's name offset and dump length. safeFileLeaf, presetFileName
 * and freeNumberedName build file names that stay plain leaf names. scanLibraryFolder reads file
 * heads through the library gate and keeps those that libraryEntryFromFile accepts. editorToneFile
 * builds a dump from the editor's controls, while parsePresetFetchList and typeSelectRow serve the
 * list's drags and typing.
 */
#include "library/tone_files.h"

#include "editor/amp_models.h"
#include "platform/library_gate.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace fs = std::filesystem;

namespace tb {

namespace {

// A separator in either form: the library gate refuses both in a name.
constexpr std::string_view kForbidden = "/\\";
constexpr std::size_t kAmpByte = 16;
constexpr std::size_t kNameLength = 16;
// A checked box in a tone file saved from the editor.
constexpr uint8_t kCheckedInToneFile = 127;

// Strips only space characters; a tab stays here and safeFileLeaf later turns it into "_".
std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// The cast through unsigned char keeps std::tolower defined for bytes above 7Fh.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

} // namespace

std::optional<ToneLayout> toneLayoutForModel(uint8_t modelId)
{
    switch (modelId) {
    case sysex::kModelVamp2:
    case sysex::kModelVamp3: return ToneLayout{kVampTypeGuitar, 41, sysex::kGuitarDumpLength};
    case sysex::kModelBass: return ToneLayout{kVampTypeBass, 49, sysex::kBassDumpLength};
    default: return std::nullopt;
    }
}

std::string safeFileLeaf(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Example: "AC/DC" becomes "AC_DC", and a byte such as 80h also becomes "_".
        const bool bad = u < 0x20 || u > 0x7E || kForbidden.find(c) != std::string_view::npos;
        out += bad ? '_' : c;
    }
    // Only exactly "." and ".." are replaced; "..." passes as it stands.
    if (out.empty() || out == "." || out == "..")
        return std::string(kUntitledName);
    return out;
}

std::string presetFileName(std::string_view name16)
{
    std::string_view name = trimBlanks(name16);
    // Leading punctuation would hide the file (".") or sort it oddly.
    while (!name.empty() && (static_cast<unsigned char>(name.front()) < '0' || name.front() == ':'))
        name.remove_prefix(1);
    // Example: "  -Clean Tone    " trims to "-Clean Tone", loses the "-" because it sorts below
    // "0", and yields "Clean Tone.syx". A name of punctuation only yields "Untitled.syx".
    return safeFileLeaf(name) + std::string(kToneExtension);
}

bool hasToneExtension(std::string_view fileName)
{
    if (fileName.size() < kToneExtension.size())
        return false;
    const std::string_view tail = fileName.substr(fileName.size() - kToneExtension.size());
    // Only the name's tail is lowered, because the extension constant is already lower case, so
    // "Tone.SYX" matches.
    return std::equal(tail.begin(), tail.end(), kToneExtension.begin(),
                      [](char a, char b) { return lower(a) == b; });
}

std::string freeNumberedName(std::string_view fileName, const std::function<bool(const std::string&)>& exists)
{
    std::string base(fileName);
    // Removes the first lower-case ".syx" found anywhere in the name, not only at its end.
    if (const auto at = base.find(kToneExtension); at != std::string::npos)
        base.erase(at, kToneExtension.size());
    // The loop has no bound of its own: it ends only when `exists` reports a free name.
    for (unsigned long n = 1;; ++n) {
        std::string candidate = base + std::to_string(n) + std::string(kToneExtension);
        if (!exists(candidate))
            return candidate;
    }
}

bool testFilename(std::string_view text)
{
    if (text.size() < kNameLength)
        return false;
    // The range " " to "z" leaves out "{", "|", "}", "~" and DEL; characters past the 16th are not
    // checked.
    return std::all_of(text.begin(), text.begin() + kNameLength, [](char c) { return c >= ' ' && c <= 'z'; });
}

ScanFamily scanFamilyFor(int vampType, bool vamp3)
{
    ScanFamily f;
    if (vampType == kVampTypeBass) {
        f.modelId = sysex::kModelBass;
        f.nameOffset = 49;
        f.bass = true;
    } else {
        f.modelId = vamp3 ? sysex::kModelVamp3 : sysex::kModelVamp2;
        f.nameOffset = 41;
        f.vamp3 = vamp3;
    }
    return f;
}

std::string joinEntry(const LibraryEntry& e) { return e.tone + '\t' + e.amp + '\t' + e.file; }

std::optional<LibraryEntry> libraryEntryFromFile(std::string_view fileName, std::span<const uint8_t> head,
                                                 const ScanFamily& family)
{
    // Every family's head must reach the guitar dump length, so that byte 5 and the amp byte are
    // in range.
    if (head.size() < sysex::kGuitarDumpLength)
        return std::nullopt;
    if (!std::equal(std::begin(sysex::kManufacturer), std::end(sysex::kManufacturer), head.begin() + 1))
        return std::nullopt;
    // For bass, the name ends at 49 + 16 = 65, so the head must hold at least 65 bytes.
    if (head[5] != family.modelId || head.size() < family.nameOffset + kNameLength)
        return std::nullopt;
    std::string tone(reinterpret_cast<const char*>(head.data() + family.nameOffset), kNameLength);
    if (!testFilename(tone))
        return std::nullopt;
    const int amp = head[kAmpByte];
    LibraryEntry e;
    e.tone = std::move(tone);
    // Bass and guitar numbers go through different name lookups, and the guitar lookup also needs
    // the V-AMP 3 choice.
    e.amp = family.bass ? getAmpNameFromNumberBV(amp) : getAmpNameFromNumber(amp, family.vamp3);
    e.file = std::string(fileName);
    return e;
}

std::vector<LibraryEntry> scanLibraryFolder(const fs::path& folder, const ScanFamily& family)
{
    std::vector<LibraryEntry> entries;
    // The gate refuses folders, links out of the folder and special files.
    readLibraryFolderHeads(
        folder, [](std::string_view name) { return name.front() != '.' && hasToneExtension(name); }, kScanReadLimit,
        [&](const std::string& name, std::span<const uint8_t> head) {
            if (auto e = libraryEntryFromFile(name, head, family))
                entries.push_back(std::move(*e));
        });
    // Plain byte order of the names, so upper-case letters sort before lower-case ones.
    std::sort(entries.begin(), entries.end(),
              [](const LibraryEntry& a, const LibraryEntry& b) { return a.file < b.file; });
    return entries;
}

bool isImportableToneFile(std::span<const uint8_t> bytes)
{
    // The one acceptance rule of a tone file, the same for drops and sends.
    return parseToneFile(bytes).has_value();
}

std::vector<uint8_t> toneFileBytes(std::span<const uint8_t> dump)
{
    // Six bytes are needed before byte 5, the model ID, can be read.
    if (dump.size() < 6)
        return {};
    const auto layout = toneLayoutForModel(dump[5]);
    if (!layout || dump.size() < layout->length)
        return {};
    // Bytes past the model's length are dropped, so a longer buffer still gives exactly 58 or 66
    // bytes.
    return {dump.begin(), dump.begin() + std::ptrdiff_t(layout->length)};
}

std::vector<uint8_t> editorToneFile(int vampType, bool vamp3, int channel, int presetNumber,
                                    const EditorValues& values)
{
    if (vampType != kVampTypeGuitar && vampType != kVampTypeBass)
        return {};
    PresetRecord record = recordFromEditor(vampType, values);
    const auto layout = recordLayout(vampType);
    for (std::size_t r = 0; r < layout.size() && r < record.params.size(); ++r) {
        // A row with a negative cc has no receive row and keeps its value as it stands.
        const ReceiveRow* row = layout[r].cc < 0 ? nullptr : receiveRow(vampType, layout[r].cc);
        if (row && row->kind == ActionKind::CheckBox && record.params[r] != 0)
            record.params[r] = kCheckedInToneFile;
    }
    const uint8_t model = vampType == kVampTypeBass ? sysex::kModelBass
                          : vamp3                  ? sysex::kModelVamp3
                                                   : sysex::kModelVamp2;
    // A channel outside 0 to 15 falls back to device 0 instead of refusing the file.
    const uint8_t device = channel >= 0 && channel <= 15 ? uint8_t(channel) : 0;
    return buildPresetDump(device, model, std::clamp(presetNumber, 0, kPresetCount - 1), encodePresetRecord(record));
}

std::optional<std::vector<int>> parsePresetFetchList(std::string_view text)
{
    std::vector<int> out;
    if (text.empty())
        return std::nullopt;
    std::size_t pos = 0;
    // The <= lets a field after a trailing comma be read, so "3," gives an empty last field and
    // therefore nullopt.
    while (pos <= text.size()) {
        const std::size_t comma = std::min(text.find(',', pos), text.size());
        const std::string_view field = text.substr(pos, comma - pos);
        int n = -1;
        const auto [end, err] = std::from_chars(field.data(), field.data() + field.size(), n);
        if (field.empty() || err != std::errc() || end != field.data() + field.size() || !isStoredPreset(n))
            return std::nullopt;
        out.push_back(n);
        // Example: for "3,12", "3" is read up to the comma at 1, then from 2 no comma is found, so
        // "12" runs to the end and pos becomes 5, past the 4-character text. from_chars takes no
        // blank or plus sign, so " 3" is refused.
        pos = comma + 1;
    }
    return out;
}

int typeSelectRow(const std::vector<std::string>& names, char typed)
{
    for (std::size_t r = 0; r < names.size(); ++r)
        if (!names[r].empty() && lower(names[r].front()) == lower(typed))
            return static_cast<int>(r);
    return -1;
}

} // namespace tb
