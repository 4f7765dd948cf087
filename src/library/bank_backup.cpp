// Bank backup and restore: the amplifier's 125 presets into one file through
// the disk and amp icons (or the File menu), and back from such a file.
#include "library/bank_file.h"
#include "library/drop_rules.h"
#include "library/file_dialogs.h"
#include "library/library_paths.h"
#include "layout/progress_wheel.h"
#include "library/list_box.h"
#include "midi/link_status.h"
#include "midi/my_midi_port.h"
#include "midi/routes.h"
#include "platform/file_types.h"
#include "platform/library_gate.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

namespace {

// Icon indices passed to Canvas1_DropObject: kIconDisk starts a backup from the amplifier, and
// kIconAmp starts a restore onto it.
constexpr int kIconDisk = 0;
constexpr int kIconAmp = 1;

// Shows text in the status message with the wheel stopped; msgTimer hides it.
void finishStatus(mainWND& w, const QString& text)
{
    // timerAction is set before msgTimer starts, so when the timer fires it runs the hide-status
    // action and not whatever action was pending before.
    w.handleProgressMessage(true, text);
    if (w.backWheel) {
        w.backWheel->setVisible(false);
        w.backWheel->setEnabled(false);
    }
    w.timerAction = tb::TimerHideStatus;
    w.msgTimer->start();
}

QString fileLabel(const QString& path) { return QFileInfo(path).fileName(); }

// Waits kBankAnswerTimeoutMs for the all-presets dump of `route`.
void awaitBankAnswer(mainWND& w, int route)
{
    // The timer is created on first use and parented to the window, so it is deleted with the
    // window; the one-time connect means repeated waits do not stack timeout handlers.
    if (!w.bankAnswerTimer) {
        w.bankAnswerTimer = new QTimer(&w);
        w.bankAnswerTimer->setObjectName(QStringLiteral("bankAnswerTimer"));
        w.bankAnswerTimer->setSingleShot(true);
        QObject::connect(w.bankAnswerTimer, &QTimer::timeout, &w, &mainWND::bankAnswerTimer_Action);
    }
    // The route is recorded so bankAnswerTimer_Action can compare it with routeFullPresetList and
    // tell a missing answer from one already handled; starting again restarts the full timeout.
    w.bankAnswerRoute = route;
    w.bankAnswerTimer->start(mainWND::kBankAnswerTimeoutMs);
}

} // namespace

void mainWND::installBankDropHandler()
{
    // The earlier handler is captured by value and wrapped: only a bank backup dropped on the disk
    // icon and a bank restore dropped on the amp icon are taken here, and every other drop passes
    // through unchanged.
    auto before = libraryDropAction;
    libraryDropAction = [this, before](tb::DropSite target, tb::DropAction action, const QByteArray& payload,
                                       const QList<QUrl>& files, int row) {
        if (action == tb::DropAction::BankBackup && target == tb::DropSite::DiskIcon)
            Canvas1_DropObject(kIconDisk);
        else if (action == tb::DropAction::BankRestore && target == tb::DropSite::AmpIcon)
            Canvas1_DropObject(kIconAmp);
        else if (before)
            before(target, action, payload, files, row);
    };
}

void mainWND::Canvas1_DropObject(int index)
{
    tb::logStep("Canvas1_DropObject " + std::to_string(index));
    if (index == kIconDisk) {
        beginVAMPBackup();
        return;
    }
    // Any index other than the two icons is ignored.
    if (index != kIconAmp)
        return;
    // The notice waits for the user; it runs after the drop has ended, so
    // the drag source is not held inside a nested event loop.
    QTimer::singleShot(0, this, [this] {
        // The modal notice has only an Ok button, so the restore always starts once it is
        // dismissed.
        QMessageBox notice(QMessageBox::Information, QStringLiteral("Tonebench"),
                           QStringLiteral("In order to do a full V-AMP restore, you must\n"
                                          "put your V-AMP in MIDI mode first."),
                           QMessageBox::Ok, this);
        notice.setWindowModality(Qt::WindowModal);
        notice.exec();
        startVAMPRestore(QStringLiteral("Restoring VAMP Tones"));
    });
}

// --- backup --------------------------------------------------------------------

void mainWND::beginVAMPBackup()
{
    // Without an active link, no request is sent and no status is shown.
    if (!linkActive)
        return;
    handleProgressMessage(true, QStringLiteral("Backing up VAMP Tones"));
    timerAction = tb::TimerHideStatus;
    // The route is set before the request so that the all-presets dump is treated as a backup when
    // it arrives; it is cleared again if the request is refused.
    routeFullPresetList = tb::RouteToBackup;
    if (!getVampirePresetsALL()) {
        // Refused and reported: no dump is on its way.
        routeFullPresetList = tb::RouteNowhere;
        handleProgressMessage(false, QString());
        return;
    }
    // The wait starts only after the request was accepted, so a refused request never ends in a
    // timeout alert.
    awaitBankAnswer(*this, tb::RouteToBackup);
}

void mainWND::bankAnswerTimer_Action()
{
    // std::exchange clears the pending route, so a late or repeated timeout finds nothing to
    // report.
    const int route = std::exchange(bankAnswerRoute, tb::RouteNowhere);
    // Answered meanwhile, or the route taken over by another request.
    if (route == tb::RouteNowhere || routeFullPresetList != route)
        return;
    // Clearing the route means a dump that arrives after the alert is no longer treated as this
    // backup or list.
    routeFullPresetList = tb::RouteNowhere;
    tb::logStep("bankAnswerTimer_Action " + std::to_string(route));
    // Only the backup and the post-restore list read set a route here, so any other route is the
    // list read started by handleVAMPRestore.
    if (route == tb::RouteToBackup) {
        finishStatus(*this, QStringLiteral("VAMP Backup Failed"));
        tb::showMidiAlert(this, QStringLiteral("The V-AMP did not send its presets for the backup.\n"
                                               "Nothing was saved."));
    } else {
        finishStatus(*this, QStringLiteral("V-AMP List Not Read"));
        tb::showMidiAlert(this, QStringLiteral("The V-AMP did not send its preset list after the restore."));
    }
}

void mainWND::handleVAMPBackup(std::span<const uint8_t> message)
{
    tb::logStep("handleVAMPBackup " + std::to_string(message.size()));
    // The timer is stopped only when it is waiting for this backup; clearing the route also makes
    // a timeout that already fired return early.
    if (bankAnswerRoute == tb::RouteToBackup) {
        bankAnswerRoute = tb::RouteNowhere;
        bankAnswerTimer->stop();
    }
    // The dump's own bytes, copied before the dialog: input that arrives while
    // it is open cannot change what is written.
    const tb::Bytes dump(message.begin(), message.end());
    // The dump must match the connected family and its expected length before anything is saved,
    // and this check also guarantees that dump[5] exists.
    if (tb::checkBankFile(dump, vampType) != tb::BankFileError::None) {
        finishStatus(*this, QStringLiteral("VAMP Backup Failed"));
        tb::showMidiAlert(this, QStringLiteral("The V-AMP's presets did not arrive complete.\n"
                                               "Nothing was saved."));
        return;
    }
    // Byte 5 of the dump carries the model id; for the bass family it selects "VAMPBass
    // Backup.byx", and for any other family "VAMP Backup.byx".
    const QString name = QString::fromLatin1(tb::backupFileName(tb::familyFromModelId(dump[5])).data());
    const QString suggested = tb::startFolder(lastFileFolder) + QLatin1Char('/') + name;
    // When chooseBackupFile is set, it replaces the save dialog.
    const QString path = chooseBackupFile
                             ? chooseBackupFile(suggested)
                             : tb::askSaveFile(this, QStringLiteral("Vamp Backup"),
                                               QStringLiteral("Enter the name for your backup..."), suggested,
                                               tb::FileTypes1::Byx());
    // An empty path means the save was cancelled: the progress message is cleared and nothing is
    // written.
    if (path.isEmpty()) {
        handleProgressMessage(false, QString());
        return;
    }
    // The folder is remembered before writing, so the next dialog opens there even if the write
    // fails.
    lastFileFolder = QFileInfo(path).absolutePath();
    const tb::GateResult written = tb::writeFileAtomically(std::filesystem::path(tb::fsName(path)), dump);
    if (!written) {
        finishStatus(*this, QStringLiteral("VAMP Backup Failed"));
        tb::showMidiAlert(this, QStringLiteral("The backup could not be written.\n") +
                                    QString::fromStdString(tb::gateMessage(written, tb::fsName(fileLabel(path)))));
        return;
    }
    finishStatus(*this, QStringLiteral("VAMP Backup Complete!"));
}

// --- restore -------------------------------------------------------------------

void mainWND::startVAMPRestore(const QString& statusText)
{
    // The file dialog does not open here; the restore waits for msgTimer, whose action is selected
    // by timerAction.
    handleProgressMessage(true, statusText);
    timerAction = tb::TimerStartRestore;
    msgTimer->start();
}

void mainWND::handleVAMPRestore()
{
    tb::logStep("handleVAMPRestore");
    const QString start = tb::startFolder(lastFileFolder);
    // When chooseRestoreFile is set, it replaces the open dialog.
    const QString path = chooseRestoreFile ? chooseRestoreFile(start)
                                           : tb::askOpenFile(this, QStringLiteral("Select a V-AMP backup file"),
                                                             start, tb::FileTypes1::Byx());
    if (path.isEmpty()) {
        handleProgressMessage(false, QString());
        return;
    }
    lastFileFolder = QFileInfo(path).absolutePath();
    handleProgressMessage(true, QStringLiteral("Sending Tones"));
    tb::Bytes file;
    // A file longer than the largest bank is refused unread.
    const tb::GateResult read = tb::readRegularFile(std::filesystem::path(tb::fsName(path)), file, tb::kBassBankLength);
    QString refusal;
    // An oversized file gets the bank-length wording instead of the generic read error; otherwise
    // the read error is reported before the content check, and only the first failure becomes the
    // refusal.
    if (read.error == tb::GateError::TooLarge)
        refusal = QString::fromStdString(tb::bankFileMessage(tb::BankFileError::WrongSize));
    else if (!read)
        refusal = QString::fromStdString(tb::gateMessage(read, tb::fsName(fileLabel(path))));
    else if (const tb::BankFileError check = tb::checkBankFile(file, vampType); check != tb::BankFileError::None)
        refusal = QString::fromStdString(tb::bankFileMessage(check));
    if (!refusal.isEmpty()) {
        finishStatus(*this, QStringLiteral("V-AMP Restore Failed"));
        tb::showMidiAlert(this, QStringLiteral("The file \"") + fileLabel(path) +
                                    QStringLiteral("\" was not sent to the V-AMP.\n") + refusal);
        return;
    }
    // sendAllPresetsToVAMP repeats the bank check, so it refuses an unfit bank even when called
    // from elsewhere.
    const bool sent = sendAllPresetsToVAMP(file);
    // The list is read again either way: after a failed send the amplifier
    // may hold part of the bank.
    bypassSyxFileListing = true;
    if (vampListBox)
        vampListBox->removeAllRows();
    // The route is set before the request and is undone, along with bypassSyxFileListing, if the
    // request is refused.
    routeFullPresetList = tb::RouteToPresetList;
    if (getVampirePresetsALL()) {
        awaitBankAnswer(*this, tb::RouteToPresetList);
    } else {
        routeFullPresetList = tb::RouteNowhere;
        bypassSyxFileListing = false;
    }
    // The list's re-read is what shows; a failed send says so instead.
    finishStatus(*this, sent ? QStringLiteral("Updating V-AMP List") : QStringLiteral("V-AMP Restore Failed"));
}

bool mainWND::sendAllPresetsToVAMP(std::span<const uint8_t> file)
{
    // If the check fails, nothing is sent and the caller gets false.
    const tb::BankFileError check = tb::checkBankFile(file, vampType);
    if (check != tb::BankFileError::None) {
        tb::showMidiAlert(this, QStringLiteral("Unable to send preset sysex file\n") +
                                    QString::fromStdString(tb::bankFileMessage(check)));
        return false;
    }
    // bankForSend keeps the file's bytes and sets only the channel byte; sendSysexStep reports a
    // failure with the given caption.
    return sendSysexStep(tb::bankForSend(file, midiChannel), QStringLiteral("Unable to send preset sysex file"));
}
