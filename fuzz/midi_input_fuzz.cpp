// Fuzz target: MIDI input reassembly and every validator of received messages.
// The first byte of the input chooses the packet size; the rest is the stream.
#include "library/bank_file.h"
#include "midi/midi_reassembler.h"
#include "midi/preset_record.h"
#include "midi/sysex.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// Runs one message through every parser; results are ignored except where a successful parse
// promises a shape, which is then checked.
void validate(std::span<const uint8_t> msg)
{
    tb::parseFrame(msg);
    tb::parseIdentifyReply(msg);
    tb::parseDeviceText(msg);
    tb::parseSinglePresetRequest(msg);
    if (const auto dump = tb::parsePresetDump(msg)) {
        // A parsed preset dump's record must have the family's record length, must decode, and
        // must encode back to the same length.
        check(dump->record.size() == tb::recordLength(dump->vampType));
        const auto rec = tb::decodePresetRecord(dump->record, dump->vampType);
        check(rec.has_value());
        const tb::Bytes again = tb::encodePresetRecord(*rec);
        check(again.size() == dump->record.size());
        tb::recordControlChanges(*rec);
        tb::presetCrc(dump->record);
    }
    // Tone files and bank backups come from anywhere: the same bytes as files.
    if (const auto tone = tb::parseToneFile(msg))
        check(tb::familyFromModelId(tone->modelId) == tone->vampType);
    if (const auto bank = tb::parseBankDump(msg))
        check(bank->count == tb::kPresetCount);
    for (int family : {tb::kVampTypeGuitar, tb::kVampTypeBass}) {
        // Each family is tried; a bank file accepted for it must come back from bankForSend with
        // the same length and byte 4 set to the requested 3.
        if (tb::checkBankFile(msg, family) == tb::BankFileError::None) {
            const tb::Bytes sent = tb::bankForSend(msg, 3);
            check(sent.size() == msg.size() && sent[4] == 3);
        }
    }
    for (int family : {tb::kVampTypeGuitar, tb::kVampTypeBass}) {
        if (const auto list = tb::buildPresetList(msg, family, false)) {
            check(list->rows.size() <= 125);
            // Slots past the parsed rows must carry a zero CRC.
            for (std::size_t i = list->rows.size(); i < list->crcValues.size(); ++i)
                check(list->crcValues[i] == 0);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte scales the packet size to 1 through 16321 bytes: 0 gives single-byte packets,
    // 2 gives 129-byte packets.
    const std::size_t packetSize = std::size_t(data[0]) * 64 + 1;
    tb::MidiReassembler input([](const tb::MidiReassembler::Message& m) {
        switch (m.kind) {
        case tb::MidiReassembler::Kind::SysEx:
            // A reassembled SysEx keeps its F0 and F7 framing, fits under kBufferSize, and holds
            // only 7-bit data bytes between them.
            check(m.bytes.size() >= 2 && m.bytes.front() == 0xF0 && m.bytes.back() == 0xF7);
            check(m.bytes.size() < tb::MidiReassembler::kBufferSize);
            for (std::size_t i = 1; i + 1 < m.bytes.size(); ++i)
                check(m.bytes[i] < 0x80);
            validate(m.bytes);
            break;
        case tb::MidiReassembler::Kind::ControlChange:
            // Status high nibble B for control change and C for program change, as MIDI defines
            // them, each followed by 7-bit data bytes.
            check(m.bytes.size() == 3 && (m.bytes[0] & 0xF0) == 0xB0 && m.bytes[1] < 0x80 && m.bytes[2] < 0x80);
            break;
        case tb::MidiReassembler::Kind::ProgramChange:
            check(m.bytes.size() == 2 && (m.bytes[0] & 0xF0) == 0xC0 && m.bytes[1] < 0x80);
            break;
        case tb::MidiReassembler::Kind::Overflow:
            // An overflow report carries no bytes.
            check(m.bytes.empty());
            break;
        }
    });
    const std::span<const uint8_t> stream(data + 1, size - 1);
    // The last packet is whatever remains, so the whole stream is fed.
    for (std::size_t i = 0; i < stream.size(); i += packetSize)
        input.feed(stream.subspan(i, std::min(packetSize, stream.size() - i)));
    // The validators also see the raw input as one message.
    validate(stream);
    return 0;
}
