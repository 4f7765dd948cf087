// The bass editor page on the wire: what each kind of control sends to a
// simulated Bass V-AMP, and that changes the program makes send nothing.
#include "amp_window.h"

#include "midi/sysex.h"

#include <QCheckBox>
#include <QComboBox>

#include <functional>

namespace {

using tbtest::CCs;

// Connected to a Bass V-AMP, the preset list read, nothing else on its way.
class BassWire : public tbtest::AmpWindow {
protected:
    void SetUp() override
    {
        AmpWindow::SetUp();
        open(tb::kDeviceBassVamp);
        linkUp();
        w->vampType = 1;
    }
    int row(QComboBox* c, const char* text) const { return c->findText(QString::fromLatin1(text)); }
};

TEST_F(BassWire, EachKindOfControlSendsItsControlChangeOnce)
{
    w->preFXBVCB->setChecked(false);
    struct Case {
        const char* what;
        std::function<void()> action;
        CCs expected;
    };
    const std::vector<Case> cases = {
        {"FX on", [&] { w->preFXBVCB->setChecked(true); }, {{21, 127}}},
        {"FX off", [&] { w->preFXBVCB->setChecked(false); }, {{21, 0}}},
        {"stompbox", [&] { w->stompBoxPU->setCurrentIndex(2); }, {{33, 2}}},
        {"post FX type", [&] { w->postFXBVPU->setCurrentIndex(4); }, {{39, 4}}},
        {"wah type", [&] { w->preFXBVPU->setCurrentIndex(1); }, {{48, 1}}},
        {"cabinet", [&] { w->cabBVPU->setCurrentIndex(5); }, {{23, 5}}},
        {"amp alone", [&] { w->ampBVPU->setCurrentIndex(row(w->ampBVPU, "Red Panel")); }, {{61, 10}}},
        {"gain slider", [&] { w->vbSlider[0]->setValue(50); }, {{12, 50}}},
        {"deep slider", [&] { w->vbSlider[3]->setValue(9); }, {{22, 9}}},
        {"stompbox drive", [&] { w->vbSlider[15]->setValue(77); }, {{34, 77}}},
        {"wah position", [&] { w->vbSlider[29]->setValue(3); }, {{27, 3}}},
        {"live EQ treble", [&] { w->vbSlider[33]->setValue(100); }, {{85, 100}}},
        {"denoiser", [&] { w->vbSlider[10]->setValue(4); }, {{25, 4}}},
        // "Auto": the amp with its default cabinet (Thunderbird: 16) after it.
        {"amp with cabinet",
         [&] {
             w->autoCabBVCB->setChecked(true);
             w->ampBVPU->setCurrentIndex(row(w->ampBVPU, "Thunderbird"));
         },
         {{19, 10}, {23, 3}, {19, 4}, {23, 16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wire(c.action), c.expected);
    }
}

TEST_F(BassWire, ConfigurationModeSendsItsRow)
{
    if (w->configModePUBV->count() == 0) {  // rows come with the device selection
        const QSignalBlocker quiet(w->configModePUBV);
        w->configModePUBV->addItems({"Studio 1 (S1)", "Studio 2 (S2)", "Studio 3 (S3)", "Live 1 (L1)"});
    }
    EXPECT_EQ(wire([&] { w->configModePUBV->setCurrentIndex(3); }), (CCs{{84, 3}}));
}

// The delay time of "Chorus+Delay" reaches 193: it goes out as a pair of
// 7-bit values, never as one data byte above 127.
TEST_F(BassWire, DelTimeAboveTheDataByteRangeGoesOutAsAPair)
{
    w->preFXBVCB->setChecked(true);
    w->postFXBVPU->setCurrentIndex(1);
    const CCs sent = wire([&] { w->vbSlider[24]->setValue(150); });
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, 45);
    EXPECT_EQ(sent[1].first, 46);
    EXPECT_EQ(wire([&] { w->vbSlider[24]->setValue(193); }).size(), 2u);
    // Row 0 cuts the slider to 127 on its own: only the type goes out.
    EXPECT_EQ(wire([&] { w->postFXBVPU->setCurrentIndex(0); }), (CCs{{39, 0}}));
    EXPECT_EQ(w->vbSlider[24]->value(), 127);
    // Row 0: one plain control change.
    w->postFXBVPU->setCurrentIndex(0);
    EXPECT_EQ(wire([&] { w->vbSlider[24]->setValue(20); }), (CCs{{45, 20}}));
}

TEST_F(BassWire, ChangesTheProgramMakesSendNothing)
{
    const CCs none;
    EXPECT_EQ(wire([&] { w->setAmpModelBV(10, false); }), none);
    EXPECT_EQ(w->StaticText2[47]->text(), QStringLiteral("Mid Shift"));
    EXPECT_EQ(wire([&] {
                  const tb::CodeChange code(w->changeOrigin);
                  w->postFXBVPU->setCurrentIndex(2);
                  w->stompBoxPU->setCurrentIndex(3);
                  w->preFXBVCB->setChecked(true);
                  w->vbSlider[19]->setValue(40);
              }),
              none);
    // Captions and enabling still follow.
    EXPECT_EQ(w->StaticText2[66]->text(), QStringLiteral("Del Time"));
    EXPECT_TRUE(w->vbSlider[15]->isEnabled());
    // The start-up fill of the popups sent nothing either.
    EXPECT_EQ(wire([&] { w->buildCabBVPU(); }), none);
}

} // namespace
