#pragma once
// The MIDI service on Linux: the ALSA sequencer through RtMidi and JACK through
// libjack (one client, one input and one output port), each used when it
// works, their ports merged into one source and one destination list.
#include "platform/midi/jack_client.h"
#include "platform/midi/midi_client.h"

#include <map>

namespace tb {

// Model and name of a port from RtMidi's port name. ALSA names carry a
// trailing "client:port" number pair that changes between runs; it is dropped
// so that saved port labels keep matching. `api` is "alsa" or "jack".
struct RtMidiPortName {
    QString model;
    QString name;
};
RtMidiPortName splitRtMidiPortName(const QString& api, const QString& fullName);

class RtMidiClient final : public MidiClient {
    Q_OBJECT
public:
    explicit RtMidiClient(QObject* parent = nullptr);
    ~RtMidiClient() override;

    // Always 0: a missing ALSA sequencer or JACK server is normal, not an error.
    int init(const QString& clientName) override;
    int createInputPort(const QString& portName) override;
    int createOutputPort(const QString& portName) override;
    // Our own ports are left out.
    QList<MidiEndpoint> sources() override;
    QList<MidiEndpoint> destinations() override;
    int connectSource(const MidiEndpoint& source) override;
    int disconnectSource(const MidiEndpoint& source) override;
    int sendShort(const MidiEndpoint& destination, std::span<const uint8_t> bytes) override;
    void sendSysex(const std::shared_ptr<SysexSendRequest>& request) override;

    // The APIs that opened ("alsa", "jack"), for diagnostics.
    QStringList openApis() const;

private:
    struct Api;
    struct Connection;
    class Sender;

    Api* apiFor(const QString& endpointId, QString* portName);
    bool isJack(const MidiEndpoint& endpoint) const;
    bool isOwnPort(const QString& model) const;
    Sender* senderFor(const MidiEndpoint& destination, int* error);
    void post(std::vector<uint8_t> bytes);

    QString clientName_, inputPortName_, outputPortName_;
    bool registered_ = false, inputPort_ = false, outputPort_ = false;
    std::vector<std::unique_ptr<Api>> apis_;
    std::map<QString, std::unique_ptr<Connection>> connections_; // by source id
    std::map<QString, std::unique_ptr<Sender>> senders_;         // by destination id
    JackMidiClient* jack_ = nullptr;                             // child; null without a JACK server
};

} // namespace tb
