// The editor side of the link: a whole preset dump applied to the editor (every
// byte through the controller map into the widgets), and a slider moved by the
// user down to the bytes handed to the MIDI client. A control change takes
// 0.96 ms on a MIDI cable; both should stay far below that.
#include "editor/invert_slider.h"
#include "midi/simulated_amp.h"
#include "platform/midi/loopback_client.h"
#include "shell/main_wnd.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One window linked to a simulated amp of the device, kept for the run.
struct Linked {
    std::unique_ptr<tb::SimulatedAmp> amp;
    mainWND* w = nullptr;
    tb::LoopbackMidiClient* loop = nullptr;

    explicit Linked(int deviceIndex) : amp(std::make_unique<tb::SimulatedAmp>(deviceIndex))
    {
        mainWND::setMidiClientFactory([this] {
            auto client = std::make_unique<tb::LoopbackMidiClient>();
            client->addDevice("BEHRINGER", "Amp", std::make_shared<tb::LoopbackDeviceAdapter<tb::SimulatedAmp>>(*amp));
            loop = client.get();
            return client;
        });
        w = new mainWND();
        w->connectTimer_Action();
        QElapsedTimer t;
        t.start();
        while ((!w->linkActive || loop->hasPendingPackets()) && t.elapsed() < 5000)
            QCoreApplication::processEvents();
        for (QTimer* timer : w->timers())
            if (timer)
                timer->stop();
    }
    ~Linked()
    {
        delete w;
        mainWND::setMidiClientFactory({});
    }
};

void applyDump(benchmark::State& state, int deviceIndex)
{
    Linked l(deviceIndex);
    if (!l.w->linkActive) {
        state.SkipWithError("no link");
        return;
    }
    const tb::Bytes a = l.amp->presetDump(40);
    const tb::Bytes b = l.amp->presetDump(41);
    bool flip = false;
    for (auto _ : state) {
        const tb::Bytes& d = (flip = !flip) ? a : b; // every control really moves
        if (l.amp->vampType() == tb::kVampTypeBass)
            l.w->presetToBoardBV(d);
        else
            l.w->presetToBoard(d);
    }
}

void BM_ApplyGuitarDump(benchmark::State& state) { applyDump(state, tb::kDeviceVamp2); }
void BM_ApplyBassDump(benchmark::State& state) { applyDump(state, tb::kDeviceBassVamp); }
BENCHMARK(BM_ApplyGuitarDump)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApplyBassDump)->Unit(benchmark::kMicrosecond);

void BM_SliderMoveToWire(benchmark::State& state)
{
    Linked l(tb::kDeviceVamp2);
    invertSlider* slider = l.w->vSlider[26];
    if (!l.w->linkActive || !slider) {
        state.SkipWithError("no link or no slider");
        return;
    }
    const std::size_t before = l.loop->sent().size();
    int v = 0;
    for (auto _ : state) {
        v = v == 1 ? 2 : 1;
        slider->setValue(v);
    }
    state.counters["sent"] = benchmark::Counter(double(l.loop->sent().size() - before), benchmark::Counter::kAvgIterations);
    l.loop->clearSent();
}
BENCHMARK(BM_SliderMoveToWire)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home; // the window's preferences stay out of the user's folders
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
