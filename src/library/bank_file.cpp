/*
 * Decides whether a byte buffer is an all-presets bank that the connected amplifier can take,
 * states the reason for a refusal, and prepares a bank for sending. checkBankFile tests the length
 * expected for the model first, then the full parse, then the family; bankForSend parses again and
 * changes only the channel byte.
 */
#include "library/bank_file.h"

namespace tb {

BankFileError checkBankFile(ByteView bytes, int connectedFamily)
{
    // A bank of a known model but of the wrong length says "truncated" or
    // "padded" rather than "not a bank".
    if (bytes.size() > 5 && bytes[0] == sysex::kStart) {
        const int family = familyFromModelId(bytes[5]);
        const std::size_t want = family == kVampTypeBass ? kBassBankLength : kGuitarBankLength;
        if (family != kVampTypeNone && bytes.size() != want)
            return BankFileError::WrongSize;
    }
    const auto bank = parseBankDump(bytes);
    if (!bank)
        return bytes.size() == kGuitarBankLength || bytes.size() == kBassBankLength ? BankFileError::NotABank
                                                                                     : BankFileError::WrongSize;
    if (bank->vampType != connectedFamily)
        return BankFileError::WrongFamily;
    return BankFileError::None;
}

std::string bankFileMessage(BankFileError error)
{
    switch (error) {
    case BankFileError::None:
        return {};
    case BankFileError::WrongSize:
        return "It does not have the length of a V-AMP backup (6010 or 7010 bytes): it may be truncated.";
    case BankFileError::NotABank:
        return "It is not a V-AMP backup of all 125 presets, or it is damaged.";
    case BankFileError::WrongFamily:
        return "It was made from an amplifier of the other family (guitar or bass) than the one connected.";
    }
    return {};
}

Bytes bankForSend(ByteView bank, int midiChannel)
{
    if (!parseBankDump(bank))
        return {};
    Bytes out(bank.begin(), bank.end());
    // A channel outside 0 to 15 leaves byte 4 as it was in the file.
    if (midiChannel >= 0 && midiChannel <= 15)
        out[4] = uint8_t(midiChannel);
    return out;
}

std::string_view backupFileName(int vampType)
{
    return vampType == kVampTypeBass ? "VAMPBass Backup.byx" : "VAMP Backup.byx";
}

} // namespace tb
