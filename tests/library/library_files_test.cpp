// Saving presets into the library with the duplicate-file dialog, and the
// scan into the Library view of the tone list: the real main window, files on
// disk, what the list and the dialog show.
#include "library_support.h"

#include "../e2e/e2e_support.h"
#include "editor/amp_models.h"
#include "layout/progress_wheel.h"
#include "library/list_box.h"
#include "midi/sysex.h"
#include "shell/globals.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using tbtest::Bytes;
using tbtest::toneBytes;

// The library member is declared before w, so it exists before SetUp builds the window and
// outlives TearDown's delete.
class LibraryFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the window is created, so each test starts from the same value.
        tb::gVAMP3 = false;
        w = new mainWND();
    }
    void TearDown() override
    {
        tbtest::closeAlerts();
        delete w;
        // delete alone leaves objects queued with deleteLater; sending the DeferredDelete events
        // destroys them before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QStringList names() const
    {
        // Column 0 text of every row; the scan pads tone names with spaces, as the expected lists
        // show.
        QStringList out;
        for (int r = 0; r < w->libraryLB->rowCount(); ++r)
            out << w->libraryLB->cell(r, 0);
        return out;
    }

    tbtest::LibraryFolder library;
    mainWND* w = nullptr;
};

TEST_F(LibraryFiles, HostileNamesLandInsideTheLibraryUnderTheRule)
{
    // Tone name in the dump and the file it must land in: "a/b" becomes a_b.syx, and both "" and
    // "." become Untitled, so the second of these meets the duplicate dialog.
    struct Case {
        std::string name;
        QString file;
    } cases[] = {
        {"../x", "x.syx"},
        {"a/b", "a_b.syx"},
        {"", "Untitled.syx"},
        {".", "Untitled1.syx"},  // the second "Untitled": renamed below
        {std::string("ctl\x01\x1B" "x\xFF", 7), "ctl__x_.syx"},
        {"  Clean Tone  ", "Clean Tone.syx"},
    };
    // dupAnswers scripts the answers to duplicate dialogs and suggestions records what they
    // offered; 1 is Rename, by the button order checked below.
    tbtest::ModalAnswers answers;
    answers.dupAnswers = {1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes dump = toneBytes(0x11, c.name, 4, 2, 12);
        w->savePresetToHD(dump);
        // The file holds the dump as it came: device ID and preset number kept.
        EXPECT_EQ(tbtest::readFile(tbtest::libraryFile(c.file)), dump);
    }
    // Only the "." save raised the dialog, and it offered Untitled1.syx.
    EXPECT_EQ(answers.suggestions, QStringList{"Untitled1.syx"});
    QStringList expected;
    for (const Case& c : cases)
        expected << "Tonebench/" + c.file;
    expected.sort();
    // The complete list of data files must be exactly these names, so no name wrote outside the
    // library folder.
    EXPECT_EQ(tbtest::everyDataFile(), expected);
    EXPECT_TRUE(tbtest::alerts().isEmpty());

    // A bass dump is stored whole (66 bytes) under its own name field.
    const Bytes bass = toneBytes(0x13, "Deep", 2);
    w->savePresetToHD(bass);
    EXPECT_EQ(tbtest::readFile(tbtest::libraryFile("Deep.syx")), bass);
    // A dump whose model cannot hold its bytes is refused, said, and not written.
    Bytes cut = toneBytes(0x11, "Cut");
    // 0x13 is the value the bass dump above was built with; here it leaves a dump whose bytes do
    // not fit the model it names.
    cut[5] = 0x13;
    w->savePresetToHD(cut);
    EXPECT_EQ(tbtest::alerts().size(), 1);
    EXPECT_FALSE(QFile::exists(tbtest::libraryFile("Cut.syx")));
}

TEST_F(LibraryFiles, DuplicateDialogSkipRenameOverwriteAndClose)
{
    const Bytes old = toneBytes(0x11, "Clean Tone", 1);
    tbtest::writeLibraryFile("Clean Tone.syx", old);
    // With Clean Tone.syx and Clean Tone2.syx present the first suggestion is Clean Tone1.syx.
    // After Rename writes it, the next free number skips 2 and goes to 3, then 4.
    tbtest::writeLibraryFile("Clean Tone2.syx", old);
    const Bytes next = toneBytes(0x11, "Clean Tone", 9);

    struct Case {
        int answer;
        QString suggested;
        QString writtenTo;  // empty: nothing written
    } cases[] = {
        {0, "Clean Tone1.syx", ""},
        {-1, "Clean Tone1.syx", ""},   // closed without a button: Skip
        {1, "Clean Tone1.syx", "Clean Tone1.syx"},
        {1, "Clean Tone3.syx", "Clean Tone3.syx"},
        {2, "Clean Tone4.syx", "Clean Tone.syx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        tbtest::ModalAnswers answers;
        answers.dupAnswers = {c.answer};
        const QStringList before = tbtest::everyDataFile();
        w->savePresetToHD(next);
        EXPECT_EQ(answers.suggestions, QStringList{c.suggested});
        // The dialog must be gone once the save returns, whatever the answer.
        EXPECT_FALSE(dupSysExFile::exists());
        if (c.writtenTo.isEmpty()) {
            EXPECT_EQ(tbtest::everyDataFile(), before);
        } else {
            EXPECT_EQ(tbtest::readFile(tbtest::libraryFile(c.writtenTo)), next);
        }
        // tempString keeps the suggestion the dialog showed.
        EXPECT_EQ(w->tempString, c.suggested);
    }
    // Rename left the old file alone until the overwrite.
    EXPECT_EQ(tbtest::readFile(tbtest::libraryFile("Clean Tone2.syx")), old);
}

TEST_F(LibraryFiles, DuplicateDialogAsDesigned)
{
    tbtest::writeLibraryFile("Lead.syx", toneBytes(0x11, "Lead"));
    bool checked = false;
    // savePresetToHD waits in the modal dialog, so this zero-delay timer runs while the dialog is
    // open, inspects it, and ends it with Rename.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<dupSysExFile*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Duplicate Library File");
        EXPECT_EQ(d->size(), QSize(445, 183));
        EXPECT_EQ(d->btnOption, 0);
        EXPECT_TRUE(d->btnPressed.isEmpty());
        EXPECT_TRUE(d->StaticText1->text().startsWith("Tonebench has detected"));
        EXPECT_TRUE(d->StaticText1->text().endsWith("Overwrite - obvious"));
        EXPECT_EQ(d->suggestedNameEF->text(), "Lead1.syx");
        // The suggestion can be selected and copied, not edited.
        EXPECT_TRUE(d->suggestedNameEF->isReadOnly());
        QTest::keyClicks(d->suggestedNameEF, "Other");
        EXPECT_EQ(d->suggestedNameEF->text(), "Lead1.syx");
        // Return presses no button.
        QTest::keyClick(d, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        const QStringList captions{"Skip", "Rename", "Overwrite"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(d->optionBTN[std::size_t(i)]->text(), captions[i]);
        // Rename closes the dialog, so the save goes on and writes Lead1.syx.
        d->optionBTN[1]->click();
        EXPECT_EQ(d->btnPressed, "Rename");
        EXPECT_EQ(d->btnOption, 1);
        checked = true;
    });
    w->savePresetToHD(toneBytes(0x11, "Lead", 5));
    // An ASSERT that fails in the lambda only leaves the lambda, and that shows up here as checked
    // still false.
    EXPECT_TRUE(checked);
    EXPECT_EQ(tbtest::readFile(tbtest::libraryFile("Lead1.syx")), toneBytes(0x11, "Lead", 5));
}

TEST_F(LibraryFiles, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    const Bytes old = toneBytes(0x11, "Keep");
    tbtest::writeLibraryFile("Keep.syx", old);
    // A read-only folder makes the overwrite fail. Root ignores the mode bits, so the checks below
    // run only for other users.
    ASSERT_EQ(chmod(tb::libraryFolder().toLocal8Bit().constData(), 0555), 0);
    tbtest::ModalAnswers answers;
    answers.dupAnswers = {2};
    w->savePresetToHD(toneBytes(0x11, "Keep", 9));
    // Permissions are restored at once so the rest of the test and the cleanup can write.
    chmod(tb::libraryFolder().toLocal8Bit().constData(), 0755);
    if (geteuid() != 0) {
        EXPECT_EQ(tbtest::readFile(tbtest::libraryFile("Keep.syx")), old);
        ASSERT_EQ(tbtest::alerts().size(), 1);
        EXPECT_TRUE(tbtest::alerts()[0].contains("Keep.syx"));
    }
    // A folder named like the tone is never replaced.
    QDir().mkpath(tbtest::libraryFile("Dir.syx"));
    answers.dupAnswers = {2};
    tbtest::closeAlerts();
    w->savePresetToHD(toneBytes(0x11, "Dir"));
    // The directory stays a directory, and an alert reports the failed save.
    EXPECT_TRUE(QFileInfo(tbtest::libraryFile("Dir.syx")).isDir());
    EXPECT_EQ(tbtest::alerts().size(), 1);
}

TEST_F(LibraryFiles, ScanFillsTheLibraryViewSortedWithTags)
{
    tbtest::writeLibraryFile("b.syx", toneBytes(0x11, "Crunch", 2));
    tbtest::writeLibraryFile("a.syx", toneBytes(0x11, "Lead", 5));
    tbtest::writeLibraryFile("c.syx", toneBytes(0x11, "<b>Bold</b>", 1));
    tbtest::writeLibraryFile("d.syx", toneBytes(0x13, "Bass Only", 1));
    // The wheel and button are set opposite to what the finished scan must leave.
    w->fetchWheel->setEnabled(true);
    w->fetchWheel->setVisible(true);
    w->libraryBTN->setEnabled(false);
    // For a guitar amp only guitar dumps are listed, so d.syx, a bass tone, is left out.
    w->vampType = tb::kVampTypeGuitar;
    w->buildSyxFileListing();

    // Sorted by tone name, not file name, each padded to 16 characters, with the markup in c.syx
    // kept as literal text.
    EXPECT_EQ(names(), (QStringList{"<b>Bold</b>     ", "Crunch          ", "Lead            "}));
    EXPECT_EQ(w->libraryLB->cell(1, 1), QString::fromStdString(tb::getAmpNameFromNumber(2, false)));
    ASSERT_EQ(w->libraryPresets.size(), 3);
    for (int r = 0; r < 3; ++r) {
        // Each row names its own entry and its file.
        const QStringList entry = w->libraryPresets[w->libraryLB->cellTag(r, 1).toString().toInt()].split('\t');
        EXPECT_EQ(entry[0], w->libraryLB->cell(r, 0));
        EXPECT_EQ(entry[2], w->libraryLB->cellTag(r, 0).toString());
    }
    EXPECT_EQ(w->libraryLB->cellTag(0, 0).toString(), "c.syx");
    EXPECT_EQ(w->libraryLB->columnWidthSpec(), "110,*,0");
    EXPECT_FALSE(w->libraryLB->dragReorder());
    EXPECT_TRUE(w->fetchWheel->isHidden());
    EXPECT_FALSE(w->fetchWheel->isEnabled());
    EXPECT_TRUE(w->libraryBTN->isEnabled());

    // A selection does not survive the rebuild; the label and button follow.
    w->libraryLB->topLevelItem(0)->setSelected(true);
    EXPECT_TRUE(w->hexBtn->isEnabled());
    w->vampType = tb::kVampTypeBass;
    w->buildSyxFileListing();
    EXPECT_EQ(names(), QStringList{"Bass Only       "});
    EXPECT_FALSE(w->hexBtn->isEnabled());
    EXPECT_EQ(w->StaticText3->text(), "");

    // Files removed outside the program: the next scan shows an empty view.
    QDir(tb::libraryFolder()).removeRecursively();
    // With the folder gone the scan gives an empty view and an empty preset list.
    w->buildSyxFileListing();
    EXPECT_EQ(w->libraryLB->rowCount(), 0);
    EXPECT_TRUE(w->libraryPresets.isEmpty());
}

} // namespace

namespace {

TEST_F(LibraryFiles, ARestartShowsTheSameLibrary)
{
    w->savePresetToHD(toneBytes(0x11, "Kept One"));
    w->savePresetToHD(toneBytes(0x11, "Kept Two"));
    // The new window is what TearDown deletes.
    delete w;
    w = new mainWND();
    // The files on disk are enough: a newly built window already lists both tones, in order, with
    // their files as tags.
    EXPECT_EQ(names(), (QStringList{"Kept One        ", "Kept Two        "}));
    EXPECT_EQ(w->libraryLB->cellTag(1, 0).toString(), "Kept Two.syx");
}

} // namespace
