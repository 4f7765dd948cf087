// Test-only device on JACK: a source port "out" and a destination port "in"
// under the given client name. It echoes every message it receives and answers
// each SysEx message, after the echo, with a 7010-byte SysEx dump whose data
// bytes count 0..127 over and over. Runs until SIGTERM or SIGINT.
//   midi_responder [--client NAME]
#include <rtmidi/RtMidi.h>

#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::mutex mutex;
std::condition_variable wake;
std::deque<std::vector<unsigned char>> inbox;
volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) { stopRequested = 1; }

void onInput(double, std::vector<unsigned char>* message, void*)
{
    if (!message || message->empty())
        return;
    {
        std::lock_guard lock(mutex);
        inbox.push_back(*message);
    }
    wake.notify_one();
}

void onError(RtMidiError::Type, const std::string& text, void*)
{
    std::fprintf(stderr, "midi_responder: %s\n", text.c_str());
}

std::vector<unsigned char> longDump()
{
    std::vector<unsigned char> m(7010);
    m[0] = 0xF0;
    m[1] = 0x00;
    m[2] = 0x20;
    m[3] = 0x32;
    for (size_t i = 4; i + 1 < m.size(); ++i)
        m[i] = static_cast<unsigned char>(i % 128);
    m.back() = 0xF7;
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    std::string client = "TbResponder";
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--client") == 0)
            client = argv[++i];

    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    try {
        RtMidiOut out(RtMidi::UNIX_JACK, client);
        out.setErrorCallback(onError);
        out.openVirtualPort("out");
        RtMidiIn in(RtMidi::UNIX_JACK, client);
        in.setErrorCallback(onError);
        in.ignoreTypes(false, true, true);
        in.setCallback(onInput);
        in.openVirtualPort("in");
        std::printf("ready\n");
        std::fflush(stdout);

        const std::vector<unsigned char> dump = longDump();
        while (!stopRequested) {
            std::vector<unsigned char> msg;
            {
                std::unique_lock lock(mutex);
                wake.wait_for(lock, std::chrono::milliseconds(100), [] { return !inbox.empty(); });
                if (inbox.empty())
                    continue;
                msg = std::move(inbox.front());
                inbox.pop_front();
            }
            out.sendMessage(&msg);
            if (msg[0] == 0xF0)
                out.sendMessage(&dump);
        }
    } catch (const RtMidiError& e) {
        std::fprintf(stderr, "midi_responder: %s\n", e.what());
        return 1;
    }
    return 0;
}
