// Which drag the library page accepts where, and what the drop starts. Plain
// rules, so the library code can test them without a window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tb {

// The private drag flavours. Each is produced by exactly one place:
// "VSYS" amp preset rows, "LSYS" library tone rows, "V2HD" the amp icon,
// "HD2V" the disk icon.
enum class DragFlavour { VSYS, LSYS, V2HD, HD2V };

// The places on the library page that drags start from and drop onto.
// None as a source: the drag did not start in this program.
enum class DropSite { None, LibraryList, AmpPresetList, GroupList, DiskIcon, AmpIcon };

enum class DropAction {
    Refuse,
    FetchPresetsToLibrary,  // "VSYS" on the library tone list
    ImportFiles,            // files on the library tone list
    ReorderRows,            // "LSYS" from the library tone list onto itself, while reordering is allowed
    SendToneToPreset,       // "LSYS" on a row of the amp preset list, link up
    AddTonesToGroup,        // "LSYS" on the group list
    BankBackup,             // "V2HD" on the disk icon
    BankRestore,            // "HD2V" on the amp icon
};

struct DragInfo {
    DropSite source = DropSite::None;
    std::optional<DragFlavour> flavour;  // the private flavour the drag carries, if any
    bool hasFiles = false;               // local files or folders
};

struct DropState {
    bool linkActive = false;      // the MIDI link to the amplifier is up
    bool reorderAllowed = false;  // the target list lets rows be reordered by dragging
};

// Private flavours count only when they come from this program and from the
// place that produces them; files are accepted from anywhere.
DropAction decideDrop(DropSite target, const DragInfo& drag, const DropState& state);

std::string_view flavourName(DragFlavour f);
std::optional<DragFlavour> flavourFromName(std::string_view name);
// The MIME type that carries a flavour inside this program.
std::string flavourMimeType(DragFlavour f);

// The place that produces a flavour.
DropSite producerOf(DragFlavour f);

}  // namespace tb
