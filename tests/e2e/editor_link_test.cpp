// The editor and the amplifier in step, through the real main window and the
// simulated amplifier on the loopback backend: the first read to its end,
// control changes from the amplifier, and the waits that end.
#include "amp_window.h"

#include "editor/invert_slider.h"
#include "midi/preset_record.h"
#include "midi/sysex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using tbtest::AmpWindow;
using Bytes = std::vector<uint8_t>;
using CCs = std::vector<std::pair<int, int>>;

class EditorLink : public AmpWindow {};

const Bytes kEditBufferRequest{0xF0, 0x00, 0x20, 0x32, 0x7F, 0x7F, 0x60, 0x7F, 0xF7};

TEST_F(EditorLink, FirstReadShowsTheSettingsAndSoundAndFindsItsPreset)
{
    struct Case {
        const char* what;
        int device;
        std::function<void(tb::SimulatedAmp&)> prepare;
        QString strip;   // the strip after the read; "1A" is where it starts
    } cases[] = {
        {"guitar, by CRC though another preset has its name", tb::kDeviceVamp2,
         [](tb::SimulatedAmp& a) {
             tb::PresetRecord twin = a.preset(13);
             twin.name = a.preset(12).name;
             a.setPreset(13, twin);
         },
         "3C"},
        {"bass, by CRC", tb::kDeviceBassVamp, {}, "3C"},
        {"edited sound, by its unique name", tb::kDeviceVamp2,
         [](tb::SimulatedAmp& a) {
             tb::PresetRecord r = a.preset(40);
             r.params[0] ^= 1;
             a.setEditBuffer(r);
         },
         "9A"},
        {"two presets share the name: none", tb::kDeviceVamp2,
         [](tb::SimulatedAmp& a) {
             tb::PresetRecord twin = a.preset(41);
             twin.name = a.preset(40).name;
             a.setPreset(41, twin);
             tb::PresetRecord r = a.preset(40);
             r.params[0] ^= 1;
             a.setEditBuffer(r);
         },
         "1A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.device, [&](tb::SimulatedAmp& a) {
            a.globals().tunerFreq = 37;
            a.globals().bypassVolume = 81;
            if (c.prepare)
                c.prepare(a);
        });
        firstRead();
        EXPECT_EQ(w->vSlider[26]->getVal(), 12) << "tuner: CC 83 - 25";
        EXPECT_EQ(w->vSlider[27]->getVal(), 81);
        EXPECT_EQ(strip(), c.strip);
        const QString shown = QString::fromStdString(tb::trimPresetName(amp->editBuffer().name));
        EXPECT_EQ(w->presetNameEF->text(), shown);
        EXPECT_FALSE(w->orvelsDefaultRead);
        EXPECT_EQ(w->routePresetWhere, -1);
        // Two dump requests and the edit buffer's request; nothing echoed back.
        EXPECT_EQ(sentControlChanges(), (CCs{{80, 80}, {80, 80}}));
        ASSERT_FALSE(sentSysex().empty());
        EXPECT_EQ(sentSysex().back(), kEditBufferRequest);
        TearDown();
        SetUp();
    }
}

TEST_F(EditorLink, ReceivedValuesMoveControlsAndSendNothingBack)
{
    open(tb::kDeviceVamp2);
    firstRead();
    loop->clearSent();
    // The name character protocol: place 15 written shows the name.
    CCs name;
    const std::string text = "From the amp";
    for (int i = 0; i < 16; ++i)
        name.insert(name.end(), {{81, i}, {81, i < int(text.size()) ? text[std::size_t(i)] : ' '}});
    ampSends(name);
    EXPECT_EQ(w->presetNameEF->text(), QString::fromStdString(text));
    // After the read the global settings are not taken.
    const int tuner = w->vSlider[26]->getVal();
    ampSends({{83, 50}});
    EXPECT_EQ(w->vSlider[26]->getVal(), tuner);
    EXPECT_TRUE(loop->sent().empty());
}

// The configuration mode from the amplifier selects its row without an echo,
// and the enabling of the Live EQ and cabinet sets follows it.
TEST_F(EditorLink, AReceivedConfigurationModeSetsTheEnabling)
{
    open(tb::kDeviceVamp2);
    w->fxDeviceRB[tb::kDeviceVamp2]->setChecked(true);
    firstRead();
    ASSERT_EQ(w->configModePU->currentIndex(), 0);
    ASSERT_FALSE(w->GroupBox1[3]->isEnabled());
    loop->clearSent();
    ampSends({{84, 3}});
    EXPECT_EQ(w->configModePU->currentText(), "Live 2 (L2)");
    EXPECT_TRUE(w->GroupBox1[3]->isEnabled());
    EXPECT_TRUE(w->vSlider[25]->isEnabled());
    EXPECT_FALSE(w->cabPU->isEnabled());
    EXPECT_FALSE(w->autoCabCB->isEnabled());
    ampSends({{84, 0}});
    EXPECT_FALSE(w->GroupBox1[3]->isEnabled());
    EXPECT_TRUE(w->cabPU->isEnabled());
    EXPECT_TRUE(loop->sent().empty());
}

TEST_F(EditorLink, UserSliderMovesGoOutAndProgramMovesDoNot)
{
    open(tb::kDeviceBassVamp);
    ASSERT_EQ(w->vSlider[26]->midiCtrlID, 100);
    firstRead();
    loop->clearSent();
    w->vSlider[26]->setValue(3); // as the user drags it
    drain();
    EXPECT_EQ(sentControlChanges(), (CCs{{83, 28}}));
    EXPECT_EQ(amp->globals().tunerFreq, 28);
    loop->clearSent();
    {
        tb::CodeChange guard(w->changeOrigin);
        w->vSlider[27]->setValue(10);
    }
    EXPECT_TRUE(loop->sent().empty());
}

TEST_F(EditorLink, UnansweredWaitsEndAndSaySo)
{
    struct Case {
        const char* what;
        bool silentBeforeDefaultRead;
    } cases[] = {{"default read", true}, {"edit buffer", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(tb::kDeviceVamp2);
        linkUp();
        if (c.silentBeforeDefaultRead)
            amp->setOptions({.silent = true});
        w->firstReadTimer_Action();
        drain();
        if (!c.silentBeforeDefaultRead) {
            ASSERT_TRUE(w->singlePresetRequest->isActive());
            w->singlePresetRequest->stop();
            amp->setOptions({.silent = true});
            w->singlePresetRequest_Action();
        }
        // The watch is armed for 5 s; its time-out is run at once.
        ASSERT_TRUE(w->editorAnswerWatch && w->editorAnswerWatch->isActive());
        EXPECT_EQ(w->editorAnswerWatch->interval(), 5000);
        drain();
        ASSERT_TRUE(w->editorAnswerWatch->isActive());
        w->editorAnswerWatch->stop();
        w->editorAnswerTimeout();
        EXPECT_EQ(w->productNameST->text(), "No answer from the amplifier");
        EXPECT_FALSE(w->defaultRead);
        EXPECT_EQ(w->routePresetWhere, 0);
        EXPECT_FALSE(w->singlePresetRequest->isActive());
        // A dump that comes late is not taken into the editor.
        amp->setOptions({});
        const QString before = w->presetNameEF->text();
        loop->inject(pair.source, amp->presetDump(40));
        drain();
        EXPECT_EQ(w->presetNameEF->text(), before);
        TearDown();
        SetUp();
    }
}

TEST_F(EditorLink, OnlyAnExactDumpOfTheAppliersFamilyIsApplied)
{
    open(tb::kDeviceVamp2);
    firstRead();
    const QString before = w->presetNameEF->text();
    tb::SimulatedAmp bass(tb::kDeviceBassVamp);
    struct Case {
        const char* what;
        Bytes dump;
    } cases[] = {
        {"bass dump", bass.presetDump(40)},
        {"short guitar dump", [&] {
             Bytes d = amp->presetDump(40);
             d.erase(d.end() - 2);
             return d;
         }()},
    };
    for (const Case& c : cases) {
        w->routePresetWhere = 2;
        w->presetToBoard(c.dump);
        EXPECT_EQ(w->presetNameEF->text(), before) << c.what;
    }
    w->routePresetWhere = 2;
    w->presetToBoard(amp->presetDump(40));
    EXPECT_EQ(w->presetNameEF->text(), QString::fromStdString(tb::trimPresetName(amp->preset(40).name)));
    EXPECT_EQ(w->routePresetWhere, -1);
}

} // namespace

namespace {

// A guitar tone opened from the library while a bass amp is connected goes
// into the guitar editor, not through the bass map.
TEST_F(EditorLink, ADumpGoesThroughItsOwnFamilysMap)
{
    open(tb::kDeviceBassVamp);
    firstRead();
    ASSERT_TRUE(w->vbSlider[0]);
    const int gain = w->vbSlider[0]->getVal();
    tb::PresetRecord guitar = tb::SimulatedAmp::factoryPreset(tb::kVampTypeGuitar, 3);
    guitar.params[0] = uint8_t(gain == 5 ? 6 : 5); // CC 12 would move the bass gain
    guitar.name = "Guitar Tone";
    loop->clearSent();
    w->presetToBoard(tb::buildPresetDump(0x7F, 0x11, 3, tb::encodePresetRecord(guitar)));
    EXPECT_EQ(w->vbSlider[0]->getVal(), gain);
    EXPECT_EQ(w->presetNameEF->text(), "Guitar Tone");
    EXPECT_TRUE(loop->sent().empty());
}

} // namespace
