#pragma once
// The real main window attached to one simulated amplifier on the loopback
// backend, with the steps of the first read and the wire at hand.
#include "e2e_support.h"
#include "editor/invert_slider.h"
#include "library/list_box.h"
#include "midi/simulated_amp.h"
#include "platform/midi/loopback_client.h"
#include "shell/globals.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"
#include "shell/window_test_support.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tbtest {

using Bytes = std::vector<uint8_t>;
using CC = std::pair<int, int>; // controller, value
using CCs = std::vector<CC>;
// Builds a loopback client's sources, destinations and devices.
using LoopbackSetUp = std::function<void(tb::LoopbackMidiClient&)>;

class AmpWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        freshRun();
        tb::clearLoggedSteps();
    }
    void TearDown() override
    {
        closeAlerts();
        delete w;
        w = nullptr;
        mainWND::setMidiClientFactory({});
        invertSlider::hooks().sendLiveMidiCtrl = nullptr;
        invertSlider::hooks().sendLiveMidiCtrlBV = nullptr;
        tb::gMainWNDOpen = false;
        tb::gInitialized = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The next window's loopback client, with the sources, destinations and
    // devices `setUp` gives it (none without one).
    void useLoopback(const LoopbackSetUp& setUp)
    {
        mainWND::setMidiClientFactory([this, setUp] {
            auto client = std::make_unique<tb::LoopbackMidiClient>();
            if (setUp)
                setUp(*client);
            loop = client.get();
            return client;
        });
    }
    // The window on a loopback client set up before Open runs.
    void openLoopback(const LoopbackSetUp& setUp = {})
    {
        useLoopback(setUp);
        w = new mainWND();
    }
    // The window with `device` in the amplifier's place: any other far end.
    void openOn(const std::shared_ptr<tb::LoopbackDevice>& device)
    {
        openLoopback([this, device](tb::LoopbackMidiClient& l) { pair = l.addDevice("BEHRINGER", "Amp", device); });
    }
    // The next window finds `a` as its only port pair, a MIDI device of that
    // model name.
    void useAmp(tb::SimulatedAmp& a, const char* model = "Amp")
    {
        useLoopback([this, &a, model](tb::LoopbackMidiClient& l) {
            pair = l.addDevice("BEHRINGER", model, std::make_shared<tb::LoopbackDeviceAdapter<tb::SimulatedAmp>>(a));
        });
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
        useAmp(*amp);
    }
    // The window on an amp the test keeps.
    void openOn(tb::SimulatedAmp& a)
    {
        useAmp(a);
        w = new mainWND();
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
    // The line that names the amplifier found, or says why there is none.
    QString status() const { return w->productNameST->text(); }
    QAction* menuItem(const char* name) const { return w->menuItem(QString::fromLatin1(name)); }
    // Chooses a menu item as the menu does: the enabling pass first. False
    // when the item is missing or off.
    bool choose(const char* name)
    {
        w->Event_EnableMenuItems();
        QAction* a = menuItem(name);
        if (!a || !a->isEnabled())
            return false;
        a->trigger();
        return true;
    }
    // Identified, the preset list read; the first read's timers are not run
    // and nothing sent so far is kept.
    void linkUp()
    {
        w->connectTimer_Action();
        drain();
        ASSERT_TRUE(w->linkActive);
        ASSERT_EQ(w->vampListBox->rowCount(), tb::kPresetCount);
        stopTimers();
        loop->clearSent();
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
    // The control changes sent since the last look, which this one ends.
    CCs sentCCs()
    {
        drain();
        CCs out = sentControlChanges();
        loop->clearSent();
        return out;
    }
    // What one action put on the wire: control changes on channel 1 with
    // 7-bit data, nothing else.
    CCs wire(const std::function<void()>& action)
    {
        drain();
        loop->clearSent();
        action();
        drain();
        for (const auto& s : loop->sent()) {
            EXPECT_FALSE(s.sysex);
            EXPECT_EQ(s.bytes.size(), 3u);
            EXPECT_EQ(s.bytes.empty() ? 0 : s.bytes[0], 0xB0);
            for (std::size_t i = 1; i < s.bytes.size(); ++i)
                EXPECT_LT(s.bytes[i], 0x80) << "data byte";
        }
        return sentControlChanges();
    }
    std::vector<Bytes> sentSysex() const
    {
        std::vector<Bytes> out;
        for (const auto& s : loop->sent())
            if (s.sysex)
                out.push_back(s.bytes);
        return out;
    }
    // Every message the program sent, in order.
    std::vector<Bytes> sent() const
    {
        std::vector<Bytes> out;
        for (const auto& s : loop->sent())
            out.push_back(s.bytes);
        return out;
    }
    // How many times the program sent exactly `m`.
    long sentCount(const Bytes& m) const
    {
        const std::vector<Bytes> s = sent();
        return long(std::count(s.begin(), s.end(), m));
    }
    // The amplifier sends control changes of its own (channel 1).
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
