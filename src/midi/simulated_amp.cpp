/*
 * Emulates an amplifier on the far side of the MIDI link. Bytes given to receive pass through a
 * MidiReassembler, and handle records each complete message and acts on it. Answers are queued by
 * reply as packets, which takeOutput hands over. State is a bank of generated factory presets, an
 * edit buffer copied from a stored preset, global controller values and a name-entry position.
 * Options can silence answers, delay them, cut them into fixed-size packets, or mix in clock
 * bytes.
 */
#include "midi/simulated_amp.h"

#include "editor/amp_models.h"

namespace tb {
namespace {

const char* const kNameWords[25] = {
    "Clean Start", "Blues Drive", "Crunch Box",  "Lead Scream", "Warm Jazz",
    "Funk Chop",   "Metal Wall",  "Surf Verb",   "Chorus Air",  "Delay Lead",
    "Country Tw",  "Brit Stack",  "Fuzz Face",   "Wah Groove",  "Ambient Pad",
    "Rhythm Dry",  "Solo Boost",  "Rock Mid",    "Tremolo Gl",  "Slap Tight",
    "Doom Low",    "Pop Shine",   "Indie Jang",  "Grunge Mud",  "Studio Dry",
};

// Generated slider value, e.g. n 27, r 0: (189 + 0) % 100 = 89.
uint8_t slider(int n, int r, int range = 100) { return uint8_t((n * 7 + r * 13) % range); }

} // namespace

PresetRecord SimulatedAmp::factoryPreset(int vampType, int n)
{
    PresetRecord rec;
    rec.vampType = vampType;
    rec.params.assign(paramCount(vampType), 0);
    // n 27 gives word 2 and bank 2, so "Crunch Box 2" padded with blanks to 16 characters.
    rec.name = kNameWords[n % 25] + std::string(" ") + std::to_string(n / 25 + 1);
    rec.name.resize(kPresetNameLength, ' ');
    auto& p = rec.params;
    if (vampType == kVampTypeGuitar) {
        for (std::size_t r = 0; r < p.size(); ++r)
            p[r] = slider(n, int(r));
        p[7] = uint8_t(n % 33);     // amp
        p[8] = uint8_t(n % 16);     // FX control assignment
        p[9] = uint8_t(n % 2);      // FX on
        p[10] = uint8_t(n / 2 % 2); // reverb send
        p[11] = uint8_t(n * 3 % 16); // cabinet
        p[12] = uint8_t(n % 9);     // reverb type
        p[13] = uint8_t(n % 16);    // noise gate
        p[14] = uint8_t(n / 3 % 2); // drive
        p[16] = uint8_t(n % 3);     // pre-FX type
        p[17] = p[16] == 1 ? uint8_t(22 * (n % 6)) : p[16] == 2 ? uint8_t(10 * (n % 13)) : uint8_t(n % 64);
        p[21] = uint8_t(n % 3);     // delay type
        // n * 3 % 194 keeps the time within 0-193 before it is split into the stored hi and lo
        // bytes.
        const DelayPair d = delayPairFromTime(n * 3 % 194);
        p[22] = d.hi;
        p[23] = d.lo;
        p[27] = uint8_t(n % 7);     // post-FX type
    } else {
        for (std::size_t r = 0; r < p.size(); ++r)
            p[r] = slider(n, int(r));
        p[7] = uint8_t(n % 33);     // amp
        // Bytes with no control change in the bass layout are held at 0, as encodePresetRecord
        // writes them.
        p[8] = p[12] = p[14] = p[39] = 0;
        p[13] = uint8_t(n % 2);     // FX on
        p[15] = uint8_t(n * 5 % 24); // cabinet
        p[18] = uint8_t(n % 16);    // expander
        p[21] = uint8_t(n % 5);     // stompbox
        p[27] = uint8_t(n % 3);     // pre-FX type
        p[31] = uint8_t(n % 16);    // post-FX type
    }
    return rec;
}

// An out-of-range index falls back to kDeviceVamp2, and family and model follow from the resulting
// index. The device id is masked to 7 bits so it fits a SysEx data byte.
SimulatedAmp::SimulatedAmp(int deviceIndex, uint8_t deviceId)
    : deviceIndex_(deviceIndex < 0 || deviceIndex >= kDeviceCount ? kDeviceVamp2 : deviceIndex),
      vampType_(tb::deviceFamily(deviceIndex_)),
      modelId_(tb::deviceModelId(deviceIndex_)),
      deviceId_(uint8_t(deviceId & 0x7F)),
      input_([this](const MidiReassembler::Message& m) { handle(m); })
{
    // Every preset starts as its factory record, and the edit buffer starts as a copy of
    // kStartPreset.
    for (int n = 0; n < kPresetCount; ++n)
        presets_[std::size_t(n)] = factoryPreset(vampType_, n);
    editBuffer_ = presets_[kStartPreset];
}

std::string SimulatedAmp::identifyText() const { return "Behringer " + deviceName(deviceIndex_); }

void SimulatedAmp::receive(std::span<const uint8_t> bytes) { input_.feed(bytes); }

std::vector<SimulatedAmp::Packet> SimulatedAmp::takeOutput()
{
    std::vector<Packet> out;
    out.swap(output_);
    return out;
}

Bytes SimulatedAmp::identifyReply() const { return buildIdentifyReply(deviceId_, modelId_, identifyText()); }

Bytes SimulatedAmp::presetDump(int presetNumber) const
{
    const PresetRecord* rec = nullptr;
    // kEditBuffer addresses the edit buffer; any other number that is not a stored preset gives an
    // empty dump.
    if (presetNumber == kEditBuffer)
        rec = &editBuffer_;
    else if (isStoredPreset(presetNumber))
        rec = &presets_[std::size_t(presetNumber)];
    else
        return {};
    return buildPresetDump(deviceId_, modelId_, presetNumber, encodePresetRecord(*rec));
}

Bytes SimulatedAmp::allPresetsDump() const
{
    Bytes records;
    records.reserve(kPresetCount * recordLength(vampType_));
    for (const PresetRecord& rec : presets_) {
        const Bytes b = encodePresetRecord(rec);
        records.insert(records.end(), b.begin(), b.end());
    }
    return buildAllPresetsDump(deviceId_, modelId_, vampType_, records);
}

std::vector<Bytes> SimulatedAmp::controllerDump() const
{
    // The sound's controllers, then the global settings; CC 81 closes the dump,
    // which is what ends each pass of the program's default read.
    std::vector<Bytes> out;
    for (const ControlChange& c : recordControlChanges(editBuffer_))
        out.push_back(buildControlChange(channel(), c.cc, c.value));
    const std::pair<int, uint8_t> globals[] = {
        {82, globals_.bypassVolume}, {83, globals_.tunerFreq},  {84, globals_.configMode},
        {85, globals_.liveEqTreble}, {86, globals_.liveEqMid},  {87, globals_.liveEqBass},
        {89, globals_.inputGain},
    };
    for (const auto& [cc, value] : globals)
        out.push_back(buildControlChange(channel(), cc, value));
    out.push_back(buildControlChange(channel(), 81, 0));
    return out;
}

void SimulatedAmp::reply(const std::vector<Bytes>& messages)
{
    if (options_.silent || messages.empty())
        return;
    // Inserts the MIDI clock byte 0xF8 after every seventh byte: a 10-byte message becomes 7
    // bytes, 0xF8, then 3 bytes.
    auto withClock = [&](const Bytes& bytes) {
        if (!options_.interleaveClock)
            return bytes;
        Bytes out;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            out.push_back(bytes[i]);
            if (i % 7 == 6)
                out.push_back(0xF8);
        }
        return out;
    };
    // Packet size 0 sends each message as its own packet, with clock bytes added per message.
    if (options_.packetSize == 0) {
        for (const Bytes& m : messages)
            output_.push_back({withClock(m), options_.replyDelayMs});
        return;
    }
    Bytes stream;
    for (const Bytes& m : messages)
        stream.insert(stream.end(), m.begin(), m.end());
    // Clock bytes go in before cutting, so they count toward packet size and packet edges can fall
    // inside a message. For example, a 20-byte stream with size 8 becomes packets of 8, 8 and 4.
    stream = withClock(stream);
    for (std::size_t i = 0; i < stream.size(); i += options_.packetSize) {
        const std::size_t end = std::min(stream.size(), i + options_.packetSize);
        output_.push_back({Bytes(stream.begin() + std::ptrdiff_t(i), stream.begin() + std::ptrdiff_t(end)),
                           options_.replyDelayMs});
    }
}

void SimulatedAmp::handle(const MidiReassembler::Message& message)
{
    // Overflow reports are not messages, so they are neither recorded nor answered.
    if (message.kind == MidiReassembler::Kind::Overflow)
        return;
    received_.emplace_back(message.bytes.begin(), message.bytes.end());
    switch (message.kind) {
    case MidiReassembler::Kind::SysEx:
        handleSysEx(message.bytes);
        break;
    case MidiReassembler::Kind::ControlChange:
        handleControlChange(message.bytes[1], message.bytes[2]);
        break;
    case MidiReassembler::Kind::ProgramChange:
        // A program change to anything but a stored preset leaves the current preset and edit
        // buffer alone.
        if (isStoredPreset(message.bytes[1])) {
            currentPreset_ = message.bytes[1];
            editBuffer_ = presets_[std::size_t(currentPreset_)];
        }
        break;
    default:
        break;
    }
}

void SimulatedAmp::handleSysEx(std::span<const uint8_t> msg)
{
    const auto frame = parseFrame(msg);
    if (!frame)
        return;
    // The frame must name this device and model, or kAnyId for either; otherwise it is ignored.
    if (frame->deviceId != sysex::kAnyId && frame->deviceId != deviceId_)
        return;
    if (frame->modelId != sysex::kAnyId && frame->modelId != modelId_)
        return;
    switch (frame->function) {
    case sysex::kIdentifyRequest:
        // Requests with extra bytes are ignored; only a frame of exactly the minimum length is
        // answered.
        if (msg.size() == sysex::kMinLength)
            reply({identifyReply()});
        break;
    case sysex::kSinglePresetRequest:
        // A request is answered only when it parses and its number passes isPresetAddress.
        if (const auto n = parseSinglePresetRequest(msg); n && isPresetAddress(*n))
            reply({presetDump(*n)});
        break;
    case sysex::kAllPresetsRequest:
        if (msg.size() == sysex::kMinLength)
            reply({allPresetsDump()});
        break;
    case sysex::kPresetDump:
        // A dump for the other family is ignored; a matching one overwrites the edit buffer or the
        // stored preset it names.
        if (const auto dump = parsePresetDump(msg); dump && dump->vampType == vampType_) {
            auto rec = decodePresetRecord(dump->record, vampType_);
            if (dump->presetNumber == kEditBuffer)
                editBuffer_ = *rec;
            else if (isStoredPreset(dump->presetNumber))
                presets_[std::size_t(dump->presetNumber)] = *rec;
        }
        break;
    case sysex::kAllPresetsDump:
        if (const auto dump = parseAllPresetsDump(msg, vampType_)) {
            for (int i = 0; i < dump->count; ++i)
                presets_[std::size_t(i)] = *decodePresetRecord(dump->record(i), vampType_);
        }
        break;
    default:
        break;
    }
}

void SimulatedAmp::handleControlChange(uint8_t cc, uint8_t value)
{
    // The controller dump request is checked before anything else and answers with the edit
    // buffer's controllers and the globals.
    if (cc == kControllerDumpCC && value == kControllerDumpValue) {
        reply(controllerDump());
        return;
    }
    switch (cc) {
    case 82: globals_.bypassVolume = value; return;
    case 83: globals_.tunerFreq = value; return;
    case 84: globals_.configMode = value; return;
    case 85: globals_.liveEqTreble = value; return;
    case 86: globals_.liveEqMid = value; return;
    case 87: globals_.liveEqBass = value; return;
    case 89: globals_.inputGain = value; return;
    default: break;
    }
    auto& p = editBuffer_.params;
    const bool bass = vampType_ == kVampTypeBass;
    const AmpTableKind table = bass ? AmpTableKind::Bass : guitarAmpTable(deviceIndex_ == kDeviceVamp3);
    // The cabinet byte is found by its control change, 23: byte 11 for guitar, byte 15 for bass.
    // An amp with no default cabinet leaves it unchanged.
    if (cc == 19) { // amp with its default cabinet
        p[kRecordAmpByte] = value;
        if (const auto cab = defaultCabinet(table, value))
            p[std::size_t(recordByteForCC(vampType_, 23))] = uint8_t(*cab);
        return;
    }
    if (cc == 61) { // amp alone
        p[kRecordAmpByte] = value;
        return;
    }
    // On bass, cc 81 falls through to the layout search, where it has no row, so it changes
    // nothing.
    if (cc == 81 && !bass) { // name characters: a position below 32, else a character there
        if (value < 32)
            namePosition_ = value;
        else if (namePosition_ < int(kPresetNameLength))
            editBuffer_.name[std::size_t(namePosition_)] = char(value);
        return;
    }
    if (const int r = recordByteForCC(vampType_, cc); r >= 0)
        p[std::size_t(r)] = value;
}

} // namespace tb
