// Live edits on the wire: the control changes each editor parameter sends to
// the simulated amplifier, through the real main window on the loopback backend.
#include "amp_window.h"

#include <functional>

namespace {

using tbtest::CCs;

// Fixture for the live-send tests; `w` is the main window under test and `amp` is the simulated
// amplifier it talks to.
class LiveSend : public tbtest::AmpWindow {};

// One row of a table: the editor parameter ID and value handed to the sender, and the control
// changes, as number/value pairs, expected on the wire; an empty list means nothing may go out.
struct Case {
    int id, value;
    CCs expected;
};

TEST_F(LiveSend, GuitarParametersGoOutAsTheirControlChanges)
{
    // Open the window on the guitar device, so the guitar map is the one in use.
    open(tb::kDeviceVamp2);
    // Before the link is up, even a parameter with a row in the map sends nothing.
    EXPECT_TRUE(wire([&] { w->sendLiveMidiCtrl(0, 64); }).empty()) << "link down";
    linkUp();
    // Most IDs map to one control change carrying the value unchanged, but some rows show other
    // handling. ID 44 splits into the pair 50 and 51. ID 100 adds 25, so 0 becomes 25 and 30
    // becomes 55. Value -1 for ID 43 sends nothing, and 300 for ID 0 goes out as 127.
    const Case cases[] = {
        {0, 64, {{12, 64}}},  {1, 1, {{13, 1}}},    {2, 2, {{14, 2}}},    {3, 3, {{15, 3}}},
        {4, 4, {{16, 4}}},    {5, 5, {{17, 5}}},    {6, 6, {{18, 6}}},    {7, 7, {{19, 7}}},
        {9, 127, {{21, 127}}}, {9, 0, {{21, 0}}},   {10, 127, {{22, 127}}}, {11, 11, {{23, 11}}},
        {12, 8, {{24, 8}}},   {13, 15, {{25, 15}}}, {14, 127, {{26, 127}}}, {15, 99, {{27, 99}}},
        {16, 2, {{44, 2}}},   {18, 18, {{46, 18}}}, {19, 19, {{47, 19}}}, {20, 20, {{48, 20}}},
        {21, 3, {{49, 3}}},   {24, 24, {{52, 24}}}, {25, 25, {{53, 25}}}, {26, 26, {{54, 26}}},
        {27, 4, {{55, 4}}},   {28, 28, {{56, 28}}}, {29, 29, {{57, 29}}}, {30, 30, {{58, 30}}},
        {31, 31, {{59, 31}}}, {33, 9, {{61, 9}}},   {40, 40, {{87, 40}}}, {41, 41, {{86, 41}}},
        {42, 42, {{85, 42}}}, {43, 1, {{84, 1}}},   {43, -1, {}},
        {44, 193, {{50, 117}, {51, 102}}},          {44, 100, {{50, 61}, {51, 4}}},
        {45, 45, {{90, 45}}}, {46, 46, {{89, 46}}}, {47, 5, {{60, 5}}},   {90, 6, {{20, 6}}},
        {100, 0, {{83, 25}}}, {100, 30, {{83, 55}}}, {101, 80, {{82, 80}}},
        {0, 300, {{12, 127}}},
        // IDs without a row.
        {8, 1, {}}, {22, 1, {}}, {23, 1, {}}, {32, 1, {}}, {34, 1, {}}, {48, 1, {}}, {99, 1, {}}, {-1, 1, {}},
    };
    // Each case is captured on its own, so an extra or missing message shows up against that one
    // ID and value.
    for (const Case& c : cases)
        EXPECT_EQ(wire([&] { w->sendLiveMidiCtrl(c.id, c.value); }), c.expected) << "ID " << c.id << " = " << c.value;
    // The amplifier took the delay pair as the time it was sent.
    wire([&] { w->sendLiveMidiCtrl(44, 150); });
    // Deliver the queued messages so the simulated amplifier applies them to its edit buffer.
    drain();
    // Edit buffer slots 22 and 23 hold the two bytes of the delay pair that the amplifier
    // received.
    const auto& rec = amp->editBuffer().params;
    // Reading the stored pair back gives the 150 that was sent, so the split made by the window
    // and the pair the amplifier keeps agree.
    EXPECT_EQ(tb::delayTimeFromPair(rec[22], rec[23]), 150);
}

// Same checks for the bass device through its own sender, whose IDs and control numbers differ
// from the guitar map.
TEST_F(LiveSend, BassParametersGoOutAsTheirControlChanges)
{
    open(tb::kDeviceBassVamp);
    // The bass sender keeps the same rule: while the link is down, nothing goes out.
    EXPECT_TRUE(wire([&] { w->sendLiveMidiCtrlBV(0, 64); }).empty()) << "link down";
    linkUp();
    // Here ID 47 goes to CC 22 and ID 49 to CC 18, so the two maps cannot share one table. IDs 100
    // and 101 map the same way as on the guitar device.
    const Case cases[] = {
        {0, 64, {{12, 64}}},  {1, 1, {{13, 1}}},    {2, 2, {{14, 2}}},    {3, 3, {{15, 3}}},
        {4, 4, {{16, 4}}},    {5, 5, {{17, 5}}},    {7, 7, {{19, 7}}},    {11, 2, {{23, 2}}},
        {33, 9, {{61, 9}}},   {43, 0, {{84, 0}}},   {43, -1, {}},
        {47, 47, {{22, 47}}}, {48, 48, {{24, 48}}}, {49, 49, {{18, 49}}}, {50, 50, {{26, 50}}},
        {51, 15, {{25, 15}}}, {52, 52, {{30, 52}}}, {53, 53, {{31, 53}}}, {54, 99, {{28, 99}}},
        {55, 55, {{29, 55}}}, {56, 56, {{35, 56}}}, {57, 57, {{36, 57}}}, {58, 58, {{37, 58}}},
        {59, 4, {{33, 4}}},   {60, 15, {{39, 15}}}, {61, 61, {{40, 61}}}, {62, 62, {{41, 62}}},
        {63, 63, {{42, 63}}}, {64, 64, {{43, 64}}}, {65, 65, {{44, 65}}}, {66, 50, {{45, 50}}},
        {67, 67, {{46, 67}}}, {68, 127, {{21, 127}}}, {68, 0, {{21, 0}}}, {69, 2, {{48, 2}}},
        {70, 70, {{49, 70}}}, {71, 71, {{50, 71}}}, {72, 72, {{51, 72}}}, {75, 75, {{27, 75}}},
        {80, 80, {{89, 80}}}, {81, 81, {{87, 81}}}, {82, 82, {{86, 82}}}, {83, 83, {{85, 83}}},
        {85, 85, {{34, 85}}}, {90, 9, {{20, 9}}},
        {100, 0, {{83, 25}}}, {100, 30, {{83, 55}}}, {101, 70, {{82, 70}}},
        // Without a delay type shown the sixth post FX parameter is one byte.
        {66, 193, {{45, 127}}},
        // IDs without a row.
        {6, 1, {}}, {8, 1, {}}, {17, 1, {}}, {44, 1, {}}, {73, 1, {}}, {84, 1, {}}, {91, 1, {}},
    };
    // Every row goes through the bass sender. The last check afterwards uses the guitar sender on
    // purpose.
    for (const Case& c : cases)
        EXPECT_EQ(wire([&] { w->sendLiveMidiCtrlBV(c.id, c.value); }), c.expected) << "ID " << c.id << " = " << c.value;
    // The bass cabinet goes through the guitar map with the same result.
    EXPECT_EQ(wire([&] { w->sendLiveMidiCtrl(11, 2); }), (CCs{{23, 2}}));
}

// Clearing the link flag after the link came up silences both senders.
TEST_F(LiveSend, NothingGoesOutOnceTheLinkIsDown)
{
    open(tb::kDeviceVamp2);
    linkUp();
    // Only the flag changes; the loopback ports stay connected, so an empty capture comes from the
    // senders' own check.
    w->linkActive = false;
    EXPECT_TRUE(wire([&] {
        w->sendLiveMidiCtrl(44, 100);
        w->sendLiveMidiCtrlBV(100, 3);
    }).empty());
}

} // namespace
