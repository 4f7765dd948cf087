#include "library/column_look.h"
#include "library/list_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QImage>
#include <QMimeData>

TEST(ListBox, ColumnWidthSpecs)
{
    using V = std::vector<int>;
    EXPECT_EQ(ListBox::columnWidthsFor("110,*,0", 427, 3), (V{110, 317, 0}));
    EXPECT_EQ(ListBox::columnWidthsFor("110,105,*", 427, 3), (V{110, 105, 212}));
    EXPECT_EQ(ListBox::columnWidthsFor("18,18,120,*", 296, 4), (V{18, 18, 120, 140}));
    EXPECT_EQ(ListBox::columnWidthsFor("", 156, 1), (V{156}));
    EXPECT_EQ(ListBox::columnWidthsFor("*,*", 101, 2), (V{50, 51}));
    EXPECT_EQ(ListBox::columnWidthsFor("300,*", 200, 2), (V{300, 0}));

    ListBox lb;
    lb.setHeadings({"Name", "Amp", " "});
    lb.setColumnWidths("110,*,0");
    lb.resize(427, 487);
    const int rest = lb.viewport()->width() - 110;
    EXPECT_EQ(lb.columnCount(), 3);
    EXPECT_EQ(lb.columnWidth(0), 110);
    EXPECT_EQ(lb.columnWidth(1), rest);
    EXPECT_TRUE(lb.isColumnHidden(2));
    EXPECT_EQ(lb.headerItem()->text(2), " ");
}

TEST(ListBox, CellsTagsAndSelection)
{
    ListBox lb;
    lb.setHeadings({"B", "P", "Name", "Amp"});
    EXPECT_EQ(lb.addRow({"1", "A", "Clean", "Brit"}), 0);
    EXPECT_EQ(lb.addRow({"1", "B", "Lead", "Rect"}), 1);
    lb.setCellTag(1, 0, 1);
    lb.setCell(1, 2, "Solo");
    EXPECT_EQ(lb.cell(1, 2), "Solo");
    EXPECT_EQ(lb.cellTag(1, 0).toInt(), 1);
    EXPECT_FALSE(lb.cellTag(0, 0).isValid());
    EXPECT_FALSE(lb.cellTag(5, 0).isValid());  // no such row
    EXPECT_EQ(lb.cell(5, 0), QString());

    EXPECT_EQ(lb.selectionMode(), QAbstractItemView::SingleSelection);
    lb.setMultipleSelection(true);
    EXPECT_EQ(lb.selectionMode(), QAbstractItemView::ExtendedSelection);
    lb.topLevelItem(0)->setSelected(true);
    lb.topLevelItem(1)->setSelected(true);
    EXPECT_EQ(lb.selectedItems().size(), 2);
}

TEST(ListBox, SortHooks)
{
    ListBox lb;
    lb.setHeadings({"B", "P"});
    for (const char* b : {"10", "2", "1"})
        lb.addRow({b, "A"});
    auto column0 = [&] {
        return QStringList{lb.cell(0, 0), lb.cell(1, 0), lb.cell(2, 0)};
    };
    EXPECT_FALSE(lb.header()->isSortIndicatorShown());  // no sort heading

    // A refusing SortColumn hook keeps the order.
    lb.sortColumnHook = [](int) { return true; };
    lb.sortRows(0, Qt::AscendingOrder);
    EXPECT_EQ(column0(), (QStringList{"10", "2", "1"}));
    lb.sortColumnHook = nullptr;

    // Without a compare hook the rows sort by text.
    lb.sortRows(0, Qt::AscendingOrder);
    EXPECT_EQ(column0(), (QStringList{"1", "10", "2"}));

    // The compare hook sorts banks as numbers.
    lb.compareRowsHook = [](const QTreeWidgetItem& a, const QTreeWidgetItem& b,
                            int column) -> std::optional<int> {
        if (column != 0)
            return std::nullopt;
        return a.text(0).toInt() - b.text(0).toInt();
    };
    lb.sortRows(0, Qt::AscendingOrder);
    EXPECT_EQ(column0(), (QStringList{"1", "2", "10"}));
    EXPECT_EQ(lb.sortHeading(), 0);

    // A heading click that the hook refuses leaves the rows alone.
    lb.headerPressedHook = [](int) { return true; };
    Q_EMIT lb.header()->sectionClicked(0);
    EXPECT_EQ(column0(), (QStringList{"1", "2", "10"}));
    lb.headerPressedHook = nullptr;
    Q_EMIT lb.header()->sectionClicked(0);  // same column again: descending
    EXPECT_EQ(column0(), (QStringList{"10", "2", "1"}));
}

TEST(ListBox, PrivateDragsCountOnlyFromThisProcess)
{
    ListBox amp;
    amp.setSite(tb::DropSite::AmpPresetList);
    ListBox lib;
    lib.setSite(tb::DropSite::LibraryList);

    std::unique_ptr<QMimeData> vsys(
        ListBox::makeDragData(tb::DropSite::AmpPresetList, tb::DragFlavour::VSYS, "3,7"));
    EXPECT_EQ(vsys->data("application/x-tonebench-vsys"), "3,7");

    // Started here (the drop event names a source widget).
    EXPECT_EQ(lib.decide(vsys.get(), &amp), tb::DropAction::FetchPresetsToLibrary);
    const auto info = ListBox::dragInfo(vsys.get(), &amp);
    EXPECT_EQ(info.flavour, tb::DragFlavour::VSYS);
    EXPECT_EQ(info.source, tb::DropSite::AmpPresetList);

    // Another program: no source widget.
    EXPECT_EQ(lib.decide(vsys.get(), nullptr), tb::DropAction::Refuse);

    // Same data with another process's mark.
    QMimeData forged;
    forged.setData("application/x-tonebench-vsys", "3,7");
    forged.setData("application/x-tonebench-origin", "not-this-process:2");
    EXPECT_EQ(lib.decide(&forged, &amp), tb::DropAction::Refuse);

    // The link rule of the amp preset list.
    std::unique_ptr<QMimeData> lsys(
        ListBox::makeDragData(tb::DropSite::LibraryList, tb::DragFlavour::LSYS, "Tone.syx"));
    EXPECT_EQ(amp.decide(lsys.get(), &lib), tb::DropAction::Refuse);
    amp.linkActive = [] { return true; };
    EXPECT_EQ(amp.decide(lsys.get(), &lib), tb::DropAction::SendToneToPreset);

    // Reordering inside the library tone list follows its switch.
    EXPECT_EQ(lib.decide(lsys.get(), &lib), tb::DropAction::Refuse);
    lib.setDragReorder(true);
    EXPECT_EQ(lib.decide(lsys.get(), &lib), tb::DropAction::ReorderRows);
}

namespace {
// Qt delivers a drop only to the target of a running drag, which offscreen
// tests cannot start: hand the event to the handler directly.
struct DropTarget : ListBox {
    using ListBox::dropEvent;
};
}  // namespace

TEST(ListBox, DropOfFilesEmitsTheDecision)
{
    DropTarget lib;
    lib.setSite(tb::DropSite::LibraryList);
    lib.setHeadings({"Name", "Amp", " "});
    lib.resize(427, 487);
    lib.addRow({"Clean", "Brit", ""});
    lib.show();

    std::vector<std::tuple<tb::DropAction, QByteArray, QList<QUrl>, int>> seen;
    QObject::connect(&lib, &ListBox::dropDecided,
                     [&](tb::DropAction a, const QByteArray& p, const QList<QUrl>& f, int row) {
                         seen.emplace_back(a, p, f, row);
                     });
    const QPoint onRow0 = lib.visualItemRect(lib.topLevelItem(0)).center();

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/a.syx"), QUrl("https://example.org/b.syx")});
    QDropEvent drop(onRow0, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    lib.dropEvent(&drop);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(std::get<0>(seen[0]), tb::DropAction::ImportFiles);
    EXPECT_EQ(std::get<2>(seen[0]), (QList<QUrl>{QUrl::fromLocalFile("/tmp/a.syx")}));
    EXPECT_EQ(std::get<3>(seen[0]), 0);

    // A private flavour in an event from outside (no drag source) is refused.
    std::unique_ptr<QMimeData> vsys(
        ListBox::makeDragData(tb::DropSite::AmpPresetList, tb::DragFlavour::VSYS, "3"));
    QDropEvent foreign(onRow0, Qt::CopyAction, vsys.get(), Qt::LeftButton, Qt::NoModifier);
    lib.dropEvent(&foreign);
    EXPECT_FALSE(foreign.isAccepted());
    EXPECT_EQ(seen.size(), 1u);
}

TEST(ListBox, DragOutNeedsAHandler)
{
    ListBox group;
    EXPECT_FALSE(group.dragEnabled());  // the group list starts no drags
    ListBox lib;
    lib.setDragRowHandler([](int) { return ListBox::DragPayload{tb::DragFlavour::LSYS, "x.syx"}; });
    EXPECT_TRUE(lib.dragEnabled());
    EXPECT_TRUE(lib.acceptDrops());
    EXPECT_TRUE(lib.viewport()->acceptDrops());
}

// A bank number in the amp preset list's 18-pixel column shows whole: its ink
// is the same as in a wide column, not an ellipsis.
TEST(ListBox, ShortNumbersInANarrowColumnAreNotElided)
{
    const auto ink = [](int width) {
        ListBox lb;
        lb.setHeadings({"B", "Rest"});
        lb.setColumnWidths(QString::number(width) + ",*");
        lb.setItemDelegate(new ColumnLook(18, &lb));
        QFont f = lb.font();
        f.setPixelSize(11);
        lb.setFont(f);
        lb.resize(200, 80);
        lb.addRow({"25", ""});
        lb.show();
        const QRect cell = lb.visualItemRect(lb.topLevelItem(0)).intersected(
            QRect(lb.header()->sectionPosition(0), 0, lb.header()->sectionSize(0), 1000));
        const QImage img = lb.viewport()->grab(cell).toImage();
        int dark = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                dark += qGray(img.pixel(x, y)) < 128;
        return dark;
    };
    const int wide = ink(60);
    ASSERT_GT(wide, 10);
    EXPECT_NEAR(ink(18), wide, wide / 10);
}
