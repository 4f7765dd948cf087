#pragma once
// The program's MIDI input port: packets from the client go through the
// reassembler, and every complete message is handed to the main window.
#include "midi/midi_reassembler.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

class mainWND;

namespace tb {

// The output port: a name the client registered (or failed to register).
struct MidiOutputPort {
    QString name;
    int error = 0; // the registration's result; 0 when registered
    bool registered() const { return error == 0; }
};

} // namespace tb

class MyMidiPort {
public:
    explicit MyMidiPort(mainWND& window);

    // Creates the reassembly buffer, replacing any earlier one. Runs before the
    // port is registered, so the buffer exists before the first packet.
    void initMemoryBlock();

    // One packet from the connected source, on the main thread.
    void Read(std::span<const uint8_t> packet);

    // Drops a partly collected message; the next packet is judged afresh.
    void reset();

    bool collecting() const { return reassembler_ && reassembler_->collecting(); }
    std::size_t collected() const { return reassembler_ ? reassembler_->collected() : 0; }
    std::uint64_t sysexBytesTaken() const { return reassembler_ ? reassembler_->sysexBytesTaken() : 0; }
    // The message being collected can still be an all-presets dump: every
    // byte of its header that has come says so.
    bool collectingAllPresetsDump() const;

    // The client accepted the port. Nothing is connected through a port it refused.
    bool registered = false;

private:
    void dispatch(const tb::MidiReassembler::Message& message);
    void showBufferSize();

    mainWND& window_;
    std::unique_ptr<tb::MidiReassembler> reassembler_;
};

class QWidget;
namespace tb {
// The link's message box: one OK button, modal to the window, but shown
// without a nested event loop, so the MIDI input and the senders never wait
// on the user. Object name "midiAlert".
void showMidiAlert(QWidget* parent, const QString& text);
} // namespace tb
