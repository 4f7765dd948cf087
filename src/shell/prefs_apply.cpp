#include "shell/prefs_apply.h"

#include "midi/sysex.h"

namespace tb {

int deviceGroup(int device)
{
    if (device == kDeviceBassVamp || device == kDeviceBassVampPro)
        return 1;
    if (device == kDeviceVamp3)
        return 2;
    return 0;
}

PrefsApply decidePrefsApply(const PrefsApplyInput& in)
{
    PrefsApply a;
    a.selectRadios = in.ok;
    a.newDevice = in.ok ? in.dialogDevice : in.oldDevice;
    const bool bass = deviceGroup(a.newDevice) == 1;
    a.vampType = bass ? kVampTypeBass : kVampTypeGuitar;
    a.vamp3 = a.newDevice == kDeviceVamp3;
    a.rebuildDeviceLists = a.newDevice != in.oldDevice;
    a.rebuildLibrary = deviceGroup(a.newDevice) != deviceGroup(in.oldDevice);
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
