#pragma once
// The real main window attached to one simulated amplifier on the loopback
// backend, with the steps of the first read at hand.
#include "e2e_support.h"
#include "midi/simulated_amp.h"
#include "platform/midi/loopback_client.h"
#include "shell/globals.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace tbtest {

class AmpWindow : public ::testing::Test {
protected:
    using Bytes = std::vector<uint8_t>;
    using CCs = std::vector<std::pair<int, int>>;

    void SetUp() override
    {
        tb::gMidiIN.clear();
        tb::gMidiOUT.clear();
        tb::gMidiPortChannel.clear();
        tb::gWinPLeft = tb::gWinPTop = 0;
        tb::gVAMP3 = false;
        tb::gInitialized = false;
        tb::clearLoggedSteps();
    }
    void TearDown() override
    {
        closeAlerts();
        delete w;
        w = nullptr;
        mainWND::setMidiClientFactory({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The window with a simulated amp of the device as its only port; prepare
    // may change the amp before the window sees it.
    void open(int deviceIndex, const std::function<void(tb::SimulatedAmp&)>& prepare = {})
    {
        useAmp(deviceIndex, prepare);
        w = new mainWND();
    }
    // The amp the next window gets, for a window the program builds itself.
    void useAmp(int deviceIndex, const std::function<void(tb::SimulatedAmp&)>& prepare = {})
    {
        amp = std::make_unique<tb::SimulatedAmp>(deviceIndex);
        if (prepare)
            prepare(*amp);
        mainWND::setMidiClientFactory([this] {
            auto client = std::make_unique<tb::LoopbackMidiClient>();
            pair = client->addDevice("BEHRINGER", "Amp",
                                     std::make_shared<tb::LoopbackDeviceAdapter<tb::SimulatedAmp>>(*amp));
            loop = client.get();
            return client;
        });
    }
    void drain()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !loop->hasPendingPackets(); }, 5000));
        QCoreApplication::processEvents();
    }
    void stopTimers()
    {
        for (QTimer* t : w->timers())
            if (t)
                t->stop();
    }
    // Identified, the preset list read; the first read's timers are not run.
    void linkUp()
    {
        w->connectTimer_Action();
        drain();
        ASSERT_TRUE(w->linkActive);
        stopTimers();
    }
    // The whole first read, each timer's step run at once.
    void firstRead()
    {
        linkUp();
        w->firstReadTimer_Action();
        drain();
        ASSERT_FALSE(w->defaultRead);
        ASSERT_TRUE(w->singlePresetRequest->isActive());
        w->singlePresetRequest->stop();
        w->singlePresetRequest_Action();
        drain();
    }
    // Control changes the program sent, as (controller, value).
    CCs sentControlChanges() const
    {
        CCs out;
        for (const auto& s : loop->sent())
            if (!s.sysex && s.bytes.size() == 3 && (s.bytes[0] & 0xF0) == 0xB0)
                out.emplace_back(s.bytes[1], s.bytes[2]);
        return out;
    }
    std::vector<Bytes> sentSysex() const
    {
        std::vector<Bytes> out;
        for (const auto& s : loop->sent())
            if (s.sysex)
                out.push_back(s.bytes);
        return out;
    }
    // The amplifier sends control changes of its own (channel 0).
    void ampSends(const CCs& ccs)
    {
        for (auto [cc, v] : ccs)
            loop->inject(pair.source, {0xB0, uint8_t(cc), uint8_t(v)});
        drain();
    }
    QString strip() const { return w->StaticText1[0]->text() + w->StaticText1[1]->text(); }

    std::unique_ptr<tb::SimulatedAmp> amp;
    mainWND* w = nullptr;
    tb::LoopbackMidiClient* loop = nullptr;
    tb::LoopbackMidiClient::Pair pair;
};

} // namespace tbtest
