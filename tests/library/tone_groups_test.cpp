// The group list, the group views and the group file, driven through the real
// main window as a user drives them: buttons, cell editors, keys and the
// drag signals the lists raise.
#include "library/group_file.h"
#include "library/list_box.h"
#include "platform/paths.h"
#include "shell/main_wnd.h"
#include "shell/message_dialog.h"
#include "shell/window_test_support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// Readable lists in failure messages.
void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{' << list.join(QStringLiteral("\", \"")).prepend('"').append('"').toStdString() << '}';
}

namespace {

const QString kGroupFile = QStringLiteral("Group Presets.gyx");

QString libPath(const QString& name) { return tb::libraryFolder() + QLatin1Char('/') + name; }

QByteArray readFile(const QString& name)
{
    QFile f(libPath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile f(libPath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Solo's comment as an older file stores it: 120 bytes from 80h, then 53 more, in Latin-1.
QByteArray olderComment()
{
    QByteArray comment;
    for (int i = 0; i < 120; ++i)
        comment += char(0x80 + i);
    return comment + QByteArray(53, 'c');
}

QByteArray soloEntry(const QByteArray& group, const QByteArray& comment)
{
    return group + "\tSolo\tModern\t" + comment + "\tSolo.syx";
}

// A group file of one group name and two entries, each text as stored.
QByteArray oneGroupFile(const QByteArray& name, const QByteArray& first, const QByteArray& second)
{
    QByteArray bytes = QByteArray::fromHex("0001") + char(name.size()) + name + QByteArray::fromHex("0001");
    for (const QByteArray& entry : {first, second})
        bytes += char(entry.size()) + entry;
    return bytes;
}

bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 3000)
        QTest::qWait(5);
    return done();
}

// Presses a chosen button of the program's question box whenever it shows.
class DialogAnswer {
public:
    explicit DialogAnswer(QString button) : button_(std::move(button))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* d = qobject_cast<DLOGWND*>(QApplication::activeModalWidget())) {
                texts << d->dlogMSG->text();
                if (button_ == "Escape")
                    QTest::keyClick(d, Qt::Key_Escape);
                else
                    (button_ == "Cancel" ? d->cancelBtn : d->okBtn)->click();
            }
        });
        timer_.start();
    }
    QStringList texts;

private:
    QString button_;
    QTimer timer_;
};

class ToneGroups : public ::testing::Test {
protected:
    void SetUp() override
    {
        tbtest::freshRun();
        QDir lib(tb::libraryFolder());
        if (lib.exists())
            lib.removeRecursively();
        QDir().mkpath(tb::libraryFolder());
        open();
    }
    void TearDown() override
    {
        if (w)
            tbtest::closeWindow(w);
        QDir(tb::libraryFolder()).removeRecursively();
    }
    void open()
    {
        w = new mainWND();
        // The library as the scan leaves it, in file order (the view sorts).
        w->libraryPresets = {"Crunch\tBritish\tCrunch.syx", "Archtop\tJazz\tArchtop.syx", "Lead\tModern\tLead.syx",
                             "Bright\tClean\tBright.syx"};
        // On screen, at the library page, for the mouse.
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        w->Event_EnableMenuItems();
        QAction* library = w->menuItem(QStringLiteral("WindowShowLibrary"));
        ASSERT_TRUE(library && library->isEnabled());
        library->trigger();
    }
    // A click (or a double-click) on a cell of the list, with the mouse.
    static void clickCell(ListBox* list, int row, int column, bool twice = false)
    {
        QTreeWidgetItem* item = list->topLevelItem(row);
        ASSERT_TRUE(item) << "no row " << row;
        list->scrollToItem(item);
        const QPoint at = list->visualRect(list->model()->index(row, column)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // The window opened anew on this group file.
    void reopenWith(const QByteArray& groupFile)
    {
        tbtest::closeWindow(w);
        w = nullptr;
        writeFile(kGroupFile, groupFile);
        tbtest::freshRun();
        open();
    }
    void restart()
    {
        tbtest::closeWindow(w);
        w = nullptr;
        tbtest::freshRun();
        open();
    }

    int groupRow(const QString& name) const
    {
        for (int r = 0; r < w->presetLB->rowCount(); ++r)
            if (w->presetLB->cell(r, 0) == name)
                return r;
        return -1;
    }
    int selectedGroup() const
    {
        const auto sel = w->presetLB->selectedItems();
        return sel.isEmpty() ? -1 : w->presetLB->indexOfTopLevelItem(sel.first());
    }
    void clickGroup(int row) { clickCell(w->presetLB, row, 0); }
    QStringList groupRows() const
    {
        QStringList out;
        for (int r = 0; r < w->presetLB->rowCount(); ++r)
            out << w->presetLB->cell(r, 0);
        return out;
    }
    // Each row of the tone list as "name|amp|comment|file".
    QStringList toneRows() const
    {
        QStringList out;
        for (int r = 0; r < w->libraryLB->rowCount(); ++r)
            out << QStringList{w->libraryLB->cell(r, 0), w->libraryLB->cell(r, 1), w->libraryLB->cell(r, 2),
                               w->libraryLB->cellTag(r, 0).toString()}
                       .join('|');
        return out;
    }
    void selectTones(std::initializer_list<int> rows)
    {
        w->libraryLB->clearSelection();
        for (int r : rows)
            w->libraryLB->topLevelItem(r)->setSelected(true);
    }
    // Types into the cell editor that is open in `list` and ends it with Return.
    void typeIntoEditor(ListBox* list, const QString& text)
    {
        // Closed editors linger hidden until deleted; the open one shows.
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : list->viewport()->findChildren<QLineEdit*>())
            if (!e->isHidden())
                editor = e;
        ASSERT_NE(editor, nullptr) << "no cell editor open";
        EXPECT_EQ(editor->selectedText(), editor->text());  // opened with its text selected
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void nameNewGroup(const QString& name)
    {
        w->addBTN->click();
        typeIntoEditor(w->presetLB, name);
        ASSERT_TRUE(waitFor([&] { return selectedGroup() == groupRow(name) && selectedGroup() > 0; }));
    }
    void rename(const QString& from, const QString& to)
    {
        const int row = groupRow(from);
        ASSERT_GE(row, 0) << "no group " << from.toStdString();
        clickCell(w->presetLB, row, 0, true);
        typeIntoEditor(w->presetLB, to);
    }
    // Drags the selected tones of the shown view onto group row `target`, as
    // the lists report it: the drag starts (remembering the shown group),
    // enters the group list, moves over the row and drops.
    void dragTonesOnto(int target)
    {
        w->orgUserToneRow = selectedGroup();
        Q_EMIT w->presetLB->dragEntered();
        Q_EMIT w->presetLB->dragMovedOver(target);
        Q_EMIT w->presetLB->dropDecided(tb::DropAction::AddTonesToGroup, "x.syx", {}, target);
    }
    void pressKey(QWidget* target, Qt::Key key) { QTest::keyClick(target, key); }

    mainWND* w = nullptr;
};

} // namespace

TEST_F(ToneGroups, AGroupWithOrderAndCommentsSurvivesARestart)
{
    tbtest::ModalCatcher boxes;
    clickGroup(0);
    EXPECT_EQ(toneRows(), (QStringList{"Archtop|Jazz||Archtop.syx", "Bright|Clean||Bright.syx",
                                       "Crunch|British||Crunch.syx", "Lead|Modern||Lead.syx"}));
    EXPECT_EQ(w->libraryLB->headerItem()->text(2), " ");
    EXPECT_TRUE(w->libraryLB->isColumnHidden(2));
    // Sorted by name, while each row's index tag still finds its entry.
    for (int r = 0; r < w->libraryLB->rowCount(); ++r)
        EXPECT_TRUE(w->libraryPresets.value(w->libraryLB->cellTag(r, 1).toString().toInt())
                        .startsWith(w->libraryLB->cell(r, 0) + '\t'));
    EXPECT_FALSE(w->libraryLB->dragReorder());

    nameNewGroup("Blues");
    EXPECT_EQ(groupRows(), (QStringList{"Library", "Blues"}));
    EXPECT_TRUE(toneRows().isEmpty());
    EXPECT_EQ(w->libraryLB->headerItem()->text(2), "Comments");
    EXPECT_FALSE(w->libraryLB->isColumnHidden(2));

    // Three tones from the Library view; the view and the selection stay.
    clickGroup(0);
    selectTones({0, 2, 3});
    dragTonesOnto(1);
    EXPECT_EQ(selectedGroup(), 0);
    EXPECT_EQ(toneRows().size(), 4);
    dragTonesOnto(1);  // the same tones again add nothing

    clickGroup(1);
    EXPECT_EQ(toneRows(), (QStringList{"Archtop|Jazz||Archtop.syx", "Crunch|British||Crunch.syx",
                                       "Lead|Modern||Lead.syx"}));
    EXPECT_TRUE(w->libraryLB->dragReorder());

    // Archtop dropped on the row below it takes that row's place; then Lead
    // dropped on the first row.
    auto dragRow = [&](int from, int onto) {
        selectTones({from});
        Q_EMIT w->libraryLB->dropDecided(tb::DropAction::ReorderRows, "x.syx", {}, onto);
        ASSERT_TRUE(waitFor([&] { return !w->dragTimer->isActive(); }));
    };
    dragRow(0, 1);
    EXPECT_EQ(toneRows(), (QStringList{"Crunch|British||Crunch.syx", "Archtop|Jazz||Archtop.syx",
                                       "Lead|Modern||Lead.syx"}));
    dragRow(2, 0);
    // A comment typed on Crunch, with a TAB pasted into it.
    clickCell(w->libraryLB, 1, 2);
    typeIntoEditor(w->libraryLB, "palm\tmuted");
    const QStringList shaped{"Lead|Modern||Lead.syx", "Crunch|British|palm muted|Crunch.syx",
                             "Archtop|Jazz||Archtop.syx"};
    EXPECT_EQ(toneRows(), shaped);

    // Another group and back shows the same.
    clickGroup(0);
    clickGroup(1);
    EXPECT_EQ(toneRows(), shaped);

    rename("Blues", "Jazz");
    ASSERT_TRUE(waitFor([&] { return selectedGroup() == groupRow("Jazz") && selectedGroup() > 0; }));
    EXPECT_EQ(toneRows(), shaped);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('\n').toStdString();

    restart();
    EXPECT_EQ(groupRows(), (QStringList{"Library", "Jazz"}));
    clickGroup(1);
    EXPECT_EQ(toneRows(), shaped);
}

TEST_F(ToneGroups, ADragThatLeavesTheGroupListChangesNothing)
{
    tbtest::ModalCatcher boxes;
    nameNewGroup("A");
    nameNewGroup("B");
    clickGroup(0);
    selectTones({0});
    dragTonesOnto(groupRow("A"));
    clickGroup(groupRow("A"));
    const QStringList shownA = toneRows();
    const QStringList entries = w->userToneList;

    // From A's view: over B, over nothing, over B again, then out.
    w->orgUserToneRow = selectedGroup();
    selectTones({0});
    Q_EMIT w->presetLB->dragEntered();
    Q_EMIT w->presetLB->dragMovedOver(groupRow("B"));
    EXPECT_EQ(selectedGroup(), groupRow("B"));
    EXPECT_EQ(toneRows(), shownA);  // the view stays while the pointer moves
    Q_EMIT w->presetLB->dragMovedOver(-1);
    EXPECT_EQ(selectedGroup(), -1);
    EXPECT_EQ(toneRows(), shownA);
    Q_EMIT w->presetLB->dragMovedOver(groupRow("B"));
    Q_EMIT w->presetLB->dragLeft();
    EXPECT_EQ(selectedGroup(), groupRow("A"));
    EXPECT_EQ(toneRows(), shownA);
    EXPECT_EQ(w->userToneList, entries);

    // Edits after the drag still work on A.
    clickCell(w->libraryLB, 0, 2);
    typeIntoEditor(w->libraryLB, "still A");
    EXPECT_TRUE(w->userToneList.first().startsWith("A\t"));
    EXPECT_TRUE(w->userToneList.first().contains("still A"));

    // A drop with no row under the pointer adds nothing anywhere.
    w->orgUserToneRow = selectedGroup();
    Q_EMIT w->presetLB->dragEntered();
    Q_EMIT w->presetLB->dragMovedOver(-1);
    Q_EMIT w->presetLB->dropDecided(tb::DropAction::AddTonesToGroup, "x.syx", {}, -1);
    EXPECT_EQ(w->userToneList.size(), 1);
    EXPECT_EQ(selectedGroup(), groupRow("A"));

    // A drop on the Library row is refused with a message.
    Q_EMIT w->presetLB->dragEntered();
    Q_EMIT w->presetLB->dragMovedOver(0);
    Q_EMIT w->presetLB->dropDecided(tb::DropAction::AddTonesToGroup, "x.syx", {}, 0);
    EXPECT_EQ(boxes.texts, QStringList{"Tones can not be copied from a Group to the Library."});
    EXPECT_EQ(w->userToneList.size(), 1);
    EXPECT_EQ(selectedGroup(), groupRow("A"));
}

TEST_F(ToneGroups, RefusedNamesKeepTheGroupAndItsTones)
{
    tbtest::ModalCatcher boxes;
    nameNewGroup("Blues");
    nameNewGroup("Rock");
    clickGroup(0);
    selectTones({1});
    dragTonesOnto(groupRow("Blues"));
    const QStringList entries = w->userToneList;

    struct Case {
        const char* name;
        const char* message;
    };
    for (const Case& c : {Case{"Library", "Sorry, Library is reserved by Tonebench!"},
                          Case{"Rock", "Sorry, this Group name is already used."}}) {
        SCOPED_TRACE(c.name);
        boxes.texts.clear();
        rename("Blues", c.name);
        EXPECT_EQ(boxes.texts, QStringList{c.message});
        EXPECT_EQ(groupRows(), (QStringList{"Library", "Blues", "Rock"}));
        EXPECT_EQ(w->userToneList, entries);
        clickGroup(groupRow("Blues"));
        EXPECT_EQ(toneRows().size(), 1);
    }

    // New groups whose names are refused get the first free default name.
    for (const char* taken : {"Rock", "Library", "Untitled Group"}) {
        boxes.texts.clear();
        w->addBTN->click();
        typeIntoEditor(w->presetLB, taken);
        EXPECT_EQ(boxes.texts.size(), 1);
        QCoreApplication::processEvents();
        QTest::qWait(5);
    }
    EXPECT_EQ(groupRows(), (QStringList{"Library", "Blues", "Rock", "Untitled Group", "Untitled Group 2",
                                        "Untitled Group 3"}));
    // Names are case-sensitive.
    boxes.texts.clear();
    rename("Rock", "rock");
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_NE(groupRow("rock"), -1);

    // A name the group's entries cannot hold whole is refused, not cut; the
    // longest they can hold is taken.
    rename("Blues", QString(255 - 24, 'x'));
    EXPECT_EQ(boxes.texts, QStringList{"Sorry, this Group name is too long for the tones in this Group."});
    EXPECT_NE(groupRow("Blues"), -1);
    EXPECT_EQ(w->userToneList, entries);
    rename("Blues", QString(255 - 25, 'x'));
    ASSERT_EQ(w->userToneList.size(), 1);
    EXPECT_EQ(w->userToneList.first(), QString(255 - 25, 'x') + "\tBright\tClean\t\tBright.syx");
    EXPECT_NE(groupRow(QString(255 - 25, 'x')), -1);
}

TEST_F(ToneGroups, BackspaceDeletesAGroupOnlyAfterDelete)
{
    tbtest::ModalCatcher boxes;
    nameNewGroup("Keep");
    nameNewGroup("Gone");
    clickGroup(0);
    selectTones({0, 1});
    dragTonesOnto(groupRow("Gone"));
    dragTonesOnto(groupRow("Keep"));
    ASSERT_EQ(w->userToneList.size(), 4);

    clickGroup(groupRow("Gone"));
    for (const char* answer : {"Cancel", "Escape"}) {
        DialogAnswer dialog(answer);
        pressKey(w->presetLB, Qt::Key_Backspace);
        EXPECT_EQ(dialog.texts, QStringList{"Are you sure you want to delete the Group List: Gone"});
        EXPECT_NE(groupRow("Gone"), -1) << answer;
        EXPECT_EQ(w->userToneList.size(), 4);
    }
    {
        DialogAnswer dialog("Delete");
        pressKey(w->presetLB, Qt::Key_Backspace);
    }
    EXPECT_EQ(groupRows(), (QStringList{"Library", "Keep"}));
    // Every entry of the group went, none of the other group's.
    ASSERT_EQ(w->userToneList.size(), 2);
    for (const QString& e : w->userToneList)
        EXPECT_TRUE(e.startsWith("Keep\t"));
    EXPECT_EQ(selectedGroup(), -1);
    EXPECT_TRUE(toneRows().isEmpty());

    clickGroup(0);
    pressKey(w->presetLB, Qt::Key_Backspace);
    EXPECT_EQ(boxes.texts, QStringList{"Sorry, you can't delete the Library!"});
    EXPECT_EQ(groupRows().size(), 2);
}

TEST_F(ToneGroups, RemovingTonesFromAGroupViewAndDeletingTheirFiles)
{
    tbtest::ModalCatcher boxes;
    nameNewGroup("A");
    nameNewGroup("B");
    clickGroup(0);
    selectTones({0, 1, 2});
    dragTonesOnto(groupRow("A"));
    dragTonesOnto(groupRow("B"));
    clickGroup(groupRow("A"));
    selectTones({0, 2});
    pressKey(w->libraryLB, Qt::Key_Backspace);
    EXPECT_EQ(toneRows(), QStringList{"Bright|Clean||Bright.syx"});
    clickGroup(groupRow("B"));
    EXPECT_EQ(toneRows().size(), 3);

    // The file of a tone deleted from the library leaves every group.
    w->userToneLibraryMasterDelete("Bright.syx");
    EXPECT_EQ(w->userToneList.size(), 2);
    clickGroup(groupRow("A"));
    EXPECT_TRUE(toneRows().isEmpty());
    EXPECT_FALSE(w->libraryLB->dragReorder());
}

TEST_F(ToneGroups, TheGroupFileIsReadInEitherByteOrderWithoutReservedOrRepeatedNames)
{
    tbtest::closeWindow(w);
    w = nullptr;
    // Little-endian counts, a Latin-1 name, "Library" and a repeat stored.
    QByteArray bytes;
    auto text = [&](const QByteArray& t) { bytes += char(t.size()); bytes += t; };
    bytes += QByteArray::fromHex("0400");
    text("Caf\xe9");
    text("Library");
    text("Blues");
    text("Blues");
    bytes += QByteArray::fromHex("0100");
    text("Library\tT\tAmp\tc\tT.syx");
    text("Blues\tU\tAmp\t\tU.syx");
    writeFile(kGroupFile, bytes);
    tbtest::ModalCatcher boxes;
    tbtest::freshRun();
    open();
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(groupRows(), (QStringList{"Library", QString::fromUtf8("Caf\u00e9"), "Blues"}));
    EXPECT_EQ(w->userToneList, (QStringList{"Library\tT\tAmp\tc\tT.syx", "Blues\tU\tAmp\t\tU.syx"}));

    // Written back big-endian and in UTF-8, "Library"'s entry kept.
    restart();
    const QByteArray saved = readFile(kGroupFile);
    EXPECT_TRUE(saved.startsWith(QByteArray::fromHex("0002") + char(5) + "Caf\xc3\xa9"));
    EXPECT_EQ(w->userToneList.size(), 2);
}

TEST_F(ToneGroups, AnOlderFilesLatin1EntryIsWrittenBackWhole)
{
    // An entry of 200 bytes, 120 of them from 80h: Latin-1, as older files hold them.
    const QByteArray solo = soloEntry("Blues", olderComment());
    ASSERT_EQ(solo.size(), 200);
    tbtest::ModalCatcher boxes;
    reopenWith(oneGroupFile("Blues", solo, "Blues\tCrunch\tBritish\t\tCrunch.syx"));

    // A comment typed on the other tone of the group rewrites the group's entries.
    clickGroup(groupRow("Blues"));
    ASSERT_EQ(toneRows().size(), 2);
    ASSERT_TRUE(toneRows()[1].startsWith("Crunch|"));
    clickCell(w->libraryLB, 1, 2);
    typeIntoEditor(w->libraryLB, "tight");
    tbtest::closeWindow(w);
    w = nullptr;

    EXPECT_EQ(readFile(kGroupFile), oneGroupFile("Blues", solo, "Blues\tCrunch\tBritish\ttight\tCrunch.syx"));
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(ToneGroups, NamesAndCommentsNeverShortenAnOlderFilesLatin1Entry)
{
    // Solo's entry fits its length byte only in Latin-1 (200 bytes; 320 as UTF-8).
    const QByteArray older =
        oneGroupFile("Blues", soloEntry("Blues", olderComment()), "Blues\tCrunch\tBritish\t\tCrunch.syx");
    tbtest::ModalCatcher boxes;
    reopenWith(older);

    // A letter beyond Latin-1 would force Solo's entry into UTF-8: refused.
    rename("Blues", QString::fromUtf8("Blues \u017div\u00e9"));
    EXPECT_EQ(boxes.texts, QStringList{"Sorry, this Group name is too long for the tones in this Group."});
    EXPECT_EQ(groupRows(), (QStringList{"Library", "Blues"}));
    clickGroup(groupRow("Blues"));
    EXPECT_EQ(toneRows().size(), 2);
    restart();
    EXPECT_EQ(readFile(kGroupFile), older);

    // A name of 40 Latin-1 characters: Solo's entry then takes 235 bytes in Latin-1.
    boxes.texts.clear();
    const QString name = QString::fromUtf8("Caf\u00e9 ") + QString(35, 'x');
    rename("Blues", name);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('\n').toStdString();
    ASSERT_TRUE(waitFor([&] { return selectedGroup() == groupRow(name) && selectedGroup() > 0; }));
    const QByteArray crunch = name.toUtf8() + "\tCrunch\tBritish\t\tCrunch.syx";
    restart();
    EXPECT_EQ(readFile(kGroupFile), oneGroupFile(name.toUtf8(), soloEntry(name.toLatin1(), olderComment()), crunch));

    // A comment typed on Solo is kept as long as its Latin-1 form fits: 193
    // characters; the note sign after them gives way.
    clickGroup(groupRow(name));
    ASSERT_TRUE(toneRows()[0].startsWith("Solo|"));
    clickCell(w->libraryLB, 0, 2);
    const QString comment(193, QChar(0xE9));
    typeIntoEditor(w->libraryLB, comment + QChar(0x266A));
    EXPECT_EQ(w->libraryLB->cell(0, 2), comment);
    restart();
    EXPECT_EQ(readFile(kGroupFile),
              oneGroupFile(name.toUtf8(), soloEntry(name.toLatin1(), QByteArray(193, char(0xE9))), crunch));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('\n').toStdString();
}

TEST_F(ToneGroups, ACommentEditThatCannotBeStoredWholeIsRefused)
{
    // Solo's tone name is 70 times C3 A9: Latin-1 bytes that read as UTF-8.
    // Its entry is too long for UTF-8, and only a comment such as E9 keeps its
    // Latin-1 bytes from reading as UTF-8, another text.
    const QByteArray pairs = QByteArray::fromHex("C3A9").repeated(70);
    const QByteArray solo = "Blues\t" + pairs + "\tModern\t\xE9\tSolo.syx";
    const QByteArray older = oneGroupFile("Blues", solo, "Blues\tCrunch\tBritish\t\tCrunch.syx");
    tbtest::ModalCatcher boxes;
    reopenWith(older);
    clickGroup(groupRow("Blues"));
    ASSERT_EQ(w->libraryLB->cell(0, 2), QString(QChar(0xE9)));

    clickCell(w->libraryLB, 0, 2);
    typeIntoEditor(w->libraryLB, "x");
    EXPECT_EQ(boxes.texts, QStringList{"Sorry, this change makes a tone of this Group too long to be saved."});
    EXPECT_EQ(w->libraryLB->cell(0, 2), QString(QChar(0xE9)));
    restart();
    EXPECT_EQ(readFile(kGroupFile), older);
}

TEST_F(ToneGroups, ADamagedGroupFileIsKeptAsideAndReported)
{
    tbtest::closeWindow(w);
    w = nullptr;
    // Three names announced, one present.
    const QByteArray damaged = QByteArray::fromHex("000304526F636B");
    writeFile(kGroupFile, damaged);
    writeFile("Group Presets.gyx.damaged", "older");
    {
        tbtest::ModalCatcher boxes;
        tbtest::freshRun();
        open();
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].contains("Group Presets.gyx.damaged 2")) << boxes.texts[0].toStdString();
        EXPECT_EQ(groupRows(), (QStringList{"Library", "Rock"}));
        tbtest::closeWindow(w);
        w = nullptr;
        EXPECT_EQ(boxes.texts.size(), 1);  // told once
    }
    EXPECT_EQ(readFile("Group Presets.gyx.damaged 2"), damaged);
    EXPECT_EQ(readFile("Group Presets.gyx.damaged"), "older");
    EXPECT_EQ(readFile(kGroupFile), QByteArray::fromHex("0001") + char(4) + "Rock" + QByteArray::fromHex("FFFF"));

    // The next start reads the clean file without a word.
    tbtest::ModalCatcher quiet;
    tbtest::freshRun();
    open();
    EXPECT_TRUE(quiet.texts.isEmpty());
    EXPECT_EQ(groupRows(), (QStringList{"Library", "Rock"}));
}

TEST_F(ToneGroups, AGroupFileThatCannotBeReadOrWrittenIsNeverReplaced)
{
    tbtest::closeWindow(w);
    w = nullptr;
    // A group file too large to read (as good as a file that cannot be read):
    // whatever it holds, the close must not replace it.
    constexpr qint64 kHuge = 17 * 1024 * 1024;
    {
        QFile huge(libPath(kGroupFile));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(huge.resize(kHuge));  // sparse: no time spent writing
    }
    tbtest::ModalCatcher boxes;
    tbtest::freshRun();
    open();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].startsWith("Your groups could not be read.")) << boxes.texts[0].toStdString();
    nameNewGroup("New");
    tbtest::closeWindow(w);
    w = nullptr;
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_TRUE(boxes.texts[1].startsWith("Your groups were not saved.")) << boxes.texts[1].toStdString();
    EXPECT_EQ(QFileInfo(libPath(kGroupFile)).size(), kHuge);
    ASSERT_TRUE(QFile::remove(libPath(kGroupFile)));

    // A save that fails at the close is reported, and the window closes.
    open();
    nameNewGroup("Lost");
    ASSERT_TRUE(QDir().mkpath(libPath(kGroupFile)));
    boxes.texts.clear();
    QPointer<mainWND> closing(w);
    tbtest::closeWindow(w);
    w = nullptr;
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(closing.isNull());
}

TEST_F(ToneGroups, NoGroupsLeftIsSavedAsSuch)
{
    tbtest::ModalCatcher boxes;
    restart();
    EXPECT_FALSE(QFile::exists(libPath(kGroupFile)));  // nothing made, nothing written
    nameNewGroup("Once");
    restart();
    ASSERT_EQ(groupRows(), (QStringList{"Library", "Once"}));
    clickGroup(1);
    {
        DialogAnswer dialog("Delete");
        pressKey(w->presetLB, Qt::Key_Backspace);
    }
    restart();
    EXPECT_EQ(groupRows(), QStringList{"Library"});
    EXPECT_EQ(readFile(kGroupFile), QByteArray::fromHex("0000FFFF"));
    EXPECT_TRUE(boxes.texts.isEmpty());
}
