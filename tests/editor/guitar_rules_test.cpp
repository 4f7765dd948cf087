// The guitar page's rule tables: effect-type enabling, configuration modes,
// the device a model ID selects, the delay time and the FX control warnings.
#include "editor/guitar_rules.h"
#include "midi/preset_record.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace {

using tb::ConfigEnabling;

// The bindings must be indexed 0 to 27 in order and carry 28 distinct IDs. A duplicate is caught
// by the false second flag of set::insert.
TEST(GuitarRules, SliderBindingsCoverEverySliderOnce)
{
    const auto b = tb::guitarSliderBindings();
    ASSERT_EQ(b.size(), 28u);
    std::set<int> ids;
    for (std::size_t i = 0; i < b.size(); ++i) {
        EXPECT_EQ(b[i].index, int(i));
        EXPECT_TRUE(ids.insert(b[i].id).second) << "ID twice: " << b[i].id;
    }
    // The amp sliders are not in ID order; the odd maxima.
    EXPECT_EQ(b[4].id, 1);
    EXPECT_EQ(b[2].id, 3);
    // Slider 7 tops out at 15, slider 11 at 193 and slider 26 at 30. No other maximum is checked
    // here.
    EXPECT_EQ(b[7].maximum, 15);
    EXPECT_EQ(b[11].maximum, 193);
    EXPECT_EQ(b[26].maximum, 30);
}

// Each pre FX type row gives the captions of sliders 17 and 18, the maximum of slider 17 and the
// enabling of sliders 15 to 20. A nullopt means the rule leaves that slider's enabling as it is.
TEST(GuitarRules, PreFxTypeSetsCaptionsMaximumAndEnabling)
{
    using E = std::array<std::optional<bool>, 6>; // sliders 15..20
    struct Case {
        int row;
        const char* c17;
        const char* c18;
        int max;
        E enabled;
    };
    const Case cases[] = {
        {0, nullptr, nullptr, 127, {std::nullopt, std::nullopt, false, false, false, false}},
        {1, "Ratio", "Attack", 5, {std::nullopt, std::nullopt, true, true, false, false}},
        {2, "Speed (ms)", "Depth", 9, {true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const auto r = tb::preFxRule(c.row);
        ASSERT_TRUE(r);
        // A null caption compares as an empty string, so row 0's nullptr expectations mean no
        // caption either way.
        EXPECT_EQ(r->caption17 ? std::string(r->caption17) : "", c.c17 ? std::string(c.c17) : "");
        EXPECT_EQ(r->caption18 ? std::string(r->caption18) : "", c.c18 ? std::string(c.c18) : "");
        EXPECT_EQ(r->maximum17, c.max);
        EXPECT_EQ(r->enabled, c.enabled);
    }
    // Only rows 0 to 2 have a pre FX rule. -1 and 3 give none, so callers must handle the empty
    // optional.
    EXPECT_FALSE(tb::preFxRule(-1));
    EXPECT_FALSE(tb::preFxRule(3));
}

TEST(GuitarRules, ModulationTypeEnablesSpeedDepthFeedback)
{
    using A = std::array<bool, 3>;
    // Each triple is {speed, depth, feedback} for modulation rows 0 to 6. Speed is enabled in
    // every row, row 2 enables speed alone, and rows 1, 5 and 6 enable all three.
    const A expected[] = {{true, true, false}, {true, true, true},  {true, false, false}, {true, true, false},
                          {true, true, false}, {true, true, true},  {true, true, true}};
    for (int row = 0; row < 7; ++row) {
        const auto e = tb::postFxEnabling(row);
        ASSERT_TRUE(e) << row;
        EXPECT_EQ(*e, expected[row]) << row;
    }
    // Rows -1 and 7 lie outside the seven rows and give no enabling.
    EXPECT_FALSE(tb::postFxEnabling(-1));
    EXPECT_FALSE(tb::postFxEnabling(7));
}

TEST(GuitarRules, ConfigurationModesAndTheirEnablingPerDevice)
{
    // Index 2 of the mode list differs between the two guitar device pairs. The V-AMP 3 shares the
    // V-AMP 2's names, the Vampire shares the V-AMP Pro's, and the Bass V-AMP lists six modes.
    EXPECT_EQ(tb::configModes(tb::kDeviceVamp2)[2], "Live 1 (L1)");
    EXPECT_EQ(tb::configModes(tb::kDeviceVampPro)[2], "Studio 3 (S3)");
    EXPECT_EQ(tb::configModes(tb::kDeviceVamp3), tb::configModes(tb::kDeviceVamp2));
    EXPECT_EQ(tb::configModes(tb::kDeviceVampire), tb::configModes(tb::kDeviceVampPro));
    EXPECT_EQ(tb::configModes(tb::kDeviceBassVamp).size(), 6u);
    EXPECT_EQ(tb::configModes(tb::kDeviceBassVampPro).back(), "Live 3 (L3)");

    // {live EQ, cabinet} by row; the V-AMP 3 follows the V-AMP Pro by position.
    const ConfigEnabling vamp2[] = {{false, true}, {false, true}, {true, true}, {true, false}, {true, true}};
    // This one table serves the V-AMP Pro, the Vampire and the V-AMP 3. Row 2 disables both live
    // EQ and cabinet there, while on the V-AMP 2 it enables both.
    const ConfigEnabling other[] = {{false, true}, {false, true}, {false, false}, {true, true}, {true, false}};
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(tb::configEnabling(tb::kDeviceVamp2, row), vamp2[row]);
        for (int d : {tb::kDeviceVampPro, tb::kDeviceVampire, tb::kDeviceVamp3})
            EXPECT_EQ(tb::configEnabling(d, row), other[row]) << d;
    }
    // Rows outside 0 to 4 give no enabling, for each device tested.
    EXPECT_FALSE(tb::configEnabling(tb::kDeviceVamp2, -1));
    EXPECT_FALSE(tb::configEnabling(tb::kDeviceVamp3, 5));
}

// The device chosen depends on both the received model byte and the device already selected. For
// example, 0x11 keeps the V-AMP 2 or V-AMP Pro selection but gives the Vampire when the V-AMP 3 or
// Bass V-AMP Pro is selected. 0x12 and 0x7F give no device.
TEST(GuitarRules, AReceivedModelIdSelectsItsDevice)
{
    struct Case {
        uint8_t model;
        int selected;
        std::optional<int> device;
    };
    const Case cases[] = {
        {0x1C, tb::kDeviceVampire, tb::kDeviceVamp3},      {0x1C, tb::kDeviceBassVamp, tb::kDeviceVamp3},
        {0x11, tb::kDeviceVamp2, tb::kDeviceVamp2},        {0x11, tb::kDeviceVampPro, tb::kDeviceVampPro},
        {0x11, tb::kDeviceVamp3, tb::kDeviceVampire},      {0x11, tb::kDeviceBassVampPro, tb::kDeviceVampire},
        {0x13, tb::kDeviceBassVampPro, tb::kDeviceBassVampPro}, {0x13, tb::kDeviceVamp2, tb::kDeviceBassVamp},
        {0x12, tb::kDeviceVamp2, std::nullopt},      {0x7F, tb::kDeviceVamp2, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tb::deviceForModelId(c.model, c.selected), c.device) << int(c.model) << " " << c.selected;
}

TEST(GuitarRules, DelayTimeRoundTripsAndIsClampedToTheSlider)
{
    // Every delay time from 0 to kDelayMaximum is split into hi and lo halves and must come back
    // unchanged from delaySliderValue.
    for (int t = 0; t <= tb::kDelayMaximum; ++t) {
        const tb::DelayPair p = tb::delayPairFromTime(t);
        EXPECT_EQ(tb::delaySliderValue(p.hi, p.lo), t) << t;
    }
    // The examples of the received halves.
    EXPECT_EQ(tb::delaySliderValue(0, 39), 0);
    // Lo 39 and 40 on either side of the step from 0 to 1, and the pairs (60,0) and (78,16), pin
    // the decoding to 98 and 128.
    EXPECT_EQ(tb::delaySliderValue(0, 40), 1);
    EXPECT_EQ(tb::delaySliderValue(60, 0), 98);
    EXPECT_EQ(tb::delaySliderValue(78, 16), 128);
    // Beyond the slider: its maximum, never more.
    EXPECT_EQ(tb::delaySliderValue(127, 127), tb::kDelayMaximum);
    EXPECT_EQ(tb::delaySliderValue(118, 14), tb::kDelayMaximum);
}

TEST(GuitarRules, FxControlWarningsNameTheSettingsTheyTest)
{
    // Each case gives the chosen FX control row, the current delay, pre FX and modulation rows,
    // and the expected warning.
    struct Case {
        int chosen, delay, pre, post;
        const char* message; // nullptr: no warning
    };
    // A warning has one line per wrong setting, in the order delay, pre FX, modulation. The lines
    // are joined by newlines, and only the last ends with a period. Rows 16 and -1 never warn.
    const Case cases[] = {
        {0, 0, 0, 0, "FX Delay is not set to Echo (R/L with Filter)."},
        {0, 1, 0, 0, nullptr},
        {1, 2, 0, 0, "FX Delay is not set to Simple Delay."},
        {2, 0, 0, 0, "FX Delay is not set to L/R/C Ping Pong."},
        // Two settings: one match is enough, both wrong gives two lines.
        {3, 0, 0, 3, nullptr},
        {3, 1, 0, 1, nullptr},
        {3, 1, 0, 3, "FX Delay is not set to Simple Delay\nFX Modulation is not set to Phaser."},
        {4, 0, 0, 0, "FX Delay is not set to Echo (R/L with Filter)\nFX Modulation is not set to Stereo Flanger."},
        {5, 0, 0, 6, nullptr},
        {6, 0, 0, 0, "FX Delay is not set to Echo (R/L with Filter)\nFX Modulation is not set to Stereo Chorus."},
        {7, 0, 0, 0, "FX Delay is not set to L/R/C Ping Pong\nFX Modulation is not set to Stereo Chorus."},
        {8, 0, 0, 0,
         "FX Delay is not set to Echo (R/L with Filter)\nPre FX is not set to Compressor\n"
         "FX Modulation is not set to Stereo Flanger."},
        {8, 0, 1, 0, nullptr},
        {9, 0, 2, 0, "Pre FX is not set to Compressor."},
        {10, 0, 0, 0, "Pre FX is not set to Auto Wah."},
        {11, 0, 0, 0, "FX Modulation is not set to Phaser."},
        {12, 0, 0, 0, "FX Modulation is not set to Stereo Chorus."},
        {12, 0, 0, 4, nullptr},
        {13, 0, 0, 5, "FX Modulation is not set to Stereo Flanger."},
        {14, 0, 0, 0, "FX Modulation is not set to Tremolo."},
        {15, 0, 0, 1, "FX Modulation is not set to Rotary."},
        {15, 0, 0, 0, nullptr},
        {16, 0, 0, 0, nullptr},
        {-1, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        const auto m = tb::fxWarningMessage(c.chosen, c.delay, c.pre, c.post);
        // A null message requires an empty optional, so an empty string does not stand in for "no
        // warning".
        if (c.message) {
            ASSERT_TRUE(m);
            EXPECT_EQ(*m, c.message);
        } else {
            EXPECT_FALSE(m);
        }
    }
}

} // namespace
