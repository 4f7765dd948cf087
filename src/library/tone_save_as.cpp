// Save Tone As on the library page: the selected library tone, or the
// selected amp preset as the amplifier sends it, written to a file the user
// names anywhere.
#include "library/file_dialogs.h"
#include "library/library_paths.h"
#include "library/list_box.h"
#include "library/tone_files.h"
#include "midi/my_midi_port.h"
#include "midi/routes.h"
#include "midi/preset_record.h"
#include "midi/sysex.h"
#include "platform/file_types.h"
#include "platform/library_gate.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QFileInfo>
#include <QTimer>

namespace {

// The one selected row of a list, or -1.
int singleSelectedRow(const ListBox* list)
{
    // A null list, no selection and several selected rows all give -1, so Save Tone As acts only
    // when exactly one row is selected.
    if (!list || list->selectedItems().size() != 1)
        return -1;
    return list->indexOfTopLevelItem(list->selectedItems().first());
}

// Ends both refusal messages: after a quoted file name in loadLibToneSaveHD, and after "The
// V-AMP's preset " in loadPresetToHD.
const QString kNotATone = QStringLiteral("is not a valid tone file; nothing was saved.");

} // namespace

// The list that last had focus picks the source. The amp preset list asks the amplifier for the
// preset and waits for it, while the library list saves straight from disk. With neither list
// focused, nothing happens.
void mainWND::handleLibraryToDisk()
{
    tb::logStep("handleLibraryToDisk");
    if (vampBoxGotFocus) {
        const int row = singleSelectedRow(vampListBox);
        if (row < 0)
            return;
        // Set before the request so that the preset which answers is taken as one to save;
        // presetSaveTimer_Action clears it if no answer comes in time.
        routePresetWhere = tb::RouteToFile;
        if (!requestSinglePreset(vampListBox->cellTag(row, 0).toInt())) {
            routePresetWhere = tb::RouteNowhere; // refused and reported: no answer comes
            return;
        }
        // Made once, on first use, and reused after that; it is single-shot, so one timeout
        // reports one missing answer.
        if (!presetSaveTimer) {
            presetSaveTimer = new QTimer(this);
            presetSaveTimer->setObjectName(QStringLiteral("presetSaveTimer"));
            presetSaveTimer->setSingleShot(true);
            connect(presetSaveTimer, &QTimer::timeout, this, &mainWND::presetSaveTimer_Action);
        }
        // A second request restarts the wait at the full kPresetSaveTimeoutMs.
        presetSaveTimer->start(kPresetSaveTimeoutMs);
    } else if (libBoxGotFocus) {
        loadLibToneSaveHD();
    }
}

void mainWND::presetSaveTimer_Action()
{
    // A route that has changed since the request means this timeout has nothing to report.
    if (routePresetWhere != tb::RouteToFile)
        return;
    routePresetWhere = tb::RouteNowhere;
    tb::showMidiAlert(this, QStringLiteral("The V-AMP did not send the preset; nothing was saved."));
}

void mainWND::loadLibToneSaveHD()
{
    const int row = singleSelectedRow(libraryLB);
    if (row < 0)
        return;
    const QString name = libraryLB->cellTag(row, 0).toString();
    std::vector<uint8_t> bytes;
    const tb::GateResult read = tb::readLibraryFile(tb::libraryPath(), tb::fsName(name), bytes);
    if (!read) {
        tb::showMidiAlert(this, QString::fromStdString(tb::gateMessage(read, tb::fsName(name))));
        return;
    }
    // A longer file is exported as the dump its model asks for; a shorter or
    // broken one is refused.
    const std::vector<uint8_t> tone = tb::toneFileBytes(bytes);
    if (tone.empty() || !tb::parseToneFile(tone)) {
        tb::showMidiAlert(this, QStringLiteral("The file \"") + name + QStringLiteral("\" ") + kNotATone);
        return;
    }
    saveToneToChosenFile(tone);
}

void mainWND::loadPresetToHD(std::span<const uint8_t> message)
{
    tb::logStep("loadPresetToHD " + std::to_string(message.size()));
    // Stopped first so the timeout alert cannot follow a preset that did arrive, even one refused
    // just below.
    if (presetSaveTimer)
        presetSaveTimer->stop();
    if (!tb::parseToneFile(message)) {
        tb::showMidiAlert(this, QStringLiteral("The V-AMP's preset ") + kNotATone);
        return;
    }
    saveToneToChosenFile(message);
}

bool mainWND::saveToneToChosenFile(std::span<const uint8_t> tone)
{
    // Copied before the dialog: it runs the event loop.
    const std::vector<uint8_t> bytes(tone.begin(), tone.end());
    // Byte 5 holds the model that picks the layout. A dump of five bytes or fewer, an unknown
    // model, or a dump too short to hold the name at nameOffset returns false and shows no
    // message.
    const auto layout = bytes.size() > 5 ? tb::toneLayoutForModel(bytes[5]) : std::nullopt;
    if (!layout || bytes.size() < layout->nameOffset + tb::kPresetNameLength)
        return false;
    const std::string name16(reinterpret_cast<const char*>(bytes.data() + layout->nameOffset),
                             tb::kPresetNameLength);
    // The suggested path joins the last folder used with a file name made from the preset's
    // 16-place name.
    const QString suggested =
        tb::startFolder(lastFileFolder) + QLatin1Char('/') + tb::qtName(tb::presetFileName(name16));
    const QString path = chooseToneSaveFile
                             ? chooseToneSaveFile(suggested)
                             : tb::askSaveFile(this, QStringLiteral("Creating Syx File"),
                                               QStringLiteral("Save Tone as..."), suggested, tb::FileTypes1::Syx());
    if (path.isEmpty())
        return false;
    // Remembered even when the write below fails, so the next dialog opens in the folder just
    // chosen.
    lastFileFolder = QFileInfo(path).absolutePath();
    const tb::GateResult written = tb::writeFileAtomically(std::filesystem::path(tb::fsName(path)), bytes);
    if (!written) {
        tb::showMidiAlert(this, QStringLiteral("The tone could not be saved.\n") +
                                    QString::fromStdString(tb::gateMessage(written, tb::fsName(QFileInfo(path).fileName()))));
        return false;
    }
    return true;
}
