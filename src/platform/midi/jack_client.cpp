/*
 * Provides the MIDI service on top of JackPortPair. init opens one JACK client, the create*Port
 * calls register its single input and output, and list turns the server's MIDI ports into
 * endpoints. Sending first routes the output port to the chosen destination and releases the
 * previous one, then queues the bytes on the port pair. Sysex requests wait in pending_ under
 * their ticket until the relay thread reports them sent. Incoming bytes are posted to this
 * object's thread as packetReceived. pendingMutex_ guards pending_, because both the caller's
 * thread and the relay thread touch it.
 */
#include "platform/midi/jack_client.h"

namespace tb {

namespace {

// Marks an endpoint id as a JACK port; jackPortName strips this prefix again.
const QLatin1String kIdPrefix("jack:");

void onJackMessage(const char* text) { qCDebug(lcMidi) << "JACK:" << text; }

QByteArray jackPortName(const MidiEndpoint& endpoint)
{
    // "jack:synth:midi_in" gives synth:midi_in. An id without the prefix gives an empty name,
    // which callers treat as a port that is gone.
    return endpoint.id.startsWith(kIdPrefix) ? endpoint.id.mid(kIdPrefix.size()).toUtf8() : QByteArray();
}

} // namespace

JackMidiClient::JackMidiClient(QObject* parent) : MidiClient(parent) {}

JackMidiClient::~JackMidiClient()
{
    ports_.reset(); // no callback after this
    // What had not gone out when the client closed never will.
    std::lock_guard lock(pendingMutex_);
    // Each sysex still waiting is completed with SendFailed, so no requester waits forever.
    for (auto& [ticket, request] : pending_)
        request->complete(MidiError::SendFailed);
    pending_.clear();
}

int JackMidiClient::init(const QString& clientName)
{
    // A second init reports success without opening anything, even when given another name.
    if (ports_)
        return MidiError::None;
    // libjack prints to stderr when no server runs; that is normal here.
    static std::once_flag once;
    // libjack's message handler is process-wide, so it is installed once however many clients are
    // created.
    std::call_once(once, [] { JackPortPair::setMessageHandler(onJackMessage); });
    // Both callbacks run on the port pair's relay thread. Received bytes are moved into a queued
    // call; a sent ticket completes its request right there.
    auto ports = std::make_unique<JackPortPair>(JackPortPair::Callbacks{
        [this](std::vector<uint8_t> bytes) {
            // Handed over on the owner's thread; dropped if the client is gone by then.
            QMetaObject::invokeMethod(
                this, [this, b = std::move(bytes)] { Q_EMIT packetReceived(b); }, Qt::QueuedConnection);
        },
        [this](uint64_t ticket) { sent(ticket); }});
    jack_status_t status{};
    // On failure the new port pair is dropped with its unique_ptr and ports_ stays empty, so init
    // may be tried again.
    if (!ports->open(clientName.toStdString(), &status)) {
        qCDebug(lcMidi) << "JACK client not opened, status" << int(status);
        return MidiError::NotRegistered;
    }
    ports_ = std::move(ports);
    return MidiError::None;
}

int JackMidiClient::createInputPort(const QString& portName)
{
    if (!ports_)
        return MidiError::NotRegistered;
    // registerInput keeps a port that already exists, so a second call changes nothing and reports
    // success.
    return ports_->registerInput(portName.toStdString()) ? MidiError::None : MidiError::NoPort;
}

int JackMidiClient::createOutputPort(const QString& portName)
{
    if (!ports_)
        return MidiError::NotRegistered;
    return ports_->registerOutput(portName.toStdString()) ? MidiError::None : MidiError::NoPort;
}

QList<MidiEndpoint> JackMidiClient::list(unsigned long flags)
{
    QList<MidiEndpoint> out;
    if (!ports_)
        return out;
    jack_client_t* client = ports_->client();
    // flags selects the direction: sources are ports that output, and destinations are ports that
    // take input.
    const char** names = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, flags);
    if (!names)
        return out;
    // Ports whose full name starts with "<our client name>:" belong to this client and are
    // skipped.
    const QString own = QString::fromUtf8(jack_get_client_name(client)) + QLatin1Char(':');
    for (const char** n = names; *n; ++n) {
        const QString full = QString::fromUtf8(*n);
        if (full.startsWith(own))
            continue;
        const int colon = full.indexOf(QLatin1Char(':'));
        // Splits at the first colon: "synth:midi_out" gives client synth and port midi_out. A name
        // without a colon gets an empty client and the whole name as its port.
        out << MidiEndpoint{kIdPrefix + full, colon < 0 ? QString() : full.left(colon),
                            colon < 0 ? full : full.mid(colon + 1), {}};
    }
    jack_free(names);
    return out;
}

QList<MidiEndpoint> JackMidiClient::sources() { return list(JackPortIsOutput); }
QList<MidiEndpoint> JackMidiClient::destinations() { return list(JackPortIsInput); }

int JackMidiClient::connectSource(const MidiEndpoint& source)
{
    if (!ports_ || !ports_->input())
        return MidiError::NoPort;
    const QByteArray name = jackPortName(source);
    if (name.isEmpty() || !jack_port_by_name(ports_->client(), name.constData()))
        return MidiError::PortGone;
    const int r = jack_connect(ports_->client(), name.constData(), jack_port_name(ports_->input()));
    // EEXIST means the ports are already joined, which counts as success.
    return r == 0 || r == EEXIST ? MidiError::None : MidiError::PortGone;
}

int JackMidiClient::disconnectSource(const MidiEndpoint& source)
{
    if (!ports_ || !ports_->input())
        return MidiError::NoPort;
    const QByteArray name = jackPortName(source);
    // Disconnects only when the ports are joined; an unknown or unjoined source still returns
    // success.
    if (!name.isEmpty() && jack_port_connected_to(ports_->input(), name.constData()))
        jack_disconnect(ports_->client(), name.constData(), jack_port_name(ports_->input()));
    return MidiError::None;
}

int JackMidiClient::routeOutputTo(const MidiEndpoint& destination)
{
    jack_client_t* client = ports_->client();
    const char* ours = jack_port_name(ports_->output());
    const QByteArray name = jackPortName(destination);
    if (name.isEmpty() || !jack_port_by_name(client, name.constData()))
        return MidiError::PortGone;
    const QString full = QString::fromUtf8(name);
    // Nothing is done when the output is already routed to this destination and the link still
    // exists. A link removed from outside is made again below.
    if (full == routedTo_ && jack_port_connected_to(ports_->output(), name.constData()))
        return MidiError::None;
    // One destination at a time: the one sent to before is let go.
    if (!routedTo_.isEmpty())
        jack_disconnect(client, ours, routedTo_.toUtf8().constData());
    // Cleared before connecting, so a failed connect leaves no destination recorded.
    routedTo_.clear();
    const int r = jack_connect(client, ours, name.constData());
    if (r != 0 && r != EEXIST)
        return MidiError::PortGone;
    routedTo_ = full;
    return MidiError::None;
}

int JackMidiClient::sendShort(const MidiEndpoint& destination, std::span<const uint8_t> bytes)
{
    if (!ports_ || !ports_->output())
        return MidiError::NoPort;
    if (destination.isNull() || bytes.empty())
        return MidiError::NoDestination;
    // The first byte must have its top bit set and must not be 0xF0; every later byte must be
    // below 0x80. So 90 3C 64 passes, while 3C 64 fails at byte 0.
    if (!(bytes[0] & 0x80) || bytes[0] == 0xF0)
        return MidiError::BadData;
    for (size_t i = 1; i < bytes.size(); ++i)
        if (bytes[i] & 0x80)
            return MidiError::BadData;
    if (const int error = routeOutputTo(destination))
        return error;
    // Success means only that the bytes were queued for the next process cycles.
    return ports_->send(bytes) ? MidiError::None : MidiError::SendFailed;
}

void JackMidiClient::sendSysex(const std::shared_ptr<SysexSendRequest>& request)
{
    if (request->destination().isNull() || request->data().empty())
        return request->refuse(MidiError::NoDestination);
    if (!ports_ || !ports_->output())
        return request->refuse(MidiError::NoPort);
    if (!isWellFormedSysex(request->data()))
        return request->refuse(MidiError::BadData);
    if (const int error = routeOutputTo(request->destination()))
        return request->refuse(error);
    // Tickets start at 1. The port pair reports no completion for ticket 0, so every request here
    // gets one.
    const uint64_t ticket = nextTicket_++;
    {
        std::lock_guard lock(pendingMutex_);
        // The request is stored before send, so a completion that the relay thread reports right
        // after the write always finds it.
        pending_[ticket] = request;
    }
    // On a full queue, the entry stored above is removed and the request is refused.
    if (!ports_->send(request->data(), ticket)) {
        // The queue is full: refused at once rather than waited for.
        std::lock_guard lock(pendingMutex_);
        pending_.erase(ticket);
        request->refuse(MidiError::SendFailed);
    }
}

// Runs on the relay thread. The request is taken out under the lock and completed after the lock
// is released; an unknown ticket is ignored.
void JackMidiClient::sent(uint64_t ticket)
{
    std::shared_ptr<SysexSendRequest> request;
    {
        std::lock_guard lock(pendingMutex_);
        auto it = pending_.find(ticket);
        if (it == pending_.end())
            return;
        request = std::move(it->second);
        pending_.erase(it);
    }
    request->complete(MidiError::None);
}

} // namespace tb
