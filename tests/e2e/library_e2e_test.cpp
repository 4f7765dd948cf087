// The tone library against the simulated amplifier: presets fetched into the
// library, tones auditioned and loaded, the amp preset list's loading keys,
// delete, import and the editor saved as a tone. What the user sees (rows,
// pages, files, messages) and what went over the wire.
#include "../library/library_support.h"
#include "e2e_support.h"

#include "editor/amp_models.h"
#include "layout/progress_wheel.h"
#include "library/list_box.h"
#include "midi/link_status.h"
#include "library/tone_files.h"
#include "midi/preset_record.h"
#include "midi/simulated_amp.h"
#include "midi/sysex.h"
#include "platform/midi/loopback_client.h"
#include "shell/globals.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using tbtest::alerts;
using tbtest::Bytes;
using tbtest::closeAlerts;
using tbtest::toneBytes;

Bytes singleRequest(int n) { return {0xF0, 0x00, 0x20, 0x32, 0x7F, 0x7F, 0x60, uint8_t(n), 0xF7}; }

class ToneLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resets the globals the window reads, so each test starts from the same empty port lists,
        // channel map and flags, whatever an earlier test's window left in them.
        tb::gMidiIN.clear();
        tb::gMidiOUT.clear();
        tb::gMidiPortChannel.clear();
        tb::gVAMP3 = false;
        tb::gInitialized = false;
    }
    void TearDown() override
    {
        // Alerts are closed before the window is deleted. The factory is then reset to empty
        // because the installed lambda holds a reference to the test's local amplifier, which no
        // longer exists after the test body ends.
        closeAlerts();
        delete w;
        mainWND::setMidiClientFactory({});
        // Flushes deferred deletions so objects queued with deleteLater by this window are
        // destroyed before the next test builds its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Must run before anything touches loop. The factory captures amp by reference, so amp has to
    // outlive w. loop is only set when the window calls the factory while it is being constructed.
    void open(tb::SimulatedAmp& amp)
    {
        mainWND::setMidiClientFactory([this, &amp] {
            auto client = std::make_unique<tb::LoopbackMidiClient>();
            client->addDevice("BEHRINGER", "Amp", std::make_shared<tb::LoopbackDeviceAdapter<tb::SimulatedAmp>>(amp));
            // loop is a non-owning pointer; the unique_ptr returned below hands the client itself
            // to the window.
            loop = client.get();
            return client;
        });
        w = new mainWND();
    }
    void drain()
    {
        // Waits up to 5000 ms until the loopback has no packets in flight, then processes events
        // so the replies are handled. A time-out only records a failure; the test goes on.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !loop->hasPendingPackets(); }, 5000));
        QCoreApplication::processEvents();
    }
    void linkUp()
    {
        // Calls the connect step directly instead of waiting for its timer, then lets the whole
        // exchange finish. The first-read timer is stopped so it cannot fire later in the test.
        w->connectTimer_Action();
        drain();
        ASSERT_TRUE(w->linkActive);
        w->firstReadTimer->stop();
    }
    // Returns only the packets flagged as sysex, in send order, from the start of the session.
    std::vector<Bytes> sysexSent() const
    {
        std::vector<Bytes> out;
        for (const auto& s : loop->sent())
            if (s.sysex)
                out.push_back(s.bytes);
        return out;
    }
    // Returns every packet (sysex or not) from index from on. Tests take loop->sent().size() as a
    // mark before an action, so this is exactly what that action sent, for example a program
    // change followed by a request.
    std::vector<Bytes> sentSince(std::size_t from) const
    {
        std::vector<Bytes> out;
        for (std::size_t i = from; i < loop->sent().size(); ++i)
            out.push_back(loop->sent()[i].bytes);
        return out;
    }
    // Finds the row whose column-0 tag equals the file name, or returns -1. Tests check >= 0 or <
    // 0 to assert that a file is listed or not listed.
    int rowOf(const QString& file) const
    {
        for (int r = 0; r < w->libraryLB->rowCount(); ++r)
            if (w->libraryLB->cellTag(r, 0).toString() == file)
                return r;
        return -1;
    }
    // Clears the selection first, so only the given files end up selected.
    void selectTones(std::initializer_list<QString> files)
    {
        w->libraryLB->clearSelection();
        for (const QString& f : files)
            w->libraryLB->topLevelItem(rowOf(f))->setSelected(true);
    }
    // Uses the same presetFileName derivation the fetch writes to, so expectations name the exact
    // file a preset becomes.
    static QString fileOf(const tb::SimulatedAmp& amp, int n)
    {
        return QString::fromStdString(tb::presetFileName(amp.preset(n).name));
    }
    // Plays a drop of a comma-separated preset list, such as "20,7,3", onto the tone list with the
    // fetch action.
    void fetch(const QByteArray& list)
    {
        w->libraryDropDecided(tb::DropSite::LibraryList, tb::DropAction::FetchPresetsToLibrary, list, {}, -1);
    }

    tbtest::LibraryFolder library;
    mainWND* w = nullptr;
    tb::LoopbackMidiClient* loop = nullptr;
};

TEST_F(ToneLibrary, PresetsDroppedOnTheToneListBecomeToneFiles)
{
    tb::SimulatedAmp amp(tb::kDeviceVampire, 2);
    open(amp);
    linkUp();
    // Preset 7's name is taken: the user skips it, the fetch goes on.
    const Bytes old = toneBytes(0x11, "Old", 1);
    // A file already named after preset 7 makes that preset clash. The single duplicate answer, 0,
    // chooses to skip it.
    tbtest::writeLibraryFile(fileOf(amp, 7), old);
    tbtest::ModalAnswers answers;
    answers.dupAnswers = {0};

    const std::size_t before = loop->sent().size();
    fetch("20,7,3");
    // Checked immediately after the drop, while the fetch is still running.
    EXPECT_FALSE(w->fetchWheel->isHidden());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !w->presetFetchRunning; }, 5000));

    // One request per listed preset, in list order. Preset 7 is still requested even though its
    // file is then kept.
    EXPECT_EQ(sentSince(before), (std::vector<Bytes>{singleRequest(20), singleRequest(7), singleRequest(3)}));
    EXPECT_EQ(tbtest::readFile(tbtest::libraryFile(fileOf(amp, 20))), amp.presetDump(20));
    EXPECT_EQ(tbtest::readFile(tbtest::libraryFile(fileOf(amp, 3))), amp.presetDump(3));
    EXPECT_EQ(tbtest::readFile(tbtest::libraryFile(fileOf(amp, 7))), old);
    // Exactly one name suggestion is recorded, for the single clash.
    EXPECT_EQ(answers.suggestions.size(), 1);
    // The rescan lists them; the wheel is gone and the route is free.
    EXPECT_GE(rowOf(fileOf(amp, 20)), 0);
    EXPECT_GE(rowOf(fileOf(amp, 3)), 0);
    EXPECT_TRUE(w->fetchWheel->isHidden());
    EXPECT_NE(w->routePresetWhere, 1);
    EXPECT_TRUE(alerts().isEmpty());

    // A malformed list starts nothing.
    const std::size_t after = loop->sent().size();
    // An empty item in the list and a number out of range each start nothing, so the sent count
    // stays where it was.
    fetch("3,,7");
    fetch("3,200");
    EXPECT_EQ(loop->sent().size(), after);
    EXPECT_FALSE(w->presetFetchRunning);
}

TEST_F(ToneLibrary, AFetchTheAmplifierStopsAnsweringEndsAfterTheTimeOut)
{
    tb::SimulatedAmp amp(tb::kDeviceVamp2);
    open(amp);
    linkUp();
    const QStringList files = tbtest::everyDataFile();
    // A silent amplifier never answers, so the first request is left waiting. The data-file
    // snapshot above is taken before the fetch starts.
    amp.setOptions({.silent = true});
    fetch("4,5");
    drain();
    ASSERT_TRUE(w->presetFetchRunning);
    EXPECT_TRUE(w->presetFetchTimer->isActive());
    EXPECT_EQ(w->presetFetchTimer->interval(), 5000);
    // Calling the slot directly stands in for the 5000 ms timer firing.
    w->presetFetchTimer_Action();  // the time-out

    EXPECT_FALSE(w->presetFetchRunning);
    EXPECT_EQ(w->routePresetWhere, 0);
    EXPECT_TRUE(w->fetchWheel->isHidden());
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_TRUE(alerts()[0].contains("1E"));
    // Nothing half-written, and a late answer is not saved.
    w->parseSysEx(amp.presetDump(4));
    EXPECT_EQ(tbtest::everyDataFile(), files);
    const std::vector<Bytes> sent = sysexSent();
    // The fetch ended while waiting on preset 4, so preset 5 was never requested.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), singleRequest(5)), 0);
}

TEST_F(ToneLibrary, DoubleClickAuditionsOrLoadsTheTone)
{
    tb::SimulatedAmp amp(tb::kDeviceVampire);
    open(amp);
    tbtest::writeLibraryFile("Lead.syx", toneBytes(0x11, "Lead", 3));
    tbtest::writeLibraryFile("Deep.syx", toneBytes(0x13, "Deep", 3));
    linkUp();  // the rescan after the preset list lists the guitar tone
    ASSERT_GE(rowOf("Lead.syx"), 0);
    Bytes toEditBuffer = toneBytes(0x11, "Lead", 3);
    // The copy sent to the edit buffer differs from the stored file only at bytes 4, 5 and 7, each
    // set to 0x7F.
    toEditBuffer[4] = toEditBuffer[5] = toEditBuffer[7] = 0x7F;

    // Audition Only: the tone goes to the edit buffer, the library stays in front.
    w->PagePanel2->setCurrentIndex(2);
    w->auditionOnlyCB->setChecked(true);
    selectTones({"Lead.syx"});
    std::size_t before = loop->sent().size();
    w->libraryLB_DoubleClick(w->libraryLB);
    drain();
    EXPECT_EQ(sentSince(before), std::vector<Bytes>{toEditBuffer});
    // Tone names are padded to 16 characters: "Lead" followed by 12 spaces.
    EXPECT_EQ(amp.editBuffer().name, "Lead            ");
    EXPECT_EQ(w->PagePanel2->currentIndex(), 2);

    // Without it, the edit buffer is read back into the editor, whose page comes up.
    w->auditionOnlyCB->setChecked(false);
    before = loop->sent().size();
    // Return in the list acts like a double-click. The tone is sent first, then singleRequest(127)
    // reads the edit buffer back.
    QTest::keyClick(w->libraryLB, Qt::Key_Return);
    EXPECT_EQ(sentSince(before), (std::vector<Bytes>{toEditBuffer, singleRequest(127)}));
    EXPECT_EQ(w->PagePanel2->currentIndex(), 0);
    // Drained after the checks so the read-back reply is handled before the next step.
    drain();

    // Nothing selected: nothing happens.
    w->PagePanel2->setCurrentIndex(2);
    w->libraryLB->clearSelection();
    before = loop->sent().size();
    w->libraryLB_DoubleClick(w->libraryLB);
    EXPECT_EQ(loop->sent().size(), before);
    EXPECT_EQ(w->PagePanel2->currentIndex(), 2);

    // Link down: the tone's own editor page, nothing sent.
    w->linkActive = false;
    w->vampType = tb::kVampTypeBass;
    // With the type switched to bass, the listing is rebuilt so Deep.syx appears and can be
    // selected.
    w->buildSyxFileListing();
    selectTones({"Deep.syx"});
    w->libraryLB_DoubleClick(w->libraryLB);
    EXPECT_EQ(w->PagePanel2->currentIndex(), 1);
    EXPECT_EQ(loop->sent().size(), before);
    // A file cut below a whole tone is refused with a message, the page stays.
    w->PagePanel2->setCurrentIndex(2);
    // Deep.syx is overwritten with 20 bytes while it is still selected. Loading it is refused with
    // one alert, and page 2 stays current.
    tbtest::writeLibraryFile("Deep.syx", Bytes(20, 0x00));
    w->libraryLB_DoubleClick(w->libraryLB);
    EXPECT_EQ(w->PagePanel2->currentIndex(), 2);
    EXPECT_EQ(alerts().size(), 1);
}

TEST_F(ToneLibrary, AmpPresetListLoadsPresetsAndTypeSelects)
{
    tb::SimulatedAmp amp(tb::kDeviceBassVamp);
    open(amp);
    linkUp();
    w->PagePanel2->setCurrentIndex(2);
    // After sorting by column 2, row indexes no longer equal preset numbers, so the row must be
    // looked up with rowOfPreset.
    w->vampListBox->sortRows(2, Qt::AscendingOrder);  // rows no longer in preset order
    const int row = tb::rowOfPreset(w->vampListBox, 37);
    w->vampListBox->topLevelItem(row)->setSelected(true);
    std::size_t before = loop->sent().size();
    w->vampListBox_DoubleClick(w->vampListBox);
    const std::vector<Bytes> sent = sentSince(before);
    ASSERT_EQ(sent.size(), 2u);
    // The program change on the window's channel goes first, then the request for the same preset.
    EXPECT_EQ(sent[0], tb::buildProgramChange(w->midiChannel, 37));
    EXPECT_EQ(sent[1], singleRequest(37));
    EXPECT_EQ(w->StaticText1[0]->text() + w->StaticText1[1]->text(), "8C");
    EXPECT_EQ(w->PagePanel2->currentIndex(), 1);
    drain();

    // Return with the link down loads nothing.
    w->linkActive = false;
    before = loop->sent().size();
    // A sentinel label: if it survives, the Return key did nothing visible.
    w->StaticText3->setText("kept");
    QTest::keyClick(w->vampListBox, Qt::Key_Return);
    EXPECT_EQ(loop->sent().size(), before);
    EXPECT_EQ(w->StaticText3->text(), "kept");

    // Type-select on the name: the first match only; a blank selects nothing new.
    QTest::keyClick(w->vampListBox, 'c');
    const auto selected = w->vampListBox->selectedItems();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_TRUE(selected[0]->text(2).startsWith('C', Qt::CaseInsensitive));
    // The expected row is found by scanning the rows in their current sorted order for the first
    // name starting with C, case-insensitively.
    EXPECT_EQ(w->vampListBox->indexOfTopLevelItem(selected[0]), [&] {
        for (int r = 0; r < w->vampListBox->rowCount(); ++r)
            if (w->vampListBox->cell(r, 2).startsWith('C', Qt::CaseInsensitive))
                return r;
        return -1;
    }());
}

TEST_F(ToneLibrary, ToneListKeysTypeSelectAndTab)
{
    tb::SimulatedAmp amp(tb::kDeviceVamp2);
    open(amp);
    for (const char* n : {"Lead", "Crunch", "Clean"})
        tbtest::writeLibraryFile(QString(n) + ".syx", toneBytes(0x11, n));
    w->buildSyxFileListing();
    w->show();
    w->PagePanel2->setCurrentIndex(2);
    w->activateWindow();
    // The window must be active before the key clicks below reach the focused list.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->libraryLB->setFocus();
    EXPECT_TRUE(w->libBoxGotFocus);

    // Two names start with C. Type-select lands on Clean, so the listing puts Clean ahead of
    // Crunch. The status label shows the selected file name.
    QTest::keyClick(w->libraryLB, 'c');
    ASSERT_EQ(w->libraryLB->selectedItems().size(), 1);
    EXPECT_EQ(w->libraryLB->selectedItems()[0]->text(0).trimmed(), "Clean");
    EXPECT_EQ(w->StaticText3->text(), "Clean.syx");
    // A key that matches no name clears the selection.
    QTest::keyClick(w->libraryLB, 'q');
    EXPECT_TRUE(w->libraryLB->selectedItems().isEmpty());
    QTest::keyClick(w->libraryLB, 'L');
    EXPECT_EQ(w->libraryLB->selectedItems()[0]->text(0).trimmed(), "Lead");
    // A blank is no type-select key.
    QTest::keyClick(w->libraryLB, ' ');
    EXPECT_EQ(w->libraryLB->selectedItems()[0]->text(0).trimmed(), "Lead");

    // Tab moves focus between the two lists, and the got-focus flags swap each time.
    QTest::keyClick(w->libraryLB, Qt::Key_Tab);
    EXPECT_TRUE(w->vampListBox->hasFocus());
    EXPECT_TRUE(w->vampBoxGotFocus);
    EXPECT_FALSE(w->libBoxGotFocus);
    QTest::keyClick(w->vampListBox, Qt::Key_Tab);
    EXPECT_TRUE(w->libraryLB->hasFocus());
    EXPECT_FALSE(w->vampBoxGotFocus);
}

TEST_F(ToneLibrary, DeleteAsksThenRemovesFilesGroupsEntriesAndRows)
{
    tb::SimulatedAmp amp(tb::kDeviceVamp2);
    open(amp);
    for (const char* n : {"A", "B", "C", "D", "E", "F"})
        tbtest::writeLibraryFile(QString(n) + ".syx", toneBytes(0x11, n));
    w->buildSyxFileListing();
    // Tab-separated group entries whose last field is the file name. B.syx appears in two groups,
    // Blues and Live.
    w->userToneList = {"Blues\tB               \tamp\t\tB.syx", "Live\tB               \tamp\tc\tB.syx",
                       "Live\tC               \tamp\t\tC.syx"};
    tbtest::ModalAnswers answers;

    // Cancel changes nothing; the question names the one file.
    answers.boxAnswer = QMessageBox::Cancel;
    selectTones({"B.syx"});
    QTest::keyClick(w->libraryLB, Qt::Key_Backspace);
    EXPECT_EQ(answers.boxTexts, QStringList{"Are you sure you want to delete : B.syx"});
    EXPECT_TRUE(QFile::exists(tbtest::libraryFile("B.syx")));
    EXPECT_EQ(w->libraryLB->rowCount(), 6);

    // A file that cannot be deleted (a folder took its place) keeps its row
    // and its groups, and says so; the other selected tone goes.
    answers.boxAnswer = QMessageBox::Ok;
    QFile::remove(tbtest::libraryFile("E.syx"));
    // A folder put in place of E.syx makes its deletion fail.
    QDir().mkpath(tbtest::libraryFile("E.syx"));
    w->userToneList << "Live\tE               \tamp\t\tE.syx";
    selectTones({"B.syx", "E.syx"});
    QTest::keyClick(w->libraryLB, Qt::Key_Backspace);
    EXPECT_EQ(answers.boxTexts.last(), "Are you sure you want to delete the selected files?");
    EXPECT_FALSE(QFile::exists(tbtest::libraryFile("B.syx")));
    EXPECT_LT(rowOf("B.syx"), 0);
    EXPECT_GE(rowOf("E.syx"), 0);
    // Both B.syx entries are removed; the C.syx entry and the entry for the undeletable E.syx
    // stay.
    EXPECT_EQ(w->userToneList,
              (QStringList{"Live\tC               \tamp\t\tC.syx", "Live\tE               \tamp\t\tE.syx"}));
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_TRUE(alerts()[0].contains("E.syx"));
    EXPECT_FALSE(alerts()[0].contains("B.syx"));
    closeAlerts();

    // Two rows at once, then one more: exactly those files, rows and entries go.
    selectTones({"A.syx", "D.syx"});
    // Called directly, so the confirmation box still receives the Ok answer set above.
    w->deleteSyxFile();
    selectTones({"F.syx"});
    w->deleteSyxFile();
    for (const char* gone : {"A.syx", "D.syx", "F.syx"}) {
        EXPECT_FALSE(QFile::exists(tbtest::libraryFile(gone))) << gone;
        EXPECT_LT(rowOf(gone), 0) << gone;
    }
    // Only C and E remain. The column-1 tag indexes libraryPresets, and each entry's fields from
    // index 2 on must equal that row's file name, so the indexes stay consistent after the
    // deletions.
    ASSERT_EQ(w->libraryPresets.size(), 2);
    for (int r = 0; r < w->libraryLB->rowCount(); ++r)
        EXPECT_EQ(w->libraryPresets[w->libraryLB->cellTag(r, 1).toString().toInt()].section('\t', 2),
                  w->libraryLB->cellTag(r, 0).toString());
    EXPECT_EQ(w->StaticText3->text(), "");
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(ToneLibrary, ImportCopiesAcceptedFilesAndRescansOnce)
{
    tb::SimulatedAmp amp(tb::kDeviceVamp2);
    open(amp);
    QTemporaryDir outside;
    // Writes a file outside the library and returns its path.
    auto put = [&](const QString& name, const Bytes& b) {
        QFile f(outside.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(reinterpret_cast<const char*>(b.data()), qint64(b.size()));
        return f.fileName();
    };
    Bytes maker = toneBytes(0x11, "Maker");
    // The altered byte 1 makes this file one that import refuses.
    maker[1] = 0x01;
    // Every file here is refused: 57 bytes, the altered header, 100 bytes, and a path that does
    // not exist.
    const QStringList refused{put("short.syx", Bytes(57, 0x00)), put("maker.syx", maker),
                              put("long.syx", Bytes(100, 0x00)), outside.filePath("missing.syx")};
    // A named pipe, which is not a regular file, is added to the chosen list. Nothing may be
    // copied from it.
    ASSERT_EQ(mkfifo(outside.filePath("fifo.syx").toLocal8Bit().constData(), 0600), 0);

    QStringList chosen = refused;
    chosen << outside.filePath("fifo.syx");
    // Replaces the file dialog, so each call imports whatever chosen holds at that moment.
    w->chooseImportFiles = [&] { return chosen; };
    const QStringList before = tbtest::everyDataFile();
    w->handleLibraryAddFromMenu();
    EXPECT_EQ(tbtest::everyDataFile(), before);
    EXPECT_TRUE(w->StaticText4->isHidden());

    chosen = {put("g.syx", toneBytes(0x11, "Guitar In")), put("b.syx", toneBytes(0x13, "Bass In"))};
    w->handleLibraryAddFromMenu();
    // Accepted files are stored under the tone's own name, not the source file name.
    EXPECT_EQ(tbtest::readFile(tbtest::libraryFile("Guitar In.syx")), toneBytes(0x11, "Guitar In"));
    EXPECT_EQ(tbtest::readFile(tbtest::libraryFile("Bass In.syx")), toneBytes(0x13, "Bass In"));
    // Only the active family is listed.
    EXPECT_GE(rowOf("Guitar In.syx"), 0);
    EXPECT_LT(rowOf("Bass In.syx"), 0);
    EXPECT_TRUE(w->StaticText4->isHidden());

    // Cancel: nothing at all.
    chosen.clear();
    w->StaticText3->setText("kept");
    w->handleLibraryAddFromMenu();
    EXPECT_EQ(w->StaticText3->text(), "kept");
}

TEST_F(ToneLibrary, TheEditorSavedAsAToneIsListedAtOnce)
{
    tb::SimulatedAmp amp(tb::kDeviceVamp2);
    open(amp);
    QString offered;
    QString chosen = tbtest::libraryFile("Mine.syx");
    // Records the name offered to the dialog and returns whatever path chosen holds.
    w->chooseEditorToneFile = [&](const QString& suggested) {
        offered = suggested;
        return chosen;
    };

    // No device yet: refused before any dialog.
    w->vampType = tb::kVampTypeNone;
    // With no device type, the save is refused with one alert before the chooser is called, so
    // offered stays empty.
    w->handleEditorToLibrary();
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_EQ(alerts().size(), 1);
    closeAlerts();

    w->vampType = tb::kVampTypeGuitar;
    w->presetNameEF->setText("My/Tone");
    w->handleEditorToLibrary();
    // The '/' in the tone name becomes '_' in the suggested file name, but the listed name keeps
    // '/' and is padded to 16 characters.
    EXPECT_EQ(offered, "My_Tone.syx");
    EXPECT_EQ(tbtest::readFile(chosen).size(), 58u);
    const int row = rowOf("Mine.syx");
    ASSERT_GE(row, 0);
    EXPECT_EQ(w->libraryLB->cell(row, 0), "My/Tone         ");

    // Outside the library: written, not listed. Cancel: nothing.
    QTemporaryDir elsewhere;
    // A file saved outside the library is written at 58 bytes but never listed.
    chosen = elsewhere.filePath("Out.syx");
    w->handleEditorToLibrary();
    EXPECT_EQ(tbtest::readFile(chosen).size(), 58u);
    EXPECT_LT(rowOf("Out.syx"), 0);
    const QStringList before = tbtest::everyDataFile();
    chosen.clear();
    // An empty path acts as cancel: no file changes and no alert.
    w->handleEditorToLibrary();
    EXPECT_EQ(tbtest::everyDataFile(), before);
    EXPECT_TRUE(alerts().isEmpty());
}

} // namespace
