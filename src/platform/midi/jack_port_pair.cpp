/*
 * Bridges the JACK real-time process callback and ordinary threads through three ring buffers.
 * send writes each outgoing message to outRing_ as a record: a 32-bit length, a 64-bit ticket,
 * then the bytes. process moves these records into the output port in pieces and, when a ticketed
 * message finishes, pushes its ticket into doneRing_. Incoming events are copied into inRing_ as a
 * length followed by the bytes. process releases wake_ when it wrote anything, and the relay
 * thread then drains inRing_ and doneRing_ into the received and sent callbacks.
 */
#include "platform/midi/jack_port_pair.h"

#include <jack/midiport.h>

#include <algorithm>
#include <cstring>

namespace tb {

namespace {

constexpr size_t kOutRingBytes = 1 << 17; // well above the largest message and its header
constexpr size_t kInRingBytes = 1 << 17;
constexpr size_t kDoneRingBytes = 1 << 12;
// The record header is a 4-byte length followed by an 8-byte ticket, 12 bytes in all.
constexpr size_t kOutHeader = sizeof(uint32_t) + sizeof(uint64_t);
// A long message leaves in pieces of this size, one per period.
constexpr uint32_t kPieceBytes = 512;

} // namespace

void JackPortPair::setMessageHandler(void (*handler)(const char*))
{
    // Both libjack message channels go to the same handler.
    jack_set_error_function(handler);
    jack_set_info_function(handler);
}

JackPortPair::JackPortPair(Callbacks callbacks) : callbacks_(std::move(callbacks)) {}

JackPortPair::~JackPortPair()
{
    if (client_) {
        // Deactivating first stops the process callback before the client closes.
        jack_deactivate(client_);
        jack_client_close(client_);
    }
    if (relay_.joinable()) {
        // The relay thread sleeps on wake_; the flag is set before the release, so the woken
        // thread sees it and returns.
        stopping_ = true;
        wake_.release();
        relay_.join();
    }
    for (jack_ringbuffer_t* ring : {outRing_, inRing_, doneRing_})
        if (ring)
            jack_ringbuffer_free(ring);
}

bool JackPortPair::open(const std::string& clientName, jack_status_t* status)
{
    if (client_)
        return true;
    jack_status_t s{};
    // JackNoStartServer fails instead of launching a server, and JackUseExactName fails instead of
    // renaming when the name is taken.
    client_ = jack_client_open(clientName.c_str(), jack_options_t(JackNoStartServer | JackUseExactName), &s);
    if (status)
        *status = s;
    if (!client_)
        return false;
    outRing_ = jack_ringbuffer_create(kOutRingBytes);
    inRing_ = jack_ringbuffer_create(kInRingBytes);
    doneRing_ = jack_ringbuffer_create(kDoneRingBytes);
    // The rings and the relay thread exist before activation, because the process callback may run
    // as soon as jack_activate succeeds.
    jack_set_process_callback(client_, &JackPortPair::onProcess, this);
    relay_ = std::thread([this] { relayLoop(); });
    if (jack_activate(client_) != 0) {
        jack_client_close(client_);
        client_ = nullptr;
        return false;
    }
    return true;
}

bool JackPortPair::registerInput(const std::string& portName)
{
    // A port is registered only once; later calls report whether the first registration succeeded.
    if (client_ && !in_)
        in_ = jack_port_register(client_, portName.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    return in_ != nullptr;
}

bool JackPortPair::registerOutput(const std::string& portName)
{
    if (client_ && !out_)
        out_ = jack_port_register(client_, portName.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    return out_ != nullptr;
}

bool JackPortPair::send(std::span<const uint8_t> bytes, uint64_t ticket)
{
    if (!out_ || bytes.empty())
        return false;
    // The record is built in full first. A 300-byte message with ticket 7 becomes 12 header bytes
    // plus 300, 312 in all; without room for all of it, send refuses instead of waiting.
    const uint32_t size = uint32_t(bytes.size());
    std::vector<char> record(kOutHeader + size);
    std::memcpy(record.data(), &size, sizeof size);
    std::memcpy(record.data() + sizeof size, &ticket, sizeof ticket);
    std::memcpy(record.data() + kOutHeader, bytes.data(), size);
    // One write, so the process callback sees the whole record or none of it.
    if (jack_ringbuffer_write_space(outRing_) < record.size())
        return false;
    jack_ringbuffer_write(outRing_, record.data(), record.size());
    return true;
}

int JackPortPair::onProcess(jack_nframes_t frames, void* self)
{
    // Static trampoline for JACK's C callback; returning 0 reports a normal cycle.
    static_cast<JackPortPair*>(self)->process(frames);
    return 0;
}

// Real-time thread: no locks, no allocation; rings in, rings out.
void JackPortPair::process(jack_nframes_t frames)
{
    bool wake = false;
    if (in_) {
        void* buffer = jack_port_get_buffer(in_, frames);
        const jack_nframes_t count = jack_midi_get_event_count(buffer);
        for (jack_nframes_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, i) != 0 || event.size == 0)
                continue;
            const uint32_t size = uint32_t(event.size);
            // Each event takes 4 bytes of length plus its bytes. Once one does not fit, the rest
            // of this period's events are dropped.
            if (jack_ringbuffer_write_space(inRing_) < sizeof size + size)
                break; // the relay is behind; the reassembler sees the gap
            jack_ringbuffer_write(inRing_, reinterpret_cast<const char*>(&size), sizeof size);
            jack_ringbuffer_write(inRing_, reinterpret_cast<const char*>(event.buffer), size);
            wake = true;
        }
    }
    if (out_) {
        void* buffer = jack_port_get_buffer(out_, frames);
        // The output buffer is cleared each period before events are reserved in it.
        jack_midi_clear_buffer(buffer);
        for (;;) {
            // writeStarted_ carries a partly sent message across periods. Its remaining length and
            // ticket stay in writeLeft_ and writeTicket_, while its unread bytes stay in outRing_.
            if (!writeStarted_) {
                if (jack_ringbuffer_read_space(outRing_) < kOutHeader)
                    break;
                jack_ringbuffer_read(outRing_, reinterpret_cast<char*>(&writeLeft_), sizeof writeLeft_);
                jack_ringbuffer_read(outRing_, reinterpret_cast<char*>(&writeTicket_), sizeof writeTicket_);
                writeStarted_ = true;
            }
            // A 1300-byte message leaves as 512, 512 and 276 bytes over three periods.
            const uint32_t piece = std::min(writeLeft_, kPieceBytes);
            if (piece > jack_midi_max_event_size(buffer))
                break; // full for this period
            // Every piece is placed at frame 0 of the period.
            jack_midi_data_t* slot = jack_midi_event_reserve(buffer, 0, piece);
            if (!slot)
                break;
            jack_ringbuffer_read(outRing_, reinterpret_cast<char*>(slot), piece);
            writeLeft_ -= piece;
            if (writeLeft_ != 0)
                break; // the rest of a long message waits for the next period
            writeStarted_ = false;
            // The ticket is reported once the last piece is in the buffer. Ticket 0 reports
            // nothing, and a full doneRing_ drops the report.
            if (writeTicket_ != 0 && jack_ringbuffer_write_space(doneRing_) >= sizeof writeTicket_) {
                jack_ringbuffer_write(doneRing_, reinterpret_cast<const char*>(&writeTicket_),
                                      sizeof writeTicket_);
                wake = true;
            }
        }
    }
    if (wake)
        wake_.release();
}

void JackPortPair::relayLoop()
{
    for (;;) {
        // Each release lets one pass run. A pass drains everything present, so one pass may cover
        // many events.
        wake_.acquire();
        if (stopping_)
            return;
        uint32_t size = 0;
        // An event is taken only once the process callback has written all of it.
        while (jack_ringbuffer_peek(inRing_, reinterpret_cast<char*>(&size), sizeof size) == sizeof size &&
               jack_ringbuffer_read_space(inRing_) >= sizeof size + size) {
            jack_ringbuffer_read_advance(inRing_, sizeof size);
            // The allocation happens here, off the real-time thread.
            std::vector<uint8_t> bytes(size);
            jack_ringbuffer_read(inRing_, reinterpret_cast<char*>(bytes.data()), size);
            if (callbacks_.received)
                callbacks_.received(std::move(bytes));
        }
        uint64_t ticket = 0;
        // Drains every complete 8-byte ticket that the process callback has written.
        while (jack_ringbuffer_read_space(doneRing_) >= sizeof ticket) {
            jack_ringbuffer_read(doneRing_, reinterpret_cast<char*>(&ticket), sizeof ticket);
            if (callbacks_.sent)
                callbacks_.sent(ticket);
        }
    }
}

} // namespace tb
