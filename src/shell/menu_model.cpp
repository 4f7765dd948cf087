/*
 * Holds the menu bar's tree as static tables and decides, without widgets, which of the main
 * window's items are enabled. items() lists every item in display order with its menu, title,
 * shortcut, auto-enable flag, kind and text-editing flag, and menus() gives the four menus those
 * items name. enabledItems takes a State snapshot and runs ruleEnabled on it. It then keeps an
 * item only when a handler is bound to it and the item is either auto-enabled or switched on by a
 * rule; Quit is the exception and is always kept. clearTarget picks what Edit > Delete acts on
 * from the group list's selected row.
 */
#include "shell/menu_model.h"


namespace tb::menu {

namespace {
// Pages 0 and 1 are the editor pages, so "page < kLibraryPage" reads as "on an editor page"; page
// 3 (setup) passes neither the editor nor the library tests.
constexpr int kLibraryPage = 2;
}

const std::array<Menu, 4>& menus()
{
    // Built once on the first call and returned by reference, so every caller sees the same table.
    static const std::array<Menu, 4> m{{
        {"FileMenu", "&File"},
        {"EditMenu", "&Edit"},
        {"WindowMenu", "Window"},
        {"HelpMenu", "Help"},
    }};
    return m;
}

// Entries are grouped by menu in display order. Each separator has title "-" and its own distinct
// name, so findItem and the enabling pass can still tell them apart.
const std::array<Item, kItemCount>& items()
{
    using K = Kind;
    // Shortcuts use Ctrl, as on every Linux desktop; Help also answers F1.
    static const std::array<Item, kItemCount> t{{
        {"FileMenu", "FileAboutTonebench", "About Tonebench", "", true, K::About, false},
        {"FileMenu", "FileImportTones", "Import Tones...", "", true, K::Ordinary, false},
        {"FileMenu", "FileSaveTone", "Save Tone as...", "", false, K::Ordinary, false},
        {"FileMenu", "File1", "-", "", true, K::Separator, false},
        {"FileMenu", "FileBackupVAMPPresets", "Backup V-AMP Presets...", "", false, K::Ordinary, false},
        {"FileMenu", "FileRestoreVAMPPresets", "Restore V-AMP Presets...", "", false, K::Ordinary, false},
        {"FileMenu", "File", "-", "", true, K::Separator, false},
        {"FileMenu", "FilePreferences", "Preferences", "", true, K::Preferences, false},
        {"FileMenu", "FilePageSetup", "Page Setup...", "", true, K::Ordinary, false},
        {"FileMenu", "FilePrintPresetList", "Print Preset List...", "", false, K::Ordinary, false},
        {"FileMenu", "FileQuit", "Quit", "Ctrl+Q", true, K::Quit, false},
        {"EditMenu", "EditUndo", "&Undo", "Ctrl+Z", true, K::Ordinary, true},
        {"EditMenu", "UntitledMenu1", "-", "", true, K::Separator, false},
        {"EditMenu", "EditCut", "Cu&t", "Ctrl+X", true, K::Ordinary, true},
        {"EditMenu", "EditCopy", "&Copy", "Ctrl+C", true, K::Ordinary, true},
        {"EditMenu", "EditPaste", "&Paste", "Ctrl+V", true, K::Ordinary, true},
        {"EditMenu", "EditClear", "&Delete", "", false, K::Ordinary, false},
        {"EditMenu", "UntitledMenu0", "-", "", true, K::Separator, false},
        {"EditMenu", "EditSelectAll", "Select &All", "Ctrl+A", true, K::Ordinary, true},
        {"EditMenu", "Edit", "-", "", true, K::Separator, false},
        {"EditMenu", "EditGetPreset", "Get Preset", "Ctrl+G", false, K::Ordinary, false},
        {"EditMenu", "EditSendPreset", "Send Preset", "Ctrl+S", false, K::Ordinary, false},
        {"WindowMenu", "WindowShowEditor", "Show Editor", "Ctrl+E", false, K::Ordinary, false},
        {"WindowMenu", "WindowShowLibrary", "Show Library", "Ctrl+L", false, K::Ordinary, false},
        {"WindowMenu", "WindowShowConverter", "Show Converter", "", true, K::Ordinary, false},
        {"HelpMenu", "HelpTonebenchHelp", "Tonebench Help", "F1; Ctrl+?", true, K::Ordinary, false},
        {"HelpMenu", "HelpTonebenchWebSite", "Tonebench Web Site", "", true, K::Ordinary, false},
        {"HelpMenu", "HelpeMailSupport", "eMail Support", "", true, K::Ordinary, false},
        {"HelpMenu", "HelpCheckforupdate", "Check for update...", "", true, K::Ordinary, false},
    }};
    return t;
}

// A linear scan over the static table; the returned pointer stays valid for the program's life,
// and a name matching no item gives nullptr.
const Item* findItem(const std::string& name)
{
    for (const Item& i : items())
        if (name == i.name)
            return &i;
    return nullptr;
}

// Lists the same names in the same order as the bindings table in mainWND::AddMenuHandlers.
const std::array<const char*, 18>& mainWindowHandlerNames()
{
    static const std::array<const char*, 18> n{
        "FileAboutTonebench",  "FileImportTones",      "WindowShowEditor",     "WindowShowLibrary",
        "FilePreferences",     "FileBackupVAMPPresets", "FileRestoreVAMPPresets", "FileSaveTone",
        "EditGetPreset",       "EditSendPreset",       "EditClear",            "FilePageSetup",
        "FilePrintPresetList", "HelpTonebenchHelp",    "HelpTonebenchWebSite", "HelpeMailSupport",
        "HelpCheckforupdate",  "WindowShowConverter",
    };
    return n;
}

// A selected row whose text equals libraryRow gives LibraryFiles; any other text gives GroupRows.
ClearTarget clearTarget(const std::optional<std::string>& selectedGroupRow, const std::string& libraryRow)
{
    if (!selectedGroupRow)
        return ClearTarget::Nothing;
    return *selectedGroupRow == libraryRow ? ClearTarget::LibraryFiles : ClearTarget::GroupRows;
}

// Returns only what the rules switch on and ignores bindings, so enabledItems must still filter
// the result by bound handlers.
std::set<std::string> ruleEnabled(const State& s)
{
    std::set<std::string> on;
    // 1.
    on.insert("FileAboutTonebench");
    // 2. Page rule.
    if (s.page == 0 || s.page == 1)
        on.insert("WindowShowLibrary");
    else if (s.page == kLibraryPage)
        on.insert("WindowShowEditor");
    // 3. Link rule.
    if (s.linkActive) {
        // Get and Send need both the link and an editor page; Backup and Restore need only the
        // link.
        if (s.page < kLibraryPage) {
            on.insert("EditSendPreset");
            on.insert("EditGetPreset");
        }
        on.insert("FileBackupVAMPPresets");
        on.insert("FileRestoreVAMPPresets");
        // The preset list is printable only with two or more rows of the amp preset list.
        if (s.vampRows > 1)
            on.insert("FilePrintPresetList");
    }
    // 4. Save and delete on the library page, by the focused list.
    if (s.page == kLibraryPage) {
        // Branch order matters: amp-list focus wins over library focus. The amp list offers only
        // Save, and only with exactly one row selected. The library list offers Save and Delete
        // with one row selected, and Delete alone with two or more. For example, libFocus with
        // libSelected 3 gives just EditClear.
        if (s.vampFocus && s.vampSelected == 1) {
            on.insert("FileSaveTone");
        } else if (s.libFocus && s.libSelected == 1) {
            on.insert("FileSaveTone");
            on.insert("EditClear");
        } else if (s.libFocus && s.libSelected >= 1) {
            on.insert("EditClear");
        }
    } else if (s.page < kLibraryPage && !s.presetNameEmpty) {
        // 5. An editor sound with a name can be saved.
        on.insert("FileSaveTone");
    }
    // Example: page 0, linked, vampRows 2, with a preset name gives About, ShowLibrary,
    // SendPreset, GetPreset, Backup, Restore, PrintPresetList and SaveTone.
    return on;
}

// Separators and text-editing items never appear in the result; the menu bar's own
// enableTextEditing decides those.
std::set<std::string> enabledItems(const State& s, const std::set<std::string>& bound)
{
    const std::set<std::string> rules = ruleEnabled(s);
    std::set<std::string> on;
    for (const Item& i : items()) {
        if (i.kind == Kind::Separator || i.textEditing)
            continue;
        // Quit is added before the bound check, so it stays enabled with no handler and under any
        // State.
        if (i.kind == Kind::Quit) {
            on.insert(i.name);
            continue;
        }
        const bool has = bound.count(i.name) != 0;
        // Example: FilePrintPresetList is bound but not auto-enabled. With vampRows 1 the rules
        // leave it out, so it stays disabled. FilePageSetup, which is auto-enabled, is on whenever
        // it is bound.
        if (has && (i.autoEnable || rules.count(i.name)))
            on.insert(i.name);
    }
    return on;
}

} // namespace tb::menu
