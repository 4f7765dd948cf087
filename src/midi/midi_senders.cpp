// Everything the program sends to the amplifier.
#include "midi/my_midi_port.h"
#include "midi/sysex.h"
#include "platform/midi/midi_client.h"

#include "shell/main_wnd.h"

#include <QLoggingCategory>

namespace {
constexpr int kTunerProgram = 127;
}

bool mainWND::sendCtrlChange(int controller, int value)
{
    // Short messages only go to an identified amplifier.
    if (!linkActive)
        return false;
    if (!midiClient || !outport || !outport->registered() || !currentDest)
        return false;
    // Data outside 0..127 or a channel outside 0..15 is refused, nothing is sent.
    return tb::sendControlChange(*midiClient, *currentDest, midiChannel, controller, value) == 0;
}

bool mainWND::sendProgramChange(int program)
{
    if (!linkActive)
        return false;
    if (!midiClient || !outport || !outport->registered() || !currentDest)
        return false;
    return tb::sendProgramChange(*midiClient, *currentDest, midiChannel, program) == 0;
}

bool mainWND::sendTunerProgramChange() { return sendProgramChange(kTunerProgram); }

bool mainWND::sendIdentifyDevice()
{
    return sendSysexStep(tb::buildIdentifyRequest(), QStringLiteral("Unable to identify midi device"));
}

bool mainWND::requestSinglePreset(int presetNumber)
{
    // The answer is collected from its first byte.
    emptyMidiBuffer();
    return sendSysexStep(tb::buildSinglePresetRequest(presetNumber),
                         QStringLiteral("Unable to request single preset!"));
}

bool mainWND::getVampirePresetsALL()
{
    emptyMidiBuffer();
    return sendSysexStep(tb::buildAllPresetsRequest(), QStringLiteral("Unable to read ALL Tones"));
}

bool mainWND::sendSysexStep(std::vector<uint8_t> message, const QString& stepText)
{
    int error = tb::MidiError::None;
    if (message.empty())
        error = tb::MidiError::BadData; // the builder refused its input
    else if (!midiClient)
        error = tb::MidiError::NotRegistered;
    else
        // Waits without running the event loop: no handler can run inside a send.
        error = tb::sendSysexAndWait(*midiClient, currentDest.value_or(tb::MidiEndpoint{}), std::move(message));
    if (error == tb::MidiError::None)
        return true;
    qCWarning(lcMidi) << stepText << "error" << error;
    tb::showMidiAlert(this, stepText + QLatin1Char('\n') + QStringLiteral("Error : ") + QString::number(error));
    return false;
}
