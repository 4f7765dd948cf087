/*
 * Checks decidePrefsApply against a decision table. Each row gives the input (the old device, the
 * chosen device, whether the dialog closed with OK, and the current page) and the expected device,
 * vampType, vamp3 flag, page to switch to (-1 for none) and whether the preset name is cleared. In
 * these rows Cancel keeps the old device. A change of family on an editor page moves the page: a
 * bass device chosen on page 0 goes to page 1, and a guitar device chosen on page 1 goes to page
 * 0, both clearing the preset name. On the library and setup pages the page stays.
 */
#include "midi/sysex.h"
#include "shell/prefs_apply.h"

#include <gtest/gtest.h>

namespace {

TEST(PrefsApply, DecisionTable)
{
    struct Case {
        const char* what;
        tb::PrefsApplyInput in;
        int device, vampType;
        bool vamp3;
        int page;
        bool clearName;
    };
    using namespace tb;
    const Case cases[] = {
        {"OK, nothing changed", {kDeviceVampire, kDeviceVampire, true, 0}, kDeviceVampire, 2, false, -1, false},
        {"Cancel after choosing another device", {kDeviceVampire, kDeviceBassVamp, false, 0}, kDeviceVampire, 2, false, -1, false},
        {"OK V-AMPIRE to V-AMP Pro", {kDeviceVampire, kDeviceVampPro, true, 0}, kDeviceVampPro, 2, false, -1, false},
        {"OK V-AMP 3 to V-AMP 2", {kDeviceVamp3, kDeviceVamp2, true, 0}, kDeviceVamp2, 2, false, -1, false},
        {"OK V-AMP 2 to Bass V-AMP on the guitar page", {kDeviceVamp2, kDeviceBassVamp, true, 0}, kDeviceBassVamp, 1, false, 1, true},
        {"OK Bass V-AMP Pro to V-AMP 3 on the library page", {kDeviceBassVampPro, kDeviceVamp3, true, 2}, kDeviceVamp3, 2, true, -1, false},
        {"OK Bass V-AMP to Bass V-AMP Pro on the bass page", {kDeviceBassVamp, kDeviceBassVampPro, true, 1}, kDeviceBassVampPro, 1, false, -1, false},
        {"OK bass to guitar on the bass page", {kDeviceBassVamp, kDeviceVamp2, true, 1}, kDeviceVamp2, 2, false, 0, true},
        {"OK guitar to bass on the setup page", {kDeviceVamp2, kDeviceBassVamp, true, 3}, kDeviceBassVamp, 1, false, -1, false},
        {"Cancel on the bass page keeps the bass family", {kDeviceBassVamp, kDeviceVamp2, false, 1}, kDeviceBassVamp, 1, false, -1, false},
    };
    for (const Case& c : cases) {
        const PrefsApply a = decidePrefsApply(c.in);
        EXPECT_EQ(a.newDevice, c.device) << c.what;
        EXPECT_EQ(a.vampType, c.vampType) << c.what;
        EXPECT_EQ(a.vamp3, c.vamp3) << c.what;
        // selectRadios has no column of its own: the radios are reselected exactly when OK was
        // pressed.
        EXPECT_EQ(a.selectRadios, c.in.ok) << c.what;
        EXPECT_EQ(a.page, c.page) << c.what;
        EXPECT_EQ(a.clearPresetName, c.clearName) << c.what;
    }
}

} // namespace
