// The guitar editor page: every control at its place, with its parent, text,
// font, state and bound event, in creation order; and what the page shows once
// the window has opened.
#include "designed_controls.h"
#include "editor/hash_mark.h"
#include "editor/invert_slider.h"
#include "editor/photo_loader.h"
#include "platform/paths.h"
#include "platform/midi/loopback_client.h"
#include "shell/globals.h"
#include "shell/main_wnd.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace {

using tb::test::Designed;
using tb::test::Font;
using tb::test::kAny;
// One-letter aliases keep the long design rows readable: alignment and font columns.
constexpr Qt::Alignment R = Qt::AlignRight, C = Qt::AlignHCenter;
constexpr Font Luc = Font::Lucida, Sys = Font::System, No = Font::None;
// These expand to the SIGNAL() strings that the signal and unbound-signal columns pass to the
// receiver count.
#define CHANGE SIGNAL(currentIndexChanged(int))
#define TOGGLE SIGNAL(toggled(bool))
#define CLICK SIGNAL(clicked(bool))

class GuitarPage : public ::testing::Test {
protected:
    // Globals are set before the window is built, so its construction and Open see a fixed
    // preference name, the non-VAMP3 model and a closed window.
    void SetUp() override
    {
        tb::gPrefsFileName = "Tonebench Preferences";
        tb::gVAMP3 = false;
        tb::gMainWNDOpen = false;
        // The factory is installed before construction, so the window gets its MIDI client from
        // the loopback class.
        mainWND::setMidiClientFactory([] { return std::make_unique<tb::LoopbackMidiClient>(); });
        w = new mainWND();
    }
    // The window is deleted first, then the factory is cleared, so no later test inherits this
    // client factory.
    void TearDown() override
    {
        delete w;
        mainWND::setMidiClientFactory({});
    }
    mainWND* w = nullptr;
};

// Rows are listed in creation order, since expectDesigned also asserts that siblings of one parent
// were created in table order. That is why ImageWell1(0) and slideVal(0) come after the Presence
// column.
TEST_F(GuitarPage, AmplifierAndCabinetGroupAsDesigned)
{
    // Maps the page key "guitar" to page 0, so rows can name the page itself as a parent.
    const std::map<std::string, QWidget*> keys{{"guitar", w->page(0)}};
    // Parents are written as "Name(i)"; byRef splits this form into a name and an index to look
    // the control up.
    const char* b = "GroupBox1(0)";
    // Group box titles stay nullptr here; GroupBoxCaptions compares them, because a box keeps "&&"
    // in its title.
    tb::test::expectDesigned(*w, {
        {"GroupBox1", 0, "guitar", {9, 32, 378, 292}, nullptr /* Amplifier && Cabinet */, 12, Luc, {}, true, 1, kAny, nullptr, nullptr},
        {"vSlider", 0, b, {51, 160, 16, 140}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"hatchMark", 0, b, {68, 169, 10, 122}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"vSlider", 1, b, {106, 160, 16, 140}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"hatchMark", 1, b, {123, 169, 10, 122}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"StaticText2", 1, b, {93, 303, 38, 20}, "Volume", 10, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"ImageWell1", 1, b, {91, 124, 48, 26}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"slideVal", 1, "ImageWell1(1)", {98, 130, 33, 20}, "0", 11, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"vSlider", 2, b, {161, 160, 16, 140}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"hatchMark", 2, b, {178, 169, 10, 122}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"StaticText2", 2, b, {148, 303, 38, 20}, "Bass", 10, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"ImageWell1", 2, b, {146, 124, 158, 26}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"slideVal", 2, "ImageWell1(2)", {153, 130, 33, 20}, "0", 11, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"slideVal", 3, "ImageWell1(2)", {208, 130, 33, 20}, "0", 11, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"slideVal", 4, "ImageWell1(2)", {263, 130, 33, 20}, "0", 11, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"vSlider", 3, b, {216, 160, 16, 140}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"hatchMark", 3, b, {233, 169, 10, 122}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"StaticText2", 3, b, {203, 303, 38, 20}, "Mid", 10, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"vSlider", 4, b, {271, 160, 16, 140}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"hatchMark", 4, b, {288, 169, 10, 122}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"StaticText2", 4, b, {258, 303, 38, 20}, "Treble", 10, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"vSlider", 5, b, {326, 160, 16, 140}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"hatchMark", 5, b, {343, 169, 10, 122}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"StaticText2", 5, b, {303, 303, 57, 20}, "Presence", 10, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"ampPU", -1, b, {52, 64, 160, 20}, nullptr, 11, Luc, {}, true, 1, kAny, CHANGE, nullptr},
        {"cabPU", -1, b, {52, 89, 161, 20}, nullptr, 11, Luc, {}, true, 1, kAny, CHANGE, nullptr},
        {"StaticText2", 6, b, {17, 65, 30, 20}, "Amp:", 10, Luc, R, true, 1, kAny, nullptr, nullptr},
        {"StaticText2", 7, b, {17, 91, 30, 20}, "Cab:", 10, Luc, R, true, 1, kAny, nullptr, nullptr},
        {"autoCabCB", -1, b, {217, 88, 52, 20}, "Auto", 11, Luc, {}, true, 1, 0, TOGGLE, nullptr},
        {"driveSendCB", -1, b, {217, 64, 52, 20}, "Drive", 11, Luc, {}, true, 1, 0, TOGGLE, nullptr},
        {"ImageWell1", 0, b, {36, 124, 48, 26}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"slideVal", 0, "ImageWell1(0)", {43, 130, 33, 20}, "0", 11, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"ImageWell1", 5, b, {311, 124, 48, 26}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"slideVal", 5, "ImageWell1(5)", {318, 130, 33, 20}, "0", 11, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"StaticText2", 0, b, {38, 303, 38, 20}, "Gain", 10, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"ImageWell3", 0, b, {270, 53, 110, 66}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"ampCanvas", -1, "ImageWell3(0)", {277, 60, 96, 52}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
    }, keys);
    // The amp canvas takes no focus; the photo drawn into it is checked in the grab test.
    EXPECT_EQ(w->ampCanvas->focusPolicy(), Qt::NoFocus);
}

// Four groups in one test, split into two tables whose rows each keep their own creation order.
TEST_F(GuitarPage, ReverbNoiseGateLiveEqAndConfigurationAsDesigned)
{
    const std::map<std::string, QWidget*> keys{{"guitar", w->page(0)}};
    // r and g name the Reverb and Noise Gate boxes as parents in "Name(i)" form.
    const char* r = "GroupBox1(2)";
    const char* g = "GroupBox1(4)";
    tb::test::expectDesigned(*w, {
        {"GroupBox1", 2, "guitar", {397, 32, 144, 292}, nullptr /* Reverb */, 12, Luc, {}, true, 1, kAny, nullptr, nullptr},
        {"vSlider", 6, r, {463, 160, 16, 140}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"hatchMark", 6, r, {480, 169, 10, 122}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"StaticText2", 9, r, {448, 303, 46, 20}, "Mix", 10, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"ImageWell1", 6, r, {446, 124, 48, 26}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"slideVal", 6, "ImageWell1(6)", {454, 130, 33, 20}, "0", 11, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"reverbTypePU", -1, r, {410, 62, 120, 20}, nullptr, 11, Luc, {}, true, 1, kAny, CHANGE, nullptr},
        {"reverbSendCB", -1, r, {432, 89, 86, 20}, "Reverb ON", 11, Luc, {}, true, 1, 0, TOGGLE, nullptr},
        {"GroupBox1", 4, "guitar", {551, 100, 112, 224}, nullptr /* Noise Gate */, 12, Luc, {}, true, 1, kAny, nullptr, nullptr},
        {"ImageWell1", 7, g, {561, 124, 94, 26}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"slideVal", 7, "ImageWell1(7)", {562, 130, 88, 20}, "Off", 11, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"vSlider", 7, g, {602, 160, 16, 140}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"hatchMark", 7, g, {619, 169, 10, 122}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"StaticText2", 11, g, {571, 303, 74, 20}, "Threshold", 10, Luc, C, true, 1, kAny, nullptr, nullptr},
    }, keys);

    // e and c name the Live EQ and Configuration boxes, looked up through the window like any
    // other control.
    const char* e = "GroupBox1(3)";
    // In this table infoButton(1) is the only control in the system font, and its caption is
    // empty.
    const char* c = "GroupBox1(5)";
    // Gain stands leftmost but is made last; the box is disabled by mode S1.
    tb::test::expectDesigned(*w, {
        {"GroupBox1", 3, "guitar", {672, 100, 251, 224}, nullptr /* Input Gain && Live EQ */, 12, Luc, {}, true, kAny, kAny, nullptr, nullptr},
        {"vSlider", 8, e, {764, 160, 16, 140}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"hatchMark", 8, e, {781, 169, 10, 122}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"StaticText2", 12, e, {749, 303, 46, 20}, "Bass", 10, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"ImageWell1", 8, e, {747, 124, 48, 26}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"slideVal", 8, "ImageWell1(8)", {755, 130, 33, 20}, "0", 11, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"vSlider", 9, e, {819, 160, 16, 140}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"hatchMark", 9, e, {836, 169, 10, 122}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"StaticText2", 13, e, {804, 303, 46, 20}, "Mid", 10, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"ImageWell1", 9, e, {802, 124, 48, 26}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"slideVal", 9, "ImageWell1(9)", {810, 130, 33, 20}, "0", 11, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"vSlider", 10, e, {874, 160, 16, 140}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"hatchMark", 10, e, {891, 169, 10, 122}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"StaticText2", 14, e, {859, 303, 46, 20}, "Treble", 10, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"ImageWell1", 10, e, {857, 124, 48, 26}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"slideVal", 10, "ImageWell1(10)", {865, 130, 33, 20}, "0", 11, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"vSlider", 25, e, {702, 160, 16, 140}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"hatchMark", 25, e, {719, 169, 10, 122}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"StaticText2", 32, e, {681, 303, 54, 20}, "Gain", 10, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"ImageWell1", 26, e, {686, 124, 48, 26}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"slideVal", 25, "ImageWell1(26)", {693, 130, 33, 20}, "0", 11, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"GroupBox1", 5, "guitar", {774, 32, 149, 62}, nullptr /* Configuration */, 12, Luc, {}, true, 1, kAny, nullptr, nullptr},
        {"configModePU", -1, c, {803, 62, 115, 20}, nullptr, 11, Luc, {}, true, 1, kAny, CHANGE, nullptr},
        {"infoButton", 1, c, {780, 63, 18, 18}, "", 12, Sys, {}, true, 1, kAny, CLICK, nullptr},
    }, keys);
}

// Delay, Pre FX, Modulation and FX Control boxes; the three effect boxes are expected disabled,
// and their children leave enabling unchecked.
TEST_F(GuitarPage, FxDelayPreFxAndFxModulationAsDesigned)
{
    const std::map<std::string, QWidget*> keys{{"guitar", w->page(0)}};
    // Popup rows are joined by '\n', which is how shownText flattens a combo box.
    const char* d = "GroupBox1(6)";
    // The effect boxes are off at Open (FX "On" unchecked): enabling is checked elsewhere.
    tb::test::expectDesigned(*w, {
        {"GroupBox1", 6, "guitar", {9, 335, 250, 266}, nullptr /* FX Delay */, 12, Luc, {}, true, 0, kAny, nullptr, nullptr},
        {"delayPU", -1, d, {51, 367, 160, 20}, "Simple Delay\nEcho (R/L with filter)\nL/R/C Ping Pong", 11, Luc, {}, true, kAny, kAny, CHANGE, nullptr},
        {"StaticText2", 15, d, {13, 369, 34, 20}, "Type:", 10, Luc, R, true, kAny, kAny, nullptr, nullptr},
        {"vSlider", 11, d, {43, 434, 16, 140}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"hatchMark", 11, d, {60, 443, 10, 122}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"StaticText2", 16, d, {22, 577, 54, 20}, "Time (ms)", 10, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"ImageWell1", 11, d, {27, 398, 48, 26}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"slideVal", 11, "ImageWell1(11)", {34, 404, 33, 20}, "0", 11, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"vSlider", 12, d, {98, 434, 16, 140}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"hatchMark", 12, d, {115, 443, 10, 122}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"StaticText2", 17, d, {77, 577, 54, 20}, "Spread", 10, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"ImageWell1", 13, d, {82, 398, 48, 26}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"slideVal", 12, "ImageWell1(13)", {89, 404, 33, 20}, "0", 11, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"vSlider", 13, d, {153, 434, 16, 140}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"hatchMark", 13, d, {170, 443, 10, 122}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"StaticText2", 18, d, {132, 578, 54, 20}, "Feedback", 10, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"ImageWell1", 14, d, {137, 398, 48, 26}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"slideVal", 13, "ImageWell1(14)", {144, 404, 33, 20}, "0", 11, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"vSlider", 14, d, {208, 434, 16, 140}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"hatchMark", 14, d, {225, 443, 10, 122}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"StaticText2", 19, d, {187, 577, 54, 20}, "Mix", 10, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"ImageWell1", 15, d, {192, 398, 48, 26}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"slideVal", 14, "ImageWell1(15)", {199, 404, 33, 20}, "0", 11, Luc, C, true, kAny, kAny, nullptr, nullptr},
    }, keys);

    // The Pre FX table is built in code because its four slider columns repeat on a fixed pitch.
    const char* p = "GroupBox1(7)";
    std::vector<Designed> pre = {
        {"GroupBox1", 7, "guitar", {413, 335, 252, 266}, nullptr /* Pre FX */, 12, Luc, {}, true, 0, kAny, nullptr, nullptr},
        {"StaticText2", 20, p, {427, 369, 34, 20}, "Type:", 10, Luc, R, true, kAny, kAny, nullptr, nullptr},
        {"prefxPU", -1, p, {465, 366, 107, 20}, "None\nCompressor\nAuto Wah", 11, Luc, {}, true, kAny, kAny, CHANGE, nullptr},
    };
    // One caption per column, in the order the loop below walks them.
    const char* preCaptions[] = {"Speed", "Depth", "Offset", "Freq Limit"};
    static const char* preFrames[] = {"ImageWell1(18)", "ImageWell1(19)", "ImageWell1(20)", "ImageWell1(21)"};
    // For column k the slider index is i = 17 + k and x = 450 + 55k. Ruler, label, frame and value
    // are offset from that x with indexes i, i + 6, i + 1 and i. For k = 0: slider 17 at 450,
    // ruler at 467, StaticText2(23) at 429, ImageWell1(18) at 434, slideVal(17) at 441.
    for (int k = 0; k < 4; ++k) {
        const int i = 17 + k, l = 450 + 55 * k;
        // Rows are appended per column in slider, ruler, label, frame, value order, which is the
        // creation order the table check asserts.
        pre.push_back({"vSlider", i, p, {l, 433, 16, 140}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr});
        pre.push_back({"hatchMark", i, p, {l + 17, 442, 10, 122}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr});
        pre.push_back({"StaticText2", i + 6, p, {l - 21, 576, 54, 20}, preCaptions[k], 10, Luc, C, true, kAny, kAny, nullptr, nullptr});
        pre.push_back({"ImageWell1", i + 1, p, {l - 16, 397, 48, 26}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr});
        // Each value is parented to its column's frame, ImageWell1(18) to (21), taken from
        // preFrames rather than computed.
        pre.push_back({"slideVal", i, preFrames[k], {l - 9, 404, 33, 20}, "0", 11, Luc, C, true, kAny, kAny, nullptr, nullptr});
    }
    // The same keys resolve the "guitar" page as for the other tables.
    tb::test::expectDesigned(*w, pre, keys);

    // m and f name the Modulation and FX Control boxes.
    const char* m = "GroupBox1(8)";
    const char* f = "GroupBox1(9)";
    // Speed's and Feedback's rulers come after everything else of the box.
    tb::test::expectDesigned(*w, {
        {"GroupBox1", 8, "guitar", {672, 335, 251, 266}, nullptr /* FX Modulation */, 12, Luc, {}, true, 0, kAny, nullptr, nullptr},
        {"StaticText2", 27, m, {682, 369, 34, 20}, "Type:", 10, Luc, R, true, kAny, kAny, nullptr, nullptr},
        {"postfxPU", -1, m, {720, 366, 165, 20}, "Rotary\nPhaser\nTremolo\nMono Chorus\nStereo Chorus\nMono Flanger\nStereo Flanger", 11, Luc, {}, true, kAny, kAny, CHANGE, nullptr},
        {"vSlider", 21, m, {708, 434, 16, 140}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"StaticText2", 28, m, {687, 577, 54, 20}, "Speed", 10, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"ImageWell1", 22, m, {692, 398, 48, 26}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"slideVal", 21, "ImageWell1(22)", {699, 404, 33, 20}, "0", 11, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"vSlider", 22, m, {763, 434, 16, 140}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"hatchMark", 22, m, {780, 443, 10, 122}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"StaticText2", 29, m, {742, 577, 54, 20}, "Depth", 10, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"ImageWell1", 23, m, {746, 398, 48, 26}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"slideVal", 22, "ImageWell1(23)", {754, 404, 33, 20}, "0", 11, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"vSlider", 23, m, {818, 434, 16, 140}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"StaticText2", 30, m, {797, 577, 54, 20}, "Feedback", 10, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"ImageWell1", 24, m, {802, 398, 48, 26}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"slideVal", 23, "ImageWell1(24)", {808, 404, 33, 20}, "0", 11, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"vSlider", 24, m, {873, 434, 16, 140}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"hatchMark", 24, m, {890, 443, 10, 122}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"StaticText2", 31, m, {852, 577, 54, 20}, "Mix", 10, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"ImageWell1", 25, m, {857, 398, 48, 26}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"slideVal", 24, "ImageWell1(25)", {864, 404, 33, 20}, "0", 11, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"hatchMark", 23, m, {835, 443, 10, 122}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"hatchMark", 55, m, {725, 443, 10, 122}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"GroupBox1", 9, "guitar", {551, 32, 215, 62}, nullptr /* FX Control */, 12, Luc, {}, true, 1, kAny, nullptr, nullptr},
        {"controlAssignPU", -1, f, {559, 62, 152, 20}, nullptr, 11, Luc, {}, true, 1, kAny, CHANGE, nullptr},
        {"fxONOFFCB", -1, f, {716, 52, 39, 20}, "On", 11, Luc, {}, true, 1, 0, TOGGLE, nullptr},
    }, keys);
    // The Speed ruler of this box is hatchMark(55), not the index 21 that the column pattern would
    // give.
    if (QWidget* r21 = w->control("hatchMark", 21))
        EXPECT_NE(r21->parentWidget(), w->GroupBox1[8]); // element 21 belongs to the bass page
}

// The autoPreFX row sets no bound signal but TOGGLE as unbound, so the test requires zero
// receivers of toggled there.
TEST_F(GuitarPage, WahGroupAutoBoxAndUnknownIdLabelAsDesigned)
{
    const std::map<std::string, QWidget*> keys{{"guitar", w->page(0)}};
    // Here the parent is a single control, named without an index.
    const char* b = "WAHgroupbox";
    // spcMesssage has an empty caption, is hidden from the page and uses the system font at its
    // own point size, since its px is 0.
    tb::test::expectDesigned(*w, {
        {"autoPreFX", -1, "guitar", {716, 74, 53, 20}, "Auto", 11, Luc, {}, true, 1, 0, nullptr, TOGGLE},
        {"WAHgroupbox", -1, "guitar", {266, 335, 140, 266}, nullptr /* WAH */, 12, Luc, {}, true, 0, kAny, nullptr, nullptr},
        {"wahstylePU", -1, b, {303, 367, 87, 20}, "Normal\nWah ON", 11, Luc, {}, true, kAny, kAny, CHANGE, nullptr},
        {"StaticText2", 21, b, {272, 577, 54, 20}, "Wah Pos", 10, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"StaticText2", 22, b, {338, 577, 54, 20}, "Wah Char", 10, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"vSlider", 15, b, {303, 434, 16, 140}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"vSlider", 16, b, {357, 434, 16, 140}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"hatchMark", 15, b, {320, 443, 10, 122}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"hatchMark", 16, b, {374, 443, 10, 122}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"ImageWell1", 16, b, {287, 398, 48, 26}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        // The wah position reads "Off" at 0 under "Normal".
        {"slideVal", 15, "ImageWell1(16)", {294, 404, 33, 20}, "Off", 11, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"ImageWell1", 17, b, {341, 398, 48, 26}, nullptr, 0, No, {}, true, kAny, kAny, nullptr, nullptr},
        {"slideVal", 16, "ImageWell1(17)", {349, 404, 33, 20}, "0", 11, Luc, C, true, kAny, kAny, nullptr, nullptr},
        {"StaticText2", 80, b, {270, 369, 28, 20}, "Type:", 11, Luc, R, true, kAny, kAny, nullptr, nullptr},
        {"spcMesssage", -1, "guitar", {178, 23, 184, 20}, "", 0, Sys, C, false, 1, kAny, nullptr, nullptr},
    }, keys);
    // The page's own controls lie above the groups they overlap.
    QWidget* page = w->page(0);
    // Sibling index is stacking order, so a larger index on the page means the control is drawn
    // above the overlapped group.
    EXPECT_GT(page->children().indexOf(w->autoPreFX), page->children().indexOf(w->GroupBox1[9]));
    EXPECT_GT(page->children().indexOf(w->spcMesssage), page->children().indexOf(w->GroupBox1[0]));
    // The effect boxes start disabled; this checkbox sits directly on the page, so it stays
    // enabled.
    EXPECT_TRUE(w->autoPreFX->isEnabled()); // not inside a switched box
}

// Lists the boxes by index; the WAH box has its own member and is checked separately.
TEST_F(GuitarPage, GroupBoxCaptions)
{
    // Group boxes show "&&" as one "&" themselves.
    const std::pair<int, const char*> boxes[] = {
        {0, "Amplifier && Cabinet"}, {2, "Reverb"}, {3, "Input Gain && Live EQ"}, {4, "Noise Gate"},
        {5, "Configuration"}, {6, "FX Delay"}, {7, "Pre FX"}, {8, "FX Modulation"}, {9, "FX Control"}};
    // The window holds GroupBox1 as an indexable array, with slots addressed by the design index.
    for (const auto& [i, caption] : boxes)
        EXPECT_EQ(w->GroupBox1[std::size_t(i)]->title(), QString::fromLatin1(caption)) << i;
    // The WAH caption has no ampersand, so the title must read exactly as given.
    EXPECT_EQ(w->WAHgroupbox->title(), QStringLiteral("WAH"));
}

// Checks the member arrays against the registry and each slider's link to its value label.
TEST_F(GuitarPage, EveryElementIsRegisteredOnceAndRulersDraw)
{
    // Elements of this page are reached by name and number.
    for (int i = 0; i <= 25; ++i) {
        // Each slider must be registered under its own index and report the label of the same
        // index as its resultField.
        SCOPED_TRACE(i);
        ASSERT_NE(w->vSlider[std::size_t(i)], nullptr);
        EXPECT_EQ(w->control("vSlider", i), w->vSlider[std::size_t(i)]);
        EXPECT_EQ(w->vSlider[std::size_t(i)]->resultField, w->slideVal[std::size_t(i)]);
    }
    // Index 21 is skipped because that ruler belongs to the bass page; 55 is the Modulation box's
    // Speed ruler.
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 23, 24, 25, 55}) {
        auto* h = w->hatchMark[std::size_t(n)];
        ASSERT_NE(h, nullptr) << n;
        EXPECT_TRUE(h->drawVert) << n; // its Open ran
        // Rulers are expected to take no keyboard focus.
        EXPECT_EQ(h->focusPolicy(), Qt::NoFocus);
    }
    // Single-index and unindexed lookups both return the window's own members.
    EXPECT_EQ(w->control("GroupBox1", 9), w->GroupBox1[9]);
    EXPECT_EQ(w->control("fxONOFFCB"), w->fxONOFFCB);
}

} // namespace

namespace {

// Renders the content after showing the window and compares the amp canvas area with the photo
// loaded independently.
TEST_F(GuitarPage, GrabOfThePageShowsTheAmpPhoto)
{
    // The window is shown and page 0 is made current so the guitar page is what the content
    // renders.
    w->show();
    w->PagePanel2->setCurrentIndex(0);
    // Kept for a look when asked for (TB_GRAB_DIR): the page as it opens, and
    // with the effects on and the photo of "Brit Hi Gain".
    const QString dir = qEnvironmentVariable("TB_GRAB_DIR");
    // Pending events run before the first grab, so the page is shown in its opened state.
    QApplication::processEvents();
    const QPixmap opened = w->content()->grab();
    // Turns the effects on, picks row 2 of the Pre FX popup, and selects the amp by its visible
    // text.
    w->fxONOFFCB->setChecked(true);
    w->prefxPU->setCurrentIndex(2);
    w->ampPU->setCurrentText(QStringLiteral("Brit Hi Gain"));
    // Lets the handlers' updates be painted before the second grab.
    QApplication::processEvents();
    const QImage working = w->content()->grab().toImage();
    // Images are written only when the variable names a folder; each save must report success.
    if (!dir.isEmpty()) {
        EXPECT_TRUE(opened.save(QDir(dir).filePath(QStringLiteral("guitar_page_open.png"))));
        EXPECT_TRUE(working.save(QDir(dir).filePath(QStringLiteral("guitar_page_fx_on.png"))));
    }

    // Photo 7 of the build's "Amp Images" stands centred in the amp canvas.
    const QImage photo =
        tb::loadPreparedPhoto(tb::resourceFolder(QStringLiteral("Amp Images")), 7, w->ampCanvas->size()).toImage();
    ASSERT_FALSE(photo.isNull());
    // The photo is centred: its offset is half the spare room on each axis. An 80 px wide photo in
    // the 96 px canvas starts 8 px in.
    const QPoint at = w->ampCanvas->mapTo(w->content(), QPoint(0, 0)) +
                      QPoint((w->ampCanvas->width() - photo.width()) / 2, (w->ampCanvas->height() - photo.height()) / 2);
    // Both sides are converted to RGB32 so a difference in pixel format alone cannot fail the
    // comparison.
    EXPECT_EQ(working.copy(QRect(at, photo.size())).convertToFormat(QImage::Format_RGB32),
              photo.convertToFormat(QImage::Format_RGB32));
}

} // namespace
