#pragma once
// In-process MIDI service for tests: endpoints that exist only in this process,
// a record of everything sent, and devices that answer what they are sent.
#include "platform/midi/midi_client.h"

#include <QSet>
#include <QTimer>

#include <functional>
#include <map>

namespace tb {

struct LoopbackPacket {
    std::vector<uint8_t> bytes;
    int delayMs = 0; // after the message that caused it
};

// The far side of a source/destination pair: takes what the program sends and
// queues what it sends back.
class LoopbackDevice {
public:
    virtual ~LoopbackDevice() = default;
    virtual void receive(std::span<const uint8_t> bytes) = 0;
    virtual std::vector<LoopbackPacket> takeOutput() = 0;
};

// Hosts any device type with receive(std::span<const uint8_t>) and a
// takeOutput() whose packets have `bytes` and `delayMs` (SimulatedAmp).
template <class Device>
class LoopbackDeviceAdapter final : public LoopbackDevice {
public:
    explicit LoopbackDeviceAdapter(Device& device) : device_(device) {}
    void receive(std::span<const uint8_t> bytes) override { device_.receive(bytes); }
    std::vector<LoopbackPacket> takeOutput() override
    {
        std::vector<LoopbackPacket> out;
        for (auto& p : device_.takeOutput())
            out.push_back(LoopbackPacket{std::vector<uint8_t>(p.bytes.begin(), p.bytes.end()),
                                         p.delayMs});
        return out;
    }

private:
    Device& device_;
};

// A device written as one function: bytes in, packets out.
class FunctionLoopbackDevice final : public LoopbackDevice {
public:
    using Respond = std::function<std::vector<LoopbackPacket>(std::span<const uint8_t>)>;
    explicit FunctionLoopbackDevice(Respond respond) : respond_(std::move(respond)) {}
    void receive(std::span<const uint8_t> bytes) override;
    std::vector<LoopbackPacket> takeOutput() override;

private:
    Respond respond_;
    std::vector<LoopbackPacket> pending_;
};

class LoopbackMidiClient final : public MidiClient {
    Q_OBJECT
public:
    enum class SysexMode {
        Complete,      // completes at once with error 0
        Refuse,        // refused at once with the set error code
        NeverComplete, // accepted, never completes
    };

    explicit LoopbackMidiClient(QObject* parent = nullptr);
    ~LoopbackMidiClient() override;

    int init(const QString& clientName) override;
    int createInputPort(const QString& portName) override;
    int createOutputPort(const QString& portName) override;
    QList<MidiEndpoint> sources() override;
    QList<MidiEndpoint> destinations() override;
    int connectSource(const MidiEndpoint& source) override;
    int disconnectSource(const MidiEndpoint& source) override;
    int sendShort(const MidiEndpoint& destination, std::span<const uint8_t> bytes) override;
    void sendSysex(const std::shared_ptr<SysexSendRequest>& request) override;

    // Setting up the world.
    MidiEndpoint addSource(const QString& model, const QString& name, const QString& device = {});
    MidiEndpoint addDestination(const QString& model, const QString& name,
                                const QString& device = {});
    struct Pair {
        MidiEndpoint source;
        MidiEndpoint destination;
    };
    // A device reachable as a source and a destination with the same label.
    Pair addDevice(const QString& model, const QString& name, std::shared_ptr<LoopbackDevice> device,
                   const QString& connectedDevice = {});
    // Removes an endpoint, as when an interface is unplugged.
    void removeEndpoint(const MidiEndpoint& endpoint);

    // The source sends a packet; it reaches the input port (later, on this
    // thread's event loop) only if the source is connected then.
    void inject(const MidiEndpoint& source, std::vector<uint8_t> bytes, int delayMs = 0);

    // Failures to simulate.
    void setInitError(int error) { initError_ = error; }
    void setInputPortError(int error) { inputPortError_ = error; }
    void setSysexMode(SysexMode mode, int error = MidiError::SendFailed)
    {
        sysexMode_ = mode;
        sysexError_ = error;
    }

    // What happened.
    struct Sent {
        MidiEndpoint destination;
        std::vector<uint8_t> bytes;
        bool sysex = false;
    };
    const std::vector<Sent>& sent() const { return sent_; }
    void clearSent() { sent_.clear(); }
    QList<MidiEndpoint> connectedSources() const;
    QString clientName() const { return clientName_; }
    QString inputPortName() const { return inputPortName_; }
    QString outputPortName() const { return outputPortName_; }
    bool hasPendingPackets() const { return !due_.empty(); }

private:
    struct Hosted {
        MidiEndpoint source;
        std::shared_ptr<LoopbackDevice> device;
    };
    void deliver(const MidiEndpoint& destination, std::span<const uint8_t> bytes);
    void schedule(const QString& sourceId, std::vector<uint8_t> bytes, int delayMs);
    void flushDue();
    int findIndex(const QList<MidiEndpoint>& list, const MidiEndpoint& e) const;

    QList<MidiEndpoint> sources_;
    QList<MidiEndpoint> destinations_;
    std::map<QString, Hosted> devices_; // by destination id
    QSet<QString> connected_;
    std::vector<Sent> sent_;
    int nextId_ = 1;

    struct Due {
        QString sourceId;
        std::vector<uint8_t> bytes;
    };
    std::multimap<qint64, Due> due_; // by due time; equal times keep their order
    QTimer timer_;
    qint64 clockBase_ = 0;

    QString clientName_, inputPortName_, outputPortName_;
    bool registered_ = false, inputPort_ = false, outputPort_ = false;
    int initError_ = 0, inputPortError_ = 0;
    SysexMode sysexMode_ = SysexMode::Complete;
    int sysexError_ = MidiError::SendFailed;
};

} // namespace tb
