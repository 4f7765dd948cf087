// Fuzz target: the preferences reader. Any bytes give a parse that read whole
// fields only, and what it read writes back and reads again unchanged.
#include "shell/prefs_file.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    const tb::PrefsParse p = tb::parsePrefs(bytes);
    if (p.fieldsRead < 0 || p.fieldsRead > tb::kPrefsFieldCount)
        std::abort();
    const int device = tb::deviceIndex(p.data);
    if (device < 0 || device >= tb::kDeviceCount)
        std::abort();
    const std::vector<uint8_t> again = tb::serializePrefs(p.data);
    const tb::PrefsParse q = tb::parsePrefs(again);
    if (!q.complete() || tb::deviceIndex(q.data) != device || q.data.midiIn != p.data.midiIn ||
        q.data.midiOut != p.data.midiOut || q.data.midiChannel != p.data.midiChannel)
        std::abort();
    return 0;
}
