// The library page's handlers that its layout binds: list and icon set-up,
// striping, the tone selection's label and Hex Editor button, the icons' drags,
// and the one place every accepted drop on the page reaches.
#include "hexedit/hex_window.h"
#include "library/column_look.h"
#include "library/drop_rules.h"
#include "library/icon_canvas.h"
#include "library/list_box.h"
#include "library/list_events.h"
#include "platform/paths.h"
#include "shell/helpers.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QDrag>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>

#include <algorithm>
#include <string>

namespace {

// qobject_cast yields null when the list's delegate is not a ColumnLook.
ColumnLook* look(ListBox* lb) { return qobject_cast<ColumnLook*>(lb->itemDelegate()); }

// Both the list and its viewport take drops, because a QTreeWidget's drag events arrive at its
// viewport; the widget flag alone would not open it.
void openForDrops(ListBox* lb)
{
    lb->setAcceptDrops(true);
    lb->viewport()->setAcceptDrops(true);
}

// Position of w in the two-element array, or -1 when it is neither; by siteName's labels, element
// 0 is the disk icon and element 1 is the amp icon.
int elementOf(const std::array<QWidget*, 2>& array, const QWidget* w)
{
    const auto it = std::find(array.begin(), array.end(), w);
    return it == array.end() ? -1 : static_cast<int>(it - array.begin());
}

// Labels for the drop log only; None and any value outside the enum give "none".
const char* siteName(tb::DropSite s)
{
    switch (s) {
    case tb::DropSite::LibraryList: return "libraryLB";
    case tb::DropSite::AmpPresetList: return "vampListBox";
    case tb::DropSite::GroupList: return "presetLB";
    case tb::DropSite::DiskIcon: return "Canvas1(0)";
    case tb::DropSite::AmpIcon: return "Canvas1(1)";
    case tb::DropSite::None: break;
    }
    return "none";
}

const char* actionName(tb::DropAction a)
{
    switch (a) {
    case tb::DropAction::Refuse: return "Refuse";
    case tb::DropAction::FetchPresetsToLibrary: return "FetchPresetsToLibrary";
    case tb::DropAction::ImportFiles: return "ImportFiles";
    case tb::DropAction::ReorderRows: return "ReorderRows";
    case tb::DropAction::SendToneToPreset: return "SendToneToPreset";
    case tb::DropAction::AddTonesToGroup: return "AddTonesToGroup";
    case tb::DropAction::BankBackup: return "BankBackup";
    case tb::DropAction::BankRestore: return "BankRestore";
    }
    return "?";
}

} // namespace

// --- library tone list -----------------------------------------------------------

void mainWND::libraryLB_Open(ListBox* list)
{
    ColumnLook* l = look(list);
    l->setColumn(0, Qt::AlignLeft, 2);
    l->setColumn(1, Qt::AlignLeft, 2);
    // The Library view sorts by name; no heading shows the mark.
    list->header()->setSortIndicator(0, Qt::AscendingOrder);
    openForDrops(list);  // files, and amp presets ("VSYS")
    if (hexBtn)
        hexBtn->setEnabled(false);
    // Key presses and focus changes on this list are routed to this window's handlers for it.
    tb::watchListEvents(
        list, [this, list](int key, const QString& text) { return libraryLB_KeyDown(list, key, text); },
        [this, list](bool in) { in ? libraryLB_GotFocus(list) : libraryLB_LostFocus(list); });
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this, list] { libraryLB_DoubleClick(list); });
    // Amp presets dragged over take the focus here; leaving gives it back.
    connect(list, &ListBox::dragMovedOver, this, [list] { list->setFocus(Qt::OtherFocusReason); });
    connect(list, &ListBox::dragLeft, this, [this] {
        if (vampListBox)
            vampListBox->setFocus(Qt::OtherFocusReason);
    });
    // The drop handler is chained. This wrapper takes fetches and imports that land on the library
    // list and passes every other drop to the handler installed before it, so the order in which
    // the Open handlers run decides which wrapper sees a drop first.
    auto before = libraryDropAction;
    libraryDropAction = [this, before](tb::DropSite target, tb::DropAction action, const QByteArray& payload,
                                       const QList<QUrl>& files, int row) {
        if (target == tb::DropSite::LibraryList &&
            (action == tb::DropAction::FetchPresetsToLibrary || action == tb::DropAction::ImportFiles)) {
            libraryDropsToLibrary(action, payload, files);
            return;
        }
        if (before)
            before(target, action, payload, files, row);
    };
}

bool mainWND::libraryLB_CellBackgroundPaint(ListBox*, QPainter& g, const QRect& cell, int row, int)
{
    gPaintMyRows(g, cell, row);
    return false;
}

// Files of the selected rows in row order, not selection order, read from cell 0's tag. For
// example, selecting row 4 and then row 1 gives row 1's file, then row 4's.
QStringList mainWND::selectedToneFiles() const
{
    QStringList files;
    if (!libraryLB)
        return files;
    QList<int> rows;
    for (QTreeWidgetItem* it : libraryLB->selectedItems())
        rows << libraryLB->indexOfTopLevelItem(it);
    std::sort(rows.begin(), rows.end());
    for (int r : rows)
        files << libraryLB->cellTag(r, 0).toString();
    return files;
}

void mainWND::libraryLB_Change(ListBox*)
{
    const QStringList files = selectedToneFiles();
    // Zero or several selected tones clear the label and disable the button; only exactly one
    // shows its file and enables it.
    const bool one = files.size() == 1;
    if (StaticText3)
        StaticText3->setText(one ? files.first() : QString());
    if (hexBtn)
        hexBtn->setEnabled(one);
}

void mainWND::hexBtn_Action(QAbstractButton*)
{
    // The button is enabled only for one selected tone; a click that slips
    // through with another selection opens nothing.
    const QStringList files = selectedToneFiles();
    if (files.size() != 1)
        return;
    // The amp type is handed over as a callback, so the hex window reads vampType when it calls it
    // rather than once at opening.
    tb::setupHexWindow(this, tb::libraryFolder(), files.first(), [this] { return vampType; });
}

// --- amp preset list -------------------------------------------------------------

void mainWND::vampListBox_Open(ListBox* list)
{
    ColumnLook* l = look(list);
    l->setColumn(0, Qt::AlignHCenter);
    l->setColumn(1, Qt::AlignLeft, 1);
    l->setColumn(2, Qt::AlignLeft, 2);
    l->setColumn(3, Qt::AlignLeft, 2);
    // After the list is opened for drops, the tone drop handler is installed into the chain of
    // drop handlers.
    openForDrops(list);  // library tones ("LSYS")
    installToneDropHandler();
    tb::watchListEvents(
        list, [this, list](int key, const QString& text) { return vampListBox_KeyDown(list, key, text); },
        [this, list](bool in) { in ? vampListBox_GotFocus(list) : vampListBox_LostFocus(list); });
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this, list] { vampListBox_DoubleClick(list); });
    connect(list, &ListBox::dragEntered, this, [this, list] { vampListBox_DragEnter(list); });
    connect(list, &ListBox::dragMovedOver, this, [this, list](int row) { vampListBox_DragOver(list, row); });
    connect(list, &ListBox::dragLeft, this, [this, list] { vampListBox_DragExit(list); });
}

bool mainWND::vampListBox_CellBackgroundPaint(ListBox*, QPainter& g, const QRect& cell, int row, int)
{
    gPaintMyRows(g, cell, row);
    return false;
}

std::optional<int> mainWND::vampListBox_CompareRows(ListBox* list, int row1, int row2, int column)
{
    // Only column 0 gets this order; the other columns answer nullopt.
    if (column != 0)
        return std::nullopt;
    // Bank as a number ("9" before "10"), then the letter.
    const int b1 = list->cell(row1, 0).toInt(), b2 = list->cell(row2, 0).toInt();
    // For example, banks "9" and "10" compare as 9 < 10 and give -1. Equal banks fall to column 1
    // as text, so with bank 3 on both rows, "B" against "A" gives a positive result.
    if (b1 != b2)
        return b1 < b2 ? -1 : 1;
    return list->cell(row1, 1).compare(list->cell(row2, 1));
}

// --- group list ------------------------------------------------------------------

void mainWND::presetLB_Open(ListBox* list)
{
    openForDrops(list);  // library tones ("LSYS")
}

bool mainWND::presetLB_CellBackgroundPaint(ListBox*, QPainter& g, const QRect& cell, int row, int)
{
    gPaintMyRows(g, cell, row);
    return false;
}

// "Library" stays row 0: the list never sorts itself.
bool mainWND::presetLB_SortColumn(ListBox*, int) { return true; }
bool mainWND::presetLB_HeaderPressed(ListBox*, int) { return true; }

// --- disk and amp icons ----------------------------------------------------------

void mainWND::Canvas1_Open(IconCanvas* icon)
{
    // Drops are opened crosswise. The disk icon takes V2HD, which the amp icon drags out, and the
    // amp icon takes HD2V, which the disk icon drags out. A widget that is not in Canvas1 stays
    // closed.
    const int index = elementOf(Canvas1, icon);
    if (index == 0)
        icon->setAcceptedFlavour(tb::DragFlavour::V2HD);
    else if (index == 1)
        icon->setAcceptedFlavour(tb::DragFlavour::HD2V);
}

void mainWND::Canvas1_Paint(IconCanvas* icon, QPainter& g)
{
    // The disk icon shows only its backdrop.
    if (elementOf(Canvas1, icon) == 1 && !colorImage.isNull())
        gPaintZelCover(g, icon->width(), icon->height(), false, 0, 0, colorImage);
}

QMimeData* mainWND::Canvas1_DragData(int index) const
{
    // No drag starts while linkActive is false. An index other than 0 or 1 also gives none.
    if (!linkActive)
        return nullptr;
    if (index == 0)
        return ListBox::makeDragData(tb::DropSite::DiskIcon, tb::DragFlavour::HD2V, "Restore");
    if (index == 1)
        return ListBox::makeDragData(tb::DropSite::AmpIcon, tb::DragFlavour::V2HD, "Backup");
    return nullptr;
}

bool mainWND::Canvas1_MouseDown(IconCanvas* icon, int, int)
{
    // Whether or not a drag ran, the answer is false, so the press is never reported as taken.
    QMimeData* mime = Canvas1_DragData(elementOf(Canvas1, icon));
    if (!mime)
        return false;
    // The drag is parented to the icon, which owns it. Its image is the icon's current look, held
    // at the icon's centre.
    auto* drag = new QDrag(icon);
    drag->setMimeData(mime);
    drag->setPixmap(icon->grab());
    drag->setHotSpot(icon->rect().center());
    // exec runs the drag to its end before returning. Copy is the only action offered and the
    // default.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    return false;
}

bool mainWND::Canvas1_DragOver(IconCanvas* icon)
{
    // A drag moving over an icon gives that icon the focus; the false answer reports nothing
    // further done.
    icon->setFocus(Qt::OtherFocusReason);
    return false;
}

// --- drops -----------------------------------------------------------------------

void mainWND::libraryDropDecided(tb::DropSite target, tb::DropAction action, const QByteArray& payload,
                                 const QList<QUrl>& files, int row)
{
    // Every accepted drop reaching the page is logged by site and action first; with no handler
    // installed it is only logged.
    tb::logStep(std::string("libraryDrop ") + siteName(target) + ' ' + actionName(action));
    if (libraryDropAction)
        libraryDropAction(target, action, payload, files, row);
}
