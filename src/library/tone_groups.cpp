// Tone groups on the library page: the group list presetLB (select, add,
// rename, delete, tones dropped onto a group), the group view of the tone
// list, and the edits that write a group view back into userToneList.
#include "layout/qt_traps.h"
#include "library/drop_rules.h"
#include "library/group_store.h"
#include "library/list_box.h"
#include "shell/main_wnd.h"
#include "shell/message_dialog.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace g = tb::groups;

namespace {

const QString kLibrary = QString::fromLatin1(mainWND::kLibraryRow);

std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

g::Entries toEntries(const QStringList& list)
{
    g::Entries out;
    out.reserve(std::size_t(list.size()));
    for (const QString& s : list)
        out.push_back(utf8(s));
    return out;
}

QStringList fromEntries(const g::Entries& entries)
{
    QStringList out;
    out.reserve(qsizetype(entries.size()));
    for (const std::string& s : entries)
        out << qs(s);
    return out;
}

std::vector<std::string> rowTexts(const ListBox* lb)
{
    std::vector<std::string> rows;
    for (int r = 0; lb && r < lb->rowCount(); ++r)
        rows.push_back(utf8(lb->cell(r, 0)));
    return rows;
}

// The rows of the tone list as the group edits read them: cells 0 to 2 and
// the file-name tag.
std::vector<g::ViewRow> viewRows(const ListBox* lb)
{
    std::vector<g::ViewRow> rows;
    for (int r = 0; lb && r < lb->rowCount(); ++r) {
        const QTreeWidgetItem* item = lb->topLevelItem(r);
        rows.push_back({utf8(lb->cell(r, 0)), utf8(lb->cell(r, 1)), utf8(lb->cell(r, 2)),
                        utf8(lb->cellTag(r, 0).toString()), item->isSelected()});
    }
    return rows;
}

int selectedRow(const ListBox* lb)
{
    if (!lb)
        return -1;
    const QList<QTreeWidgetItem*> sel = lb->selectedItems();
    return sel.isEmpty() ? -1 : lb->indexOfTopLevelItem(sel.first());
}

void selectOnly(ListBox* lb, int row)
{
    lb->clearSelection();
    if (QTreeWidgetItem* item = lb->topLevelItem(row)) {
        item->setSelected(true);
        lb->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    }
}

void openCellEditor(ListBox* lb, int row, int column)
{
    QTreeWidgetItem* item = lb->topLevelItem(row);
    if (!item)
        return;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    lb->scrollToItem(item);
    lb->editItem(item, column);  // the editor starts with its text selected
}

void tell(QWidget* parent, const QString& text)
{
    QMessageBox::warning(parent, QStringLiteral("Tonebench"), text);
}

// Backspace (and Delete, the same key on other keyboards) on the group list.
class GroupListKeys : public QObject {
public:
    GroupListKeys(mainWND* w, ListBox* lb) : QObject(lb), w_(w), lb_(lb) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // A cell editor takes its own keys; only the list's reach here.
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
                return w_->presetLB_KeyDown(lb_, key);
        }
        return false;
    }

private:
    mainWND* w_;
    ListBox* lb_;
};

} // namespace

// --- the two views of the tone list ----------------------------------------------

// The group view: the group's entries in their order, the comments column
// shown, rows reordered by dragging once there are two.
void mainWND::userToneFillGroupView(const QString& group)
{
    if (!libraryLB)
        return;
    showingGroup = true;
    shownGroup = group;
    libraryLB->setSortHeading(-1);
    libraryLB->setHeadings({QStringLiteral("Name"), QStringLiteral("Amp"), QStringLiteral("Comments")});
    libraryLB->setColumnWidths(QStringLiteral("110,105,*"));
    QList<QTreeWidgetItem*> items;
    for (const g::ViewRow& row : g::groupRows(toEntries(userToneList), utf8(group))) {
        QTreeWidgetItem* item = ListBox::makeRow({qs(row.tone), qs(row.amp), qs(row.comment)});
        item->setData(0, Qt::UserRole, qs(row.file));
        items << item;
    }
    libraryLB->addTopLevelItems(items);
    libraryLB->setDragReorder(libraryLB->rowCount() > 1);
}

void mainWND::sortPresetLB()
{
    if (!presetLB)
        return;
    std::vector<std::string> names = rowTexts(presetLB);
    presetLB->clearSelection();
    if (names.size() < 2)
        return;
    names.erase(names.begin());
    g::sortGroupNames(names);
    for (std::size_t i = 0; i < names.size(); ++i)
        presetLB->setCell(int(i) + 1, 0, qs(names[i]));
}

// --- group edits -------------------------------------------------------------------

void mainWND::userToneListAdd(const QString& group)
{
    g::Entries entries = toEntries(userToneList);
    const g::AddResult r = g::addRows(entries, utf8(group), viewRows(libraryLB));
    if (r.added)
        userToneList = fromEntries(entries);
    if (r.tooLong)
        tell(this, QStringLiteral("Some tones could not be added to \"%1\": the group name and the tone's names "
                                  "together are too long.").arg(group));
    if (r.noRoom)
        tell(this, QStringLiteral("No more tones can be added to groups."));
}

void mainWND::userToneListUpdate()
{
    if (!showingGroup || !libraryLB)
        return;
    g::Entries entries = toEntries(userToneList);
    const std::vector<g::ViewRow> rows = viewRows(libraryLB);
    if (!g::updateGroup(entries, utf8(shownGroup), rows)) {
        // A view that matches its group was refused because an entry would
        // not be stored whole; else the view is out of date. Either way the
        // group is shown as it is.
        if (g::countGroup(entries, utf8(shownGroup)) == rows.size())
            tell(this, QStringLiteral("Sorry, this change makes a tone of this Group too long to be saved."));
        userToneDisplayPresetList(shownGroup);
        return;
    }
    userToneList = fromEntries(entries);
}

void mainWND::userToneListItemsDelete()
{
    if (!showingGroup || !libraryLB)
        return;
    g::Entries entries = toEntries(userToneList);
    if (g::deleteRows(entries, utf8(shownGroup), viewRows(libraryLB)))
        userToneList = fromEntries(entries);
    userToneDisplayPresetList(shownGroup);
}

void mainWND::userToneNameChange()
{
    const int row = editedGroupRow >= 0 ? editedGroupRow : selectedRow(presetLB);
    if (!presetLB || row <= 0 || row >= presetLB->rowCount())
        return;
    const QString to = presetLB->cell(row, 0);
    g::Entries entries = toEntries(userToneList);
    if (g::renameGroup(entries, utf8(tempString), utf8(to)))
        userToneList = fromEntries(entries);
    // The view on screen now belongs to the new name.
    if (showingGroup && shownGroup == tempString)
        shownGroup = to;
}

bool mainWND::userToneCheckDupName(const QString& name, int row)
{
    return g::isDuplicateName(rowTexts(presetLB), utf8(name), row);
}

void mainWND::userToneListGroupDelete(const QString& name)
{
    g::Entries entries = toEntries(userToneList);
    if (g::deleteGroup(entries, utf8(name)))
        userToneList = fromEntries(entries);
}

void mainWND::userToneLibraryMasterDelete(const QString& fileName)
{
    const std::size_t groups = presetLB && presetLB->rowCount() > 1 ? std::size_t(presetLB->rowCount() - 1) : 0;
    g::Entries entries = toEntries(userToneList);
    if (g::deleteFile(entries, utf8(fileName), groups))
        userToneList = fromEntries(entries);
}

// --- the group list ------------------------------------------------------------------

void mainWND::presetLB_Change(ListBox* list)
{
    if (bypassPresetLBChange)
        return;
    const int row = selectedRow(list);
    if (row < 0) {
        showingGroup = false;
        shownGroup.clear();
        if (libraryLB) {
            libraryLB->removeAllRows();
            libraryLB->scrollToTop();
        }
        if (StaticText3)
            StaticText3->setText(QString());
        return;
    }
    userToneDisplayPresetList(list->cell(row, 0));
}

void mainWND::presetLB_DoubleClick(ListBox* list)
{
    const int row = selectedRow(list);
    if (row <= 0)  // none, or the Library row
        return;
    tempString = list->cell(row, 0);
    userEditPlayListName = true;
    editedGroupRow = row;
    openCellEditor(list, row, 0);
}

void mainWND::addBTN_Action(QAbstractButton*)
{
    if (!presetLB)
        return;
    if (std::size_t(presetLB->rowCount()) > g::kMaxGroups) {
        tell(this, QStringLiteral("No more groups can be made."));
        return;
    }
    const int row = presetLB->addRow({QStringLiteral("Untitled Group List")});
    userEditPlayListName = false;
    editedGroupRow = row;
    openCellEditor(presetLB, row, 0);
}

void mainWND::presetLB_CellAction(ListBox* list, int row, int)
{
    editedGroupRow = -1;
    if (row <= 0 || row >= list->rowCount())
        return;
    editedGroupRow = row;
    const bool renaming = userEditPlayListName;
    userEditPlayListName = false;
    QString name = qs(g::cleanTypedText(utf8(list->cell(row, 0))));
    list->setCell(row, 0, name);

    QString refusal;
    if (name == kLibrary)
        refusal = QStringLiteral("Sorry, Library is reserved by Tonebench!");
    else if (userToneCheckDupName(name, row))
        refusal = QStringLiteral("Sorry, this Group name is already used.");
    else if (renaming && !g::canRename(toEntries(userToneList), utf8(tempString), utf8(name)))
        // Refused, not cut: every entry of the group must stay whole.
        refusal = QStringLiteral("Sorry, this Group name is too long for the tones in this Group.");
    if (!refusal.isEmpty()) {
        if (renaming) {
            // The group keeps its name, its row and its entries.
            list->setCell(row, 0, tempString);
            editedGroupRow = -1;
            tell(this, refusal);
            return;
        }
        // A new group: the first free default name.
        name = qs(g::defaultGroupName(rowTexts(list), row));
        list->setCell(row, 0, name);
        tell(this, refusal);
    }
    deHighLightName = name;
    if (renaming)
        userToneNameChange();
    editedGroupRow = -1;
    bypassPresetLBChange = true;
    sortPresetLB();
    bypassPresetLBChange = false;
    presetTimer->start();
}

void mainWND::presetTimer_Action()
{
    presetTimer->stop();
    if (!presetLB)
        return;
    for (int r = 0; r < presetLB->rowCount(); ++r) {
        if (presetLB->cell(r, 0) == deHighLightName) {
            selectOnly(presetLB, r);
            return;
        }
    }
}

bool mainWND::presetLB_KeyDown(ListBox* list, int)
{
    const int row = selectedRow(list);
    if (row < 0)
        return false;
    if (row == 0) {
        tell(this, QStringLiteral("Sorry, you can't delete the Library!"));
        return false;
    }
    const QString name = list->cell(row, 0);
    gCenterDLOGWND(this, QStringLiteral("Are you sure you want to delete the Group List: ") + name,
                   QStringLiteral("Delete"), true);
    DLOGWND* dialog = DLOGWND::instance(this);
    // Only the Delete button deletes; Cancel, Escape and closing the dialog keep the group.
    if (dialog->btnPressed == QStringLiteral("Delete")) {
        userToneListGroupDelete(name);
        delete list->takeTopLevelItem(row);
        list->clearSelection();  // shows nothing, as no row is selected now
        list->scrollToTop();
    }
    dialog->Close();
    return false;
}

// --- tones dragged onto a group ------------------------------------------------------

bool mainWND::presetLB_DragEnter(ListBox* list)
{
    presetLBOldSel = presetLBOrgSel = selectedRow(list);
    list->setFocus(Qt::OtherFocusReason);
    return false;
}

bool mainWND::presetLB_DragOver(ListBox* list, int row)
{
    // The group under the pointer is highlighted; the view keeps showing the
    // group the tones come from.
    bypassPresetLBChange = true;
    if (row < 0) {
        if (presetLBOldSel != -1)
            list->clearSelection();
        presetLBOldSel = -1;
    } else if (row != presetLBOldSel && row != presetLBOrgSel) {
        selectOnly(list, row);
        presetLBOldSel = row;
    }
    bypassPresetLBChange = false;
    return false;
}

void mainWND::presetLB_DropObject(ListBox* list)
{
    const int target = selectedRow(list);
    if (target == 0) {
        tell(this, QStringLiteral("Tones can not be copied from a Group to the Library."));
    } else if (target > 0) {
        userToneListAdd(list->cell(target, 0));
    }
    // Back to the group the tones came from; the view never changed.
    bypassPresetLBChange = true;
    if (orgUserToneRow >= 0)
        selectOnly(list, orgUserToneRow);
    else
        list->clearSelection();
    bypassPresetLBChange = false;
}

void mainWND::presetLB_DragExit(ListBox* list)
{
    // The drag went elsewhere or was cancelled: the shown group is selected again.
    bypassPresetLBChange = true;
    if (presetLBOrgSel >= 0)
        selectOnly(list, presetLBOrgSel);
    else
        list->clearSelection();
    bypassPresetLBChange = false;
    if (libraryLB)
        libraryLB->setFocus(Qt::OtherFocusReason);
}

// --- comments and order of a group view ----------------------------------------------

bool mainWND::libraryLB_CellClick(ListBox* list, int row, int column)
{
    if (showingGroup && column == 2) {
        editedCommentRow = row;
        openCellEditor(list, row, 2);
    }
    return false;
}

void mainWND::libraryLB_CellAction(ListBox* list, int row, int column)
{
    editedCommentRow = -1;
    if (!showingGroup || column != 2 || row < 0 || row >= list->rowCount())
        return;
    // Only what the group file can hold: the comment gives way to the names.
    // When no comment lets the entry be stored whole, the typed text stays and
    // userToneListUpdate refuses the edit.
    const g::ViewRow typed{utf8(list->cell(row, 0)), utf8(list->cell(row, 1)), utf8(list->cell(row, 2)),
                           utf8(list->cellTag(row, 0).toString())};
    const std::optional<std::string> comment = g::fitTypedComment(utf8(shownGroup), typed);
    list->setCell(row, 2, qs(comment.value_or(typed.comment)));
    userToneListUpdate();
}

void mainWND::libraryLB_DragReorderRows(ListBox* list, int row)
{
    if (!showingGroup || !list->dragReorder())
        return;
    QList<int> picked;
    for (QTreeWidgetItem* it : list->selectedItems())
        picked << list->indexOfTopLevelItem(it);
    std::sort(picked.begin(), picked.end());
    if (picked.isEmpty() || picked.contains(row))
        return;
    // The rows take the place of the row they were dropped on.
    const int target = row < 0 ? list->rowCount() : row;
    const int before = int(std::count_if(picked.begin(), picked.end(), [&](int r) { return r < target; }));
    const bool down = row >= 0 && target > picked.first();
    QList<QTreeWidgetItem*> moving;
    for (auto it = picked.crbegin(); it != picked.crend(); ++it)
        moving.prepend(list->takeTopLevelItem(*it));
    int at = target - before + (down ? 1 : 0);
    at = std::clamp(at, 0, list->rowCount());
    list->insertTopLevelItems(at, moving);
    for (QTreeWidgetItem* it : moving)
        it->setSelected(true);
    dragTimer->start();
}

void mainWND::dragTimer_Action()
{
    dragTimer->stop();
    userToneListUpdate();
}

// --- wiring ------------------------------------------------------------------------

void mainWND::bindToneGroups()
{
    using tb::layout::bindAction;
    if (presetLB) {
        ListBox* lb = presetLB;
        lb->setEditTriggers(QAbstractItemView::NoEditTriggers);
        connect(lb, &QTreeWidget::itemSelectionChanged, this, [this, lb] { presetLB_Change(lb); });
        connect(lb, &QTreeWidget::itemDoubleClicked, this, [this, lb] { presetLB_DoubleClick(lb); });
        connect(lb->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this, lb] {
            if (editedGroupRow >= 0)
                presetLB_CellAction(lb, editedGroupRow, 0);
        });
        lb->installEventFilter(new GroupListKeys(this, lb));
        connect(lb, &ListBox::dragEntered, this, [this, lb] { presetLB_DragEnter(lb); });
        connect(lb, &ListBox::dragMovedOver, this, [this, lb](int row) { presetLB_DragOver(lb, row); });
        connect(lb, &ListBox::dragLeft, this, [this, lb] { presetLB_DragExit(lb); });
    }
    if (addBTN)
        bindAction(addBTN, this, &mainWND::addBTN_Action);
    if (libraryLB) {
        ListBox* lb = libraryLB;
        lb->setEditTriggers(QAbstractItemView::NoEditTriggers);
        connect(lb, &QTreeWidget::itemClicked, this, [this, lb](QTreeWidgetItem* item, int column) {
            libraryLB_CellClick(lb, lb->indexOfTopLevelItem(item), column);
        });
        connect(lb->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this, lb] {
            if (editedCommentRow >= 0)
                libraryLB_CellAction(lb, editedCommentRow, 2);
        });
    }
    // Drops the page's rules accepted for the group list and for a group
    // view's own rows; other drops go on to the handler set before.
    auto before = libraryDropAction;
    libraryDropAction = [this, before](tb::DropSite target, tb::DropAction action, const QByteArray& payload,
                                       const QList<QUrl>& files, int row) {
        if (action == tb::DropAction::AddTonesToGroup && presetLB)
            presetLB_DropObject(presetLB);
        else if (action == tb::DropAction::ReorderRows && libraryLB)
            libraryLB_DragReorderRows(libraryLB, row);
        else if (before)
            before(target, action, payload, files, row);
    };
}
