// A library of 10,000 tone files: scanning the folder into the library
// entries, and filling the tone list's Library view with them.
#include "library/tone_files.h"
#include "platform/paths.h"
#include "shell/main_wnd.h"
#include "library/list_box.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fstream>

namespace {

constexpr int kTones = 10000;

// Builds one 58-byte SysEx tone file: F0 first, F7 last, fixed bytes at a few offsets, byte 16
// cycling through 0–31, and a 16-character name in bytes 41–56.
std::vector<uint8_t> tone(int i)
{
    std::vector<uint8_t> b(58, 0);
    b[0] = 0xF0;
    b[2] = 0x20;
    b[3] = 0x32;
    b[5] = 0x11;
    b[6] = 0x20;
    b[8] = 0x30;
    b[16] = uint8_t(i % 32);
    // Names are scrambled rather than in file order: i = 1 gives "Tone 7919" and i = 2 gives "Tone
    // 5838"; resize pads with spaces or cuts to 16 characters.
    std::string name = "Tone " + std::to_string((i * 7919) % kTones);
    name.resize(16, ' ');
    std::copy(name.begin(), name.end(), b.begin() + 41);
    b[57] = 0xF7;
    return b;
}

// Writes all kTones files once from main before any benchmark runs, so every benchmark reads the
// same folder; file names use the index, not the scrambled tone name.
void fillFolder()
{
    const std::filesystem::path folder(tb::libraryFolder().toStdString());
    std::filesystem::create_directories(folder);
    for (int i = 0; i < kTones; ++i) {
        const auto b = tone(i);
        std::ofstream(folder / ("Tone " + std::to_string(i) + ".syx"), std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
}

void scanFolder(benchmark::State& state)
{
    const std::filesystem::path folder(tb::libraryFolder().toStdString());
    const auto family = tb::scanFamilyFor(tb::kVampTypeGuitar, false);
    for (auto _ : state) {
        auto entries = tb::scanLibraryFolder(folder, family);
        benchmark::DoNotOptimize(entries);
        // An incomplete scan marks the run as failed rather than timing a smaller folder.
        if (entries.size() != kTones)
            state.SkipWithError("not every tone listed");
    }
}

void fillToneList(benchmark::State& state)
{
    mainWND w;
    w.vampType = tb::kVampTypeGuitar;
    // The listing is built once before timing, so the loop measures only filling the Library view.
    w.buildSyxFileListing();
    for (auto _ : state) {
        w.userToneDisplayPresetList(QString::fromLatin1(mainWND::kLibraryRow));
        if (w.libraryLB->rowCount() != kTones)
            state.SkipWithError("not every tone shown");
    }
}

// The whole rebuild as the program runs it: scan, entries, list.
void scanAndFill(benchmark::State& state)
{
    mainWND w;
    w.vampType = tb::kVampTypeGuitar;
    // Unlike fillToneList, each iteration repeats the whole build, the folder scan included.
    for (auto _ : state)
        w.buildSyxFileListing();
}

BENCHMARK(scanFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(fillToneList)->Unit(benchmark::kMillisecond);
BENCHMARK(scanAndFill)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The temporary folder lives until main returns; the config and data homes point into it
    // before the application is created and the tone folder is filled.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    QApplication app(argc, argv);
    fillFolder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
