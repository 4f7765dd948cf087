// tonebench-simamp: a simulated V-AMP family amplifier on a pair of virtual
// MIDI ports (JACK or the ALSA sequencer), named like a real interface. Every
// received packet goes to tb::SimulatedAmp; its answers go out on the output
// port, each after the delay the amp asks for. Runs until SIGTERM or SIGINT.
#include "midi/simulated_amp.h"
#include "platform/midi/jack_port_pair.h"

#include <algorithm>
#include <rtmidi/RtMidi.h>
#include <jack/jack.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kProgram = "tonebench-simamp";
// Every diagnostic line is prefixed with this program name, and the usage text prints it too.
constexpr const char* kOutPortName = "MIDI Out"; // the amplifier's MIDI out: a source for Tonebench
constexpr const char* kInPortName = "MIDI In";

// Everything the command line can set; the defaults stand for any option that is not given.
struct Settings {
    // openPorts tries the APIs in order and skips any that do not match this value when it is set.
    std::string api; // "jack", "alsa" or empty for the first that works
    std::string name = "V-AMP Simulator";
    int device = tb::kDeviceVamp2;
    int deviceId = 0;
    // Per-answer behaviour handed to SimulatedAmp: reply delay, packet size, clock interleaving
    // and silence.
    tb::SimulatedAmp::Options amp;
};

void usage(std::FILE* to)
{
    std::fprintf(to,
                 "Usage: %s [options]\n"
                 "A simulated Behringer V-AMP family amplifier on virtual MIDI ports.\n"
                 "Start it, then choose its ports in Tonebench.\n\n"
                 "  --device D         0 or vamp2 (default), 1 or vamppro, 2 or vampire,\n"
                 "                     3 or bass, 4 or basspro, 5 or vamp3\n"
                 "  --id N             device ID 0-127 (0-15 is the MIDI channel; default 0)\n"
                 "  --api jack|alsa    MIDI API (default: JACK if a server runs, else ALSA)\n"
                 "  --name NAME        client name of the ports (default \"V-AMP Simulator\")\n"
                 "  --delay MS         send every answer MS milliseconds late (default 0)\n"
                 "  --packet-size N    send answers in packets of at most N bytes\n"
                 "                     (as some interfaces deliver them)\n"
                 "  --clock            a MIDI clock byte (F8) after every 7th byte of an answer\n"
                 "  --silent           answer nothing (writes and edits still take effect)\n"
                 "  --help             this text\n",
                 kProgram);
}

// Accepts only plain decimal digits: no sign, no spaces and no empty text. For example, "007"
// gives 7, while "-1" and "7x" give nullopt.
std::optional<int> parseInt(std::string_view text, int low, int high)
{
    // At most 9 digits keeps v below 1,000,000,000, so the loop cannot overflow int before the
    // range check.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v < low || v > high)
        return std::nullopt;
    return v;
}

// Resolves a device from its short name or from its index. "bass" and "3" both give
// tb::kDeviceBassVamp, assuming that constant is 3 as the usage text says.
std::optional<int> parseDevice(std::string_view text)
{
    static const std::pair<const char*, int> names[] = {
        {"vamp2", tb::kDeviceVamp2},       {"vamppro", tb::kDeviceVampPro},
        {"vampire", tb::kDeviceVampire},   {"bass", tb::kDeviceBassVamp},
        {"basspro", tb::kDeviceBassVampPro}, {"vamp3", tb::kDeviceVamp3},
    };
    for (const auto& [name, index] : names)
        if (text == name)
            return index;
    // No name matched, so the text must be a number from 0 to kDeviceCount-1.
    return parseInt(text, 0, tb::kDeviceCount - 1);
}

// nullopt after printing why; exits for --help.
std::optional<Settings> parseArgs(int argc, char** argv)
{
    Settings s;
    // Prints one reason to stderr; callers return its nullopt so that main exits with status 2.
    auto fail = [](const std::string& why) -> std::optional<Settings> {
        std::fprintf(stderr, "%s: %s (see --help)\n", kProgram, why.c_str());
        return std::nullopt;
    };
    // Value-less flags are handled first. Any other argument must be a known option that takes a
    // value, and the next argument is consumed as that value.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            std::exit(0);
        }
        if (arg == "--clock") {
            s.amp.interleaveClock = true;
            continue;
        }
        if (arg == "--silent") {
            s.amp.silent = true;
            continue;
        }
        const bool takesValue = arg == "--device" || arg == "--id" || arg == "--api" ||
                                arg == "--name" || arg == "--delay" || arg == "--packet-size";
        // Unknown options are rejected before any value is read, so a misspelt flag never swallows
        // the argument after it.
        if (!takesValue)
            return fail("unknown option " + std::string(arg));
        // An option given as the last argument has no value to take.
        if (i + 1 >= argc)
            return fail(std::string(arg) + " needs a value");
        // Pre-increment consumes the value, so the loop continues after it.
        const std::string_view value = argv[++i];
        if (arg == "--device") {
            const auto d = parseDevice(value);
            if (!d)
                return fail("unknown device " + std::string(value));
            s.device = *d;
        } else if (arg == "--id") {
            const auto id = parseInt(value, 0, 127);
            if (!id)
                return fail("device ID must be 0-127");
            s.deviceId = *id;
        } else if (arg == "--api") {
            if (value != "jack" && value != "alsa")
                return fail("API must be jack or alsa");
            s.api = value;
        } else if (arg == "--name") {
            // JACK client names are at most 63 bytes; a colon would split the port label.
            if (value.empty() || value.size() > 48 || value.find(':') != std::string_view::npos)
                return fail("name must be 1-48 characters without ':'");
            s.name = value;
        } else if (arg == "--delay") {
            const auto ms = parseInt(value, 0, 600000);
            if (!ms)
                return fail("delay must be 0-600000 ms");
            s.amp.replyDelayMs = *ms;
        } else if (arg == "--packet-size") {
            const auto n = parseInt(value, 1, 100000);
            if (!n)
                return fail("packet size must be 1-100000 bytes");
            // A value of 0 cannot be given here; main treats packetSize > 0 as the trigger for
            // wire pacing.
            s.amp.packetSize = std::size_t(*n);
        }
    }
    return s;
}

// The input thread (RtMidi's or the JACK relay) hands packets to the main loop through here.
struct Shared {
    // Guards inbox and stop. It is held by the main loop except while it processes a drained
    // batch.
    std::mutex mutex;
    std::condition_variable wake;
    // Each packet is stamped with its arrival time on the input thread, so reply delays count from
    // arrival, not from when the main loop gets to it.
    std::deque<std::pair<Clock::time_point, std::vector<uint8_t>>> inbox;
    // Set only by the signal thread; the main loop checks it after every wake.
    bool stop = false;
};

// The RtMidi input callback. Its timestamp argument is ignored in favour of Clock::now() so that
// both APIs stamp packets the same way.
void onInput(double, std::vector<unsigned char>* message, void* user)
{
    if (!message || message->empty())
        return;
    auto* shared = static_cast<Shared*>(user);
    {
        std::lock_guard lock(shared->mutex);
        shared->inbox.emplace_back(Clock::now(), std::vector<uint8_t>(message->begin(), message->end()));
    }
    // Notifies after the lock is released, so the woken main loop does not block on the mutex at
    // once.
    shared->wake.notify_one();
}

void onMidiError(RtMidiError::Type, const std::string& text, void*)
{
    std::fprintf(stderr, "%s: %s\n", kProgram, text.c_str());
}

// Installed while JACK opens, to swallow the complaint libjack prints when no server runs.
void quietJack(const char*) {}
void printJack(const char* text) { std::fprintf(stderr, "%s: JACK: %s\n", kProgram, text); }

// Checks read and write permission, which the sequencer needs for both ports. This lets ALSA fail
// with a clear reason instead of an RtMidi exception.
bool alsaSequencerPresent() { return ::access("/dev/snd/seq", R_OK | W_OK) == 0; }

// The JACK relay's counterpart of onInput. It takes the bytes by value and moves them into the
// inbox without copying.
void receive(Shared& shared, std::vector<uint8_t> bytes)
{
    {
        std::lock_guard lock(shared.mutex);
        shared.inbox.emplace_back(Clock::now(), std::move(bytes));
    }
    shared.wake.notify_one();
}

// On JACK one client of exactly the given name carries both ports; on ALSA
// RtMidi opens one client per port.
struct Ports {
    std::unique_ptr<tb::JackPortPair> jack;
    std::unique_ptr<RtMidiOut> out;
    std::unique_ptr<RtMidiIn> in;

    // True when either API opened. On ALSA, out is created first, so it is non-null whenever the
    // ALSA path got far enough to open anything.
    bool open() const { return jack || out; }
    void send(const std::vector<uint8_t>& bytes)
    {
        if (jack) {
            // A false return from the JACK pair means its output queue had no room; the answer is
            // dropped, not retried.
            if (!jack->send(bytes))
                std::fprintf(stderr, "%s: output queue full, %zu bytes dropped\n", kProgram, bytes.size());
        } else {
            out->sendMessage(&bytes);
        }
    }
    // The input first, so nothing arrives while the output goes.
    void close()
    {
        jack.reset();
        in.reset();
        out.reset();
    }
};

// The port pair on one API, or an empty Ports with `why` set.
Ports openPorts(RtMidi::Api api, const Settings& s, Shared& shared, std::string& why)
{
    Ports p;
    // The JACK path uses one client that carries both ports; the ALSA path uses RtMidi.
    if (api == RtMidi::UNIX_JACK) {
        // libjack complains on stderr when no server runs; that is an answer here, not an error.
        tb::JackPortPair::setMessageHandler(quietJack);
        p.jack = std::make_unique<tb::JackPortPair>(tb::JackPortPair::Callbacks{
            [&shared](std::vector<uint8_t> bytes) { receive(shared, std::move(bytes)); }, {}});
        jack_status_t status{};
        const bool opened = p.jack->open(s.name, &status);
        // Restores visible JACK errors once opening is over, whether or not it succeeded.
        jack_set_error_function(printJack);
        if (!opened) {
            // JackNameNotUnique separates a name clash from every other failure, which is reported
            // as no server.
            why = status & JackNameNotUnique ? "a JACK client named \"" + s.name + "\" already exists"
                                             : "no JACK server is running";
            // Returning an empty Ports lets p, and with it the half-opened JACK client, be
            // destroyed here.
            return {};
        }
        if (!p.jack->registerOutput(kOutPortName) || !p.jack->registerInput(kInPortName)) {
            why = "JACK refused the ports";
            return {};
        }
        return p;
    }
    if (!alsaSequencerPresent()) {
        why = "the ALSA sequencer (/dev/snd/seq) cannot be opened";
        // p is still empty here, so this returns the same as {}.
        return p;
    }
    try {
        p.out = std::make_unique<RtMidiOut>(api, s.name);
        p.out->openVirtualPort(kOutPortName);
        p.out->setErrorCallback(onMidiError);
        p.in = std::make_unique<RtMidiIn>(api, s.name);
        p.in->ignoreTypes(false, true, true); // SysEx in; clock and active sensing out
        // The callback is set before the port opens, so the first message sent to the port already
        // reaches the inbox.
        p.in->setCallback(onInput, &shared);
        p.in->openVirtualPort(kInPortName);
        p.in->setErrorCallback(onMidiError);
    } catch (const RtMidiError& e) {
        why = e.getMessage();
        return {};
    }
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    // Status 2 marks a command-line error; status 1 is kept for the case where no ports could be
    // opened.
    const std::optional<Settings> settings = parseArgs(argc, argv);
    if (!settings)
        return 2;

    // Signals are taken by one thread with sigwait; blocked before RtMidi and
    // JACK start their threads, which inherit the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // Without this block, a signal could hit any thread with the default action and end the
    // process before the ports close.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    Shared shared;
    Ports ports;
    std::string apiName;
    std::vector<std::string> failures;
    // JACK is tried before ALSA, so with no --api a running JACK server wins.
    const std::pair<RtMidi::Api, const char*> apis[] = {{RtMidi::UNIX_JACK, "jack"},
                                                        {RtMidi::LINUX_ALSA, "alsa"}};
    for (const auto& [api, key] : apis) {
        if (!settings->api.empty() && settings->api != key)
            continue;
        std::string why;
        ports = openPorts(api, *settings, shared, why);
        if (ports.open()) {
            apiName = key;
            break;
        }
        // Every API that failed is kept with its reason, so the final message explains each one.
        failures.push_back(std::string(key) + ": " + why);
    }
    if (!ports.open()) {
        std::fprintf(stderr, "%s: no MIDI API works, so there are no ports to offer.\n", kProgram);
        for (const std::string& f : failures)
            std::fprintf(stderr, "  %s\n", f.c_str());
        std::fprintf(stderr, "Start a JACK server, or load the ALSA sequencer (snd-seq), and try again.\n");
        return 1;
    }

    // The cast is exact because parseArgs limits deviceId to 0-127.
    tb::SimulatedAmp amp(settings->device, uint8_t(settings->deviceId));
    amp.setOptions(settings->amp);

    std::printf("ready: %s on %s as \"%s\" (ports \"%s\" and \"%s\")\n",
                tb::deviceName(amp.deviceIndex()).c_str(), apiName.c_str(),
                settings->name.c_str(), kOutPortName, kInPortName);
    // Flushed at once, so a process reading stdout through a pipe sees the ready line before any
    // MIDI traffic.
    std::fflush(stdout);

    // Returns after the first SIGTERM or SIGINT. It sets stop under the lock and wakes the main
    // loop.
    std::thread signalThread([&] {
        int sig = 0;
        sigwait(&signals, &sig);
        std::lock_guard lock(shared.mutex);
        shared.stop = true;
        shared.wake.notify_all();
    });

    // Answers waiting for their time; equal times keep their order.
    std::multimap<Clock::time_point, std::vector<uint8_t>> scheduled;
    // Small packets go out no faster than a MIDI cable carries them (3125
    // bytes/s, 320 us a byte): sent in one burst, JACK drops most of them.
    const bool paced = settings->amp.packetSize > 0;
    // The earliest time the simulated cable is free again. It starts at the epoch, so the first
    // packet is never held back.
    Clock::time_point wireFree{};
    std::unique_lock lock(shared.mutex);
    while (!shared.stop) {
        const auto ready = [&] { return shared.stop || !shared.inbox.empty(); };
        // With nothing scheduled the loop sleeps until input or stop. Otherwise it wakes no later
        // than the earliest due answer.
        if (scheduled.empty())
            shared.wake.wait(lock, ready);
        else
            shared.wake.wait_until(lock, scheduled.begin()->first, ready);
        if (shared.stop)
            break;
        // Swapping out the batch lets the input thread keep queuing while the amp works unlocked;
        // clear() leaves the moved-from deque in a known empty state.
        auto inbox = std::move(shared.inbox);
        shared.inbox.clear();
        lock.unlock();

        for (auto& [at, bytes] : inbox) {
            amp.receive(bytes);
            for (tb::SimulatedAmp::Packet& p : amp.takeOutput()) {
                // The delay is counted from the packet's arrival. For example, a packet received
                // at t with delayMs 50 is due at t+50 ms.
                Clock::time_point when = at + std::chrono::milliseconds(p.delayMs);
                if (paced) {
                    // A packet waits for the previous one to clear the wire. For example, a
                    // 10-byte packet occupies 3.2 ms, so one due 1 ms after it starts is pushed
                    // back to 3.2 ms.
                    when = std::max(when, wireFree);
                    wireFree = when + std::chrono::microseconds(320) * p.bytes.size();
                }
                scheduled.emplace(when, std::move(p.bytes));
            }
        }
        const auto now = Clock::now();
        // Sends every answer whose time has come, in time order; later ones wait for the next
        // timed wake.
        while (!scheduled.empty() && scheduled.begin()->first <= now) {
            ports.send(scheduled.begin()->second);
            scheduled.erase(scheduled.begin());
        }
        // Relocked before the loop checks stop and waits, as the condition wait requires.
        lock.lock();
    }
    lock.unlock();
    // Joining is safe because stop is set only after sigwait returned. Any answers still in
    // scheduled are not sent.
    signalThread.join();

    // This tears down the JACK client, then the ALSA input, then the ALSA output.
    ports.close();
    return 0;
}
