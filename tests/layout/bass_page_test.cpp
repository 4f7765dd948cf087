/*
 * Checks the bass page of the main window against layout tables, then checks its state once open
 * and how it responds to clicks. Each test fixture builds a fresh mainWND with a loopback MIDI
 * client. The layout tests pass tb::test::expectDesigned lists of Designed rows, built mostly by
 * the row makers below, plus the keys map that resolves parent names. The behaviour tests show the
 * window and drive it with QTest clicks. Some checks are polled with a timer, because the chart
 * dialog blocks the click that opens it.
 */
#include "designed_controls.h"
#include "editor/hash_mark.h"
#include "editor/invert_slider.h"
#include "platform/midi/loopback_client.h"
#include "platform/pictures.h"
#include "shell/globals.h"
#include "shell/main_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using tb::test::Designed;
using tb::test::Font;
using tb::test::kAny;
// Short aliases keep each table row on one line; R and C are the only alignments the rows use.
constexpr Qt::Alignment R = Qt::AlignRight, C = Qt::AlignHCenter;
constexpr Font Luc = Font::Lucida, No = Font::None;
// These expand to the Qt SIGNAL strings that the popup, button and checkbox rows expect their
// controls to emit.
#define CHANGE SIGNAL(currentIndexChanged(int))
#define CLICKED SIGNAL(clicked(bool))
#define TOGGLED SIGNAL(toggled(bool))

// Every test gets its own mainWND, so checks on start state are not affected by clicks made in
// earlier tests.
class BassPage : public ::testing::Test {
protected:
    // The preferences name and the MIDI client factory are both set before mainWND is constructed.
    void SetUp() override
    {
        tb::gPrefsFileName = "Tonebench Preferences";
        mainWND::setMidiClientFactory([] { return std::make_unique<tb::LoopbackMidiClient>(); });
        w = new mainWND();
        // Table rows name their parent either by one of these keys or as "Name(index)", such as
        // "GroupBox1(11)". The keys cover the two outer pages and the two pages inside PagePanel3:
        // 0 is wah, 1 is Live EQ.
        keys = {{"bass", w->page(1)}, {"guitar", w->page(0)}, {"wah", w->PagePanel3->widget(0)},
                {"eq", w->PagePanel3->widget(1)}};
    }
    // The window is deleted first. Then the static factory and the two invertSlider hooks are
    // reset to empty, so the next test does not inherit them.
    void TearDown() override
    {
        delete w;
        mainWND::setMidiClientFactory({});
        invertSlider::hooks().sendLiveMidiCtrl = nullptr;
        invertSlider::hooks().sendLiveMidiCtrlBV = nullptr;
    }
    // Owned by the fixture: created in SetUp and deleted in TearDown.
    mainWND* w = nullptr;
    // Parent lookup for expectDesigned, filled once per test in SetUp.
    std::map<std::string, QWidget*> keys;
};

// Row makers: the design of each kind, the place and text from the tables.
Designed box(int i, const char* parent, QRect r) { return {"GroupBox1", i, parent, r, nullptr, 12, Luc, {}, true, kAny, kAny, nullptr, nullptr}; }
// Every slider is 16 wide and 140 tall. Its ruler is placed 17 px to the right and 9 px lower, for
// example slider 1 at (87,160) and ruler 27 at (104,169).
Designed slider(int i, const char* parent, int left, int top) { return {"vbSlider", i, parent, {left, top, 16, 140}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr}; }
// Rulers are 122 tall, 18 short of the slider, which fits inside the 9 px offset at top and
// bottom.
Designed ruler(int i, const char* parent, int left, int top) { return {"hatchMark", i, parent, {left, top, 10, 122}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr}; }
// Captions are 20 tall, centred, at size 10. Their width varies by table to fit texts such as
// "Presence", which needs 57.
Designed caption(int i, const char* parent, int left, int top, int width, const char* text) { return {"StaticText2", i, parent, {left, top, width, 20}, text, 10, Luc, C, true, kAny, kAny, nullptr, nullptr}; }
// A tag differs from a caption only by a fixed 30 px width, right alignment, and 1 in place of
// kAny in the tenth field.
Designed tag(int i, const char* parent, int left, int top, const char* text) { return {"StaticText2", i, parent, {left, top, 30, 20}, text, 10, Luc, R, true, 1, kAny, nullptr, nullptr}; }
// Frames hold one or more value labels; 48 wide fits one label, wider frames fit several.
Designed frame(int i, const char* parent, int left, int top, int width) { return {"ImageWell1", i, parent, {left, top, width, 26}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr}; }
// The text defaults to "0", the reading of a slider at zero; rows for sliders that read "Off" at
// zero pass that text instead.
Designed value(int i, const char* frame, int left, int top, const char* text = "0", int width = 33) { return {"vbSlideVal", i, frame, {left, top, width, 20}, text, 11, Luc, C, true, kAny, kAny, nullptr, nullptr}; }
// Popups have no index (-1), and their text field carries the expected item list split by
// newlines. nullptr leaves the items unchecked, for popups filled later.
Designed popup(const char* name, const char* parent, QRect r, const char* rows) { return {name, -1, parent, r, rows, 11, Luc, {}, true, kAny, kAny, CHANGE, nullptr}; }

TEST_F(BassPage, AmplifierAndCabinetGroupInCreationOrder)
{
    // Inside frame 12 (x 127 to 400), value labels 2 to 6 sit 55 px apart at 134, 189, 244, 299
    // and 354.
    const char* b = "GroupBox1(11)";
    tb::test::expectDesigned(*w, {
        box(11, "bass", {8, 32, 456, 292}),
        caption(39, b, 19, 303, 38, "Gain"),
        slider(1, b, 87, 160), ruler(27, b, 104, 169),
        caption(40, b, 74, 303, 38, "Volume"),
        caption(41, b, 129, 303, 38, "Bass"),
        frame(12, b, 127, 124, 273),
        value(6, "ImageWell1(12)", 354, 131), value(5, "ImageWell1(12)", 299, 131),
        value(2, "ImageWell1(12)", 134, 131), value(4, "ImageWell1(12)", 244, 131),
        value(3, "ImageWell1(12)", 189, 131),
        caption(42, b, 184, 303, 38, "Deep"),
        caption(43, b, 239, 303, 38, "Mid"),
        caption(44, b, 399, 303, 57, "Presence"),
        frame(27, b, 407, 124, 48), value(7, "ImageWell1(27)", 414, 131),
        popup("ampBVPU", b, {42, 64, 160, 20}, nullptr),
        popup("cabBVPU", b, {42, 89, 262, 20}, nullptr),
        tag(45, b, 10, 64, "Amp:"),
        tag(46, b, 10, 89, "Cab:"),
        {"autoCabBVCB", -1, b, {310, 89, 52, 20}, "Auto", 11, Luc, {}, true, 1, 0, TOGGLED, nullptr},
        caption(47, b, 281, 303, 64, nullptr),  // retitled by the amp: tested below
        caption(48, b, 336, 303, 64, "Treble"),
        slider(7, b, 422, 160), slider(2, b, 142, 160),
        frame(4, b, 72, 124, 48), value(1, "ImageWell1(4)", 78, 131),
        frame(3, b, 17, 124, 48), value(0, "ImageWell1(3)", 24, 131),
        slider(4, b, 252, 160), ruler(28, b, 159, 169), ruler(30, b, 269, 169),
        slider(3, b, 197, 160), ruler(29, b, 214, 169),
        slider(5, b, 307, 160), ruler(31, b, 324, 169),
        slider(6, b, 362, 160), ruler(32, b, 379, 169),
        ruler(33, b, 439, 169),
        slider(0, b, 32, 160), ruler(26, b, 49, 169),
        {"ImageWell3", 1, b, {364, 53, 95, 66}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"ampBVCanvas", -1, "ImageWell3(1)", {370, 60, 83, 52}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
    }, keys);
    // Qt reads a single "&" in a group box title as a shortcut marker, so the title stores "&&" to
    // show one.
    EXPECT_EQ(w->GroupBox1[11]->title(), QStringLiteral("Amplifier && Cabinet"));  // one "&" on screen
}

TEST_F(BassPage, CompressorDenoiserAndStompboxGroupsInCreationOrder)
{
    // Frame 28 is 100 wide and holds two value labels (8 at 484, 9 at 535); this box's title
    // places "X-Over" over the second half.
    const char* b = "GroupBox1(12)";
    tb::test::expectDesigned(*w, {
        box(12, "bass", {469, 96, 222, 227}),
        caption(49, b, 476, 303, 44, "Density"),
        frame(28, b, 475, 124, 100),
        value(8, "ImageWell1(28)", 484, 131), value(9, "ImageWell1(28)", 535, 131),
        caption(50, b, 527, 303, 44, "Attack"),
        slider(13, b, 600, 160), ruler(39, b, 617, 169),
        caption(54, b, 580, 303, 54, "Frequency"),
        frame(33, b, 582, 124, 100),
        value(13, "ImageWell1(33)", 592, 131, "Off"), value(14, "ImageWell1(33)", 642, 131),
        slider(14, b, 649, 160), ruler(40, b, 666, 169),
        caption(55, b, 633, 303, 44, "Balance"),
        {"Rectangle1", 4, b, {578, 167, 2, 125}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        slider(9, b, 543, 160), ruler(35, b, 560, 169),
        slider(8, b, 492, 160), ruler(34, b, 509, 169),
    }, keys);
    // The denoiser value label 10 is 88 wide inside its 94-wide frame, wide enough for its "Off"
    // reading.
    const char* d = "GroupBox1(13)";
    tb::test::expectDesigned(*w, {
        box(13, "bass", {697, 96, 226, 228}),
        slider(10, d, 750, 161), ruler(36, d, 767, 170),
        caption(51, d, 730, 304, 52, "Denoiser"),
        frame(30, d, 707, 124, 94), value(10, "ImageWell1(30)", 711, 130, "Off", 88),
        caption(52, d, 805, 304, 52, "Sensitivity"),
        frame(31, d, 810, 124, 48), value(11, "ImageWell1(31)", 817, 130),
        caption(53, d, 864, 304, 44, "Range"),
        frame(32, d, 865, 124, 48), value(12, "ImageWell1(32)", 871, 130),
        slider(12, d, 880, 161), slider(11, d, 825, 161),
        ruler(37, d, 842, 170), ruler(38, d, 897, 170),
    }, keys);
    const char* s = "GroupBox1(14)";
    tb::test::expectDesigned(*w, {
        box(14, "bass", {17, 335, 232, 266}),
        slider(15, s, 45, 438), ruler(41, s, 62, 447), caption(56, s, 25, 581, 52, "Drive"),
        frame(34, s, 27, 402, 48), value(15, "ImageWell1(34)", 34, 408),
        slider(16, s, 100, 438), ruler(42, s, 117, 447), caption(57, s, 80, 581, 52, "Tone"),
        frame(35, s, 82, 402, 48), value(16, "ImageWell1(35)", 89, 408),
        slider(17, s, 155, 438), ruler(43, s, 172, 447), caption(58, s, 135, 581, 52, "Boost"),
        frame(36, s, 137, 402, 48), value(17, "ImageWell1(36)", 144, 408),
        slider(18, s, 210, 438), ruler(44, s, 227, 447), caption(59, s, 190, 581, 52, "Split"),
        frame(37, s, 192, 402, 48), value(18, "ImageWell1(37)", 199, 408),
        popup("stompBoxPU", s, {32, 367, 136, 20}, "Bypass\nBig Bass Boost\nBig Fuzz\nEl Raton\nBooster Line Driver"),
    }, keys);
    // The title pads with spaces rather than using a separate label, so the exact run of spaces is
    // part of the check.
    EXPECT_EQ(w->GroupBox1[12]->title(), QStringLiteral("Compressor       |  X-Over"));
    EXPECT_EQ(w->GroupBox1[13]->title(), QStringLiteral("Denoiser"));
    EXPECT_EQ(w->GroupBox1[14]->title(), QStringLiteral("Stompbox"));
}

TEST_F(BassPage, TitlesConfigurationAndPostFXInCreationOrder)
{
    tb::test::expectDesigned(*w, {
        {"StaticText5", -1, "guitar", {408, 7, 122, 20}, nullptr, 16, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"Rectangle1", 0, "guitar", {7, 16, 392, 2}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"Rectangle1", 1, "guitar", {532, 16, 392, 2}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"StaticText6", -1, "bass", {396, 7, 139, 20}, nullptr, 16, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"Rectangle1", 2, "bass", {7, 16, 392, 2}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"Rectangle1", 3, "bass", {532, 16, 392, 2}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        box(10, "bass", {697, 32, 225, 59}),
        popup("configModePUBV", "GroupBox1(10)", {729, 62, 115, 20}, nullptr),
        {"eqBtn", -1, "GroupBox1(10)", {867, 61, 49, 20}, "Live EQ", 11, Luc, {}, true, 1, kAny, CLICKED, nullptr},
        {"infoButton", 0, "GroupBox1(10)", {705, 63, 18, 18}, "", 12, Luc, {}, true, 1, kAny, CLICKED, nullptr},
    }, keys);
    // The Post FX box repeats one column pattern every 55 px: slider 19 at 284, 20 at 339, up to
    // 25 at 614.
    const char* p = "GroupBox1(1)";
    tb::test::expectDesigned(*w, {
        box(1, "bass", {259, 335, 395, 266}),
        slider(19, p, 284, 438), ruler(45, p, 301, 447), caption(61, p, 262, 581, 56, "VCF Mix"),
        frame(38, p, 266, 402, 48), value(19, "ImageWell1(38)", 273, 408),
        slider(20, p, 339, 438), ruler(46, p, 356, 447), caption(62, p, 319, 581, 52, "Flg Mix"),
        frame(39, p, 321, 402, 48), value(20, "ImageWell1(39)", 328, 408),
        slider(21, p, 394, 438), ruler(47, p, 411, 447), caption(63, p, 374, 581, 52, "Spd/Depth"),
        frame(40, p, 376, 402, 48), value(21, "ImageWell1(40)", 383, 408),
        slider(22, p, 449, 438),
        // The second half of the box.
        ruler(48, p, 466, 447), caption(64, p, 429, 581, 52, "Flg Feedb"),
        frame(41, p, 431, 402, 48), value(22, "ImageWell1(41)", 438, 408),
        slider(23, p, 504, 438), ruler(49, p, 521, 447), caption(65, p, 484, 581, 52, "VCF Freq"),
        frame(42, p, 486, 402, 48), value(23, "ImageWell1(42)", 492, 408),
        slider(24, p, 559, 438), ruler(50, p, 576, 447), caption(66, p, 539, 581, 52, "VCF Q"),
        frame(43, p, 541, 402, 48), value(24, "ImageWell1(43)", 548, 408),
        slider(25, p, 614, 438), ruler(51, p, 631, 447), caption(67, p, 594, 581, 52, "VCF Spd"),
        frame(44, p, 596, 402, 48), value(25, "ImageWell1(44)", 603, 408),
        {"StaticText2", 68, p, {270, 367, 30, 20}, "FX:", 10, Luc, R, true, kAny, kAny, nullptr, nullptr},
        popup("postFXBVPU", p, {304, 367, 164, 20},
              "VCF+Flanger\nChorus+Delay\nStereo Delay\nDelay/Loop\nReverb\nAmbience\nVoice Box\nUltraBass\n"
              "Rotary Cab\nPhaser\nFlanger\nChorus\nStereo Chorus\nSynth\nMIDI Bass Synth\n- Bypass -"),
    }, keys);
    EXPECT_EQ(w->GroupBox1[10]->title(), QStringLiteral("Configuration"));
    EXPECT_EQ(w->GroupBox1[1]->title(), QStringLiteral("Post FX"));
    // The configuration popup is created empty.
    EXPECT_EQ(w->configModePUBV->count(), 0);  // rows come with a bass device
    // The info button row has an empty text, so the button is recognised by its icon.
    EXPECT_FALSE(w->infoButton[0]->icon().isNull());
}

TEST_F(BassPage, WahLiveEQPanelFXSwitchAndStompPhotoInCreationOrder)
{
    tb::test::expectDesigned(*w, {
        {"PagePanel3", -1, "bass", {660, 332, 262, 276}, nullptr, 0, No, {}, true, 1, kAny, nullptr,
         SIGNAL(currentChanged(int))},
    }, keys);
    // Live EQ is page 1 of PagePanel3 (key "eq"), so its box does not show until the EQ button
    // flips the panel.
    const char* e = "GroupBox1(15)";
    tb::test::expectDesigned(*w, {
        box(15, "eq", {665, 377, 251, 224}),
        slider(31, e, 758, 438), ruler(56, e, 774, 447), caption(74, e, 742, 581, 46, "Bass"),
        frame(29, e, 740, 402, 48), value(31, "ImageWell1(29)", 748, 408),
        slider(32, e, 812, 438), ruler(57, e, 829, 447), caption(75, e, 797, 581, 46, "Mid"),
        frame(49, e, 795, 402, 48), value(32, "ImageWell1(49)", 803, 408),
        slider(33, e, 867, 438), ruler(58, e, 884, 447), caption(76, e, 852, 581, 46, "Treble"),
        frame(50, e, 850, 402, 48), value(33, "ImageWell1(50)", 858, 408),
        slider(30, e, 695, 438), ruler(59, e, 712, 447), caption(77, e, 674, 581, 54, "Gain"),
        frame(51, e, 679, 402, 48), value(30, "ImageWell1(51)", 686, 408),
    }, keys);
    // The wah box is page 0 of PagePanel3. Its value labels 26 to 29 sit in frames 45 to 48, but
    // in an order that does not follow the slider numbers.
    const char* h = "GroupBox1(16)";
    tb::test::expectDesigned(*w, {
        box(16, "wah", {666, 335, 251, 266}),
        {"preFXBVPU", -1, h, {707, 367, 92, 20}, "MIDI-Wah\nP-Funk'n\nAuto Wah", 11, Luc, {}, true, 1, kAny, CHANGE, nullptr},
        slider(29, h, 694, 438), frame(48, h, 676, 402, 48), value(29, "ImageWell1(48)", 684, 408),
        tag(72, h, 671, 367, "Wah:"),
        ruler(21, h, 711, 447),
        frame(45, h, 740, 402, 48), value(26, "ImageWell1(45)", 747, 408),
        slider(26, h, 758, 438), ruler(52, h, 775, 447),
        slider(27, h, 813, 438), ruler(53, h, 830, 447),
        frame(46, h, 795, 402, 48), value(27, "ImageWell1(46)", 803, 408),
        frame(47, h, 850, 402, 48), value(28, "ImageWell1(47)", 857, 408),
        slider(28, h, 868, 438), ruler(54, h, 885, 447),
        caption(73, h, 674, 581, 52, "Wah Pos"), caption(69, h, 738, 581, 52, "Depth"),
        caption(70, h, 793, 581, 52, "Speed"), caption(71, h, 848, 581, 52, "Base"),
    }, keys);
    tb::test::expectDesigned(*w, {
        box(17, "bass", {612, 32, 79, 62}),
        {"preFXBVCB", -1, "GroupBox1(17)", {628, 61, 53, 20}, "ON", 11, Luc, {}, true, 1, 0, TOGGLED, nullptr},
        {"stompCanvas", -1, "bass", {181, 356, 60, 42}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
    }, keys);
    EXPECT_EQ(w->GroupBox1[15]->title(), QStringLiteral("Input Gain && Live EQ"));
    EXPECT_EQ(w->GroupBox1[16]->title(), QStringLiteral("Wah"));
    EXPECT_EQ(w->GroupBox1[17]->title(), QStringLiteral("FX"));
    // The Wah group before the Live EQ group; the FX box and the photo last of the page.
    const QObjectList& onPage = w->page(1)->children();
    // children() lists children in the order they were added, so a lower index means the child was
    // created earlier.
    EXPECT_LT(onPage.indexOf(w->GroupBox1[1]), onPage.indexOf(w->PagePanel3));
    EXPECT_LT(onPage.indexOf(w->PagePanel3), onPage.indexOf(w->GroupBox1[17]));
    // size() minus one is the index of the last child, so the photo canvas must have been added
    // after every other child of the page.
    EXPECT_EQ(onPage.indexOf(w->stompCanvas), onPage.size() - 1);
}

// What the page shows once the window has opened, before any device is chosen.
TEST_F(BassPage, StartStateAfterOpen)
{
    // The default device (V-AMPIRE) names the guitar page; the bass title
    // waits for a bass device.
    EXPECT_EQ(w->StaticText5->text(), QStringLiteral("V-AMPIRE"));
    // The bass title holds "_" until a bass device renames it.
    EXPECT_EQ(w->StaticText6->text(), QStringLiteral("_"));
    EXPECT_EQ(w->PagePanel3->currentIndex(), 0);
    EXPECT_EQ(w->eqBtn->text(), QStringLiteral("Live EQ"));
    EXPECT_EQ(w->stompCanvas->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(w->hatchMark[21]->focusPolicy(), Qt::NoFocus);
    for (int i : {21, 26, 33, 34, 45, 51, 52, 54, 56, 59})
        EXPECT_TRUE(w->hatchMark[i]->drawVert) << i;

    // FX switch off: the whole Post FX box and everything in it is disabled.
    EXPECT_FALSE(w->preFXBVCB->isChecked());
    // With the switch off, the whole box is disabled, so the checks on its children below pass
    // through their parent.
    EXPECT_FALSE(w->GroupBox1[1]->isEnabled());
    for (QWidget* c : {static_cast<QWidget*>(w->postFXBVPU), static_cast<QWidget*>(w->StaticText2[68]),
                       static_cast<QWidget*>(w->vbSlider[25]), static_cast<QWidget*>(w->hatchMark[50]),
                       static_cast<QWidget*>(w->vbSlideVal[22])})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();

    // Stompbox "Bypass": its sixteen controls are disabled; the photo canvas is not.
    for (int i = 15; i <= 18; ++i) {
        // Each stompbox column i uses frame i+19 and caption i+41; for example, column 15 uses
        // frame 34 and caption 56, as in the stompbox table.
        SCOPED_TRACE(i);
        EXPECT_FALSE(w->vbSlider[i]->isEnabled());
        EXPECT_FALSE(w->vbSlideVal[i]->isEnabled());
        EXPECT_FALSE(w->ImageWell1[i + 19]->isEnabled());
        EXPECT_FALSE(w->StaticText2[i + 41]->isEnabled());
    }
    EXPECT_TRUE(w->stompCanvas->isEnabled());
    // MIDI-Wah: Depth, Speed and Base disabled, Wah Pos not.
    for (int i = 26; i <= 28; ++i)
        EXPECT_FALSE(w->vbSlider[i]->isEnabled()) << i;
    EXPECT_FALSE(w->StaticText2[69]->isEnabled());
    EXPECT_TRUE(w->vbSlider[29]->isEnabled());

    // The amp and cabinet popups are filled and their first rows applied.
    EXPECT_EQ(w->ampBVPU->count(), 33);
    // 24 cabinet rows, with "- CAB BYPASS -" as the selected one.
    EXPECT_EQ(w->cabBVPU->count(), 24);
    EXPECT_EQ(w->ampBVPU->currentIndex(), 0);
    EXPECT_EQ(w->cabBVPU->currentText(), QStringLiteral("- CAB BYPASS -"));
    EXPECT_TRUE(w->cabBVPU->isEnabled());

    // Every slider bound to its label, ID and range; the labels keep their texts.
    for (int i = 0; i < 34; ++i) {
        SCOPED_TRACE(i);
        // resultField links each slider to the value label with the same index, which is why
        // sliders and labels are numbered in step.
        EXPECT_EQ(w->vbSlider[i]->resultField.data(), w->vbSlideVal[i]);
        // Slider 10 (denoiser) tops out at 15 and slider 13 (crossover frequency) at 99; every
        // other slider goes to 127.
        EXPECT_EQ(w->vbSlider[i]->maximum(), i == 10 ? 15 : i == 13 ? 99 : 127);
        EXPECT_EQ(w->vbSlider[i]->value(), 0);
        // The two sliders with their own maxima are also the two whose labels read "Off" at zero.
        EXPECT_EQ(w->vbSlideVal[i]->text(), QString::fromLatin1(i == 10 || i == 13 ? "Off" : "0"));
    }
    // The MIDI controller IDs do not follow slider order: slider 2 is controller 3 and slider 6 is
    // controller 1.
    EXPECT_EQ(w->vbSlider[2]->midiCtrlID, 3);  // Bass
    EXPECT_EQ(w->vbSlider[6]->midiCtrlID, 1);  // Treble
}

TEST_F(BassPage, EqButtonFlipsTheInnerPanelAndNamesTheOtherPage)
{
    // isVisible is only true for widgets in a window that is shown and exposed, so the test waits
    // for exposure before checking anything.
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Page 1 of PagePanel2 is the bass page; the visibility checks below need it to be current.
    w->PagePanel2->setCurrentIndex(1);
    EXPECT_TRUE(w->GroupBox1[16]->isVisible());
    EXPECT_FALSE(w->GroupBox1[15]->isVisible());
    // One click selects the EQ page and relabels the button "Wah", the name of the page it now
    // leads to. A second click reverses both changes.
    QTest::mouseClick(w->eqBtn, Qt::LeftButton);
    EXPECT_EQ(w->PagePanel3->currentIndex(), 1);
    EXPECT_EQ(w->eqBtn->text(), QStringLiteral("Wah"));
    EXPECT_TRUE(w->GroupBox1[15]->isVisible());
    EXPECT_FALSE(w->GroupBox1[16]->isVisible());
    QTest::mouseClick(w->eqBtn, Qt::LeftButton);
    EXPECT_EQ(w->PagePanel3->currentIndex(), 0);
    EXPECT_EQ(w->eqBtn->text(), QStringLiteral("Live EQ"));
    // The stompbox photo belongs to the bass page: another page hides it.
    EXPECT_TRUE(w->stompCanvas->isVisible());
    // Any page other than 1 hides the photo, since the canvas is a child of the bass page.
    w->PagePanel2->setCurrentIndex(2);
    EXPECT_FALSE(w->stompCanvas->isVisible());
}

TEST_F(BassPage, InfoButtonShowsTheBassModesChartUntilAClickOnIt)
{
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // These values are captured from inside the timer callback, which runs while the chart is
    // open, and are checked only after the click returns.
    QSize shown;
    QString title;
    bool wasModal = false;
    QTimer poll;
    poll.setInterval(10);
    // Every 10 ms the timer looks for a modal widget other than the main window. It stops before
    // acting, so the chart is clicked only once.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* chart = QApplication::activeModalWidget();
        if (!chart || chart == w)
            return;
        poll.stop();
        shown = chart->size();
        title = chart->windowTitle();
        wasModal = chart->isModal();
        QWidget* canvas = chart->findChild<QWidget*>(QStringLiteral("vampCANVAS"));
        // A failing ASSERT here only leaves the lambda, not the test; the checks after the click
        // still run.
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->geometry(), QRect(0, 30, 660, 344));
        // A click inside the canvas, at (300,100) within its 660 by 344 area, is what closes the
        // chart.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(300, 100));
    });
    // The timer must be started before the click, because the click does not return until the
    // chart has been closed.
    poll.start();
    QTest::mouseClick(w->infoButton[0], Qt::LeftButton);  // returns once the chart is closed
    // 374 is the canvas height of 344 plus its top offset of 30, and the width matches the canvas
    // width of 660.
    EXPECT_EQ(shown, QSize(660, 374));
    EXPECT_EQ(title, QStringLiteral("Vamp Info"));
    EXPECT_TRUE(wasModal);
    // No modal widget should remain once the chart is closed.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
