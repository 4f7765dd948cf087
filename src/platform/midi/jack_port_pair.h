#pragma once
// One JACK client with one MIDI input and one MIDI output port, without Qt:
// shared by Tonebench's JACK backend and the simulated amplifier. The process
// callback only moves bytes between the ports and lock-free rings; a relay
// thread of its own hands input and finished sends to the callbacks.
#include <jack/jack.h>
#include <jack/ringbuffer.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <semaphore>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace tb {

class JackPortPair {
public:
    struct Callbacks {
        // One event as it arrived at the input port (relay thread).
        std::function<void(std::vector<uint8_t>)> received;
        // The message sent under `ticket` has left the output port (relay thread).
        std::function<void(uint64_t ticket)> sent;
    };

    explicit JackPortPair(Callbacks callbacks);
    ~JackPortPair(); // closes the client; no callback runs afterwards
    JackPortPair(const JackPortPair&) = delete;
    JackPortPair& operator=(const JackPortPair&) = delete;

    // Opens and activates the client under exactly `clientName`: a name
    // already taken is refused, never numbered by the server. `status` gets
    // JACK's reason on failure.
    bool open(const std::string& clientName, jack_status_t* status = nullptr);
    bool registerInput(const std::string& portName);
    bool registerOutput(const std::string& portName);

    jack_client_t* client() const { return client_; }
    jack_port_t* input() const { return in_; }
    jack_port_t* output() const { return out_; }

    // Queues a complete message for the output port; false when the queue is
    // full (nothing queued). Never blocks. Messages longer than one piece go
    // out a piece per period, so a slow receiver keeps up.
    [[nodiscard]] bool send(std::span<const uint8_t> bytes, uint64_t ticket = 0);

    // Sends libjack's messages to the debug log instead of stderr.
    static void setMessageHandler(void (*handler)(const char*));

private:
    static int onProcess(jack_nframes_t frames, void* self);
    void process(jack_nframes_t frames);
    void relayLoop();

    Callbacks callbacks_;
    jack_client_t* client_ = nullptr;
    jack_port_t* in_ = nullptr;
    jack_port_t* out_ = nullptr;
    // Output records: [uint32 size][uint64 ticket][bytes]. Input records:
    // [uint32 size][bytes]. Finished tickets: uint64 each.
    jack_ringbuffer_t* outRing_ = nullptr;
    jack_ringbuffer_t* inRing_ = nullptr;
    jack_ringbuffer_t* doneRing_ = nullptr;
    std::counting_semaphore<> wake_{0};
    std::atomic<bool> stopping_{false};
    std::thread relay_;
    // Process-thread state of the message being written out.
    uint32_t writeLeft_ = 0;
    uint64_t writeTicket_ = 0;
    bool writeStarted_ = false;
};

} // namespace tb
