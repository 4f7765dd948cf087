#include "midi/preset_byte_labels.h"

namespace tb {

// Placeholder until the label tables land beside the record layouts.
std::string presetByteLabel(int, std::size_t) { return {}; }

} // namespace tb
