/*
 * Defines the rules for drag and drop between the library's sites, without widgets. Each drag
 * flavour has a fixed name, a MIME type derived from that name, and the one site allowed to
 * produce it; decideDrop trusts a flavour only from its producer and maps the target, the flavour
 * and the current state to one action.
 */
#include "library/drop_rules.h"

#include <array>
#include <cctype>

namespace tb {

namespace {
// The name order must match the DragFlavour order, because the index is cast in both directions.
constexpr std::array<std::string_view, 4> kNames = {"VSYS", "LSYS", "V2HD", "HD2V"};
}

std::string_view flavourName(DragFlavour f)
{
    return kNames[static_cast<std::size_t>(f)];
}

std::optional<DragFlavour> flavourFromName(std::string_view name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name)
            return static_cast<DragFlavour>(i);
    return std::nullopt;
}

std::string flavourMimeType(DragFlavour f)
{
    // Example: VSYS gives "application/x-tonebench-vsys".
    std::string lower(flavourName(f));
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "application/x-tonebench-" + lower;
}

DropSite producerOf(DragFlavour f)
{
    switch (f) {
    case DragFlavour::VSYS: return DropSite::AmpPresetList;
    case DragFlavour::LSYS: return DropSite::LibraryList;
    case DragFlavour::V2HD: return DropSite::AmpIcon;
    case DragFlavour::HD2V: return DropSite::DiskIcon;
    }
    return DropSite::None;
}

DropAction decideDrop(DropSite target, const DragInfo& drag, const DropState& state)
{
    std::optional<DragFlavour> flavour;
    // A flavour claimed by any site other than its producer is treated as absent; for example,
    // LSYS from the amp icon dropped on the library with files attached imports the files.
    if (drag.flavour && drag.source != DropSite::None && drag.source == producerOf(*drag.flavour))
        flavour = drag.flavour;
    auto is = [&](DragFlavour f) { return flavour == f; };

    switch (target) {
    case DropSite::LibraryList:
        if (is(DragFlavour::VSYS))
            return DropAction::FetchPresetsToLibrary;
        // Row reordering happens only when the state allows it; otherwise a library drag onto the
        // library is refused.
        if (is(DragFlavour::LSYS) && state.reorderAllowed)
            return DropAction::ReorderRows;
        if (!flavour && drag.hasFiles)
            return DropAction::ImportFiles;
        return DropAction::Refuse;
    case DropSite::AmpPresetList:
        // A tone can be sent to a preset only while the link is active.
        return is(DragFlavour::LSYS) && state.linkActive ? DropAction::SendToneToPreset
                                                          : DropAction::Refuse;
    case DropSite::GroupList:
        return is(DragFlavour::LSYS) ? DropAction::AddTonesToGroup : DropAction::Refuse;
    case DropSite::DiskIcon:
        return is(DragFlavour::V2HD) ? DropAction::BankBackup : DropAction::Refuse;
    case DropSite::AmpIcon:
        return is(DragFlavour::HD2V) ? DropAction::BankRestore : DropAction::Refuse;
    case DropSite::None:
        break;
    }
    return DropAction::Refuse;
}

}  // namespace tb
