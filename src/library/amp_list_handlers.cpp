// The amp preset list at work: double-click and Return load a preset into the
// editor, type-select, Tab, focus and the Save menu item's caption, the drop
// highlight for library tones, and the preset fetch into the library.
#include "library/dup_sysex_file.h"
#include "library/list_box.h"
#include "library/list_events.h"
#include "library/tone_files.h"

#include "layout/progress_wheel.h"
#include "midi/link_status.h"
#include "midi/my_midi_port.h"
#include "midi/routes.h"
#include "midi/preset_record.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

namespace {

constexpr int kKeyTab = 9;
constexpr int kKeyReturn = 13;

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

void selectRow(ListBox* list, int row, bool on)
{
    if (QTreeWidgetItem* item = row >= 0 ? list->topLevelItem(row) : nullptr)
        item->setSelected(on);
}

} // namespace


// Steps 1 to 4 of loading a preset: the strip shows it, the amplifier
// switches to it, and its dump comes back into the editor.
static void loadPresetOfRow(mainWND& w, ListBox* list, int row)
{
    if (w.StaticText1[0])
        w.StaticText1[0]->setText(list->cell(row, 0));
    if (w.StaticText1[1])
        w.StaticText1[1]->setText(list->cell(row, 1));
    const int n = list->cellTag(row, 0).toInt();
    w.sendProgramChange(n);
    w.requestPresetForEditor(n);
}

void mainWND::vampListBox_DoubleClick(ListBox* list)
{
    const int row = firstSelectedRow(list);
    if (!linkActive || row < 0)
        return;
    loadPresetOfRow(*this, list, row);
    tb::showEditorPage(*this, vampType == tb::kVampTypeBass ? 1 : 0);
}

bool mainWND::vampListBox_KeyDown(ListBox* list, int key, const QString& text)
{
    if (key == kKeyTab) {
        if (libraryLB)
            libraryLB->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (key == kKeyReturn) {
        const int row = firstSelectedRow(list);
        if (!linkActive || row < 0)
            return false;
        tb::showEditorPage(*this, vampType == tb::kVampTypeBass ? 1 : 0);
        loadPresetOfRow(*this, list, row);
        if (StaticText3)
            StaticText3->setText(QString());
        return false;
    }
    // "(" up to character 127: type-select on the name.
    if (key >= 40 && key <= 127 && !text.isEmpty()) {
        tb::typeSelect(list, 2, text.at(0));
        return true;
    }
    return false;
}

void mainWND::vampListBox_GotFocus(ListBox*)
{
    vampBoxGotFocus = true;
    if (auto* save = findChild<QAction*>(QStringLiteral("FileSaveTone")))
        save->setText(QStringLiteral("Save Preset As..."));
}

void mainWND::vampListBox_LostFocus(ListBox*)
{
    vampBoxGotFocus = false;
    if (auto* save = findChild<QAction*>(QStringLiteral("FileSaveTone")))
        save->setText(QStringLiteral("Save Tone As..."));
}

void mainWND::vampListBox_DragEnter(ListBox* list)
{
    vampListBoxOldSel = firstSelectedRow(list);
    list->setFocus(Qt::OtherFocusReason);
}

void mainWND::vampListBox_DragOver(ListBox* list, int row)
{
    if (!linkActive)
        return;
    if (row < 0) {
        selectRow(list, vampListBoxOldSel, false);
        vampListBoxOldSel = -1;
    } else if (row != vampListBoxOldSel) {
        selectRow(list, vampListBoxOldSel, false);
        selectRow(list, row, true);
        vampListBoxOldSel = row;
    }
}

void mainWND::vampListBox_DragExit(ListBox* list)
{
    if (libraryLB)
        libraryLB->setFocus(Qt::OtherFocusReason);
    list->clearSelection();
}

// --- preset fetch ------------------------------------------------------------------

namespace {

void endPresetFetch(mainWND& w)
{
    w.presetFetchRunning = false;
    if (w.presetFetchTimer)
        w.presetFetchTimer->stop();
    // A route left for the fetch would save an unasked dump into the library.
    if (w.routePresetWhere == tb::RouteToLibrary)
        w.routePresetWhere = tb::RouteNowhere;
    w.buildSyxFileListing(); // hides the wheel
}

// Requests preset n for the fetch; a refused request ends the fetch (the
// request has said why).
void requestForFetch(mainWND& w, int n)
{
    w.presetNumber = n;
    w.routePresetWhere = tb::RouteToLibrary;
    if (!w.requestSinglePreset(n)) {
        endPresetFetch(w);
        return;
    }
    if (!w.presetFetchTimer) {
        w.presetFetchTimer = new QTimer(&w);
        w.presetFetchTimer->setSingleShot(true);
        w.presetFetchTimer->setInterval(mainWND::kPresetFetchTimeoutMs);
        QObject::connect(w.presetFetchTimer, &QTimer::timeout, &w, [&w] { w.presetFetchTimer_Action(); });
    }
    w.presetFetchTimer->start();
}

} // namespace

void mainWND::startPresetFetch(const QByteArray& presetList)
{
    // Only a list of stored preset numbers starts a fetch.
    const auto numbers = tb::parsePresetFetchList(presetList.toStdString());
    if (!numbers)
        return;
    presetFetch = QString::fromLatin1(presetList);
    presetFetchCount = 1;
    presetFetchRunning = true;
    if (fetchWheel) {
        fetchWheel->setEnabled(true);
        fetchWheel->setVisible(true);
    }
    requestForFetch(*this, numbers->front());
}

void mainWND::fetchMorePresets()
{
    tb::logStep("fetchMorePresets");
    if (presetFetchTimer)
        presetFetchTimer->stop();
    ++presetFetchCount;
    const auto numbers = tb::parsePresetFetchList(presetFetch.toStdString());
    if (!presetFetchRunning || !numbers || presetFetchCount > int(numbers->size())) {
        endPresetFetch(*this);
        return;
    }
    requestForFetch(*this, (*numbers)[std::size_t(presetFetchCount - 1)]);
}

void mainWND::presetFetchTimer_Action()
{
    if (!presetFetchRunning)
        return;
    // A dump that arrived may be waiting on the duplicate-file dialog: the
    // user is deciding. The wait starts over once the dialog has gone; with
    // the timer as the connection's context, a timer already gone with the
    // window is never touched.
    if (dupSysExFile* dialog = dupSysExFile::current()) {
        QTimer* timer = presetFetchTimer;
        connect(
            dialog, &QObject::destroyed, timer,
            [this, timer] {
                if (presetFetchRunning && !timer->isActive())
                    timer->start();
            },
            Qt::SingleShotConnection);
        return;
    }
    const bool ours = routePresetWhere == tb::RouteToLibrary;
    const int n = presetNumber;
    endPresetFetch(*this);
    // Another request took the route: that one ended the fetch, not silence.
    if (ours)
        tb::showMidiAlert(this, QStringLiteral("The amplifier did not answer the request for preset %1%2; the "
                                               "presets fetched before it are in the library.")
                                    .arg(tb::presetBank(n))
                                    .arg(QChar::fromLatin1(tb::presetLetter(n))));
}
