// Which bank backup files may be restored, and what goes to the amplifier.
#include "library/bank_file.h"
#include "midi/preset_record.h"
#include "midi/sysex.h"

#include <gtest/gtest.h>

namespace {

using tb::BankFileError;

// Builds a whole bank dump: kPresetCount records of recordLength(family) bytes each, filled with i
// % 100 so every data byte stays below 0x80. By the asserts below, a guitar bank is 6010 bytes and
// a bass bank 7010.
tb::Bytes bank(uint8_t model, uint8_t deviceId = 0)
{
    const int family = tb::familyFromModelId(model);
    tb::Bytes records;
    for (int i = 0; i < tb::kPresetCount; ++i)
        records.insert(records.end(), tb::recordLength(family), uint8_t(i % 100));
    return tb::buildAllPresetsDump(deviceId, model, family, records);
}

TEST(BankFile, RestoreAcceptsOnlyAWholeBankOfTheConnectedFamily)
{
    constexpr int G = tb::kVampTypeGuitar, B = tb::kVampTypeBass;
    // with sets one byte; resized pads with F7 bytes; cut shortens the dump and writes F7 last, so
    // only its length is wrong.
    auto with = [](tb::Bytes b, std::size_t i, uint8_t v) {
        b[i] = v;
        return b;
    };
    auto resized = [](tb::Bytes b, std::size_t n) {
        b.resize(n, 0xF7);
        return b;
    };
    auto cut = [](tb::Bytes b, std::size_t n) {
        b.resize(n);
        b.back() = 0xF7;
        return b;
    };
    const tb::Bytes v2 = bank(0x11), v3 = bank(0x1C), bass = bank(0x13);
    ASSERT_EQ(v2.size(), 6010u);
    ASSERT_EQ(bass.size(), 7010u);
    // Swapping the model byte at index 5 leaves a header of one family on the other family's
    // length, and that must be reported as WrongSize.
    tb::Bytes bassAsGuitar = bass; // bass-sized, guitar model
    bassAsGuitar[5] = 0x11;
    tb::Bytes guitarAsBass = v2;
    guitarAsBass[5] = 0x13;
    struct Case {
        const char* what;
        tb::Bytes bytes;
        int family;
        BankFileError expect;
    };
    // A family mismatch gives WrongFamily, a length not matching the model gives WrongSize, and a
    // bad byte, header field or model gives NotABank. Empty input is WrongSize, while 6010 zeros,
    // the right length, give NotABank.
    const Case cases[] = {
        {"V-AMP 2 bank", v2, G, BankFileError::None},
        {"V-AMP 3 bank", v3, G, BankFileError::None},
        {"bass bank", bass, B, BankFileError::None},
        {"any device ID", bank(0x11, 0x05), G, BankFileError::None},
        {"guitar bank, bass amp", v2, B, BankFileError::WrongFamily},
        {"bass bank, guitar amp", bass, G, BankFileError::WrongFamily},
        {"no amplifier", v2, tb::kVampTypeNone, BankFileError::WrongFamily},
        {"truncated", cut(v2, 6009), G, BankFileError::WrongSize},
        {"truncated to a tone", cut(v2, 58), G, BankFileError::WrongSize},
        {"padded", resized(v2, 6011), G, BankFileError::WrongSize},
        {"bass length, guitar model", bassAsGuitar, G, BankFileError::WrongSize},
        {"guitar length, bass model", guitarAsBass, B, BankFileError::WrongSize},
        {"hex-damaged data byte", with(v2, 3000, 0x85), G, BankFileError::NotABank},
        {"F7 inside", with(v2, 100, 0xF7), G, BankFileError::NotABank},
        {"no F7 at the end", with(v2, 6009, 0x00), G, BankFileError::NotABank},
        {"no F0", with(v2, 0, 0x00), G, BankFileError::NotABank},
        {"other maker", with(v2, 2, 0x21), G, BankFileError::NotABank},
        {"preset dump function", with(v2, 6, 0x20), G, BankFileError::NotABank},
        {"124 records", with(v2, 7, 124), G, BankFileError::NotABank},
        {"bass record length", with(v2, 8, 0x38), G, BankFileError::NotABank},
        {"unknown model", with(v2, 5, 0x12), G, BankFileError::NotABank},
        {"empty", {}, G, BankFileError::WrongSize},
        {"zeros", tb::Bytes(6010, 0), G, BankFileError::NotABank},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tb::checkBankFile(c.bytes, c.family), c.expect) << c.what;
        // Every rejection must also carry a non-empty message for the user.
        if (c.expect != BankFileError::None)
            EXPECT_FALSE(tb::bankFileMessage(c.expect).empty());
    }
}

TEST(BankFile, SentBankDiffersOnlyInItsChannel)
{
    const tb::Bytes file = bank(0x13, 0x05);
    // Channel 2 replaces the device ID at byte 4, and nothing else may change.
    const tb::Bytes sent = tb::bankForSend(file, 2);
    ASSERT_EQ(sent.size(), file.size());
    EXPECT_EQ(sent[4], 2);
    tb::Bytes back = sent;
    back[4] = 0x05;
    EXPECT_EQ(back, file);
    // Sending on the file's own ID, 5, returns the file as it is. Channel 16 leaves byte 4 at
    // 0x05, and a byte of 0x90 inside the data makes the result empty.
    EXPECT_EQ(tb::bankForSend(file, 5), file);
    // A device ID the amplifier does not answer to as a channel stays.
    EXPECT_EQ(tb::bankForSend(file, 16)[4], 0x05);
    tb::Bytes damaged = file;
    damaged[500] = 0x90;
    EXPECT_TRUE(tb::bankForSend(damaged, 0).empty());
}

TEST(BankFile, DefaultNamesFollowTheFamily)
{
    EXPECT_EQ(tb::backupFileName(tb::kVampTypeBass), "VAMPBass Backup.byx");
    EXPECT_EQ(tb::backupFileName(tb::kVampTypeGuitar), "VAMP Backup.byx");
}

} // namespace
