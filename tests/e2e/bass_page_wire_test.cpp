// The bass editor page on the wire: what each kind of control sends to a
// simulated Bass V-AMP, and that changes the program makes send nothing.
#include "e2e_support.h"
#include "editor/invert_slider.h"
#include "midi/simulated_amp.h"
#include "midi/sysex.h"
#include "platform/midi/loopback_client.h"
#include "shell/globals.h"
#include "shell/main_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using CCs = std::vector<std::pair<int, int>>;

class BassWire : public ::testing::Test {
protected:
    void SetUp() override
    {
        tb::gMidiIN.clear();
        tb::gMidiOUT.clear();
        tb::gMidiPortChannel.clear();
        tb::gWinPLeft = tb::gWinPTop = 0;
        tb::gVAMP3 = false;
        tb::gInitialized = false;
        amp = std::make_unique<tb::SimulatedAmp>(tb::kDeviceBassVamp);
        mainWND::setMidiClientFactory([this] {
            auto client = std::make_unique<tb::LoopbackMidiClient>();
            client->addDevice("BEHRINGER", "Bass V-AMP",
                              std::make_shared<tb::LoopbackDeviceAdapter<tb::SimulatedAmp>>(*amp));
            loop = client.get();
            return client;
        });
        w = new mainWND();
        // Connected, the preset list read, nothing else on its way.
        w->connectTimer_Action();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !loop->hasPendingPackets(); }, 5000));
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->linkActive);
        for (QTimer* t : w->timers())
            if (t)
                t->stop();
        w->vampType = 1;
    }
    void TearDown() override
    {
        tbtest::closeAlerts();
        delete w;
        mainWND::setMidiClientFactory({});
        invertSlider::hooks().sendLiveMidiCtrl = nullptr;
        invertSlider::hooks().sendLiveMidiCtrlBV = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // What one user action put on the wire, as (controller, value) on channel 1.
    CCs wire(const std::function<void()>& action)
    {
        loop->clearSent();
        action();
        CCs out;
        for (const auto& s : loop->sent()) {
            EXPECT_EQ(s.bytes.size(), 3u);
            for (uint8_t b : std::vector<uint8_t>(s.bytes.begin() + 1, s.bytes.end()))
                EXPECT_LT(b, 0x80) << "data byte";
            if (s.bytes.size() == 3) {
                EXPECT_EQ(s.bytes[0], 0xB0);
                out.emplace_back(s.bytes[1], s.bytes[2]);
            }
        }
        return out;
    }
    int row(QComboBox* c, const char* text) const { return c->findText(QString::fromLatin1(text)); }

    std::unique_ptr<tb::SimulatedAmp> amp;
    mainWND* w = nullptr;
    tb::LoopbackMidiClient* loop = nullptr;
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
