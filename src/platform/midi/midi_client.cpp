/*
 * Implements the port label helpers, the outcome of a SysEx send request and the free send
 * helpers. The service sets a request's outcome once under its mutex, through complete or refuse,
 * and wakes waiters on its condition variable after the lock is released.
 */
#include "platform/midi/midi_client.h"

#include "midi/sysex.h"

Q_LOGGING_CATEGORY(lcMidi, "tonebench.midi", QtWarningMsg)

namespace tb {

QString portLabel(const MidiEndpoint& endpoint)
{
    // For example, model "Synth", name "Port 1" and no device give "Synth:Port 1".
    QString label = endpoint.model + QLatin1Char(':') + endpoint.name;
    if (!endpoint.device.isEmpty())
        label += QLatin1Char(':') + endpoint.device;
    return label;
}

QStringList portRows(const QList<MidiEndpoint>& endpoints, const QString& placeholder)
{
    QStringList rows;
    for (const MidiEndpoint& e : endpoints)
        rows << portLabel(e);
    if (rows.isEmpty())
        rows << placeholder;
    return rows;
}

int savedPortRow(const QStringList& rows, const QString& saved)
{
    const int row = rows.indexOf(saved);
    // A saved name that is no longer listed falls back to row 0, which is the first endpoint or
    // the placeholder.
    return row < 0 ? 0 : row;
}

SysexSendRequest::SysexSendRequest(MidiEndpoint destination, std::vector<uint8_t> data)
    : destination_(std::move(destination)), data_(std::move(data))
{
}

bool SysexSendRequest::isComplete() const
{
    std::lock_guard lock(mutex_);
    return complete_;
}

int SysexSendRequest::lastError() const
{
    std::lock_guard lock(mutex_);
    return error_;
}

void SysexSendRequest::complete(int error)
{
    {
        std::lock_guard lock(mutex_);
        // The first outcome wins: later complete or refuse calls change nothing.
        if (refused_ || complete_)
            return;
        error_ = error;
        complete_ = true;
    }
    changed_.notify_all();
}

void SysexSendRequest::refuse(int error)
{
    {
        std::lock_guard lock(mutex_);
        if (refused_ || complete_)
            return;
        // A refusal never reads as success: refuse(None) stores SendFailed.
        error_ = error == MidiError::None ? MidiError::SendFailed : error;
        refused_ = true;
    }
    changed_.notify_all();
}

int SysexSendRequest::wait(std::chrono::milliseconds bound)
{
    std::unique_lock lock(mutex_);
    // The predicate also covers an outcome set before wait started. A timeout leaves the request
    // as it is, so a later completion is still recorded.
    if (!changed_.wait_for(lock, bound, [this] { return complete_ || refused_; }))
        return MidiError::TimedOut;
    return error_;
}

MidiClient::~MidiClient() = default;

int sendControlChange(MidiClient& client, const MidiEndpoint& destination, int channel,
                      int controller, int value)
{
    const Bytes msg = buildControlChange(channel, controller, value);
    if (msg.empty()) {
        qCWarning(lcMidi) << "control change refused: channel" << channel << "controller"
                          << controller << "value" << value;
        return MidiError::BadData;
    }
    return client.sendShort(destination, msg);
}

int sendProgramChange(MidiClient& client, const MidiEndpoint& destination, int channel,
                      int program)
{
    const Bytes msg = buildProgramChange(channel, program);
    if (msg.empty()) {
        qCWarning(lcMidi) << "program change refused: channel" << channel << "program" << program;
        return MidiError::BadData;
    }
    return client.sendShort(destination, msg);
}

bool isWellFormedSysex(std::span<const uint8_t> bytes)
{
    // {F0 F7} passes, {F0 41 F7} passes, and {F0 80 F7} fails at the inner byte.
    if (bytes.size() < 2 || bytes.front() != 0xF0 || bytes.back() != 0xF7)
        return false;
    for (size_t i = 1; i + 1 < bytes.size(); ++i)
        if (bytes[i] & 0x80)
            return false;
    return true;
}

int sendSysexAndWait(MidiClient& client, const MidiEndpoint& destination,
                     std::vector<uint8_t> message, std::chrono::milliseconds bound)
{
    // Shared so the service can still complete the request after a timed-out wait has returned.
    auto request = std::make_shared<SysexSendRequest>(destination, std::move(message));
    client.sendSysex(request);
    return request->wait(bound);
}

} // namespace tb
