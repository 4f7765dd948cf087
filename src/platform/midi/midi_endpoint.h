#pragma once
// The MIDI service's value types: an endpoint and its port label, the result
// codes and the SysEx wait bound. Light enough for the main window's header;
// the service itself is in midi_client.h.
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>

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

// Wire time of the largest message (7010 bytes at 3125 bytes/s, about 2.2 s)
// with more than twice that to spare.
inline constexpr std::chrono::milliseconds kSysexWaitBound{5000};

} // namespace tb
