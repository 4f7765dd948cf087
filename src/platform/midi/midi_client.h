#pragma once
// The MIDI service as Tonebench sees it: one client with an input port and an
// output port, the sources and destinations the system knows, short messages
// and SysEx send requests. Backends: RtMidi (ALSA sequencer, JACK) and an
// in-process loopback for tests.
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

// Result codes of the service. 0 is success; every failure is negative.
namespace MidiError {
inline constexpr int None = 0;
inline constexpr int NoDestination = -1; // no destination or no data
inline constexpr int TimedOut = -2;      // an accepted SysEx did not complete within the bound
inline constexpr int SendFailed = -3;    // the backend reported an error while sending
inline constexpr int PortGone = -4;      // the endpoint is no longer known to the service
inline constexpr int BadData = -5;       // not a valid MIDI message (status, 7-bit data, F0..F7)
inline constexpr int NoPort = -6;        // the input or output port is not registered
inline constexpr int NotRegistered = -7; // the client is not registered
} // namespace MidiError

// One source or destination. `id` is the backend's identity for it and is
// empty for "no endpoint"; model, name and device make up its port label.
struct MidiEndpoint {
    QString id;
    QString model;
    QString name;
    QString device; // the connected external device, empty when unknown

    bool isNull() const { return id.isEmpty(); }
    bool operator==(const MidiEndpoint&) const = default;
};

// model ":" name, and ":" device when a device is known.
QString portLabel(const MidiEndpoint& endpoint);

// The rows of a port popup: one label per endpoint, in order, or the single
// placeholder row when there is none.
QStringList portRows(const QList<MidiEndpoint>& endpoints, const QString& placeholder);

// The first row whose text equals `saved` (case matters), or 0.
int savedPortRow(const QStringList& rows, const QString& saved);

// A SysEx send in flight. The service sets the outcome from its own thread;
// the caller waits for it with a bound.
class SysexSendRequest {
public:
    SysexSendRequest(MidiEndpoint destination, std::vector<uint8_t> data);

    const MidiEndpoint& destination() const { return destination_; }
    const std::vector<uint8_t>& data() const { return data_; }

    bool isComplete() const;
    int lastError() const;

    // Service side: the whole message has gone out (error 0) or failed on the way.
    void complete(int error = MidiError::None);
    // Service side: the send could not be started. The request never completes.
    void refuse(int error);

    // Waits until the request completes or is refused, at most `bound`.
    // Returns its error code, or MidiError::TimedOut. Never runs the event loop.
    int wait(std::chrono::milliseconds bound);

private:
    MidiEndpoint destination_;
    std::vector<uint8_t> data_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool complete_ = false;
    bool refused_ = false;
    int error_ = MidiError::None;
};

// Wire time of the largest message (7010 bytes at 3125 bytes/s, about 2.2 s)
// with more than twice that to spare.
inline constexpr std::chrono::milliseconds kSysexWaitBound{5000};

class MidiClient : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~MidiClient() override;

    // Registers the client. 0 or an error code; a failed client can still list endpoints.
    virtual int init(const QString& clientName) = 0;
    // Registers the input port; incoming packets then arrive as packetReceived.
    virtual int createInputPort(const QString& portName) = 0;
    virtual int createOutputPort(const QString& portName) = 0;

    // What the service knows at this moment, in a stable order.
    virtual QList<MidiEndpoint> sources() = 0;
    virtual QList<MidiEndpoint> destinations() = 0;

    // Packets of a connected source arrive at the input port. By identity:
    // connecting one source leaves the others as they are.
    virtual int connectSource(const MidiEndpoint& source) = 0;
    virtual int disconnectSource(const MidiEndpoint& source) = 0;

    // A complete short message (control change, program change, ...).
    virtual int sendShort(const MidiEndpoint& destination, std::span<const uint8_t> bytes) = 0;
    // Starts a SysEx send and returns at once; the request carries the outcome.
    virtual void sendSysex(const std::shared_ptr<SysexSendRequest>& request) = 0;

signals:
    // One packet as it arrived, always on the thread that owns the client.
    void packetReceived(const std::vector<uint8_t>& packet);
};

// Short messages. Values outside 0..127 or a channel outside 0..15 build nothing.
std::optional<std::vector<uint8_t>> encodeControlChange(int channel, int controller, int value);
std::optional<std::vector<uint8_t>> encodeProgramChange(int channel, int program);

// Encode and send; a refused value sends nothing and gives MidiError::BadData.
int sendControlChange(MidiClient& client, const MidiEndpoint& destination, int channel,
                      int controller, int value);
int sendProgramChange(MidiClient& client, const MidiEndpoint& destination, int channel,
                      int program);

// True for F0, 7-bit data bytes, F7 and nothing else.
bool isWellFormedSysex(std::span<const uint8_t> bytes);

// Sends one SysEx message and waits for it, at most `bound`. 0 or the error code
// (the request's own code, or MidiError::TimedOut).
int sendSysexAndWait(MidiClient& client, const MidiEndpoint& destination,
                     std::vector<uint8_t> message,
                     std::chrono::milliseconds bound = kSysexWaitBound);

} // namespace tb
