#pragma once
// Bank backup files (.byx): the amplifier's all-presets dump as it was
// received. Which files may be restored, what is sent, and the default names.
// Plain code: no widgets.
#include "midi/sysex.h"

#include <string>
#include <string_view>

namespace tb {

enum class BankFileError {
    None,
    WrongSize,   // not 6010 or 7010 bytes as its model asks (truncated, padded, too large)
    NotABank,    // no all-presets dump of 125 records: frame, function, data bytes
    WrongFamily, // a bank of the other family than the connected amplifier's
};

// The check a backup file passes before anything is sent, and a received dump
// before it is saved: parseBankDump, and the family of the amplifier.
BankFileError checkBankFile(ByteView bytes, int connectedFamily);

// A sentence for the user that says why a file was refused.
std::string bankFileMessage(BankFileError error);

// The bank as it goes to the amplifier: the file's bytes with byte 4 set to
// the MIDI channel (0-15); nothing else changes. Empty unless the bytes pass
// parseBankDump.
Bytes bankForSend(ByteView bank, int midiChannel);

// The name the save dialog suggests: "VAMPBass Backup.byx" for the bass
// family, "VAMP Backup.byx" otherwise.
std::string_view backupFileName(int vampType);

} // namespace tb
