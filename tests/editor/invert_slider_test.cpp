/*
 * Tests invertSlider through its static hooks. The fixture routes the hooks to its own fields, so
 * each test sets the device family, the preferences dialog flag and the four type rows, then
 * inspects the recorded MIDI sends, denoiser values and balance toggles. A setVal rewrites the
 * result label by family, control ID and rows and sends the value unless byPassUpdate is raised.
 * The bass crossover and gate side effects run either way.
 */
#include "editor/invert_slider.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// bass is true when sendLiveMidiCtrlBV ran. The defaulted == lets whole vectors of sends be
// compared.
struct Send {
    bool bass;
    int id;
    int value;
    bool operator==(const Send&) const = default;
};

class SliderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // hooks() is shared by every slider, so SetUp clears it before binding lambdas that
        // capture this. TearDown clears it again so none outlives the fixture.
        invertSliderHooks& h = invertSlider::hooks();
        h = {};
        h.vampType = [this] { return family; };
        h.prefsWndOpen = [this] { return prefsOpen; };
        h.wahstyleRow = [this] { return rows.wahstyle; };
        h.prefxRow = [this] { return rows.prefx; };
        h.postfxRow = [this] { return rows.postfx; };
        h.postFXBVRow = [this] { return rows.postFXBV; };
        h.setDenoiserCtrls = [this](int v) { denoiser.push_back(v); };
        h.setBalanceEnabled = [this](bool on) { balance.push_back(on); };
        h.sendLiveMidiCtrl = [this](int id, int v) { sends.push_back({false, id, v}); };
        h.sendLiveMidiCtrlBV = [this](int id, int v) { sends.push_back({true, id, v}); };
        slider.resultField = &label;
        slider.setMaximum(127);
    }
    void TearDown() override { invertSlider::hooks() = {}; }

    // The slider is switched to a control ID and maximum with byPassUpdate raised, and then
    // lowered, so the test's own setVal calls send normally.
    void bind(int id, int max = 127)
    {
        slider.byPassUpdate = true;
        slider.midiCtrlID = id;
        slider.setMaximum(max);
        slider.byPassUpdate = false;
    }

    // In these tests family 2 is the guitar, 1 the bass and 0 none.
    int family = 2;
    bool prefsOpen = false;
    invertSlider::Rows rows;
    std::vector<Send> sends;
    std::vector<int> denoiser;
    std::vector<bool> balance;
    // The label starts as "0". The no-family test relies on that text being left alone.
    QLabel label{"0"};
    invertSlider slider;
};

}  // namespace

TEST_F(SliderTest, LayoutDefaults)
{
    invertSlider s;
    EXPECT_EQ(s.orientation(), Qt::Vertical);
    EXPECT_EQ(s.minimum(), 0);
    EXPECT_EQ(s.getVal(), 0);
    EXPECT_EQ(s.singleStep(), 1);
    EXPECT_TRUE(s.hasTracking());
    EXPECT_FALSE(s.byPassUpdate);
    EXPECT_EQ(s.midiCtrlID, 0);
    EXPECT_EQ(s.resultField, nullptr);
}

TEST_F(SliderTest, LabelFormats)
{
    // Each case gives the family, control ID, wah, pre FX, post FX and bass post FX rows, the
    // value, and the expected label. "" means the label is emptied when the value runs past a
    // list.
    struct Case {
        int family, id, wah, prefx, postfx, postFXBV, v;
        const char* text;
    };
    const Case cases[] = {
        {2, 100, 0, 0, 0, 0, 0, "425"},
        {2, 100, 0, 0, 0, 0, 15, "440"},
        {2, 100, 0, 0, 0, 0, 30, "455"},
        {1, 100, 0, 0, 0, 0, 30, "455"},
        {2, 13, 0, 0, 0, 0, 0, "Off"},
        {2, 13, 0, 0, 0, 0, 8, "-69dB/290ms"},
        {2, 13, 0, 0, 0, 0, 15, "-48dB/570ms"},
        {2, 13, 0, 0, 0, 0, 16, ""},            // past the list
        {2, 44, 0, 0, 0, 0, 193, "1930"},
        {2, 15, 0, 0, 0, 0, 0, "Off"},
        {2, 15, 0, 0, 0, 0, 9, "9"},
        {2, 17, 0, 0, 0, 0, 9, "9"},
        {2, 17, 0, 1, 0, 0, 5, "4.5:1"},
        {2, 17, 0, 2, 0, 0, 9, "1000"},
        {2, 17, 0, 2, 0, 0, 10, ""},
        {2, 19, 0, 2, 0, 0, 0, "-64"},
        {2, 19, 0, 2, 0, 0, 64, "0"},
        {2, 19, 0, 2, 0, 0, 127, "+63"},
        {2, 19, 0, 1, 0, 0, 0, "0"},
        {2, 30, 0, 0, 5, 0, 70, "+6"},
        {2, 30, 0, 0, 3, 0, 70, "70"},
        {2, 4, 0, 0, 0, 0, 77, "77"},
        {1, 75, 0, 0, 0, 0, 0, "Off"},
        {1, 51, 0, 0, 0, 0, 15, "-48dB/570ms"},
        {1, 54, 0, 0, 0, 0, 0, "Off"},
        {1, 54, 0, 0, 0, 0, 1, "0hz"},
        {1, 54, 0, 0, 0, 0, 2, "50hz"},
        {1, 54, 0, 0, 0, 0, 41, "399hz"},
        {1, 54, 0, 0, 0, 0, 42, "400hz"},
        {1, 54, 0, 0, 0, 0, 99, "960hz"},
        {1, 66, 0, 0, 0, 1, 193, "1930"},
        {1, 66, 0, 0, 0, 0, 120, "120"},
        {1, 44, 0, 0, 0, 0, 19, "19"},          // 44 is a guitar rule only
        {2, 15, 1, 0, 0, 0, 5, "5"},            // "Wah ON"
        {2, 17, 0, 1, 0, 0, 0, "1.2:1"},
        {2, 17, 0, 1, 0, 0, 6, ""},
        {2, 17, 0, 2, 0, 0, 0, "10"},
        {2, 19, 0, 0, 0, 0, 3, "3"},
        {2, 30, 0, 0, 1, 0, 0, "-64"},          // Phaser
        {2, 30, 0, 0, 6, 0, 127, "+63"},        // Stereo Flanger
        {2, 30, 0, 0, 0, 0, 0, "0"},            // Rotary
        {2, 30, 0, 0, 2, 0, 5, "5"},            // Tremolo
        {2, 30, 0, 0, 4, 0, 5, "5"},            // Stereo Chorus
        {2, 101, 0, 0, 0, 0, 127, "127"},
        {2, 54, 0, 0, 0, 0, 0, "0"},            // bass rules stay with the bass family
        {2, 75, 0, 0, 0, 0, 0, "0"},
        {1, 13, 0, 0, 0, 0, 0, "0"},
        {1, 66, 0, 0, 0, 2, 7, "70"},           // Stereo Delay
        {1, 66, 0, 0, 0, 3, 7, "7"},
        {1, 75, 0, 0, 0, 0, 12, "12"},
        {1, 101, 0, 0, 0, 0, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.family << "/" << c.id << "=" << c.v);
        family = c.family;
        rows = {c.wah, c.prefx, c.postfx, c.postFXBV};
        // A maximum of 255 keeps every case value, up to 193, from being clamped.
        bind(c.id, 255);
        label.setText("stale");
        slider.byPassUpdate = true;
        slider.setVal(c.v == 0 ? 1 : 0);  // make sure the next value is a change
        slider.setVal(c.v);
        slider.byPassUpdate = false;
        EXPECT_EQ(label.text(), QString::fromUtf8(c.text));
    }
    // Every case ran under byPassUpdate, so nothing may have been sent.
    EXPECT_TRUE(sends.empty());
}

TEST_F(SliderTest, EveryFieldOfTheDisplayLists)
{
    // The noise gate list is shared by guitar ID 13 and bass ID 51, with 16 entries for values 0
    // to 15.
    const char* gate[] = {"Off",         "-90dB/250ms", "-87dB/250ms", "-84dB/250ms",
                          "-81dB/250ms", "-78dB/250ms", "-75dB/250ms", "-72dB/250ms",
                          "-69dB/290ms", "-66dB/330ms", "-63dB/330ms", "-60dB/380ms",
                          "-57dB/380ms", "-54dB/460ms", "-51dB/570ms", "-48dB/570ms"};
    for (int v = 0; v < 16; ++v) {
        EXPECT_EQ(invertSlider::labelText(2, 13, v, {}), QString::fromLatin1(gate[v])) << v;
        EXPECT_EQ(invertSlider::labelText(1, 51, v, {}), QString::fromLatin1(gate[v])) << v;
    }
    // Pre FX row 1 reads slider 17 as a compressor ratio, and row 2 as a speed in milliseconds.
    const char* ratio[] = {"1.2:1", "1.4:1", "2:1", "2.5:1", "3:1", "4.5:1"};
    for (int v = 0; v < 6; ++v)
        EXPECT_EQ(invertSlider::labelText(2, 17, v, {.prefx = 1}), QString::fromLatin1(ratio[v])) << v;
    const int speed[] = {10, 20, 50, 100, 200, 300, 400, 500, 750, 1000};
    for (int v = 0; v < 10; ++v)
        EXPECT_EQ(invertSlider::labelText(2, 17, v, {.prefx = 2}), QString::number(speed[v])) << v;

    // The crossover frequency by its rule: 1 "0", 2-6 "50", 7-20 in tens from
    // 60, 21-62 in pairs from 200 by 20 (but 41 reads 399), 63-66 "630", then
    // threes from 660 by 30.
    auto crossover = [](int v) {
        if (v == 1)
            return 0;
        if (v <= 6)
            return 50;
        if (v <= 20)
            return 60 + (v - 7) * 10;
        if (v == 41)
            return 399;
        if (v <= 62)
            return 200 + (v - 21) / 2 * 20;
        if (v <= 66)
            return 630;
        // Worked values: 30 gives 200 + 9/2*20 = 280, 41 is the 399 exception, and 70 gives 660 +
        // 3/3*30 = 690.
        return 660 + (v - 67) / 3 * 30;
    };
    EXPECT_EQ(invertSlider::labelText(1, 54, 0, {}), QStringLiteral("Off"));
    for (int v = 1; v <= 99; ++v)
        EXPECT_EQ(invertSlider::labelText(1, 54, v, {}), QStringLiteral("%1hz").arg(crossover(v))) << v;
}

// Pre FX row 3 has no label rule, so the text stays "keep" while the value is still sent.
TEST_F(SliderTest, RowsOutsideTheRulesKeepTheLabel)
{
    rows.prefx = 3;
    bind(17);
    label.setText("keep");
    slider.setVal(5);
    EXPECT_EQ(label.text(), "keep");
    EXPECT_EQ(sends, (std::vector<Send>{{false, 17, 5}}));  // still sent
    // A wah type past "Wah ON" keeps the label too, and 0 is not raised.
    EXPECT_FALSE(invertSlider::labelText(2, 15, 0, {.wahstyle = 2}));
}

// Under the bypass, ID 100 still labels 425 plus the value (15 reads "440") but sends nothing.
// Once it is lowered, 16 is both labelled and sent.
TEST_F(SliderTest, ByPassUpdateChangesTheLabelOnly)
{
    bind(100, 30);
    slider.byPassUpdate = true;
    slider.setVal(15);
    slider.byPassUpdate = false;
    EXPECT_EQ(label.text(), "440");
    EXPECT_TRUE(sends.empty());

    slider.setVal(16);
    EXPECT_EQ(label.text(), "441");
    EXPECT_EQ(sends, (std::vector<Send>{{false, 100, 16}}));
}

// The guitar family sends through sendLiveMidiCtrl and the bass family through the BV sender. With
// the preferences dialog open, ID 5 sends nothing, yet tuner ID 101 goes through the BV sender
// even for the guitar family.
TEST_F(SliderTest, SendRuleFollowsFamilyAndPreferencesDialog)
{
    bind(5);
    slider.setVal(10);          // guitar
    family = 1;
    slider.setVal(11);          // bass
    prefsOpen = true;
    slider.setVal(12);          // dialog open: not a tuner ID, nothing
    bind(101);
    family = 2;
    slider.setVal(13);          // tuner ID through the bass sender
    EXPECT_EQ(sends, (std::vector<Send>{{false, 5, 10}, {true, 5, 11}, {true, 101, 13}}));
    EXPECT_EQ(label.text(), "13");
}

// Family 0 neither labels nor sends. With every hook empty, setVal still must not touch the label.
TEST_F(SliderTest, NoFamilyMeansNoLabelAndNoSend)
{
    family = 0;
    bind(4);
    slider.setVal(20);
    EXPECT_EQ(label.text(), "0");
    EXPECT_TRUE(sends.empty());

    invertSlider::hooks() = {};  // nothing bound at all
    slider.setVal(21);
    EXPECT_EQ(label.text(), "0");
}

// Without a label, wah row 1 does not raise 0 to 1: the value stays 0 and both values are sent as
// set.
TEST_F(SliderTest, WithoutLabelStillSends)
{
    slider.resultField = nullptr;
    bind(15);
    rows.wahstyle = 1;
    slider.setVal(3);
    slider.setVal(0);  // no label: no raise either
    EXPECT_EQ(slider.getVal(), 0);
    EXPECT_EQ(sends, (std::vector<Send>{{false, 15, 3}, {false, 15, 0}}));
}

// With wah row 1 on ID 15, a 0 is raised to 1, labelled "1" and sent twice.
TEST_F(SliderTest, WahOnRaisesZeroToOneAndSendsItTwice)
{
    bind(15);
    slider.setVal(5);
    sends.clear();
    rows.wahstyle = 1;
    slider.setVal(0);
    EXPECT_EQ(slider.getVal(), 1);
    EXPECT_EQ(label.text(), "1");
    EXPECT_EQ(sends, (std::vector<Send>{{false, 15, 1}, {false, 15, 1}}));
}

// Under the bypass, crossover ID 54 enables balance for 5 and disables it for 0, and gate ID 51
// passes 3 to the denoiser. No MIDI is sent.
TEST_F(SliderTest, BassSideEffectsRunUnderTheBypassToo)
{
    family = 1;
    bind(54, 99);
    slider.byPassUpdate = true;
    slider.setVal(5);
    slider.setVal(0);
    bind(51, 15);
    slider.byPassUpdate = true;
    slider.setVal(3);
    slider.byPassUpdate = false;
    EXPECT_EQ(balance, (std::vector<bool>{true, false}));
    EXPECT_EQ(denoiser, (std::vector<int>{3}));
    EXPECT_EQ(label.text(), "-84dB/250ms");
    EXPECT_TRUE(sends.empty());
}

// resultField points at a label deleted before setVal. The value must still be sent without the
// slider writing to the freed label.
TEST_F(SliderTest, DestroyedLabelIsNotTouched)
{
    auto* gone = new QLabel("x");
    slider.resultField = gone;
    delete gone;
    bind(4);
    slider.setVal(7);
    EXPECT_EQ(sends, (std::vector<Send>{{false, 4, 7}}));
}
