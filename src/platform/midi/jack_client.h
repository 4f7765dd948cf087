#pragma once
// The MIDI service on a JACK server: one client with exactly one input and one
// output port. Sources are joined to the input port; the output port is joined
// to the destination last sent to and to nothing else, so the graph shows what
// Tonebench uses.
#include "platform/midi/jack_port_pair.h"
#include "platform/midi/midi_client.h"

#include <map>
#include <memory>
#include <mutex>

namespace tb {

class JackMidiClient final : public MidiClient {
    Q_OBJECT
public:
    explicit JackMidiClient(QObject* parent = nullptr);
    ~JackMidiClient() override;

    // Opens the client under exactly `clientName`; NotRegistered when no server
    // runs or the name is taken (the server would number it).
    int init(const QString& clientName) override;
    int createInputPort(const QString& portName) override;
    int createOutputPort(const QString& portName) override;
    // Our own ports are left out. Ids are "jack:" and the full port name.
    QList<MidiEndpoint> sources() override;
    QList<MidiEndpoint> destinations() override;
    int connectSource(const MidiEndpoint& source) override;
    int disconnectSource(const MidiEndpoint& source) override;
    int sendShort(const MidiEndpoint& destination, std::span<const uint8_t> bytes) override;
    void sendSysex(const std::shared_ptr<SysexSendRequest>& request) override;

private:
    QList<MidiEndpoint> list(unsigned long flags);
    int routeOutputTo(const MidiEndpoint& destination);
    void sent(uint64_t ticket);

    std::unique_ptr<JackPortPair> ports_;
    QString routedTo_; // full name of the destination the output port is joined to
    std::mutex pendingMutex_;
    std::map<uint64_t, std::shared_ptr<SysexSendRequest>> pending_;
    uint64_t nextTicket_ = 1;
};

} // namespace tb
