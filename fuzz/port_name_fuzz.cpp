// Fuzz target: the port names the MIDI system reports. The first byte picks
// the backend's naming (ALSA or JACK); the rest is the name. Splitting never
// fails and keeps every character of the name but the ALSA address; the port
// label of the parts finds its own row again.
#include "platform/midi/midi_client.h"
#include "platform/midi/rtmidi_client.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QString api = data[0] & 1 ? QStringLiteral("alsa") : QStringLiteral("jack");
    const QString full = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const tb::RtMidiPortName parts = tb::splitRtMidiPortName(api, full);
    if (parts.model.size() + parts.name.size() > full.size())
        std::abort();
    if (api == QLatin1String("jack") && !parts.model.isEmpty() && parts.model + ':' + parts.name != full)
        std::abort();
    const tb::MidiEndpoint e{api + ':' + full, parts.model, parts.name, QString()};
    const QList<tb::MidiEndpoint> endpoints{tb::MidiEndpoint{"x:other", "Other", "Port", ""}, e};
    const QStringList rows = tb::portRows(endpoints, QStringLiteral("No sources found"));
    if (rows.size() != 2)
        std::abort();
    const int row = tb::savedPortRow(rows, tb::portLabel(e));
    if (rows[row] != tb::portLabel(e))
        std::abort();
    return 0;
}
