// Sending a tone file of the library to a preset of the amplifier or to its
// edit buffer.
#include "midi/my_midi_port.h"
#include "midi/link_status.h"
#include "midi/preset_record.h"
#include "midi/sysex.h"

#include "editor/amp_models.h"
#include "library/drop_rules.h"
#include "library/list_box.h"
#include "platform/library_gate.h"
#include "platform/paths.h"
#include "shell/globals.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QBuffer>
#include <QFileInfo>
#include <QLabel>

namespace {

// Heading of every alert this file shows, followed by the detail on a second line.
const QString kSendFailed = QStringLiteral("Unable to send tone file");

} // namespace

// Succeeds only for a valid preset dump of the family held in vampType and a target of 0-124 or
// 127; any other file shows one alert and returns false.
bool mainWND::sendFileAsPreset(QIODevice& stream, int presetNumber)
{
    // One byte more than the longest tone file tells a longer file apart.
    const QByteArray bytes = stream.read(qint64(tb::sysex::kBassDumpLength) + 1);
    const tb::ByteView view(reinterpret_cast<const uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    const auto dump = tb::parsePresetDump(view);
    tb::Bytes message;
    // A dump of the other family leaves message empty, and so does an invalid target number inside
    // toneFileForPreset.
    if (dump && dump->vampType == vampType)
        message = tb::toneFileForPreset(view, presetNumber);
    if (message.empty()) {
        tb::showMidiAlert(this, kSendFailed + QLatin1Char('\n') +
                                    QStringLiteral("The file is not a tone file of this amplifier."));
        return false;
    }
    tb::logStep("sendFileAsPreset " + std::to_string(presetNumber));
    return sendSysexStep(std::move(message), kSendFailed);
}

bool mainWND::openSyxFileToSend(const QString& fileName, int presetNumber)
{
    bool sent = false;
    QByteArray bytes;
    // One byte more than the longest tone file tells a longer file apart.
    std::vector<uint8_t> head;
    const std::string name = fileName.toStdString();
    // Only the first 67 bytes are read, the same limit that sendFileAsPreset applies to its
    // stream.
    const tb::GateResult read =
        tb::readLibraryFileHead(tb::libraryFolder().toStdString(), name, head, tb::sysex::kBassDumpLength + 1);
    if (!read) {
        tb::showMidiAlert(this, kSendFailed + QLatin1Char('\n') + QString::fromStdString(tb::gateMessage(read, name)));
    } else {
        bytes = QByteArray(reinterpret_cast<const char*>(head.data()), qsizetype(head.size()));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        sent = sendFileAsPreset(buffer, presetNumber);
    }
    // The list shows what the amplifier now holds: the dropped tone, and only
    // when it went out.
    const int row = sent && presetNumber != tb::kEditBuffer ? tb::rowOfPreset(vampListBox, presetNumber) : -1;
    // No row is updated for the edit buffer or when sending failed.
    if (row >= 0) {
        int tone = -1;
        // Finds the library row whose column-0 tag is this file name; the loop stops at the first
        // match.
        for (int r = 0; libraryLB && r < libraryLB->rowCount() && tone < 0; ++r)
            if (libraryLB->cellTag(r, 0).toString() == fileName)
                tone = r;
        if (tone >= 0) {
            vampListBox->setCell(row, 2, libraryLB->cell(tone, 0));
            vampListBox->setCell(row, 3, libraryLB->cell(tone, 1));
        } else {
            // A tone the library list does not show: its file name and its amp.
            const auto dump = tb::parsePresetDump(
                tb::ByteView(reinterpret_cast<const uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
            // Dereferencing is safe here: sent being true means parsePresetDump already accepted
            // these same bytes in sendFileAsPreset.
            const int amp = dump->record[tb::kRecordAmpByte];
            const std::string ampName = vampType == tb::kVampTypeBass ? tb::getAmpNameFromNumberBV(amp)
                                                                      : tb::getAmpNameFromNumber(amp, tb::gVAMP3);
            vampListBox->setCell(row, 2, QFileInfo(fileName).completeBaseName());
            vampListBox->setCell(row, 3, QString::fromStdString(ampName));
        }
    }
    // Ends the progress message that the drop handler turns on, whether or not the send worked.
    handleProgressMessage(false, QString());
    return sent;
}

void mainWND::installToneDropHandler()
{
    // The previous handler is captured, so drops of any other action still reach it.
    auto before = libraryDropAction;
    libraryDropAction = [this, before](tb::DropSite target, tb::DropAction action, const QByteArray& payload,
                                       const QList<QUrl>& files, int row) {
        if (action != tb::DropAction::SendToneToPreset) {
            if (before)
                before(target, action, payload, files, row);
            return;
        }
        // A row outside the amplifier list is ignored silently, and no progress message is
        // started.
        if (!vampListBox || row < 0 || row >= vampListBox->rowCount())
            return;
        vampListBoxOldSel = row;
        handleProgressMessage(true, QStringLiteral("Sending tone..."));
        // The payload holds the file name in UTF-8; the target preset number is the tag of column
        // 0 of the dropped-on row.
        openSyxFileToSend(QString::fromUtf8(payload), vampListBox->cellTag(row, 0).toInt());
    };
}
