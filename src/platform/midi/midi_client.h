#pragma once
// The MIDI service as Tonebench sees it: one client with an input port and an
// output port, the sources and destinations the system knows, short messages
// and SysEx send requests. Backends: RtMidi (ALSA sequencer, JACK) and an
// in-process loopback for tests.
#include "platform/midi/midi_endpoint.h"

#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcMidi)

namespace tb {

// A SysEx send in flight. The service sets the outcome from its own thread;
// the caller waits for it with a bound.
class SysexSendRequest {
public:
    SysexSendRequest(MidiEndpoint destination, std::vector<uint8_t> data);

    const MidiEndpoint& destination() const { return destination_; }
    const std::vector<uint8_t>& data() const { return data_; }

    [[nodiscard]] bool isComplete() const;
    [[nodiscard]] int lastError() const;

    // Service side: the whole message has gone out (error 0) or failed on the way.
    void complete(int error = MidiError::None);
    // Service side: the send could not be started. The request never completes.
    void refuse(int error);

    // Waits until the request completes or is refused, at most `bound`.
    // Returns its error code, or MidiError::TimedOut. Never runs the event loop.
    [[nodiscard]] int wait(std::chrono::milliseconds bound);

private:
    MidiEndpoint destination_;
    std::vector<uint8_t> data_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool complete_ = false;
    bool refused_ = false;
    int error_ = MidiError::None;
};

class MidiClient : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~MidiClient() override;

    // Registers the client. 0 or an error code; a failed client can still list endpoints.
    [[nodiscard]] virtual int init(const QString& clientName) = 0;
    // Registers the input port; incoming packets then arrive as packetReceived.
    [[nodiscard]] virtual int createInputPort(const QString& portName) = 0;
    [[nodiscard]] virtual int createOutputPort(const QString& portName) = 0;

    // What the service knows at this moment, in a stable order.
    [[nodiscard]] virtual QList<MidiEndpoint> sources() = 0;
    [[nodiscard]] virtual QList<MidiEndpoint> destinations() = 0;

    // Packets of a connected source arrive at the input port. By identity:
    // connecting one source leaves the others as they are.
    [[nodiscard]] virtual int connectSource(const MidiEndpoint& source) = 0;
    [[nodiscard]] virtual int disconnectSource(const MidiEndpoint& source) = 0;

    // A complete short message (control change, program change, ...).
    [[nodiscard]] virtual int sendShort(const MidiEndpoint& destination, std::span<const uint8_t> bytes) = 0;
    // Starts a SysEx send and returns at once; the request carries the outcome.
    virtual void sendSysex(const std::shared_ptr<SysexSendRequest>& request) = 0;

Q_SIGNALS:
    // One packet as it arrived, always on the thread that owns the client.
    void packetReceived(const std::vector<uint8_t>& packet);
};

// Encode (buildControlChange / buildProgramChange of midi/sysex.h) and send; a
// refused value sends nothing and gives MidiError::BadData.
[[nodiscard]] int sendControlChange(MidiClient& client, const MidiEndpoint& destination, int channel,
                      int controller, int value);
[[nodiscard]] int sendProgramChange(MidiClient& client, const MidiEndpoint& destination, int channel,
                      int program);

// True for F0, 7-bit data bytes, F7 and nothing else.
bool isWellFormedSysex(std::span<const uint8_t> bytes);

// Sends one SysEx message and waits for it, at most `bound`. 0 or the error code
// (the request's own code, or MidiError::TimedOut).
[[nodiscard]] int sendSysexAndWait(MidiClient& client, const MidiEndpoint& destination,
                     std::vector<uint8_t> message,
                     std::chrono::milliseconds bound = kSysexWaitBound);

} // namespace tb
