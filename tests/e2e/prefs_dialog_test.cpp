// The preferences dialog run from the File menu against the loopback MIDI
// backend: what it shows, and what it leaves on the setup page and the link.
#include "amp_window.h"
#include "midi/sysex.h"
#include "shell/menus_test_support.h"
#include "shell/prefs_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

using tbtest::AmpWindow;
using tbtest::Bytes;
using tbtest::WhenModal;

class PrefsDialog : public AmpWindow {
protected:
    void TearDown() override
    {
        AmpWindow::TearDown();
        EXPECT_FALSE(tb::gPrefsWNDOpen);
    }

    // Two amplifiers, each a source and a destination of its own.
    void open(tb::SimulatedAmp& a, tb::SimulatedAmp& b)
    {
        openLoopback([&a, &b](tb::LoopbackMidiClient& l) {
            l.addDevice("BEHRINGER", "Amp A", std::make_shared<tb::LoopbackDeviceAdapter<tb::SimulatedAmp>>(a));
            l.addDevice("BEHRINGER", "Amp B", std::make_shared<tb::LoopbackDeviceAdapter<tb::SimulatedAmp>>(b));
        });
    }
    // File > Preferences with `act` working the dialog; act ends it.
    void preferences(std::function<void(prefsWND*)> act)
    {
        // The handler is registered before the menu choice because the dialog runs modally and
        // choose returns only once act has closed it; done then confirms the handler actually ran.
        WhenModal<prefsWND> hand(std::move(act));
        ASSERT_TRUE(choose("FilePreferences"));
        ASSERT_TRUE(hand.done);
    }
};

TEST_F(PrefsDialog, OkAppliesDevicePortsChannelAndOptions)
{
    tb::SimulatedAmp a(tb::kDeviceVampire), b(tb::kDeviceBassVamp);
    open(a, b);
    // Two devices were added, A then B, so each port popup has exactly two rows; 1 - row then
    // picks the other one, turning 0 into 1 and 1 into 0.
    ASSERT_EQ(w->midiInPortPU->count(), 2);
    const int inRow = w->midiInPortPU->currentIndex();
    const int outRow = w->midiOutPortPU->currentIndex();
    ASSERT_GE(inRow, 0);
    w->PagePanel2->setCurrentIndex(0);
    w->presetNameEF->setText("Lead");
    // Stopping the timer here means the later isActive check can only pass if OK restarted the
    // handshake.
    w->connectTimer->stop();

    preferences([&](prefsWND* d) {
        // The dialog starts as a copy of the setup page.
        EXPECT_EQ(d->windowTitle(), "Preferences");
        // The dialog mirrors the device radio selected on the setup page when it opens.
        EXPECT_TRUE(d->fxDeviceRB[2]->isChecked());
        EXPECT_EQ(d->midiInPortPU->count(), 2);
        EXPECT_EQ(d->midiInPortPU->itemText(1), w->midiInPortPU->itemText(1));
        EXPECT_EQ(d->midiInPortPU->currentIndex(), inRow);
        EXPECT_EQ(d->midiOutPortPU->currentIndex(), outRow);
        EXPECT_EQ(d->midiCHPU->currentIndex(), w->midiCHPU->currentIndex());
        EXPECT_FALSE(d->fxControlWarnCB->isChecked());
        EXPECT_TRUE(tb::gPrefsWNDOpen);
        d->midiInPortPU->setCurrentIndex(1 - inRow);
        d->midiOutPortPU->setCurrentIndex(1 - outRow);
        // The channel popup lists 1-based text, so picking "10" must leave midiChannel at 9.
        d->midiCHPU->setCurrentIndex(d->midiCHPU->findText("10"));
        d->fxControlWarnCB->setChecked(true);
        // Changing the device and pressing OK resets the editor side: vampType becomes 1, gVAMP3
        // clears, the page switches to 1 and the preset name is emptied, as checked below.
        d->fxDeviceRB[3]->setChecked(true);
        d->okBTN->click();
    });
    EXPECT_EQ(w->midiInPortPU->currentIndex(), 1 - inRow);
    EXPECT_EQ(w->midiOutPortPU->currentIndex(), 1 - outRow);
    ASSERT_TRUE(w->currentDest);
    EXPECT_EQ(*w->currentDest, w->midiDestinations[1 - outRow]);
    ASSERT_TRUE(w->connectedSource);
    EXPECT_EQ(*w->connectedSource, w->midiSources[1 - inRow]);
    EXPECT_TRUE(w->connectTimer->isActive());  // the handshake starts over
    EXPECT_EQ(w->midiChannel, 9);
    EXPECT_TRUE(w->fxControlWarnCB->isChecked());
    EXPECT_EQ(tbtest::selectedRadio(w), 3);
    EXPECT_EQ(w->vampType, 1);
    EXPECT_FALSE(tb::gVAMP3);
    EXPECT_EQ(w->PagePanel2->currentIndex(), 1);
    EXPECT_EQ(w->presetNameEF->text(), "");
    EXPECT_TRUE(sent().empty());  // nothing went to an amplifier

    // The new ports are the ones that get asked.
    w->connectTimer_Action();
    ASSERT_FALSE(sent().empty());
    EXPECT_EQ(loop->sent().back().destination, w->midiDestinations[1 - outRow]);
}

TEST_F(PrefsDialog, CancelAndEscapeKeepTheDeviceButApplyPortsAndOptions)
{
    struct Case { const char* how; bool escape; };
    // Both ways of leaving the dialog go through the same path, so they share one set of
    // expectations: the port and option edits are kept, but the device radio falls back to 2.
    for (const Case& c : {Case{"Cancel", false}, Case{"Escape", true}}) {
        SCOPED_TRACE(c.how);
        tb::SimulatedAmp a(tb::kDeviceVampire), b(tb::kDeviceVampire);
        open(a, b);
        const int inRow = w->midiInPortPU->currentIndex();
        const int outRow = w->midiOutPortPU->currentIndex();
        w->PagePanel2->setCurrentIndex(0);
        preferences([&](prefsWND* d) {
            d->midiInPortPU->setCurrentIndex(1 - inRow);
            d->fxControlWarnCB->setChecked(true);
            d->autoUPDCB->setChecked(false);
            d->fxDeviceRB[3]->setChecked(true);
            if (c.escape)
                QTest::keyClick(d, Qt::Key_Escape);
            else
                d->cancelBTN->click();
        });
        EXPECT_EQ(w->midiInPortPU->currentIndex(), 1 - inRow);
        ASSERT_TRUE(w->connectedSource);
        EXPECT_EQ(*w->connectedSource, w->midiSources[1 - inRow]);
        EXPECT_EQ(w->midiOutPortPU->currentIndex(), outRow);
        EXPECT_TRUE(w->fxControlWarnCB->isChecked());
        EXPECT_EQ(tbtest::selectedRadio(w), 2);
        EXPECT_EQ(w->vampType, 2);
        EXPECT_EQ(w->PagePanel2->currentIndex(), 0);
        // The window is dropped at the end of each round so the next round's open builds a fresh
        // one over fresh simulated amplifiers.
        delete w;
        w = nullptr;
    }
}

TEST_F(PrefsDialog, TunerControlsActWhileTheLinkIsUp)
{
    tb::SimulatedAmp a(tb::kDeviceVampire), b(tb::kDeviceVampire);
    open(a, b);
    linkUp();
    {
        // With byPassUpdate set, setVal takes the value without sending a controller, so the
        // dialog opens on 15, shown as 440: the label reads 425 plus the value.
        w->vSlider[26]->byPassUpdate = true;
        w->vSlider[26]->setVal(15);
        w->vSlider[26]->byPassUpdate = false;
    }
    // Clearing the log here lets the dialog's own traffic be compared on its own.
    loop->clearSent();
    std::vector<Bytes> duringDialog;
    preferences([&](prefsWND* d) {
        EXPECT_TRUE(d->tunerBTN->isEnabled());
        EXPECT_EQ(d->pSlider[0]->getVal(), 15);
        EXPECT_EQ(d->pSlideVal[0]->text(), "440");
        EXPECT_EQ(d->pSlider[0]->midiCtrlID, 100);
        EXPECT_EQ(d->pSlider[1]->midiCtrlID, 101);
        EXPECT_EQ(d->pSlider[1]->maximum(), 127);
        EXPECT_TRUE(sent().empty());  // opening sends nothing
        // Each click sends the tuner program change once, so on and then off gives two identical
        // messages.
        d->tunerBTN->click();
        d->tunerBTN->click();
        d->pSlider[1]->setValue(127);
        EXPECT_EQ(d->pSlideVal[1]->text(), "127");
        d->pSlider[1]->setValue(90);
        // 20 shows as 445 (425 + 20) and goes out on CC 83 as 45 (20 + 25).
        d->pSlider[0]->setValue(20);
        EXPECT_EQ(d->pSlideVal[0]->text(), "445");
        duringDialog = sent();
        d->okBTN->click();
    });
    // The tuner on and off, the bypass volume on CC 82 and the tuner
    // frequency on CC 83 as value + 25.
    const Bytes tuner = tb::buildProgramChange(w->midiChannel, 127);
    // Status byte 0xB0 plus the channel makes a control change on that channel.
    const auto cc = [this](int controller, int value) {
        return Bytes{uint8_t(0xB0 + w->midiChannel), uint8_t(controller), uint8_t(value)};
    };
    EXPECT_EQ(duringDialog, (std::vector<Bytes>{tuner, tuner, cc(82, 127), cc(82, 90), cc(83, 45)}));
    // The values come back to the setup page without being sent again.
    EXPECT_EQ(w->vSlider[27]->getVal(), 90);
    EXPECT_EQ(w->vSlider[26]->getVal(), 20);
    // The log is unchanged after OK, so copying the values back to vSlider 26 and 27 sent nothing
    // further.
    EXPECT_EQ(sent(), duringDialog);
}

TEST_F(PrefsDialog, LinkDownLeavesTheTunerUnboundEvenIfItComesUpMeanwhile)
{
    tb::SimulatedAmp a(tb::kDeviceVampire), b(tb::kDeviceVampire);
    open(a, b);
    // With the link down the dialog opens unbound: the tuner button is disabled, the sliders keep
    // maxima of 30 and 100, and no value label follows them.
    ASSERT_FALSE(w->linkActive);
    w->vSlider[27]->byPassUpdate = true;
    w->vSlider[27]->setVal(80);
    w->vSlider[27]->byPassUpdate = false;
    preferences([&](prefsWND* d) {
        EXPECT_FALSE(d->tunerBTN->isEnabled());
        EXPECT_EQ(d->pSlider[0]->maximum(), 30);
        EXPECT_EQ(d->pSlider[1]->maximum(), 100);
        d->pSlider[0]->setValue(10);
        EXPECT_EQ(d->pSlideVal[0]->text(), "0");  // no label bound
        // The amplifier answers while the dialog shows.
        w->connectTimer_Action();
        drain();
        EXPECT_TRUE(w->linkActive);
        d->okBTN->click();
    });
    // Sliders the dialog never bound hold nothing of the amplifier's.
    EXPECT_EQ(w->vSlider[26]->getVal(), 0);
    EXPECT_EQ(w->vSlider[27]->getVal(), 80);
}

} // namespace
