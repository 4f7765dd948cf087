#pragma once
// What the preferences dialog changes in the main window once it is
// dismissed, decided without widgets.
namespace tb {

struct PrefsApplyInput {
    int oldDevice = 0;      // highest selected device radio of the main window before
    int dialogDevice = 0;   // highest selected device radio of the dialog
    bool ok = false;        // OK pressed; anything else counts as Cancel
    int page = 0;           // PagePanel2 before: 0 guitar, 1 bass, 2 library, 3 setup
};

struct PrefsApply {
    int newDevice = 0;
    int vampType = 0;       // 1 bass family, 2 guitar family
    bool vamp3 = false;
    // The dialog's device radios go to the main window; selecting one runs the
    // device path, which rebuilds the lists and the library the device needs.
    bool selectRadios = false;
    int page = -1;                 // the editor page to show; -1 leaves the page
    bool clearPresetName = false;
};

PrefsApply decidePrefsApply(const PrefsApplyInput& in);

// A port or channel popup of the main window takes the dialog's row only when
// it differs (setting it reconnects the port or sets the channel).
inline bool popupTakesDialogRow(int dialogRow, int mainRow) { return dialogRow != mainRow; }

} // namespace tb
