#pragma once
// Meaning of each byte of a preset dump, for the hex editor's byte label.
#include <cstddef>
#include <string>

namespace tb {

// Label of byte `offset` of a preset dump of the given family
// (vampType: 1 bass, 2 guitar). Empty when the offset has no label.
std::string presetByteLabel(int vampType, std::size_t offset);

} // namespace tb
