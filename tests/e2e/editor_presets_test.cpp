// Presets into and out of the editor pages: Get loads a preset into the
// controls, Send writes the controls to the strip's preset, and control
// changes from the amplifier move the controls without an echo. The real
// window and its pages against the simulated amplifier.
#include "amp_window.h"

#include "editor/amp_models.h"
#include "editor/invert_slider.h"
#include "midi/controller_map.h"
#include "midi/editor_record.h"
#include "midi/preset_record.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Bytes = std::vector<uint8_t>;
using CCs = std::vector<std::pair<int, int>>;

// Parameterised fixture that runs each test once per device family listed in the instantiation
// below. Every helper picks its control names from bass(), so the same test body drives whichever
// editor page that family builds.
class EditorPresets : public tbtest::AmpWindow,
                      public ::testing::WithParamInterface<int> {
protected:
    bool bass() const { return GetParam() == tb::kDeviceBassVamp; }
    int family() const { return bass() ? tb::kVampTypeBass : tb::kVampTypeGuitar; }
    // Sliders are looked up by this group name plus an index, so the same index means a different
    // parameter on each page.
    const char* sliders() const { return bass() ? "vbSlider" : "vSlider"; }
    // The amp-model popup exists only once that family's page has been built, which is why each
    // test asserts this before reading controls.
    bool pageBuilt() const { return w->control(bass() ? "ampBVPU" : "ampPU") != nullptr; }

    int slider(int index) const { return w->controlAs<invertSlider>(sliders(), index)->getVal(); }
    int row(const char* popup) const { return w->controlAs<QComboBox>(popup)->currentIndex(); }

    // Get for the preset the strip shows, its timer's step run at once.
    void get(int presetNumber)
    {
        // Get acts on the preset the strip shows, so the strip is moved first.
        w->showPresetFromNumber(presetNumber);
        w->getPresetBB->click();
        // The click only arms the slow MIDI timer. The helper stops it and runs its action by hand
        // so the request goes out at once, and drain then delivers the amplifier's reply. A failed
        // ASSERT here returns only from this helper.
        ASSERT_TRUE(w->slowMIDITimer->isActive());
        w->slowMIDITimer->stop();
        w->slowMIDITimer_Action();
        drain();
    }
};

// The log is cleared after the first read, so the final check sees only what Get caused. Only
// control changes are checked at the end, so the sysex request Get itself sends does not count.
TEST_P(EditorPresets, GetLoadsThePresetIntoTheControls)
{
    open(GetParam());
    ASSERT_TRUE(pageBuilt());
    firstRead();
    loop->clearSent();
    get(37);
    const tb::PresetRecord& p = amp->preset(37);
    EXPECT_EQ(w->presetNameEF->text(), QString::fromStdString(tb::trimPresetName(p.name)));
    const auto& b = p.params;
    // Guitar and bass records place parameters at different indices, so each branch checks its own
    // pairing of slider index to params index.
    if (!bass()) {
        EXPECT_EQ(slider(0), b[0]);
        EXPECT_EQ(slider(4), b[1]);
        EXPECT_EQ(slider(7), b[13]);
        // The delay time is stored in two bytes, and the slider shows the value combined from
        // both.
        EXPECT_EQ(slider(11), tb::delayTimeFromPair(b[22], b[23]));
        EXPECT_EQ(row("prefxPU"), b[16]);
        // For the compressor and auto-wah pre-effects the stored byte is scaled, and the slider
        // shows it divided back down. For any other pre-effect the scale is 1 and the byte is
        // shown as is.
        const int scale = b[16] == tb::kPreFxCompressor ? tb::kCompressorScale
                          : b[16] == tb::kPreFxAutoWah  ? tb::kAutoWahScale
                                                        : 1;
        EXPECT_EQ(slider(17), b[17] / scale);
        EXPECT_EQ(row("cabPU"), b[11]) << "the stored cabinet wins over the amp's own";
        EXPECT_EQ(w->controlAs<QCheckBox>("fxONOFFCB")->isChecked(), b[9] != 0);
        EXPECT_EQ(w->controlAs<QComboBox>("ampPU")->currentText().toStdString(),
                  tb::getAmpNameFromNumber(b[7], false));
    } else {
        EXPECT_EQ(slider(0), b[0]);
        EXPECT_EQ(slider(8), b[6]);
        EXPECT_EQ(slider(24), b[37]);
        EXPECT_EQ(row("cabBVPU"), b[15]);
        EXPECT_EQ(row("postFXBVPU"), b[31]);
        EXPECT_EQ(w->controlAs<QComboBox>("ampBVPU")->currentText().toStdString(), tb::getAmpNameFromNumberBV(b[7]));
    }
    // Written straight back, the controls give the same record.
    tb::EditorValues values;
    // Rebuilding a record from the controls must encode byte for byte like the stored preset, so
    // any control Get left unset or mis-scaled shows up here.
    ASSERT_TRUE(w->readEditorValues(family(), values));
    EXPECT_EQ(tb::encodePresetRecord(tb::recordFromEditor(family(), values)), tb::encodePresetRecord(p));
    // Nothing was echoed to the amplifier.
    EXPECT_TRUE(sentControlChanges().empty());
}

TEST_P(EditorPresets, SendWritesTheEditorToTheStripsPreset)
{
    open(GetParam());
    ASSERT_TRUE(pageBuilt());
    firstRead();
    get(37);
    // The user edits the sound and its name, then sends it to preset 50.
    w->controlAs<invertSlider>(sliders(), 0)->setValue(slider(0) == 3 ? 4 : 3);
    w->presetNameEF->setText("My Sound");
    drain();
    // Send writes to the preset the strip shows, so moving the strip to 50 after editing chooses
    // the destination.
    w->showPresetFromNumber(50);
    loop->clearSent();
    w->sendPresetBB->click();
    drain();

    // Only slider 0 and the name differ from the source preset. "My Sound" has 8 characters and is
    // padded with 8 spaces to the 16-character name field.
    tb::PresetRecord expected = amp->preset(37);
    expected.params[0] = uint8_t(slider(0));
    expected.name = "My Sound        ";
    EXPECT_EQ(tb::encodePresetRecord(amp->preset(50)), tb::encodePresetRecord(expected));
    // One sysex message of the family's full dump length must go out, with byte 7 carrying the
    // destination preset number.
    const auto sysex = sentSysex();
    ASSERT_EQ(sysex.size(), 1u);
    EXPECT_EQ(sysex[0].size(), tb::presetDumpLength(family()));
    EXPECT_EQ(sysex[0][7], 50);
    // The first and last bytes are skipped as the message's framing. Every byte between must be a
    // 7-bit MIDI data byte.
    EXPECT_TRUE(std::all_of(sysex[0].begin() + 1, sysex[0].end() - 1, [](uint8_t b) { return b < 0x80; }));
}

TEST_P(EditorPresets, AmplifierControlChangesMoveControlsWithoutEcho)
{
    open(GetParam());
    ASSERT_TRUE(pageBuilt());
    firstRead();
    loop->clearSent();
    if (!bass()) {
        ampSends({{12, 77}, {44, 1}, {45, 110}, {50, 117}, {51, 102}, {23, 5}});
        EXPECT_EQ(slider(0), 77);
        EXPECT_EQ(row("prefxPU"), 1);
        EXPECT_EQ(slider(17), 5);
        EXPECT_EQ(slider(11), 193);
        EXPECT_EQ(row("cabPU"), 5);
        // A row the popup does not have leaves it where it is.
        const int reverb = row("reverbTypePU");
        ampSends({{24, 120}});
        EXPECT_EQ(row("reverbTypePU"), reverb);
    } else {
        ampSends({{12, 77}, {39, 1}, {45, 30}, {46, 66}, {23, 5}});
        EXPECT_EQ(slider(0), 77);
        EXPECT_EQ(row("postFXBVPU"), 1);
        EXPECT_EQ(slider(24), 30);
        EXPECT_EQ(slider(25), 66);
        EXPECT_EQ(row("cabBVPU"), 5);
        const int stomp = row("stompBoxPU");
        ampSends({{33, 120}});
        EXPECT_EQ(row("stompBoxPU"), stomp);
    }
    // This checks every message, not only control changes: controls moved by the amplifier must
    // send nothing back.
    EXPECT_TRUE(loop->sent().empty());
}

// The instances are named Guitar and Bass after the parameter.
INSTANTIATE_TEST_SUITE_P(Family, EditorPresets, ::testing::Values(tb::kDeviceVamp2, tb::kDeviceBassVamp),
                         [](const auto& info) { return info.param == tb::kDeviceBassVamp ? "Bass" : "Guitar"; });

} // namespace
