/*
 * Checks the setup page and the bottom band of the main window against their designed geometry,
 * text, fonts, alignment, state and signal wiring, then drives those controls as a user would. The
 * fixture resets the shared globals and installs a MIDI client factory before building the window,
 * and TearDown undoes the factory and the slider's live-send hooks, so each test starts from a
 * freshly built window. Controls are found by name and array index through the window's control
 * lookup, and inWindow turns one into a rectangle in content() coordinates. Beyond the design
 * table, the tests cover radio exclusivity, tab order, the name field's length limit, arrow
 * clicks, when the progress wheel spins, the tuner slider labels and optional screen grabs.
 */
#include "editor/hash_mark.h"
#include "editor/invert_slider.h"
#include "layout/progress_wheel.h"
#include "layout/up_down_arrows.h"
#include "designed_controls.h"
#include "shell/globals.h"
#include "shell/main_wnd.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "platform/midi/loopback_client.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Owns one mainWND per test through the raw pointer w, which SetUp creates last so the preferences
// name and factory are already in place when the window's constructor runs.
class SetupPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first so nothing set by an earlier test in the same process carries over
        // into this window.
        tb::resetGlobals();
        tb::gPrefsFileName = "Tonebench Preferences";
        // One interface attached, the same on every machine.
        mainWND::setMidiClientFactory([] {
            // A loopback client with a single source, so the port popups get a known row whichever
            // machine runs the test.
            auto client = std::make_unique<tb::LoopbackMidiClient>();
            client->addSource(QStringLiteral("USB MIDI"), QStringLiteral("Port 1"));
            return client;
        });
        // The window is built only after the factory is set, because the tests below expect the
        // window's Open to have run already and its popups to hold their rows.
        w = new mainWND();
    }
    void TearDown() override
    {
        // The window is deleted before the static factory is cleared, and the factory is reset to
        // empty so the next test's window cannot inherit this one.
        delete w;
        mainWND::setMidiClientFactory({});
        // The hooks are static; TunerSliderLabels installs lambdas that capture a local counter by
        // reference, so leaving them set would point later sends at a dead variable.
        invertSlider::hooks().sendLiveMidiCtrl = nullptr;
        invertSlider::hooks().sendLiveMidiCtrlBV = nullptr;
    }
    // Maps the control's top-left corner up through its parents into content() coordinates and
    // pairs it with the control's size; an unknown name or index yields an empty QRect, whose
    // left() is 0.
    QRect inWindow(const char* name, int index = -1) const
    {
        const QWidget* c = w->control(QString::fromLatin1(name), index);
        if (!c)
            return {};
        return QRect(c->mapTo(w->content(), QPoint(0, 0)), c->size());
    }
    mainWND* w = nullptr;
};

// Every control of the setup page and of the bottom band as designed. The
// window has opened, so the port popups hold their rows already.
using tb::test::Designed;
using tb::test::Font;
using tb::test::kAny;
// Short aliases keep each designed row on one line: alignments, fonts, and the Qt SIGNAL strings
// below.
constexpr Qt::Alignment L = Qt::AlignLeft, R = Qt::AlignRight, C = Qt::AlignHCenter;
constexpr Font Luc = Font::Lucida, Sys = Font::System, No = Font::None;
// SIGNAL produces the same normalized signature string that Qt uses for string-based connections,
// so these can be compared with what the controls are wired to.
#define CHANGE SIGNAL(currentIndexChanged(int))
#define ACTION SIGNAL(clicked(bool))
#define RADIO SIGNAL(toggled(bool))

// Three batches are checked against page index 3, keyed "setup": the port popup and Connect, then
// the captions, radios and output popup, and then the options, tuner sliders and channel popup.
TEST_F(SetupPage, EveryControlOfThePageAsDesigned)
{
    // Only the page needs a map entry; a parent written as name(index), such as ImageWell1(52),
    // names a control and has no entry in this map.
    const std::map<std::string, QWidget*> keys{{"setup", w->page(3)}};
    // The first two controls of the page, made right after the page panel.
    tb::test::expectDesigned(*w, {
        {"midiInPortPU", -1, "setup", {119, 60, 271, 20}, nullptr, 0, Sys, {}, true, 1, kAny, CHANGE, nullptr},
        {"connectBTN", -1, "setup", {119, 126, 60, 22}, "Connect", 11, Luc, {}, false, 1, kAny, ACTION, nullptr},
    }, keys);
    // Device radios, port captions, output popup and the diagnostic lines.
    tb::test::expectDesigned(*w, {
        {"StaticText2", 8, "setup", {270, 128, 46, 20}, "Channel:", 10, Luc, R, true, 1, kAny, nullptr, nullptr},
        {"fxDeviceRB", 0, "setup", {693, 78, 100, 20}, "V-AMP 2", 11, Luc, {}, true, 1, 0, RADIO, nullptr},
        {"fxDeviceRB", 1, "setup", {693, 114, 100, 20}, "V-AMP Pro", 11, Luc, {}, true, 1, 0, RADIO, nullptr},
        {"fxDeviceRB", 2, "setup", {693, 146, 100, 20}, "V-AMPIRE", 11, Luc, {}, true, 1, 1, RADIO, nullptr},
        {"StaticText2", 35, "setup", {62, 62, 52, 20}, "In Port:", 11, Luc, R, true, 1, kAny, nullptr, nullptr},
        {"StaticText2", 36, "setup", {55, 94, 59, 20}, "Out Port:", 11, Luc, R, true, 1, kAny, nullptr, nullptr},
        {"midiOutPortPU", -1, "setup", {119, 94, 271, 20}, nullptr, 0, Sys, {}, true, 1, kAny, CHANGE, nullptr},
        {"StaticText2", 60, "setup", {175, 549, 626, 20}, "Sim:", 10, Luc, R, true, 1, kAny, nullptr, nullptr},
        {"fxDeviceRB", 3, "setup", {693, 178, 100, 20}, "Bass V-AMP", 11, Luc, {}, true, 1, 0, RADIO, nullptr},
        {"StaticText2", 37, "setup", {33, 557, 66, 20}, "Buffer Size:", 11, Luc, R, true, 1, kAny, nullptr, nullptr},
        {"StaticText2", 38, "setup", {101, 557, 66, 20}, "0", 11, Luc, L, true, 1, kAny, nullptr, nullptr},
    }, keys);
    // Options, tuner slider groups, the last radios and the channel popup.
    const char* options = SIGNAL(toggled(bool));  // options bind nothing: readers look at them
    // slideVal(26) is placed inside ImageWell1(52) while slideVal(27) sits on the page. midiCHPU's
    // text gives its sixteen rows joined by newlines.
    tb::test::expectDesigned(*w, {
        {"fxDeviceRB", 0, "setup", {693, 78, 100, 20}, "V-AMP 2", 11, Luc, {}, true, 1, 0, RADIO, nullptr},
        {"printAMPTypeCB", -1, "setup", {122, 208, 177, 20}, "Print AmpCabs", 10, Luc, {}, true, 1, 0, nullptr, options},
        {"fxDeviceRB", 4, "setup", {693, 208, 110, 20}, "Bass V-AMP Pro", 11, Luc, {}, true, 1, 0, RADIO, nullptr},
        {"firmwareCB", -1, "setup", {124, 232, 175, 20}, "Early Firmware", 10, Luc, {}, true, 1, 0, nullptr, options},
        {"fxControlWarnCB", -1, "setup", {122, 258, 170, 20}, "FX Control Warning", 10, Luc, {}, true, 1, 0, nullptr,
         options},
        {"vSlider", 26, "setup", {120, 369, 16, 140}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"hatchMark", 60, "setup", {137, 378, 10, 122}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"StaticText2", 78, "setup", {99, 512, 54, 20}, "Tuner Freq", 10, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"ImageWell1", 52, "setup", {104, 333, 48, 26}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"slideVal", 26, "ImageWell1(52)", {112, 336, 33, 20}, "425", 11, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"vSlider", 27, "setup", {175, 369, 16, 140}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"hatchMark", 61, "setup", {192, 378, 10, 122}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"StaticText2", 79, "setup", {154, 512, 54, 20}, "Bypass Vol", 10, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"ImageWell1", 53, "setup", {159, 333, 48, 26}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"autoUPDCB", -1, "setup", {124, 284, 145, 27}, "Auto check for updates", 11, Luc, {}, true, 1, 0, nullptr,
         options},
        {"slideVal", 27, "setup", {165, 336, 33, 20}, "0", 11, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"midiCHPU", -1, "setup", {321, 126, 69, 20}, "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16", 0,
         Sys, {}, true, 1, kAny, CHANGE, nullptr},
        {"fxDeviceRB", 5, "setup", {693, 238, 110, 20}, "V-AMP 3", 11, Luc, {}, true, 1, 0, RADIO, nullptr},
    }, keys);
    // The page panel first of all, so every page lies above it.
    EXPECT_GT(tb::test::receiversOf(w->PagePanel2, SIGNAL(currentChanged(int))), 0);
    // Only a first child of content() lies beneath every later sibling, so this pins the panel's
    // creation before every other control.
    EXPECT_EQ(w->content()->children().value(0), w->PagePanel2);
    // Child order follows creation order here, so connectBTN must come before the Channel caption
    // and the Buffer Size value before Print AmpCabs, as in the batches above.
    EXPECT_LT(w->page(3)->children().indexOf(w->connectBTN), w->page(3)->children().indexOf(w->StaticText2[8]));
    EXPECT_LT(w->page(3)->children().indexOf(w->StaticText2[38]),
              w->page(3)->children().indexOf(w->printAMPTypeCB));
}

// Rows keyed "window" sit directly on content(), and rows keyed "strip" sit on the first page of
// PagePanel1, the preset strip.
TEST_F(SetupPage, EveryControlOfTheBottomBandAsDesigned)
{
    // ASSERT rather than EXPECT, because widget(0) is used just below to build the keys.
    ASSERT_EQ(w->PagePanel1->count(), 2);
    EXPECT_EQ(w->PagePanel1->currentIndex(), 0);
    const std::map<std::string, QWidget*> keys{{"window", w->content()}, {"strip", w->PagePanel1->widget(0)}};
    tb::test::expectDesigned(*w, {
        {"productNameST", -1, "window", {52, 625, 191, 20}, "Polling MIDI devices...", 10, Luc, L, true, 1, kAny,
         nullptr, nullptr},
        {"PagePanel1", -1, "window", {252, 614, 480, 38}, nullptr, 0, No, {}, true, 1, kAny, nullptr,
         SIGNAL(currentChanged(int))},
        {"StaticText2", 10, "strip", {254, 625, 45, 20}, "Preset:", 10, Luc, R, true, 1, kAny, nullptr, nullptr},
        {"getPresetBB", -1, "strip", {669, 622, 45, 22}, "Get", 11, Luc, {}, true, 0, kAny, ACTION, nullptr},
        {"sendPresetBB", -1, "strip", {471, 622, 45, 22}, "Send", 11, Luc, {}, true, 0, kAny, ACTION, nullptr},
        {"ImageWell2", 0, "strip", {526, 619, 46, 26}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"StaticText1", 0, "ImageWell2(0)", {536, 623, 27, 20}, "1", 11, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"ImageWell2", 1, "strip", {598, 619, 46, 26}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"StaticText1", 1, "ImageWell2(1)", {608, 623, 27, 20}, "A", 11, Luc, C, true, 1, kAny, nullptr, nullptr},
        {"UpDownArrows1", 0, "strip", {576, 621, 13, 23}, nullptr, 0, No, {}, true, 1, kAny, SIGNAL(up()),
         nullptr},
        {"UpDownArrows1", 1, "strip", {648, 622, 13, 23}, nullptr, 0, No, {}, true, 1, kAny, SIGNAL(up()),
         nullptr},
        {"presetNameEF", -1, "strip", {304, 622, 148, 22}, "", 12, Luc, L, true, 1, kAny, nullptr,
         SIGNAL(textChanged(QString))},
        {"readCabBTN", -1, "window", {954, 623, 45, 22}, "Read", 11, Luc, {}, false, 0, kAny, ACTION, nullptr},
        {"ProgressWheel1", -1, "window", {7, 626, 16, 16}, nullptr, 0, No, {}, false, 0, kAny, nullptr, nullptr},
        {"powerCanvas", -1, "window", {29, 626, 16, 16}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        // The window's Open builds the library list, which enables Library.
        {"libraryBTN", -1, "window", {790, 622, 60, 22}, "Library", 11, Luc, {}, true, kAny, kAny, ACTION, nullptr},
        {"tunerBTN", -1, "window", {878, 622, 44, 22}, "Tuner", 11, Luc, {}, true, 0, kAny, ACTION, nullptr},
    }, keys);
    // The table gives up() for the arrows; each of their down() signals must also have at least
    // one receiver.
    for (QWidget* arrows : w->UpDownArrows1)
        EXPECT_GT(tb::test::receiversOf(arrows, SIGNAL(down())), 0);
}

TEST_F(SetupPage, DesignStateAndParents)
{
    QWidget* setup = w->page(3);
    // All six device radios must share the setup page as their parent, which is what lets Qt's
    // auto-exclusive radios clear one another.
    for (QRadioButton* rb : w->fxDeviceRB)
        EXPECT_EQ(rb->parentWidget(), setup);
    // Before any file is read only V-AMPIRE is selected; selecting one radio
    // clears the other five.
    EXPECT_TRUE(w->fxDeviceRB[2]->isChecked());
    // Checking a radio from code also unchecks its auto-exclusive siblings, so exactly index 4
    // ends up checked.
    w->fxDeviceRB[4]->setChecked(true);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(w->fxDeviceRB[i]->isChecked(), i == 4) << i;
    // By the user: a click selects one of them, and a click on the selected
    // one leaves it selected.
    w->fxDeviceRB[1]->click();
    // A second click on an auto-exclusive radio that is already checked does not uncheck it.
    w->fxDeviceRB[1]->click();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(w->fxDeviceRB[i]->isChecked(), i == 1) << i;
    EXPECT_EQ(w->fxDeviceRB[5]->text(), QStringLiteral("V-AMP 3"));

    // Channel rows: the text of row r is r + 1.
    ASSERT_EQ(w->midiCHPU->count(), 16);
    // At start row 0, channel 1, is selected. Row 9 must read 10 and row 15 must read 16.
    EXPECT_EQ(w->midiCHPU->currentIndex(), 0);
    EXPECT_EQ(w->midiCHPU->itemText(9), QStringLiteral("10"));
    EXPECT_EQ(w->midiCHPU->itemText(15), QStringLiteral("16"));

    // Tuner Freq's label moves with its frame; Bypass Vol's belongs to the page.
    EXPECT_EQ(w->slideVal[26]->parentWidget(), w->ImageWell1[52]);
    EXPECT_EQ(w->slideVal[27]->parentWidget(), setup);
    // isVisibleTo(setup) asks whether the label would show once the page shows, so only hidden
    // flags on the path up to the page count, not whether the window is on screen.
    w->ImageWell1[53]->hide();
    EXPECT_TRUE(w->slideVal[27]->isVisibleTo(setup));
    w->ImageWell1[52]->hide();
    EXPECT_FALSE(w->slideVal[26]->isVisibleTo(setup));

    // Bound at Open: the tuner reference shows its own notation for 0.
    EXPECT_EQ(w->vSlider[26]->maximum(), 30);
    EXPECT_EQ(w->vSlider[27]->maximum(), 127);
    EXPECT_EQ(w->slideVal[26]->text(), QStringLiteral("425"));
    // The rulers' Open handlers ran before the window's Open.
    EXPECT_TRUE(w->hatchMark[60]->drawVert);
    EXPECT_TRUE(w->hatchMark[61]->drawVert);
    // Rulers take no focus, which is why no hatchMark appears in the tab order below.
    EXPECT_EQ(w->hatchMark[60]->focusPolicy(), Qt::NoFocus);
}

// Tab moves through the page's controls in their designed order.
TEST_F(SetupPage, TabOrder)
{
    // The expected Tab sequence, starting at the first device radio. Widgets outside this list are
    // passed over without being recorded, so only their relative order is compared.
    const std::vector<std::pair<const char*, int>> designed = {
        {"fxDeviceRB", 0},    {"printAMPTypeCB", -1}, {"fxDeviceRB", 4}, {"firmwareCB", -1},
        {"fxControlWarnCB", -1}, {"vSlider", 26},      {"vSlider", 27},   {"autoUPDCB", -1},
        {"midiCHPU", -1},     {"fxDeviceRB", 5},
    };
    // Gives name(index) for array members and the bare name for single controls, e.g.
    // fxDeviceRB(4) and midiCHPU.
    const auto label = [](const char* name, int index) {
        return index < 0 ? QString::fromLatin1(name) : QStringLiteral("%1(%2)").arg(name).arg(index);
    };
    // Maps each widget pointer to its label, so every focus change can be turned back into a
    // readable name.
    std::map<const QWidget*, QString> names;
    QStringList expected;
    for (const auto& [name, index] : designed) {
        const QWidget* c = w->control(QString::fromLatin1(name), index);
        // Stops the test if a designed control is missing, since a null entry would make the focus
        // lookups meaningless.
        ASSERT_NE(c, nullptr) << name;
        names[c] = label(name, index);
        expected << label(name, index);
    }
    // The page is shown and the window made active because Qt gives keyboard focus only to visible
    // widgets in the active window.
    w->PagePanel2->setCurrentIndex(3);
    w->show();
    QApplication::setActiveWindow(w);
    QWidget* first = w->control(QStringLiteral("fxDeviceRB"), 0);
    first->setFocus(Qt::TabFocusReason);
    // If focus did not land on the first radio, the Tab cycle would start from the wrong place, so
    // the test stops here.
    ASSERT_EQ(QApplication::focusWidget(), first);

    // Tab as the user presses it, once round the window.
    QStringList order{names[first]};
    // Presses Tab until focus returns to the first radio, i.e. one full cycle. The cap of 300 ends
    // a chain that never comes back.
    for (int presses = 0; presses < 300; ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget* now = QApplication::focusWidget();
        if (now == first)
            break;
        // Focus stops on controls outside the table, such as those in the bottom band, are left
        // out of order.
        if (auto it = names.find(now); it != names.end())
            order << it->second;
    }
    // Compared as joined strings, so a failure prints both sequences in full.
    EXPECT_EQ(order.join(", ").toStdString(), expected.join(", ").toStdString());
}

TEST_F(SetupPage, PresetStripAndStatusRowStartAsDesigned)
{
    EXPECT_EQ(w->StaticText1[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(w->StaticText1[1]->text(), QStringLiteral("A"));
    EXPECT_EQ(w->StaticText1[0]->parentWidget(), w->ImageWell2[0]);
    EXPECT_TRUE(w->presetNameEF->text().isEmpty());
    EXPECT_EQ(w->presetNameEF->maxLength(), 16);
    EXPECT_EQ(w->productNameST->text(), QStringLiteral("Polling MIDI devices..."));
    // These four buttons start disabled until the editor has an amplifier to talk to.
    for (QPushButton* b : {w->getPresetBB, w->sendPresetBB, w->tunerBTN, w->readCabBTN})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Created disabled; Open's library build has made it usable.
    EXPECT_TRUE(w->libraryBTN->isEnabled());
    EXPECT_TRUE(w->readCabBTN->isHidden());
    // The button is hidden and also parked horizontally at or past kWidth; its designed left is
    // 954.
    EXPECT_GE(inWindow("readCabBTN").left(), mainWND::kWidth);
    EXPECT_TRUE(w->ProgressWheel1->isHidden());
    // Both hidden and disabled; ArrowsAndWheelBehave shows that the wheel spins only when it is
    // both shown and enabled.
    EXPECT_FALSE(w->ProgressWheel1->isEnabled());
    EXPECT_EQ(w->UpDownArrows1[0]->focusPolicy(), Qt::NoFocus);

    // A 17th character is refused.
    w->presetNameEF->setFocus();
    // Keys are typed one at a time like a user would, so maxLength 16 applies and only A through P
    // remain.
    QTest::keyClicks(w->presetNameEF, QStringLiteral("ABCDEFGHIJKLMNOPQ"));
    EXPECT_EQ(w->presetNameEF->text(), QStringLiteral("ABCDEFGHIJKLMNOP"));
}

TEST_F(SetupPage, ArrowsAndWheelBehave)
{
    // The cast to UpDownArrows lets QSignalSpy take its member-function signals. The control is 13
    // by 23 per the design table.
    auto* arrows = static_cast<UpDownArrows*>(w->UpDownArrows1[1]);
    QSignalSpy up(arrows, &UpDownArrows::up), down(arrows, &UpDownArrows::down);
    // y 3 lies in the top part of the control and must emit up() once, and y 20 lies in the bottom
    // part and must emit down() once.
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(6, 3));
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(6, 20));
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(down.count(), 1);

    // The window is shown first so that showing the wheel actually makes it visible.
    w->show();
    ProgressWheel* wheel = w->ProgressWheel1;
    EXPECT_FALSE(wheel->spinning());
    wheel->show();
    EXPECT_FALSE(wheel->spinning());  // shown but disabled: still
    wheel->setEnabled(true);
    // Spinning needs both visibility and enablement, and hiding the wheel stops it again.
    EXPECT_TRUE(wheel->spinning());
    wheel->hide();
    EXPECT_FALSE(wheel->spinning());
}

TEST_F(SetupPage, TunerSliderLabels)
{
    // As the editor binds them when the window opens.
    struct Bind { int slider; int id; int max; };
    // Repeats the window's binding with byPassUpdate raised around it, so setting the maximum
    // neither updates nor sends.
    for (const Bind& b : {Bind{26, 100, 30}, Bind{27, 101, 127}}) {
        invertSlider* s = w->vSlider[b.slider];
        s->byPassUpdate = true;
        s->resultField = w->slideVal[b.slider];
        s->midiCtrlID = b.id;
        s->setMaximum(b.max);
        s->byPassUpdate = false;
    }
    int sent = 0;
    // Both live-send hooks count into sent. The count must stay 0 in every case, because
    // byPassUpdate is raised around each setVal.
    invertSlider::hooks().sendLiveMidiCtrl = [&sent](int, int) { ++sent; };
    invertSlider::hooks().sendLiveMidiCtrlBV = [&sent](int, int) { ++sent; };

    struct Case { int family; int slider; int value; const char* label; };
    // With family 2 on slider 26, value v reads 425 + v (15→440, 30→455, 0→425), and family 1 at 1
    // gives 426 too. Slider 27 shows its raw value, 127 and 64.
    const Case cases[] = {{2, 26, 15, "440"}, {2, 26, 30, "455"}, {1, 26, 1, "426"},
                          {2, 27, 127, "127"}, {1, 27, 64, "64"}, {2, 26, 0, "425"}};
    for (const Case& c : cases) {
        // The label's notation depends on vampType, so it is set before each case.
        w->vampType = c.family;
        invertSlider* s = w->vSlider[c.slider];
        // A raised byPassUpdate changes the label only.
        s->byPassUpdate = true;
        sent = 0;
        s->setVal(c.value);
        EXPECT_EQ(w->slideVal[c.slider]->text(), QString::fromLatin1(c.label)) << c.slider << "=" << c.value;
        EXPECT_EQ(sent, 0);
        s->byPassUpdate = false;
    }
}

TEST_F(SetupPage, GrabsOfTheSetupPageAndTheBottomBand)
{
    w->show();
    w->PagePanel2->setCurrentIndex(3);
    // Processing events lets the page switch and pending paints settle before the grab.
    QApplication::processEvents();
    // Grabs the top 612 pixels with the setup page showing. The band grab below starts at 612 and
    // is 40 high, covering PagePanel1 at y 614 to 652.
    const QPixmap setup = w->content()->grab(QRect(0, 0, mainWND::kWidth, 612));
    w->PagePanel2->setCurrentIndex(0);
    w->ProgressWheel1->show();
    w->ProgressWheel1->setEnabled(true);
    w->presetNameEF->setText(QStringLiteral("Clean Twin"));
    QApplication::processEvents();
    const QPixmap band = w->content()->grab(QRect(0, 612, mainWND::kWidth, 40));
    ASSERT_FALSE(setup.isNull());
    ASSERT_FALSE(band.isNull());
    // Kept for a look when asked for.
    const QString dir = qEnvironmentVariable("TB_GRAB_DIR");
    // Files are written only when TB_GRAB_DIR is set; otherwise the test only requires both grabs
    // to be non-null.
    if (!dir.isEmpty()) {
        EXPECT_TRUE(setup.save(QDir(dir).filePath(QStringLiteral("setup_page.png"))));
        EXPECT_TRUE(band.save(QDir(dir).filePath(QStringLiteral("bottom_band.png"))));
    }
}

} // namespace
