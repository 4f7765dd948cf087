/*
 * Feeds raw input packets into a tb::MidiReassembler and routes each complete message to the main
 * window's parser for its kind. An overflow becomes a non-blocking alert instead. initMemoryBlock
 * must run first: until then, Read and reset do nothing and the queries report nothing collected.
 * After each packet the window's buffer-size label is raised to the largest SysEx-opening packet
 * so far.
 */
#include "midi/my_midi_port.h"

#include "midi/sysex.h"
#include "shell/main_wnd.h"

#include <QLabel>
#include <QMessageBox>

namespace tb {

void showMidiAlert(QWidget* parent, const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Tonebench"), text, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("midiAlert"));
    // The box frees itself when closed, so no caller keeps a pointer to it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box->open();
}

} // namespace tb

MyMidiPort::MyMidiPort(mainWND& window) : window_(window) {}

void MyMidiPort::initMemoryBlock()
{
    // Assigning drops the previous reassembler along with any partly collected message. The
    // callback captures this, and the port owns the reassembler that holds it.
    reassembler_ = std::make_unique<tb::MidiReassembler>(
        [this](const tb::MidiReassembler::Message& m) { dispatch(m); });
}

void MyMidiPort::Read(std::span<const uint8_t> packet)
{
    if (!reassembler_)
        return;
    reassembler_->feed(packet);
    showBufferSize();
}

bool MyMidiPort::collectingAllPresetsDump() const
{
    return reassembler_ && reassembler_->collecting() && tb::startsLikeAllPresetsDump(reassembler_->partial());
}

void MyMidiPort::reset()
{
    if (reassembler_)
        reassembler_->reset();
}

void MyMidiPort::dispatch(const tb::MidiReassembler::Message& m)
{
    switch (m.kind) {
    case tb::MidiReassembler::Kind::ControlChange:
        window_.parseCtrlChange(m.bytes);
        break;
    case tb::MidiReassembler::Kind::ProgramChange:
        window_.parseProgramChange(m.bytes);
        break;
    case tb::MidiReassembler::Kind::SysEx:
        window_.parseSysEx(m.bytes);
        break;
    case tb::MidiReassembler::Kind::Overflow:
        // Shown without waiting: the rest of the input keeps flowing.
        tb::showMidiAlert(&window_, QString::fromLatin1(tb::MidiReassembler::kOverflowMessage));
        break;
    }
}

// "Buffer Size:" shows the longest packet that began a SysEx message; it
// never shows a smaller number than before.
void MyMidiPort::showBufferSize()
{
    QLabel* label = window_.StaticText2[38];
    if (!label)
        return;
    const qulonglong largest = reassembler_->largestSysExPacket();
    // Label text that is not a number reads as 0, so any nonzero size replaces it.
    if (label->text().toULongLong() < largest)
        label->setText(QString::number(largest));
}
