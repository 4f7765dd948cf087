/*
 * Picks the device (the dialog's on OK, otherwise the old one), its family and its V-AMP 3 flag.
 * An editor page of the wrong family moves to the other editor page with its preset name cleared.
 */
#include "shell/prefs_apply.h"

#include "midi/sysex.h"

namespace tb {

PrefsApply decidePrefsApply(const PrefsApplyInput& in)
{
    PrefsApply a;
    a.selectRadios = in.ok;
    a.newDevice = in.ok ? in.dialogDevice : in.oldDevice;
    const bool bass = deviceFamily(a.newDevice) == kVampTypeBass;
    a.vampType = bass ? kVampTypeBass : kVampTypeGuitar;
    a.vamp3 = a.newDevice == kDeviceVamp3;
    if (bass && in.page == 0) {
        a.page = 1;
        a.clearPresetName = true;
    } else if (!bass && in.page == 1) {
        a.page = 0;
        a.clearPresetName = true;
    }
    return a;
}

} // namespace tb
