// Fuzz target: accepting a tone file and turning it into the dump sent to a
// preset. The first byte chooses the target preset; the rest is the file.
// Whatever the file holds, what would go out is empty or one well-formed
// preset dump of the file's own length, aimed at that preset.
#include "midi/preset_record.h"
#include "midi/sysex.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int preset = data[0];
    const tb::ByteView file(data + 1, size - 1);
    const auto dump = tb::parsePresetDump(file);
    const tb::Bytes out = tb::toneFileForPreset(file, preset);
    if (out.empty())
        return 0;
    if (!dump || !tb::isPresetAddress(preset) || out.size() != file.size() || out.front() != 0xF0 ||
        out.back() != 0xF7 || out[7] != preset)
        std::abort();
    for (std::size_t i = 1; i + 1 < out.size(); ++i)
        if (out[i] & 0x80)
            std::abort();
    const auto sent = tb::parsePresetDump(out);
    if (!sent || sent->vampType != dump->vampType || sent->presetNumber != preset)
        std::abort();
    if (!tb::decodePresetRecord(sent->record, sent->vampType))
        std::abort();
    return 0;
}
