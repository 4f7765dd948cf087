/*
 * Tests the library page of the main window, one fresh `mainWND` per test. The fixture resets the
 * globals, creates the library folder and swaps `libraryDropAction` for a recorder, so drops are
 * logged and never carried out. The tests check several things: each control's designed geometry,
 * font and state; the three lists' columns, sorting, striping and dotted grid; how selection
 * drives the hex editor button and file label; which action each drag and drop is given; and a
 * full screenshot of the page. `TearDown` deletes the window and flushes deferred deletes so that
 * no widget outlives its test.
 */
#include "../layout/designed_controls.h"
#include "shell/globals.h"
#include "hexedit/hex_window.h"
#include "library/column_look.h"
#include "library/icon_canvas.h"
#include "library/list_box.h"
#include "layout/progress_wheel.h"
#include "platform/paths.h"
#include "platform/pictures.h"
#include "shell/main_wnd.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace {

// One recorded call to `libraryDropAction`: `files` keeps only how many URLs came with the drop,
// not the URLs themselves.
struct Drop {
    tb::DropSite target;
    tb::DropAction action;
    QByteArray payload;
    int files;
    int row;
};

class LibraryPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Globals are reset before the window is built, so state left by an earlier test cannot
        // leak into the new window.
        tb::resetGlobals();
        // The folder is made before the window; later tests write files into it and compare its
        // listing.
        QDir().mkpath(tb::libraryFolder());
        w = new mainWND();
        // Replaces the window's drop action with a recorder, so a decided icon drop only appends
        // to `drops` and no file is fetched, backed up or restored.
        w->libraryDropAction = [this](tb::DropSite t, tb::DropAction a, const QByteArray& p,
                                      const QList<QUrl>& f, int row) {
            drops.push_back({t, a, p, int(f.size()), row});
        };
    }
    void TearDown() override
    {
        delete w;
        // Objects queued with `deleteLater` while the window lived are destroyed now, before the
        // next test resets the globals.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The control's rectangle in the coordinates of `w->content()`; a 64x64 control whose top-left
    // maps to (35,19) gives {35, 19, 64, 64}.
    QRect inWindow(const QWidget* c) const { return {c->mapTo(w->content(), QPoint(0, 0)), c->size()}; }
    // Adds a tone row whose amp cell is "Modern" and tags column 0 with the file name; the hex
    // editor test reads that tag as the name of a file in the library folder. Returns the new
    // row's index.
    int addTone(const QString& name, const QString& file)
    {
        const int r = w->libraryLB->addRow({name, "Modern"});
        w->libraryLB->setCellTag(r, 0, file);
        return r;
    }
    void select(std::initializer_list<int> rows)
    {
        // Clearing first makes the selection exactly `rows`; an empty list leaves nothing
        // selected.
        w->libraryLB->clearSelection();
        for (int r : rows)
            w->libraryLB->topLevelItem(r)->setSelected(true);
    }

    mainWND* w = nullptr;
    std::vector<Drop> drops;
};

} // namespace

TEST_F(LibraryPage, EveryControlOfThePageAsDesigned)
{
    using tb::test::Font;
    using tb::test::kAny;
    constexpr Qt::Alignment L = Qt::AlignLeft, R = Qt::AlignRight, C = Qt::AlignHCenter;
    constexpr Font Luc = Font::Lucida, Sys = Font::System, No = Font::None;
    // Maps the page key used in the expectations to page 2 of the window's page panel.
    const std::map<std::string, QWidget*> keys{{"library", w->page(2)}};
    // The window has opened: hexBtn is shown, and disabled by the tone list's Open.
    tb::test::expectDesigned(*w, {
        {"libraryLB", -1, "library", {166, 89, 427, 487}, nullptr, 11, Luc, {}, true, 1, kAny,
         SIGNAL(itemSelectionChanged()), nullptr},
        {"StaticText2", 33, "library", {111, 63, 69, 20}, "Library", 12, Luc, L, true, 1, kAny, nullptr, nullptr},
        {"Canvas1", 0, "library", {35, 19, 64, 64}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        {"Canvas1", 1, "library", {716, 19, 98, 64}, nullptr, 0, No, {}, true, 1, kAny, nullptr, nullptr},
        // The selected device's name once the window has opened (V-AMPIRE by default).
        {"StaticText2", 34, "library", {826, 63, 96, 20}, "V-AMPIRE", 12, Luc, L, true, 1, kAny, nullptr, nullptr},
        {"vampListBox", -1, "library", {626, 89, 296, 487}, nullptr, 11, Luc, {}, true, 1, kAny, nullptr, nullptr},
        // Open's library scan shows the Library view, which empties the label.
        {"StaticText3", -1, "library", {434, 580, 138, 20}, "", 11, Luc, R, true, 1, kAny, nullptr, nullptr},
        {"backWheel", -1, "library", {555, 27, 34, 35}, nullptr, 0, No, {}, false, 0, kAny, nullptr, nullptr},
        {"StaticText4", -1, "library", {359, 33, 188, 20}, "Backing up VAMP", 12, Luc, C, false, 1, kAny, nullptr,
         nullptr},
        {"hexBtn", -1, "library", {324, 580, 79, 22}, "Hex Editor", 12, Sys, {}, true, 0, kAny,
         SIGNAL(clicked(bool)), nullptr},
    }, keys);
    // The group list and its companions.
    tb::test::expectDesigned(*w, {
        {"presetLB", -1, "library", {10, 89, 156, 487}, nullptr, 12, Luc, {}, true, 1, kAny, nullptr, nullptr},
        {"addBTN", -1, "library", {13, 580, 18, 18}, "+", 12, Sys, {}, true, 1, kAny, nullptr, nullptr},
        {"auditionOnlyCB", -1, "library", {178, 582, 100, 20}, "Audition Only", 11, Luc, {}, true, 1, 0, nullptr,
         SIGNAL(toggled(bool))},
        {"fetchWheel", -1, "library", {594, 310, 32, 32}, nullptr, 0, No, {}, false, 0, kAny, nullptr, nullptr},
    }, keys);
    // The icons and these two buttons must never take keyboard focus.
    for (QWidget* c : {static_cast<QWidget*>(w->hexBtn), static_cast<QWidget*>(w->addBTN), w->Canvas1[0],
                       w->Canvas1[1]})
        EXPECT_EQ(c->focusPolicy(), Qt::NoFocus) << c->objectName().toStdString();
    // The backup wheel is hidden and must not be turning while no backup runs.
    EXPECT_FALSE(w->backWheel->spinning());
    // The disk icon carries its backdrop when the picture file is there.
    auto* disk = dynamic_cast<IconCanvas*>(w->Canvas1[0]);
    auto* amp = dynamic_cast<IconCanvas*>(w->Canvas1[1]);
    ASSERT_TRUE(disk && amp);
    // A backdrop is expected exactly when the "HD Icon 64" picture could be loaded.
    EXPECT_EQ(disk->backdrop().isNull(), tb::HDIcon64() == nullptr);
    EXPECT_TRUE(amp->backdrop().isNull());
}

TEST_F(LibraryPage, ListsHaveTheirColumnsSelectionAndDrops)
{
    // Showing page 2 and processing events lets the viewports reach their real widths before
    // column widths are compared.
    w->PagePanel2->setCurrentIndex(2);
    w->show();
    QCoreApplication::processEvents();
    struct Want {
        ListBox* list;
        QStringList headings;
        QString widths;
        bool multiple;
        bool dragOut;
    };
    // A width spec lists one entry per column: a number is fixed, `*` takes what is left, and 0
    // hides the column. So "18,18,120,*" leaves the amp column the viewport width minus 156.
    const Want lists[] = {
        {w->libraryLB, {"Name", "Amp", " "}, "110,*,0", true, true},
        {w->vampListBox, {"B", "P", "Name", "Amp"}, "18,18,120,*", true, true},
        {w->presetLB, {"Group Lists"}, "", false, false},
    };
    for (const Want& l : lists) {
        SCOPED_TRACE(l.list->objectName().toStdString());
        ASSERT_EQ(l.list->columnCount(), l.headings.size());
        for (int c = 0; c < l.headings.size(); ++c)
            EXPECT_EQ(l.list->headerItem()->text(c), l.headings[c]);
        EXPECT_EQ(l.list->columnWidthSpec(), l.widths);
        EXPECT_EQ(l.list->selectionMode(), l.multiple ? QAbstractItemView::ExtendedSelection
                                                      : QAbstractItemView::SingleSelection);
        EXPECT_EQ(l.list->dragEnabled(), l.dragOut);
        // -1 means no column is sorted when the window opens.
        EXPECT_EQ(l.list->sortHeading(), -1);
        EXPECT_TRUE(l.list->viewport()->acceptDrops());  // opened
        auto* look = qobject_cast<ColumnLook*>(l.list->itemDelegate());
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->rowHeight(), 18);
    }
    // Widths as the list shows them: the tone list's third column is hidden.
    const int lib = w->libraryLB->viewport()->width();
    EXPECT_EQ(w->libraryLB->columnWidth(0), 110);
    // For example, a 425-pixel viewport gives the amp column 425 - 110 = 315.
    EXPECT_EQ(w->libraryLB->columnWidth(1), lib - 110);
    EXPECT_TRUE(w->libraryLB->isColumnHidden(2));
    EXPECT_EQ(w->vampListBox->columnWidth(2), 120);
    EXPECT_EQ(w->vampListBox->columnWidth(3), w->vampListBox->viewport()->width() - 156);
    // Reordering is designed on; the Library view Open shows switches it off.
    EXPECT_FALSE(w->libraryLB->dragReorder());
    EXPECT_FALSE(w->vampListBox->dragReorder());

    // Column alignment from the Open handlers.
    auto* libLook = qobject_cast<ColumnLook*>(w->libraryLB->itemDelegate());
    // Insets and alignment come from each list's `ColumnLook` delegate, as the Open handlers set
    // them.
    EXPECT_EQ(libLook->inset(0), 2);
    EXPECT_EQ(libLook->inset(1), 2);
    auto* ampLook = qobject_cast<ColumnLook*>(w->vampListBox->itemDelegate());
    EXPECT_EQ(ampLook->alignment(0), Qt::AlignHCenter);
    EXPECT_EQ(ampLook->inset(1), 1);
    EXPECT_EQ(ampLook->inset(3), 2);

    // The group list: only "Library", nothing selected, and no sorting.
    ASSERT_EQ(w->presetLB->rowCount(), 1);
    EXPECT_EQ(w->presetLB->cell(0, 0), "Library");
    EXPECT_TRUE(w->presetLB->selectedItems().isEmpty());
    w->presetLB->addRow({"Acoustic"});
    // Descending text order would keep "Library" on top anyway; the heading click is what could
    // move "Acoustic" above it if the group list sorted.
    w->presetLB->sortRows(0, Qt::DescendingOrder);
    w->presetLB->header()->sectionClicked(0);
    EXPECT_EQ(w->presetLB->cell(0, 0), "Library");
}

TEST_F(LibraryPage, AmpPresetsSortByBankNumberThenLetter)
{
    // Plain text order would put "10" before "2"; the expected order needs banks compared as
    // numbers, with the letter column breaking the tie between the two rows of bank 9.
    const char* rows[][2] = {{"10", "A"}, {"9", "B"}, {"9", "A"}, {"2", "E"}};
    for (auto& r : rows)
        w->vampListBox->addRow({r[0], r[1], "x", "y"});
    w->vampListBox->sortRows(0, Qt::AscendingOrder);
    QStringList order;
    for (int i = 0; i < w->vampListBox->rowCount(); ++i)
        order << w->vampListBox->cell(i, 0) + w->vampListBox->cell(i, 1);
    EXPECT_EQ(order, QStringList({"2E", "9A", "9B", "10A"}));
}

TEST_F(LibraryPage, OddRowsAreStriped)
{
    for (int i = 0; i < 3; ++i)
        addTone(QStringLiteral("Tone %1").arg(i), QStringLiteral("t%1.syx").arg(i));
    // With no selection, no highlight covers the pixels sampled for the stripe.
    w->libraryLB->clearSelection();
    const QImage img = w->libraryLB->viewport()->grab().toImage();
    auto colourOfRow = [&](int r) {
        const QRect rect = w->libraryLB->visualItemRect(w->libraryLB->topLevelItem(r));
        EXPECT_EQ(rect.height(), 18);
        // Samples 3 pixels inside the right edge, on the row's middle line, away from the name
        // text at the left.
        return img.pixelColor(rect.right() - 3, rect.center().y());
    };
    // Only odd rows carry the stripe colour; rows 0 and 2 must differ from it.
    EXPECT_EQ(colourOfRow(1), QColor(0xEC, 0xF3, 0xFD));
    EXPECT_NE(colourOfRow(0), QColor(0xEC, 0xF3, 0xFD));
    EXPECT_NE(colourOfRow(2), QColor(0xEC, 0xF3, 0xFD));
}

// Thin dotted lines under every row of the three lists, and between the
// columns of the tone list only: a line one pixel wide, broken into dots, in
// the grid colour.
TEST_F(LibraryPage, ListsHaveThinDottedGridLines)
{
    addTone("Crunch", "Crunch.syx");
    addTone("Lead", "Lead.syx");
    // Each list's selection is cleared so that a highlight cannot hide or recolour the grid
    // pixels.
    w->libraryLB->clearSelection();
    w->vampListBox->addRow({"1", "A", "Clean", "Tweed Combo"});
    w->vampListBox->addRow({"1", "B", "Lead", "Brit Hi Gain"});
    w->vampListBox->clearSelection();
    w->presetLB->addRow({"Live Set"});
    w->presetLB->clearSelection();
    const QColor grid = ColumnLook::gridColor();
    struct List {
        const char* what;
        ListBox* list;
        bool columnLines;
    };
    for (const List& l : {List{"tone list", w->libraryLB, true}, List{"amp preset list", w->vampListBox, false},
                          List{"group list", w->presetLB, false}}) {
        SCOPED_TRACE(l.what);
        const QImage img = l.list->viewport()->grab().toImage();
        const QRect row0 = l.list->visualItemRect(l.list->topLevelItem(0));
        // The last pixel column of column 0. For the tone list it is 0 + 110 - 1 = 109; for the
        // amp preset list it is 17.
        const int columnEdge = l.list->header()->sectionViewportPosition(0) + l.list->header()->sectionSize(0) - 1;
        // It must be above 10 so that `span` below stays positive and the vertical samples fall
        // inside the grabbed image.
        ASSERT_GT(columnEdge, 10);
        ASSERT_LT(columnEdge, img.width());

        // Share of grid-coloured pixels along a line of the picture.
        auto share = [&](QPoint from, QPoint step, int count) {
            int hits = 0;
            for (int i = 0; i < count; ++i, from += step)
                hits += img.pixelColor(from) == grid;
            return double(hits) / count;
        };
        // The horizontal samples start at x = 2 and stop 4 pixels short of the column edge, so a
        // vertical column line never counts toward the row line.
        const int span = columnEdge - 4;
        struct Line {
            const char* what;
            QPoint from, step;
            int count;
            bool dotted; // else: no grid pixel at all
        };
        // A dotted line must have 20–80% grid pixels, neither missing nor solid. The pixel row
        // above it and the pixel column left of the edge must have none, which keeps the lines one
        // pixel wide.
        const Line lines[] = {
            {"under row 0", {2, row0.bottom()}, {1, 0}, span, true},
            {"above the line under row 0", {2, row0.bottom() - 1}, {1, 0}, span, false},
            {"at the right edge of column 0", {columnEdge, row0.top()}, {0, 1}, row0.height() - 1, l.columnLines},
            {"left of that edge", {columnEdge - 1, row0.top()}, {0, 1}, row0.height() - 1, false},
        };
        for (const Line& line : lines) {
            const double s = share(line.from, line.step, line.count);
            if (line.dotted) {
                EXPECT_GT(s, 0.2) << line.what;
                EXPECT_LT(s, 0.8) << line.what << ": a solid line";
            } else {
                EXPECT_EQ(s, 0.0) << line.what;
            }
        }
    }
}

TEST_F(LibraryPage, OneSelectedToneShowsItsFileAndOpensInTheHexEditor)
{
    // A 58-byte file with its first and last bytes set. The hex editor must load all 58 bytes, and
    // the file must still match it after Cancel.
    QByteArray dump(58, '\0');
    dump[0] = char(0xF0);
    dump[57] = char(0xF7);
    const QString path = QDir(tb::libraryFolder()).filePath("Crunch.syx");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dump);
    }
    const int crunch = addTone("Crunch", "Crunch.syx");
    // Only Crunch.syx exists on disk; Lead is in the list with no file behind it.
    const int lead = addTone("Lead", "Lead.syx");

    // None, two, then one selected.
    select({crunch});
    select({});
    EXPECT_FALSE(w->hexBtn->isEnabled());
    EXPECT_EQ(w->StaticText3->text(), "");
    select({crunch, lead});
    EXPECT_FALSE(w->hexBtn->isEnabled());
    EXPECT_EQ(w->StaticText3->text(), "");
    w->hexBtn_Action(w->hexBtn);  // several: nothing opens (it would block here)
    EXPECT_EQ(w->findChild<tb::HexWnd*>(), nullptr);
    select({crunch});
    EXPECT_TRUE(w->hexBtn->isEnabled());
    EXPECT_EQ(w->StaticText3->text(), "Crunch.syx");

    w->show();
    QString opened;
    // Clicking the button blocks in the hex window's own event loop; this zero timer runs inside
    // that loop to read the window, check its data and cancel it. If no visible hex window
    // appears, `opened` stays empty.
    QTimer::singleShot(0, w, [&] {
        if (auto* hex = w->findChild<tb::HexWnd*>(); hex && hex->isVisible()) {
            opened = hex->StaticText1->text();
            EXPECT_EQ(hex->data().size(), 58u);
            hex->cancelBtn->click();
        }
    });
    w->hexBtn->click();
    EXPECT_EQ(opened, "Editing: Crunch.syx");
    // Cancel must leave the file byte for byte as written.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), dump);

    // A tag that is no plain name inside the library opens nothing.
    w->libraryLB->setCellTag(crunch, 0, "../Crunch.syx");
    w->hexBtn_Action(w->hexBtn);
    EXPECT_EQ(w->findChild<tb::HexWnd*>(), nullptr);
}

TEST_F(LibraryPage, DropsReachTheDecidedActionAndDoNothingElse)
{
    auto mime = [](tb::DropSite from, tb::DragFlavour f, const QByteArray& data) {
        // Owns the mime data `makeDragData` returns, so each private drag is freed at the end of
        // the test.
        return std::unique_ptr<QMimeData>(ListBox::makeDragData(from, f, data));
    };
    // Listing taken before any decision, compared at the end to show that nothing was carried out.
    const QStringList before = QDir(tb::libraryFolder()).entryList(QDir::Files);

    // Files from the desktop onto the tone list.
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/a.syx"), QUrl::fromLocalFile("/tmp/b.syx")});
    // A null source stands for a drag from outside this program; plain file URLs are still taken,
    // as an import.
    EXPECT_EQ(w->libraryLB->decide(&files, nullptr), tb::DropAction::ImportFiles);

    // Private drags: the lists' decisions.
    auto vsys = mime(tb::DropSite::AmpPresetList, tb::DragFlavour::VSYS, "3,7");
    auto lsys = mime(tb::DropSite::LibraryList, tb::DragFlavour::LSYS, "Crunch.syx");
    EXPECT_EQ(w->libraryLB->decide(vsys.get(), w->vampListBox), tb::DropAction::FetchPresetsToLibrary);
    EXPECT_EQ(w->presetLB->decide(lsys.get(), w->libraryLB), tb::DropAction::AddTonesToGroup);
    // The group list accepts tones from the library list but refuses amp presets.
    EXPECT_EQ(w->presetLB->decide(vsys.get(), w->vampListBox), tb::DropAction::Refuse);
    w->linkActive = false;
    // Sending a tone to the amp depends on the link state: it is refused while `linkActive` is
    // false.
    EXPECT_EQ(w->vampListBox->decide(lsys.get(), w->libraryLB), tb::DropAction::Refuse);
    w->linkActive = true;
    EXPECT_EQ(w->vampListBox->decide(lsys.get(), w->libraryLB), tb::DropAction::SendToneToPreset);

    // The icons: no drag with the link down; with it up each icon's drag
    // starts the action only on the other icon.
    auto* disk = dynamic_cast<IconCanvas*>(w->Canvas1[0]);
    auto* amp = dynamic_cast<IconCanvas*>(w->Canvas1[1]);
    w->linkActive = false;
    // With the link down, neither icon starts a drag, and a press on the disk icon is not handled
    // as the start of one.
    EXPECT_EQ(w->Canvas1_DragData(0), nullptr);
    EXPECT_EQ(w->Canvas1_DragData(1), nullptr);
    EXPECT_FALSE(w->Canvas1_MouseDown(disk, 5, 5));
    w->linkActive = true;
    // Index 0 is the disk icon, whose drag carries "Restore"; index 1 is the amp icon, whose drag
    // carries "Backup".
    std::unique_ptr<QMimeData> restore(w->Canvas1_DragData(0));
    std::unique_ptr<QMimeData> backup(w->Canvas1_DragData(1));
    ASSERT_TRUE(restore && backup);
    // A drag dropped back on its own icon is refused.
    EXPECT_EQ(disk->takeDrop(restore.get(), disk), tb::DropAction::Refuse);
    EXPECT_EQ(amp->takeDrop(restore.get(), disk), tb::DropAction::BankRestore);
    EXPECT_EQ(disk->takeDrop(backup.get(), amp), tb::DropAction::BankBackup);
    EXPECT_EQ(disk->takeDrop(backup.get(), nullptr), tb::DropAction::Refuse);  // from another program
    EXPECT_EQ(amp->takeDrop(vsys.get(), w->vampListBox), tb::DropAction::Refuse);
    // Only the two accepted icon drops reach the recorder; the `decide` calls on the lists above
    // record nothing.
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0].target, tb::DropSite::AmpIcon);
    EXPECT_EQ(drops[0].payload, "Restore");
    EXPECT_EQ(drops[1].target, tb::DropSite::DiskIcon);
    EXPECT_EQ(drops[1].action, tb::DropAction::BankBackup);
    EXPECT_EQ(drops[1].payload, "Backup");

    // Nothing was carried out: no file came or went.
    EXPECT_EQ(QDir(tb::libraryFolder()).entryList(QDir::Files), before);
}

TEST_F(LibraryPage, ScreenshotOfThePageShowsItsIconAndStripes)
{
    for (int i = 0; i < 8; ++i)
        addTone(QStringLiteral("Tone %1").arg(i), QStringLiteral("Tone %1.syx").arg(i));
    // Ten presets over banks 1 and 2, letters A–E; for example i = 7 gives bank 7 / 5 + 1 = 2 and
    // letter 'A' + 7 % 5 = 'C'.
    for (int i = 0; i < 10; ++i)
        w->vampListBox->addRow({QString::number(i / 5 + 1), QString(QChar('A' + i % 5)),
                                QStringLiteral("Preset %1").arg(i), "Modern"});
    w->presetLB->addRow({"Blues"});
    // The backup label and wheel are shown by hand so that the screenshot includes them.
    w->StaticText4->show();
    w->backWheel->setEnabled(true);
    w->backWheel->show();
    w->PagePanel2->setCurrentIndex(2);
    w->show();
    QCoreApplication::processEvents();
    // The picture is saved only when this variable names a folder; the pixel checks run either
    // way.
    const QString out = qEnvironmentVariable("TONEBENCH_SHOT_DIR");
    const QImage shot = w->content()->grab().toImage();
    // The page's content area must be exactly 932x652.
    EXPECT_EQ(shot.size(), QSize(932, 652));
    if (!out.isEmpty())
        EXPECT_TRUE(shot.save(QDir(out).filePath("library_page.png")));

    // The disk icon shows the build's "HD Icon 64" at its place: every opaque
    // pixel of the picture, as drawn.
    const QPixmap* icon = tb::HDIcon64();
    ASSERT_NE(icon, nullptr);
    const QImage picture = icon->toImage().convertToFormat(QImage::Format_ARGB32);
    const QPoint at = w->Canvas1[0]->mapTo(w->content(), QPoint(0, 0));
    int opaque = 0, same = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Partly transparent pixels blend with what lies beneath, so only fully opaque ones
            // are compared exactly.
            if (c.alpha() != 255)
                continue;
            ++opaque;
            same += shot.pixelColor(at + QPoint(x, y)).rgb() == c.rgb();
        }
    // At least a quarter of the picture must be opaque, so the pixel match below actually tests
    // something.
    EXPECT_GT(opaque, picture.width() * picture.height() / 4);
    EXPECT_EQ(same, opaque);
    // The amp preset list's second row is striped on the page.
    const QRect row1 = w->vampListBox->visualItemRect(w->vampListBox->topLevelItem(1));
    // Point 3 pixels inside row 1's right edge, mapped from the viewport into content coordinates
    // because the screenshot is of `content()`.
    const QPoint inRow = w->vampListBox->viewport()->mapTo(w->content(), QPoint(row1.right() - 3, row1.center().y()));
    EXPECT_EQ(shot.pixelColor(inRow), QColor(0xEC, 0xF3, 0xFD));
}
