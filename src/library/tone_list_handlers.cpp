// The library tone list at work: double-click and Return load or audition a
// tone, Backspace deletes, type-select, focus, the drops it carries out, and
// the import from the File menu.
#include "library/library_paths.h"
#include "library/list_box.h"
#include "library/list_events.h"
#include "library/tone_files.h"

#include "midi/link_status.h"
#include "midi/my_midi_port.h"
#include "midi/routes.h"
#include "midi/sysex.h"
#include "platform/library_gate.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QStackedWidget>

#include <algorithm>

namespace {

constexpr int kKeyBackspace = 8;
constexpr int kKeyTab = 9;
constexpr int kKeyReturn = 13;
constexpr int kGuitarPage = 0;
constexpr int kBassPage = 1;

// Keys and focus of a list, as the list's KeyDown, GotFocus and LostFocus
// events: the key is its character code (8 Backspace, 9 Tab, 13 Return, else
// the typed character).
class ListEvents : public QObject {
public:
    ListEvents(QObject* parent, std::function<bool(int, const QString&)> key, std::function<void(bool)> focus)
        : QObject(parent), key_(std::move(key)), focus_(std::move(focus))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress: {
            // A key a cell editor (a group comment) lets through, such as the
            // Return that ends the edit, belongs to the editor, not the list.
            if (editorOpen(watched))
                return false;
            const auto* k = static_cast<QKeyEvent*>(e);
            int code = 0;
            if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete)
                code = kKeyBackspace;
            else if (k->key() == Qt::Key_Tab)
                code = kKeyTab;
            else if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                code = kKeyReturn;
            else if (!k->text().isEmpty())
                code = k->text().at(0).unicode();
            return code != 0 && key_(code, k->text());
        }
        // The menu bar and an open menu take the keyboard for a moment (Qt
        // says so with MenuBarFocusReason when the menu bar is entered from
        // the keyboard, PopupFocusReason when a menu opens); the list keeps
        // its focus for the command chosen there, such as Save Preset As.
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            if (why != Qt::PopupFocusReason && why != Qt::MenuBarFocusReason)
                focus_(e->type() == QEvent::FocusIn);
            break;
        }
        default: break;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    static bool editorOpen(QObject* watched)
    {
        const auto* view = qobject_cast<QAbstractItemView*>(watched);
        if (!view)
            return false;
        const QList<QWidget*> children = view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        return std::any_of(children.begin(), children.end(), [](const QWidget* c) { return !c->isHidden(); });
    }

    std::function<bool(int, const QString&)> key_;
    std::function<void(bool)> focus_;
};

int firstSelectedRow(const ListBox* list)
{
    int first = -1;
    for (QTreeWidgetItem* it : list->selectedItems()) {
        const int r = list->indexOfTopLevelItem(it);
        if (first < 0 || r < first)
            first = r;
    }
    return first;
}

} // namespace

namespace tb {

void typeSelect(ListBox* list, int column, QChar typed)
{
    std::vector<std::string> names;
    names.reserve(std::size_t(list->rowCount()));
    for (int r = 0; r < list->rowCount(); ++r)
        names.push_back(list->cell(r, column).left(1).toStdString());
    const int row = typeSelectRow(names, char(typed.toLatin1()));
    list->clearSelection();
    if (row < 0)
        return;
    QTreeWidgetItem* item = list->topLevelItem(row);
    item->setSelected(true);
    list->setCurrentItem(item, column, QItemSelectionModel::NoUpdate);
    list->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void watchListEvents(ListBox* list, std::function<bool(int, const QString&)> key, std::function<void(bool)> focus)
{
    list->installEventFilter(new ListEvents(list, std::move(key), std::move(focus)));
}

void unwatchListEvents(ListBox* list)
{
    for (QObject* child : list->children())
        if (auto* watcher = dynamic_cast<ListEvents*>(child))
            delete watcher; // a deleted filter is taken off the list
}

} // namespace tb

void mainWND::libraryLB_DoubleClick(ListBox* list)
{
    const int row = firstSelectedRow(list);
    if (row < 0)
        return;
    const QString file = list->cellTag(row, 0).toString();
    if (!linkActive) {
        openSyxToBoard(true);
        return;
    }
    if (auditionOnlyCB && auditionOnlyCB->isChecked()) {
        openSyxFileToSend(file, tb::kEditBuffer);
        openSyxToBoard(false);
        return;
    }
    // The amplifier's edit buffer comes back and is shown in the editor.
    if (openSyxFileToSend(file, tb::kEditBuffer))
        requestPresetForEditor(tb::kEditBuffer);
    tb::showEditorPage(*this, vampType == tb::kVampTypeBass ? kBassPage : kGuitarPage);
}

bool mainWND::libraryLB_KeyDown(ListBox* list, int key, const QString& text)
{
    const bool libraryView =
        !presetLB || presetLB->selectedItems().isEmpty() ||
        presetLB->selectedItems().first()->text(0) == QLatin1String(kLibraryRow);
    if (key == kKeyBackspace) {
        if (!list->selectedItems().isEmpty()) {
            if (libraryView)
                deleteSyxFile();
            else
                userToneListItemsDelete();
        }
        return true;
    }
    if (key == kKeyTab) {
        if (vampListBox)
            vampListBox->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (key == kKeyReturn) {
        libraryLB_DoubleClick(list);
        if (StaticText3)
            StaticText3->setText(QString());
        return false;
    }
    // "(" to character 128: type-select; blank to "'" are not.
    if (key >= 41 && key <= 128 && !text.isEmpty()) {
        tb::typeSelect(list, 0, text.at(0));
        return true;
    }
    return false;
}

void mainWND::libraryLB_GotFocus(ListBox*) { libBoxGotFocus = true; }
void mainWND::libraryLB_LostFocus(ListBox*) { libBoxGotFocus = false; }

void mainWND::openSyxToBoard(bool switchPage)
{
    const int row = libraryLB ? firstSelectedRow(libraryLB) : -1;
    if (row < 0)
        return;
    const std::string name = tb::fsName(libraryLB->cellTag(row, 0).toString());
    std::vector<uint8_t> bytes;
    const tb::GateResult r = tb::readLibraryFile(tb::libraryPath(), name, bytes);
    if (!r) {
        tb::showMidiAlert(this, QString::fromStdString(tb::gateMessage(r, name)));
        return;
    }
    // The editor gets exactly one preset dump: a cut or hex-damaged file is
    // refused before anything is applied.
    const std::vector<uint8_t> dump = tb::toneFileBytes(bytes);
    const auto view = tb::parsePresetDump(dump);
    if (!view) {
        tb::showMidiAlert(this, QStringLiteral("The file \"%1\" is not a tone file.").arg(tb::qtName(name)));
        return;
    }
    if (view->vampType == tb::kVampTypeBass) {
        if (switchPage)
            tb::showEditorPage(*this, kBassPage);
        presetToBoardBV(dump);
    } else {
        if (switchPage)
            tb::showEditorPage(*this, kGuitarPage);
        presetToBoard(dump);
    }
}

void mainWND::deleteSyxFile()
{
    if (!libraryLB || libraryLB->selectedItems().isEmpty())
        return;
    const QString one = StaticText3 ? StaticText3->text() : QString();
    const QString question = one.isEmpty() ? QStringLiteral("Are you sure you want to delete the selected files?")
                                           : QStringLiteral("Are you sure you want to delete : ") + one;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tonebench"), question,
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setWindowModality(Qt::WindowModal);
    if (box.exec() != QMessageBox::Ok)
        return;

    const std::filesystem::path folder = tb::libraryPath();
    std::vector<int> removed;
    QStringList failures;
    for (int row = libraryLB->rowCount() - 1; row >= 0; --row) {
        QTreeWidgetItem* item = libraryLB->topLevelItem(row);
        if (!item->isSelected())
            continue;
        const QString file = libraryLB->cellTag(row, 0).toString();
        // The file goes first; only a tone whose file is gone leaves its
        // groups, its entry and its row. A file already gone counts as deleted.
        const tb::GateResult r = tb::removeLibraryFile(folder, tb::fsName(file));
        if (!r && r.error != tb::GateError::Missing) {
            failures << QString::fromStdString(tb::gateMessage(r, tb::fsName(file)));
            continue;
        }
        userToneList.removeIf([&](const QString& entry) { return entry.section(QLatin1Char('\t'), 4) == file; });
        bool ok = false;
        const int index = libraryLB->cellTag(row, 1).toString().toInt(&ok);
        if (ok)
            removed.push_back(index);
        delete libraryLB->takeTopLevelItem(row);
    }
    if (StaticText3)
        StaticText3->setText(QString());

    // Highest index first, then the rows that stay name their own entries again.
    std::sort(removed.begin(), removed.end(), std::greater<>());
    for (int index : removed)
        if (index >= 0 && index < libraryPresets.size())
            libraryPresets.removeAt(index);
    std::sort(removed.begin(), removed.end());
    for (int row = 0; row < libraryLB->rowCount(); ++row) {
        bool ok = false;
        const int index = libraryLB->cellTag(row, 1).toString().toInt(&ok);
        if (!ok)
            continue;
        const auto below = std::lower_bound(removed.begin(), removed.end(), index) - removed.begin();
        libraryLB->setCellTag(row, 1, QString::number(index - int(below)));
    }
    if (!failures.isEmpty())
        tb::showMidiAlert(this, failures.join(QLatin1Char('\n')));
}

void mainWND::handleLibraryAddFromMenu()
{
    QStringList chosen;
    if (chooseImportFiles) {
        chosen = chooseImportFiles();
    } else {
        QFileDialog dialog(this, QStringLiteral("Add to Library"), tb::libraryFolder());
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Add"));
        dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancel"));
        dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Select Tone files"));
        dialog.setWindowModality(Qt::WindowModal);
        if (dialog.exec() == QDialog::Accepted)
            chosen = dialog.selectedFiles();
    }
    if (chosen.isEmpty())
        return;
    bool added = false;
    for (const QString& path : chosen) {
        // Only regular files: a FIFO or device would never end its read.
        const QFileInfo info(path);
        if (!info.isFile() || (info.size() != qint64(tb::sysex::kGuitarDumpLength) &&
                               info.size() != qint64(tb::sysex::kBassDumpLength)))
            continue;
        handleProgressMessage(true, QStringLiteral("Copying Tone SYX files to library..."));
        std::vector<uint8_t> bytes;
        if (!tb::readRegularFile(std::filesystem::path(tb::fsName(path)), bytes) || !tb::isImportableToneFile(bytes))
            continue;
        savePresetToHD(bytes);
        added = true;
    }
    if (added)
        buildSyxFileListing();
    handleProgressMessage(false, QString());
}

void mainWND::libraryDropsToLibrary(tb::DropAction action, const QByteArray& payload, const QList<QUrl>& files)
{
    if (action == tb::DropAction::FetchPresetsToLibrary) {
        startPresetFetch(payload);
        return;
    }
    if (action != tb::DropAction::ImportFiles)
        return;
    handleProgressMessage(true, QStringLiteral("Copying SYX files to Library..."));
    for (const QUrl& url : files) {
        const QString path = url.toLocalFile();
        if (QFileInfo(path).isDir())
            handleLBDropFolder(path);
        else
            handleLibraryAddLBDrop(path);
    }
    buildSyxFileListing();
    handleProgressMessage(false, QString());
}
