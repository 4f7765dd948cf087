// Reassembling and parsing an all-presets dump of each family, as it arrives
// from the amplifier in small packets.
#include "midi/midi_reassembler.h"
#include "midi/preset_record.h"
#include "midi/simulated_amp.h"

#include <benchmark/benchmark.h>

namespace {

void reassembleAndParse(benchmark::State& state, int deviceIndex)
{
    tb::SimulatedAmp amp(deviceIndex);
    // state.range(0) is the benchmark's Arg, 64 or 8192, which the registration comment below
    // names as the packet size.
    amp.setOptions({0, std::size_t(state.range(0)), false, false});
    amp.receive(tb::buildAllPresetsRequest());
    // The packets are produced once, before timing; each iteration feeds the same packets again,
    // so only reassembly and parsing are measured.
    const auto packets = amp.takeOutput();
    const int family = amp.vampType();
    std::size_t rows = 0;
    std::size_t bytes = 0;
    tb::MidiReassembler input([&](const tb::MidiReassembler::Message& m) {
        // Only complete SysEx messages are parsed; control and program changes in the stream are
        // ignored.
        if (m.kind != tb::MidiReassembler::Kind::SysEx)
            return;
        const auto list = tb::buildPresetList(m.bytes, family, false);
        // A dump that does not parse adds no rows instead of failing the run.
        rows += list ? list->rows.size() : 0;
    });
    for (auto _ : state) {
        for (const auto& p : packets) {
            input.feed(p.bytes);
            bytes += p.bytes.size();
        }
    }
    benchmark::DoNotOptimize(rows);
    state.SetBytesProcessed(int64_t(bytes));
    // kAvgIterations divides the total by the iteration count, so the counter reads as rows per
    // dump.
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

void BM_GuitarAllPresetsDump(benchmark::State& state) { reassembleAndParse(state, tb::kDeviceVamp2); }
void BM_BassAllPresetsDump(benchmark::State& state) { reassembleAndParse(state, tb::kDeviceBassVamp); }

// Packet sizes: a typical USB-MIDI interface chunk, and the whole message at once.
BENCHMARK(BM_GuitarAllPresetsDump)->Arg(64)->Arg(8192);
BENCHMARK(BM_BassAllPresetsDump)->Arg(64)->Arg(8192);

void BM_ParseOnly(benchmark::State& state)
{
    const tb::SimulatedAmp amp(tb::kDeviceBassVamp);
    const tb::Bytes dump = amp.allPresetsDump();
    for (auto _ : state)
        benchmark::DoNotOptimize(tb::buildPresetList(dump, tb::kVampTypeBass, false));
    // Total bytes are iterations times the size of the one dump, since the same dump is parsed
    // each time.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(dump.size()));
}
BENCHMARK(BM_ParseOnly);

} // namespace

BENCHMARK_MAIN();
