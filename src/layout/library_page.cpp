/*
 * Builds the library page, page 2: three lists (tone library, amp presets, group list), the disk
 * and amp icon canvases, labels, buttons and two hidden progress wheels. designList gives each
 * list the same header, delegate and drop setup; bindPaint and bindDrops then send cell painting
 * and decided drops to the window. Each list and canvas queues an Open handler on
 * controlOpenHandlers, and openControls runs these once all pages exist. The drag handlers build
 * payloads: LSYS with the pressed row's tag, VSYS with comma-joined preset numbers.
 */
#include "layout/control_factory.h"
#include "layout/layout_batches.h"
#include "layout/qt_traps.h"
#include "library/column_look.h"
#include "library/icon_canvas.h"
#include "library/list_box.h"
#include "layout/progress_wheel.h"
#include "platform/pictures.h"
#include "shell/main_wnd.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace tb::layout {

namespace {

// Row height given to every list's ColumnLook delegate.
constexpr int kRowHeight = 18;

// Design of a list shared by the page's three lists; the Open handlers add
// alignment, sorting and the drops they accept.
void designList(ListBox* lb, tb::DropSite site, const QStringList& headings, const QString& widths,
                bool multiple, bool reorder)
{
    // Shared setup for all three lists; widths is a comma list matching headings, and multiple and
    // reorder set the selection mode and drag reordering.
    lb->setSite(site);
    lb->setHeadings(headings);
    lb->setColumnWidths(widths);
    lb->setSortHeading(-1);
    lb->setMultipleSelection(multiple);
    lb->setDragReorder(reorder);
    // Fixed, unmovable headers keep the column widths just set.
    lb->header()->setSectionsMovable(false);
    lb->header()->setSectionResizeMode(QHeaderView::Fixed);
    // The delegate is owned by the list; look() reaches it later through itemDelegate.
    lb->setItemDelegate(new ColumnLook(kRowHeight, lb));
    // Stripes come from the owner's cell painting (CellBackgroundPaint).
    // Drops are accepted once the list has opened.
    lb->setAcceptDrops(false);
    // Item views take drops on the viewport, so drops are switched off on both it and the list.
    lb->viewport()->setAcceptDrops(false);
}

// qobject_cast yields null if the delegate is not a ColumnLook; each list here gets one from
// designList before look is called.
ColumnLook* look(ListBox* lb) { return qobject_cast<ColumnLook*>(lb->itemDelegate()); }

void bindDrops(mainWND& w, ListBox* lb)
{
    // Reads linkActive on each call, so the list always sees the window's current value.
    lb->linkActive = [&w] { return w.linkActive; };
    QObject::connect(lb, &ListBox::dropDecided, &w,
                     [&w, lb](tb::DropAction a, const QByteArray& p, const QList<QUrl>& f, int row) {
                         // The list's site tells the window which list took the drop; the canvases
                         // report their own site the same way.
                         w.libraryDropDecided(lb->site(), a, p, f, row);
                     });
}

void bindPaint(mainWND& w, ListBox* lb,
               bool (mainWND::*handler)(ListBox*, QPainter&, const QRect&, int, int))
{
    // The handler's bool result is passed back to the delegate.
    look(lb)->cellBackgroundPaint = [&w, lb, handler](QPainter& g, const QRect& cell, int row, int column) {
        return (w.*handler)(lb, g, cell, row, column);
    };
}

} // namespace

void createLibraryPage(mainWND& w)
{
    ControlFactory& f = w.factory();
    QWidget* page = w.page(2);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;

    // --- the lists, icons and labels of the tone library and the amp -------
    f.create(w.libraryLB,
             {.name = "libraryLB", .parent = page, .left = 166, .top = 89, .width = 427, .height = 487,
              .fontPx = 11},
             [&w](ListBox* lb) {
                 designList(lb, tb::DropSite::LibraryList, {"Name", "Amp", " "}, "110,*,0", true, true);
                 look(lb)->setGridLines(true, true);
                 lb->setDragRowHandler([&w, lb](int row) -> std::optional<ListBox::DragPayload> {
                     // libraryLB_DragRow: the group shown when the drag began, and the tone's file.
                     w.orgUserToneRow = -1;
                     if (w.presetLB && !w.presetLB->selectedItems().isEmpty())
                         w.orgUserToneRow = w.presetLB->indexOfTopLevelItem(w.presetLB->selectedItems().first());
                     // Several tones, or no amplifier: they can only go to a group.
                     if (w.presetLB && !(lb->selectedItems().size() == 1 && w.linkActive))
                         w.presetLB->setFocus(Qt::OtherFocusReason);
                     // The payload is the pressed row's column-0 tag as UTF-8, even when several
                     // rows are selected.
                     return ListBox::DragPayload{tb::DragFlavour::LSYS,
                                                 lb->cellTag(row, 0).toString().toUtf8()};
                 });
             },
             [&w](ListBox* lb) {
                 bindPaint(w, lb, &mainWND::libraryLB_CellBackgroundPaint);
                 QObject::connect(lb, &QTreeWidget::itemSelectionChanged, &w, [&w, lb] { w.libraryLB_Change(lb); });
                 bindDrops(w, lb);
                 w.controlOpenHandlers.push_back([&w, lb] { w.libraryLB_Open(lb); });
             });
    f.create(w.StaticText2[33], {.name = "StaticText2", .index = 33, .parent = page, .left = 111, .top = 63,
                                 .width = 69, .height = 20, .text = "Library", .fontPx = 12, .align = left});
    for (int i = 0; i < 2; ++i) {
        // i 0 is the disk icon at x 35, 64 wide; i 1 is the amp icon at x 716, 98 wide.
        const bool disk = i == 0;
        f.create<IconCanvas>(w.Canvas1[i],
                             {.name = "Canvas1", .index = i, .parent = page, .left = disk ? 35 : 716, .top = 19,
                              .width = disk ? 64 : 98, .height = 64},
                             [disk](IconCanvas* c) {
                                 c->setSite(disk ? tb::DropSite::DiskIcon : tb::DropSite::AmpIcon);
                                 if (disk)
                                     c->setBackdrop(tb::HDIcon64());  // missing file: no backdrop
                             },
                             [&w](IconCanvas* c) {
                                 c->paintHook = [&w, c](QPainter& g) { w.Canvas1_Paint(c, g); };
                                 // The window's answer is returned to the canvas.
                                 c->mouseDownHook = [&w, c](const QPoint& p) {
                                     return w.Canvas1_MouseDown(c, p.x(), p.y());
                                 };
                                 c->dragOverHook = [&w, c] { w.Canvas1_DragOver(c); };
                                 QObject::connect(c, &IconCanvas::dropDecided, &w,
                                                  [&w, c](tb::DropAction a, const QByteArray& p) {
                                                      // Canvas drops carry no file list and no row (-1).
                                                      w.libraryDropDecided(c->site(), a, p, {}, -1);
                                                  });
                                 w.controlOpenHandlers.push_back([&w, c] { w.Canvas1_Open(c); });
                             });
    }
    f.create(w.StaticText2[34], {.name = "StaticText2", .index = 34, .parent = page, .left = 826, .top = 63,
                                 .width = 96, .height = 20, .text = "V-AMP 2", .fontPx = 12, .align = left});
    f.create(w.vampListBox,
             {.name = "vampListBox", .parent = page, .left = 626, .top = 89, .width = 296, .height = 487,
              .fontPx = 11},
             [&w](ListBox* lb) {
                 designList(lb, tb::DropSite::AmpPresetList, {"B", "P", "Name", "Amp"}, "18,18,120,*", true, false);
                 // Vertical lines in the style's default: none.
                 look(lb)->setGridLines(true, false);
                 lb->setDragRowHandler([&w, lb](int row) -> std::optional<ListBox::DragPayload> {
                     // vampListBox_DragRow: the library view takes the fetched tones.
                     if (w.presetLB && w.presetLB->rowCount() > 0)
                         w.presetLB->setCurrentItem(w.presetLB->topLevelItem(0));
                     QList<int> rows;
                     for (const QTreeWidgetItem* it : lb->selectedItems())
                         rows << lb->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(it));
                     // Rows go out in list order, not selection order: selected rows 7 and 3 give
                     // [3, 7], and their column-0 tags are joined as "a,b"; one selected row or
                     // none sends only the pressed row.
                     std::sort(rows.begin(), rows.end());
                     if (rows.size() <= 1)
                         rows = {row};
                     QByteArrayList numbers;
                     for (int r : rows)
                         numbers << QByteArray::number(lb->cellTag(r, 0).toInt());
                     return ListBox::DragPayload{tb::DragFlavour::VSYS, numbers.join(',')};
                 });
             },
             [&w](ListBox* lb) {
                 bindPaint(w, lb, &mainWND::vampListBox_CellBackgroundPaint);
                 lb->compareRowsHook = [&w, lb](const QTreeWidgetItem& a, const QTreeWidgetItem& b, int column) {
                     // Items become row indexes before the window compares them.
                     return w.vampListBox_CompareRows(lb, lb->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(&a)),
                                                      lb->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(&b)),
                                                      column);
                 };
                 bindDrops(w, lb);
                 w.controlOpenHandlers.push_back([&w, lb] { w.vampListBox_Open(lb); });
             });
    f.create(w.StaticText3, {.name = "StaticText3", .parent = page, .left = 434, .top = 580, .width = 138,
                             .height = 20, .text = "_", .fontPx = 11, .align = Qt::AlignRight | Qt::AlignVCenter});

    // --- the group list and its companions ---------------------------------
    f.create(w.presetLB,
             {.name = "presetLB", .parent = page, .left = 10, .top = 89, .width = 156, .height = 487, .fontPx = 12},
             [](ListBox* lb) {
                 designList(lb, tb::DropSite::GroupList, {"Group Lists"}, QString(), false, false);
                 look(lb)->setGridLines(true, false);
                 // The single Library row is added, then selection and current item are cleared so
                 // no group starts selected.
                 lb->addRow({"Library"});
                 lb->clearSelection();
                 lb->setCurrentItem(nullptr);
             },
             [&w](ListBox* lb) {
                 bindPaint(w, lb, &mainWND::presetLB_CellBackgroundPaint);
                 lb->sortColumnHook = [&w, lb](int column) { return w.presetLB_SortColumn(lb, column); };
                 lb->headerPressedHook = [&w, lb](int column) { return w.presetLB_HeaderPressed(lb, column); };
                 bindDrops(w, lb);
                 w.controlOpenHandlers.push_back([&w, lb] { w.presetLB_Open(lb); });
             });
    f.create(w.addBTN, {.name = "addBTN", .parent = page, .left = 13, .top = 580, .width = 18, .height = 18,
                        .text = "+", .fontPx = 12, .face = Face::System});
    f.create(w.auditionOnlyCB, {.name = "auditionOnlyCB", .parent = page, .left = 178, .top = 582, .width = 100,
                                .height = 20, .text = "Audition Only", .fontPx = 11},
             [](QCheckBox* c) { c->setChecked(false); });
    // Hidden and disabled at creation, like backWheel below.
    f.create(w.fetchWheel, {.name = "fetchWheel", .parent = page, .left = 594, .top = 310, .width = 32,
                            .height = 32, .visible = false, .enabled = false});

    // --- status message and the hex editor button --------------------------
    f.create(w.backWheel, {.name = "backWheel", .parent = page, .left = 555, .top = 27, .width = 34, .height = 35,
                           .visible = false, .enabled = false});
    f.create(w.StaticText4, {.name = "StaticText4", .parent = page, .left = 359, .top = 33, .width = 188,
                             .height = 20, .text = "Backing up VAMP", .fontPx = 12, .align = Qt::AlignCenter,
                             .visible = false});
    f.create(w.hexBtn, {.name = "hexBtn", .parent = page, .left = 324, .top = 580, .width = 79, .height = 22,
                        .text = "Hex Editor", .fontPx = 12, .face = Face::System, .visible = false},
             NoOp{}, [&w](QPushButton* b) { bindAction(b, &w, &mainWND::hexBtn_Action); });
    // The group list, the "+" button and the group view's cells.
    w.bindToneGroups();
}

} // namespace tb::layout
