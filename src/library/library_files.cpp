// Tone files in the library folder: the scan into the library entries, the
// Library view of the tone list, and saving received or imported presets with
// the duplicate-file dialog.
#include "library/dup_sysex_file.h"
#include "library/library_paths.h"
#include "library/list_box.h"
#include "library/tone_files.h"

#include "layout/progress_wheel.h"
#include "midi/my_midi_port.h"
#include "platform/folders.h"
#include "platform/library_gate.h"
#include "shell/globals.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <optional>
#include <string>

namespace {

bool libraryItemExists(const std::filesystem::path& folder, const std::string& name)
{
    std::error_code ec;
    return std::filesystem::symlink_status(folder / name, ec).type() != std::filesystem::file_type::not_found;
}

// Names that clashes answered earlier will still write: their saves go on
// only after a clash that came during their dialog has been settled.
std::vector<std::string>& promisedNames()
{
    static std::vector<std::string> names;
    return names;
}

bool nameTaken(const std::filesystem::path& folder, const std::string& name)
{
    const auto& promised = promisedNames();
    return libraryItemExists(folder, name) || std::find(promised.begin(), promised.end(), name) != promised.end();
}

} // namespace

void mainWND::buildSyxFileListing()
{
    tb::logStep("buildSyxFileListing");
    // The family is read once: a change during the scan does not mix families.
    const tb::ScanFamily family = tb::scanFamilyFor(vampType, tb::gVAMP3);
    const std::vector<tb::LibraryEntry> entries = tb::scanLibraryFolder(tb::libraryPath(), family);
    libraryPresets.clear();
    libraryPresets.reserve(qsizetype(entries.size()));
    for (const tb::LibraryEntry& e : entries)
        libraryPresets << QString::fromLatin1(e.tone) + QLatin1Char('\t') + QString::fromLatin1(e.amp) +
                              QLatin1Char('\t') + tb::qtName(e.file);

    // Show the group list's row again; with none selected, the Library view.
    QString group = QString::fromLatin1(kLibraryRow);
    if (presetLB && !presetLB->selectedItems().isEmpty())
        group = presetLB->selectedItems().first()->text(0);
    userToneDisplayPresetList(group);

    if (fetchWheel && !fetchWheel->isHidden()) {
        fetchWheel->setEnabled(false);
        fetchWheel->setVisible(false);
    }
    if (libraryBTN)
        libraryBTN->setEnabled(true);
}

void mainWND::userToneDisplayPresetList(const QString& group)
{
    if (!libraryLB)
        return;
    libraryLB->clearSelection();
    libraryLB->removeAllRows();
    if (group == QLatin1String(kLibraryRow)) {
        showingGroup = false;
        shownGroup.clear();
        libraryLB->setHeadings({QStringLiteral("Name"), QStringLiteral("Amp"), QStringLiteral(" ")});
        libraryLB->setColumnWidths(QStringLiteral("110,*,0"));
        // Sorted on the name before the rows go in: one batch, no re-sorting
        // inside the list. Ties keep the entries' order.
        std::vector<int> order(std::size_t(libraryPresets.size()));
        std::vector<QStringList> fields(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = int(i);
            fields[i] = libraryPresets[qsizetype(i)].split(QLatin1Char('\t'));
        }
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return fields[std::size_t(a)][0] < fields[std::size_t(b)][0]; });
        QList<QTreeWidgetItem*> rows;
        rows.reserve(qsizetype(order.size()));
        for (int i : order) {
            const QStringList& f = fields[std::size_t(i)];
            if (f.size() < 3)
                continue;
            QTreeWidgetItem* row = ListBox::makeRow({f[0], f[1]});
            row->setData(0, Qt::UserRole, f[2]);
            // The entry's index: deleting a row removes exactly its entry.
            row->setData(1, Qt::UserRole, QString::number(i));
            rows << row;
        }
        libraryLB->addTopLevelItems(rows);
        libraryLB->setDragReorder(false);
    } else {
        userToneFillGroupView(group);
    }
    libraryLB->scrollToTop();
    if (StaticText3)
        StaticText3->setText(QString());
    libraryLB_Change(libraryLB);
}

void mainWND::savePresetToHD(std::span<const uint8_t> message)
{
    tb::logStep("savePresetToHD " + std::to_string(message.size()));
    // A copy first: the duplicate dialog below runs the event loop, and the
    // caller's buffer may be reused meanwhile.
    const std::vector<uint8_t> bytes = tb::toneFileBytes(message);
    if (bytes.empty()) {
        tb::showMidiAlert(this, QStringLiteral("The preset could not be saved: it is not a complete tone of a "
                                               "known amplifier."));
        return;
    }
    const auto layout = tb::toneLayoutForModel(bytes[5]);
    const std::string name16(reinterpret_cast<const char*>(bytes.data() + layout->nameOffset), 16);
    std::string fileName = tb::presetFileName(name16);

    // A library folder removed while the program runs is made again.
    tb::setupSupportFolders(tb::fsName(tb::supportFolder()));
    const std::filesystem::path folder = tb::libraryPath();
    if (nameTaken(folder, fileName)) {
        switch (handleDuplicateSysexNames(tb::qtName(fileName))) {
        case dupSysExFile::kRename: fileName = tb::fsName(tempString); break;
        case dupSysExFile::kOverwrite: break;
        default: return;
        }
    }
    const tb::GateResult r = tb::writeLibraryFile(folder, fileName, bytes);
    if (!r)
        tb::showMidiAlert(this, QString::fromStdString(tb::gateMessage(r, fileName)));
}

int32_t mainWND::handleDuplicateSysexNames(const QString& fileName)
{
    // One clash at a time: one that comes while the dialog is open (a fetched
    // preset during an import) waits for that answer, and gets its own dialog
    // with a suggestion that leaves the earlier answer's name alone.
    while (QPointer<dupSysExFile> shown = dupSysExFile::awaitingAnswer()) {
        QEventLoop answer;
        connect(shown, &QDialog::finished, &answer, &QEventLoop::quit);
        connect(shown, &QObject::destroyed, &answer, &QEventLoop::quit);
        answer.exec();
    }
    const std::filesystem::path folder = tb::libraryPath();
    const std::string clashing = tb::fsName(fileName);
    const std::string free =
        tb::freeNumberedName(clashing, [&](const std::string& name) { return nameTaken(folder, name); });
    const QString suggestion = tb::qtName(free);

    QPointer<dupSysExFile> dialog = dupSysExFile::instance(this);
    dialog->suggestedNameEF->setText(suggestion);
    dialog->setWindowModality(Qt::WindowModal);
    // From the answer until this save is written, the name it will write is taken.
    std::optional<std::string> promise;
    const QMetaObject::Connection answered = connect(dialog, &QDialog::finished, this, [&] {
        if (dialog && dialog->btnOption != dupSysExFile::kSkip) {
            promise = dialog->btnOption == dupSysExFile::kRename ? free : clashing;
            promisedNames().push_back(*promise);
        }
    });
    dialog->exec();
    disconnect(answered);
    if (promise) {
        auto& promised = promisedNames();
        promised.erase(std::find(promised.begin(), promised.end(), *promise));
    }
    tempString = suggestion;
    if (!dialog)
        return dupSysExFile::kSkip;
    const int32_t choice = dialog->btnOption;
    dialog->Close();
    return choice;
}
