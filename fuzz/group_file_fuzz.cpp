// Fuzz target: the group file reader. Whatever the bytes, reading stays inside
// them, and what was read is written back as a file that reads exactly.
#include "library/group_file.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace tb::groups;
    const DecodedGroupFile read = decodeGroupFile(std::span<const uint8_t>(data, size));
    for (const auto* list : {&read.content.names, &read.content.entries})
        for (const std::string& text : *list)
            check(isValidUtf8(text));
    const std::vector<uint8_t> again = encodeGroupFile(read.content);
    check(!again.empty());
    const DecodedGroupFile back = decodeGroupFile(again);
    check(back.exact);
    check(back.content.names.size() == read.content.names.size());
    check(back.content.entries.size() == read.content.entries.size());
    return 0;
}
