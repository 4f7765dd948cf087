/*
 * Simulates a MIDI service inside the process for tests. Every endpoint gets an id "loop:N" from
 * one counter, and a device hosted by addDevice is keyed by its destination id. Sends are recorded
 * in sent_ and then handed to that device. Its replies, like injected packets, wait in due_,
 * ordered by due time on one shared millisecond clock. A single-shot timer runs flushDue, which
 * emits at most one due packet per timeout and drops it unless the input port exists and its
 * source is connected at that moment.
 */
#include "platform/midi/loopback_client.h"

#include <QElapsedTimer>

namespace tb {

// Calls respond_ once per message and appends its packets in order, so replies to several sends
// queue up until takeOutput.
void FunctionLoopbackDevice::receive(std::span<const uint8_t> bytes)
{
    for (auto& p : respond_(bytes))
        pending_.push_back(std::move(p));
}

std::vector<LoopbackPacket> FunctionLoopbackDevice::takeOutput()
{
    return std::exchange(pending_, {});
}

static qint64 nowMs()
{
    // Started on the first call and shared by every client, so due times from different clients
    // compare on one scale.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

LoopbackMidiClient::LoopbackMidiClient(QObject* parent) : MidiClient(parent)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &LoopbackMidiClient::flushDue);
}

LoopbackMidiClient::~LoopbackMidiClient() = default;

int LoopbackMidiClient::init(const QString& clientName)
{
    clientName_ = clientName;
    // Registration follows whatever setInitError stored beforehand; the name is kept even when
    // registration fails.
    registered_ = initError_ == 0;
    return initError_;
}

int LoopbackMidiClient::createInputPort(const QString& portName)
{
    if (!registered_)
        return MidiError::NotRegistered;
    // Checked only after registration, so NotRegistered wins over a simulated port error.
    if (inputPortError_ != 0)
        return inputPortError_;
    inputPortName_ = portName;
    inputPort_ = true;
    return MidiError::None;
}

int LoopbackMidiClient::createOutputPort(const QString& portName)
{
    if (!registered_)
        return MidiError::NotRegistered;
    outputPortName_ = portName;
    outputPort_ = true;
    return MidiError::None;
}

QList<MidiEndpoint> LoopbackMidiClient::sources() { return sources_; }
QList<MidiEndpoint> LoopbackMidiClient::destinations() { return destinations_; }

int LoopbackMidiClient::findIndex(const QList<MidiEndpoint>& list, const MidiEndpoint& e) const
{
    for (int i = 0; i < list.size(); ++i)
        if (list[i].id == e.id)
            return i;
    return -1;
}

int LoopbackMidiClient::connectSource(const MidiEndpoint& source)
{
    if (!inputPort_)
        return MidiError::NoPort;
    // A removed endpoint is gone from sources_ and is refused here; connecting one twice is
    // harmless because connected_ is a set.
    if (source.isNull() || findIndex(sources_, source) < 0)
        return MidiError::PortGone;
    connected_.insert(source.id);
    return MidiError::None;
}

int LoopbackMidiClient::disconnectSource(const MidiEndpoint& source)
{
    if (!inputPort_)
        return MidiError::NoPort;
    connected_.remove(source.id);
    return MidiError::None;
}

QList<MidiEndpoint> LoopbackMidiClient::connectedSources() const
{
    QList<MidiEndpoint> out;
    for (const MidiEndpoint& e : sources_)
        if (connected_.contains(e.id))
            out << e;
    return out;
}

int LoopbackMidiClient::sendShort(const MidiEndpoint& destination, std::span<const uint8_t> bytes)
{
    if (!outputPort_)
        return MidiError::NoPort;
    if (destination.isNull() || bytes.empty())
        return MidiError::NoDestination;
    if (findIndex(destinations_, destination) < 0)
        return MidiError::PortGone;
    // Recorded before delivery, so sent() shows the message even when no device sits at the
    // destination; no status byte check happens here.
    sent_.push_back(Sent{destination, {bytes.begin(), bytes.end()}, false});
    deliver(destination, bytes);
    return MidiError::None;
}

void LoopbackMidiClient::sendSysex(const std::shared_ptr<SysexSendRequest>& request)
{
    const MidiEndpoint& dest = request->destination();
    if (dest.isNull() || request->data().empty())
        return request->refuse(MidiError::NoDestination);
    if (findIndex(destinations_, dest) < 0)
        return request->refuse(MidiError::PortGone);
    if (!isWellFormedSysex(request->data()))
        return request->refuse(MidiError::BadData);
    // Refuse and NeverComplete return before the record and delivery, so sent() has no entry for
    // those sends.
    switch (sysexMode_) {
    case SysexMode::Refuse:
        return request->refuse(sysexError_);
    case SysexMode::NeverComplete:
        return;
    case SysexMode::Complete:
        break;
    }
    sent_.push_back(Sent{dest, request->data(), true});
    deliver(dest, request->data());
    request->complete(MidiError::None);
}

MidiEndpoint LoopbackMidiClient::addSource(const QString& model, const QString& name,
                                           const QString& device)
{
    // One counter serves sources and destinations: the first addDevice gives source "loop:1" and
    // destination "loop:2".
    MidiEndpoint e{QStringLiteral("loop:%1").arg(nextId_++), model, name, device};
    sources_ << e;
    return e;
}

MidiEndpoint LoopbackMidiClient::addDestination(const QString& model, const QString& name,
                                                const QString& device)
{
    MidiEndpoint e{QStringLiteral("loop:%1").arg(nextId_++), model, name, device};
    destinations_ << e;
    return e;
}

LoopbackMidiClient::Pair LoopbackMidiClient::addDevice(const QString& model, const QString& name,
                                                       std::shared_ptr<LoopbackDevice> device,
                                                       const QString& connectedDevice)
{
    Pair p{addSource(model, name, connectedDevice), addDestination(model, name, connectedDevice)};
    // Replies to what is sent to the destination come back from the paired source.
    devices_[p.destination.id] = Hosted{p.source, std::move(device)};
    return p;
}

void LoopbackMidiClient::removeEndpoint(const MidiEndpoint& endpoint)
{
    sources_.removeIf([&](const MidiEndpoint& e) { return e.id == endpoint.id; });
    destinations_.removeIf([&](const MidiEndpoint& e) { return e.id == endpoint.id; });
    // Packets already scheduled from this source stay in due_, but flushDue drops them because the
    // source is no longer connected.
    connected_.remove(endpoint.id);
    devices_.erase(endpoint.id);
}

void LoopbackMidiClient::inject(const MidiEndpoint& source, std::vector<uint8_t> bytes, int delayMs)
{
    schedule(source.id, std::move(bytes), delayMs);
}

void LoopbackMidiClient::deliver(const MidiEndpoint& destination, std::span<const uint8_t> bytes)
{
    auto it = devices_.find(destination.id);
    if (it == devices_.end())
        return;
    // Copy what we need first: the device may be removed by a slot later on.
    const QString sourceId = it->second.source.id;
    std::shared_ptr<LoopbackDevice> device = it->second.device;
    device->receive(bytes);
    for (auto& p : device->takeOutput())
        schedule(sourceId, std::move(p.bytes), p.delayMs);
}

void LoopbackMidiClient::schedule(const QString& sourceId, std::vector<uint8_t> bytes, int delayMs)
{
    // Negative delays count as zero; emplace puts a packet after any others with the same due
    // time.
    due_.emplace(nowMs() + std::max(0, delayMs), Due{sourceId, std::move(bytes)});
    const qint64 wait = std::max<qint64>(0, due_.begin()->first - nowMs());
    // Arms the timer for the earliest packet, not the new one: with one packet due in 50 ms,
    // adding one due in 10 ms moves the timeout to 10 ms.
    timer_.start(int(wait));
}

void LoopbackMidiClient::flushDue()
{
    // Packets go out one per turn of the event loop, as from a real port.
    if (due_.empty())
        return;
    auto first = due_.begin();
    // The timer may fire before the earliest due time on nowMs's clock; in that case it is
    // re-armed for the remainder.
    if (first->first > nowMs()) {
        timer_.start(int(first->first - nowMs()));
        return;
    }
    Due d = std::move(first->second);
    due_.erase(first);
    // Re-armed before the emit, so a slot that sends or injects (and so calls schedule) finds a
    // consistent timer; a packet that is already due waits for the next 0 ms timeout.
    if (!due_.empty())
        timer_.start(int(std::max<qint64>(0, due_.begin()->first - nowMs())));
    if (inputPort_ && connected_.contains(d.sourceId))
        Q_EMIT packetReceived(d.bytes);
}

} // namespace tb
