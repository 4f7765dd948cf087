// Tone files and bank backups crossing the program's edge: backup and restore
// through the disk and amp icons, tones opened from the desktop (command
// line, a second start), against the simulated amplifier on the loopback
// backend.
#include "amp_window.h"

#include "layout/progress_wheel.h"
#include "library/icon_canvas.h"
#include "library/list_box.h"
#include "midi/link_status.h"
#include "midi/preset_record.h"
#include "midi/sysex.h"
#include "shell/app.h"
#include "shell/single_instance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using tbtest::alerts;
using tbtest::Bytes;
using tbtest::closeAlerts;

// Adds a temporary directory for the files each test writes and reads. SetUp fails the test when
// that directory cannot be created.
class Exchange : public tbtest::AmpWindow {
protected:
    void SetUp() override
    {
        AmpWindow::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    QString write(const QString& name, const Bytes& bytes) const
    {
        // A failed open is recorded as a non-fatal failure and the path is still returned, so a
        // later step fails on the missing or empty file.
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        return path;
    }
    // Returns an empty vector when the file cannot be opened, so comparisons against expected
    // bytes fail rather than crash.
    static Bytes readAll(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray b = f.readAll();
        return Bytes(b.begin(), b.end());
    }
    // Encodes every preset in order, so comparing two results compares the whole bank.
    static std::vector<Bytes> presetsOf(const tb::SimulatedAmp& amp)
    {
        std::vector<Bytes> out;
        for (int i = 0; i < tb::kPresetCount; ++i)
            out.push_back(tb::encodePresetRecord(amp.preset(i)));
        return out;
    }
    // Replaces preset i with factory preset (i + 7) modulo the preset count. Preset 0 gets factory
    // preset 7, and the last presets wrap round to the first factory presets.
    static void scramble(tb::SimulatedAmp& amp)
    {
        for (int i = 0; i < tb::kPresetCount; ++i)
            amp.setPreset(i, tb::SimulatedAmp::factoryPreset(amp.vampType(), (i + 7) % tb::kPresetCount));
    }
    // A tone file as another amplifier on channel 1 saved it from preset 3.
    static Bytes tone(int vampType, const std::string& name)
    {
        // The name is padded with spaces, or cut, to the fixed name length, the form the tests
        // later expect back from the amplifier.
        tb::PresetRecord rec = tb::SimulatedAmp::factoryPreset(vampType, 40);
        rec.name = name;
        rec.name.resize(tb::kPresetNameLength, ' ');
        return tb::buildPresetDump(0x01, vampType == tb::kVampTypeBass ? 0x13 : 0x11, 3, tb::encodePresetRecord(rec));
    }
    // Overwrites bytes 4, 5 and 7 with 0x7F, giving the exact message the tests expect the program
    // to send to the edit buffer. The file is taken by value, so the caller's copy stays intact.
    static Bytes asEditBufferSend(Bytes file)
    {
        file[4] = file[5] = file[7] = 0x7F;
        return file;
    }
    // A hidden label reads as an empty string, so hidden and cleared status compare the same.
    QString status() const { return w->StaticText4->isHidden() ? QString() : w->StaticText4->text(); }
    // Drags one icon's flavour onto the other icon, as the user does.
    void dragIcon(int from, int to)
    {
        // The test owns the drag data returned here, and unique_ptr frees it when the helper
        // returns.
        std::unique_ptr<QMimeData> mime(w->Canvas1_DragData(from));
        ASSERT_TRUE(mime);
        auto* target = dynamic_cast<IconCanvas*>(w->Canvas1[std::size_t(to)]);
        // The source icon is passed along with the data, and Refuse means the target rejected the
        // drop.
        ASSERT_NE(target->takeDrop(mime.get(), w->Canvas1[std::size_t(from)]), tb::DropAction::Refuse);
    }

    QTemporaryDir dir;
};

// --- bank backup and restore ---------------------------------------------------

TEST_F(Exchange, BackupThenRestoreBringsBackEveryPreset)
{
    struct Case {
        int device;
        const char* name;
        std::size_t length;
    };
    // Two guitar devices share the backup name and a 6010-byte dump, and the bass device uses its
    // own name and 7010 bytes.
    for (const Case& c : {Case{tb::kDeviceVampire, "VAMP Backup.byx", 6010}, Case{tb::kDeviceVamp3, "VAMP Backup.byx", 6010},
                          Case{tb::kDeviceBassVampPro, "VAMPBass Backup.byx", 7010}}) {
        SCOPED_TRACE(c.device);
        tb::SimulatedAmp amp(c.device, 0x02);
        openOn(amp);
        linkUp();
        const std::vector<Bytes> original = presetsOf(amp);
        // The dump is captured before any backup or restore, to compare both the saved file and
        // the restored bank against it.
        const Bytes dump = amp.allPresetsDump();

        // Amp icon onto the disk icon: the dump is saved as it came.
        QString suggested;
        const QString file = dir.filePath(QString::number(c.device) + ".byx");
        // Stands in for the save dialog. It records the suggested path and returns a file in the
        // temporary directory.
        w->chooseBackupFile = [&](const QString& s) {
            suggested = s;
            return file;
        };
        dragIcon(1, 0);
        // The status shows before drain because only the request has gone out so far. drain
        // delivers the dump that is then saved.
        EXPECT_EQ(status(), "Backing up VAMP Tones");
        drain();
        EXPECT_EQ(suggested, QDir::homePath() + "/" + c.name);
        EXPECT_EQ(readAll(file), dump);
        EXPECT_EQ(readAll(file).size(), c.length);
        EXPECT_EQ(status(), "VAMP Backup Complete!");
        EXPECT_TRUE(w->backWheel->isHidden());
        EXPECT_TRUE(w->msgTimer->isActive());
        // The full-list route goes back to 0 once the dump is saved, so a later dump the program
        // did not ask for is not taken as a backup.
        EXPECT_EQ(w->routeFullPresetList, 0);
        EXPECT_TRUE(alerts().isEmpty());
        w->msgTimer_Action();
        EXPECT_EQ(status(), QString());

        // New sounds replace the bank; the disk icon onto the amp icon brings it back.
        scramble(amp);
        // This guards the restore check: if scrambling left the bank unchanged, restoring would
        // prove nothing.
        ASSERT_NE(presetsOf(amp), original);
        QString startedIn;
        w->chooseRestoreFile = [&](const QString& start) {
            startedIn = start;
            return file;
        };
        loop->clearSent();
        {
            // Collects the texts of modal dialogs shown while the block runs. QTRY_VERIFY waits
            // until the notice has been dealt with and the message timer is running.
            tbtest::ModalCatcher notice;
            dragIcon(0, 1);
            QTRY_VERIFY(w->msgTimer->isActive());
            ASSERT_EQ(notice.texts, QStringList{"In order to do a full V-AMP restore, you must\n"
                                                "put your V-AMP in MIDI mode first."});
        }
        EXPECT_EQ(status(), "Restoring VAMP Tones");
        // The restore is only pending at this point. The file dialog opens, and the dump is sent,
        // only when the message timer's step runs.
        EXPECT_EQ(w->timerAction, 1);
        EXPECT_TRUE(sentSysex().empty()); // nothing before the file is chosen
        w->msgTimer_Action();
        drain();
        // The restore dialog starts in the folder where the backup was saved.
        EXPECT_EQ(startedIn, dir.path()); // where the backup was saved
        EXPECT_EQ(presetsOf(amp), original);
        const std::vector<Bytes> out = sentSysex();
        ASSERT_EQ(out.size(), 2u);
        Bytes expected = dump;
        expected[4] = uint8_t(w->midiChannel); // only the channel is set
        EXPECT_EQ(out[0], expected);
        // After sending the bank, the program asks for all presets again to refresh the list.
        EXPECT_EQ(out[1], tb::buildAllPresetsRequest());
        EXPECT_EQ(w->vampListBox->rowCount(), tb::kPresetCount);
        EXPECT_EQ(w->vampListBox->cell(0, 2), QString::fromStdString(amp.preset(0).name));
        EXPECT_EQ(status(), "Updating V-AMP List");
        EXPECT_TRUE(w->backWheel->isHidden());
        EXPECT_EQ(w->timerAction, 0);
        EXPECT_TRUE(alerts().isEmpty());
        // Each device gets a fresh window. w is cleared so nothing later touches the deleted one.
        delete w;
        w = nullptr;
    }
}

TEST_F(Exchange, ABadBackupFileSendsNothing)
{
    tb::SimulatedAmp amp(tb::kDeviceVamp2);
    tb::SimulatedAmp bass(tb::kDeviceBassVamp);
    const Bytes good = amp.allPresetsDump();
    // The first 4000 bytes are closed with 0xF7, so the file is still framed as one message but is
    // too short.
    Bytes truncated(good.begin(), good.begin() + 4000);
    truncated.push_back(0xF7);
    Bytes damaged = good;
    // 0x85 has its top bit set, so it cannot be a sysex data byte.
    damaged[2500] = 0x85; // a hex editor slip
    Bytes longer = good;
    // 2000 zeros are inserted before the final byte, so framing is kept while the length is wrong.
    longer.insert(longer.end() - 1, 2000, 0x00);
    const QString fifo = dir.filePath("fifo.byx");
    // Opening a FIFO for reading with no writer can block, so this case also checks that a restore
    // refuses it without hanging.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        const char* what;
        QString path;
    } cases[] = {
        {"truncated", write("truncated.byx", truncated)},
        {"bass bank on a guitar amp", write("bass.byx", bass.allPresetsDump())},
        {"hex-damaged", write("damaged.byx", damaged)},
        {"too long", write("long.byx", longer)},
        {"a tone file", write("tone.byx", amp.presetDump(3))},
        {"a FIFO", fifo},
        {"missing", dir.filePath("missing.byx")},
    };
    openOn(amp);
    linkUp();
    const std::vector<Bytes> before = presetsOf(amp);
    // Every bad case must send nothing, raise exactly one alert, set the failure status and leave
    // the preset list full. closeAlerts resets the alert count for the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w->chooseRestoreFile = [&c](const QString&) { return c.path; };
        w->startVAMPRestore(QStringLiteral("Restoring VAMP Tones"));
        w->msgTimer_Action();
        drain();
        EXPECT_TRUE(loop->sent().empty());
        EXPECT_EQ(alerts().size(), 1);
        EXPECT_EQ(status(), "V-AMP Restore Failed");
        EXPECT_EQ(w->vampListBox->rowCount(), tb::kPresetCount);
        closeAlerts();
    }
    // The amplifier's bank is unchanged after all seven bad files.
    EXPECT_EQ(presetsOf(amp), before);

    // Cancelling the dialog: the timer off, the status hidden, nothing sent.
    w->chooseRestoreFile = [](const QString&) { return QString(); };
    w->startVAMPRestore(QStringLiteral("Restoring VAMP Tones"));
    w->msgTimer_Action();
    EXPECT_FALSE(w->msgTimer->isActive());
    EXPECT_EQ(status(), QString());
    EXPECT_TRUE(loop->sent().empty());

    // A send the MIDI service refuses is reported and never called complete;
    // the list is still read again.
    const QString file = write("good.byx", good);
    w->chooseRestoreFile = [&file](const QString&) { return file; };
    // Makes the loopback reject sysex sends with error code 9, which both alerts quote. The list
    // re-read fails the same way, proving it was still attempted.
    loop->setSysexMode(tb::LoopbackMidiClient::SysexMode::Refuse, 9);
    w->startVAMPRestore(QStringLiteral("Restoring VAMP Tones"));
    w->msgTimer_Action();
    EXPECT_TRUE(alerts().contains("Unable to send preset sysex file\nError : 9"));
    EXPECT_EQ(status(), "V-AMP Restore Failed");
    EXPECT_TRUE(alerts().contains("Unable to read ALL Tones\nError : 9")); // the re-read was tried
}

TEST_F(Exchange, BackupIsSavedOnlyWhenAskedWholeAndWritable)
{
    tb::SimulatedAmp amp(tb::kDeviceVampire);
    openOn(amp);
    linkUp();
    int asked = 0;
    QString target = dir.filePath("bank.byx");
    // target is captured by reference, so reassigning it later changes the path this chooser
    // returns. asked counts how often the dialog opened.
    w->chooseBackupFile = [&](const QString&) {
        ++asked;
        return target;
    };

    // No link, no request.
    w->linkActive = false;
    w->beginVAMPBackup();
    EXPECT_TRUE(loop->sent().empty());
    w->linkActive = true;

    // The amplifier does not answer: after 5 s the route is reset and the user told.
    amp.setOptions({.silent = true});
    w->beginVAMPBackup();
    drain();
    ASSERT_TRUE(w->bankAnswerTimer->isActive());
    EXPECT_EQ(w->bankAnswerTimer->interval(), 5000);
    w->bankAnswerTimer->stop();
    w->bankAnswerTimer_Action();
    EXPECT_EQ(w->routeFullPresetList, 0);
    EXPECT_EQ(status(), "VAMP Backup Failed");
    EXPECT_EQ(alerts().size(), 1);
    closeAlerts();
    // Its dump coming late opens no dialog.
    loop->inject(pair.source, amp.allPresetsDump());
    drain();
    EXPECT_EQ(asked, 0);
    amp.setOptions({});

    // A dump of fewer than 125 presets is not saved.
    w->routeFullPresetList = 4;
    Bytes records;
    for (int i = 0; i < 124; ++i) {
        const Bytes r = tb::encodePresetRecord(amp.preset(i));
        records.insert(records.end(), r.begin(), r.end());
    }
    w->parseSysEx(tb::buildAllPresetsDump(0, 0x11, tb::kVampTypeGuitar, records));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(status(), "VAMP Backup Failed");
    EXPECT_EQ(alerts().size(), 1);
    closeAlerts();

    // Cancelled: no file, the status hidden.
    w->chooseBackupFile = [&](const QString&) {
        ++asked;
        return QString();
    };
    w->beginVAMPBackup();
    drain();
    // The dialog opened once; cancelling it hides the status and writes no file.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(status(), QString());
    EXPECT_FALSE(QFile::exists(target));

    // A file that cannot be written is reported, never "Complete".
    target = dir.filePath("no such folder/bank.byx");
    w->chooseBackupFile = [&](const QString&) {
        ++asked;
        return target;
    };
    w->beginVAMPBackup();
    drain();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(status(), "VAMP Backup Failed");
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_TRUE(alerts().first().startsWith("The backup could not be written."));
    closeAlerts();

    // Over an existing file: replaced whole. The route is used once: a dump
    // nobody asked for afterwards opens no dialog.
    target = write("old.byx", Bytes(10, 0x01));
    w->beginVAMPBackup();
    drain();
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(readAll(target), amp.allPresetsDump());
    loop->inject(pair.source, amp.allPresetsDump());
    drain();
    EXPECT_EQ(asked, 3);
    // After a successful backup no answer timer is left running.
    EXPECT_FALSE(w->bankAnswerTimer->isActive());
}

// --- tones opened from the desktop ---------------------------------------------

TEST_F(Exchange, AToneOpenedBeforeTheFirstReadGoesToTheEditBufferOfItsFamilyOnly)
{
    tb::SimulatedAmp amp(tb::kDeviceVamp2);
    openOn(amp);
    // Page 2 is shown first, so the switch to page 0 proves the opened tone was taken.
    w->PagePanel2->setCurrentIndex(2);
    const Bytes first = tone(tb::kVampTypeGuitar, "First");
    const Bytes second = tone(tb::kVampTypeGuitar, "Second");
    w->openSyxFinderToBoard(write("first.syx", first));
    w->openSyxFinderToBoard(write("second.syx", second));
    EXPECT_EQ(w->PagePanel2->currentIndex(), 0);
    EXPECT_TRUE(w->gotOpenFIleOpenEvent);
    // Only the later file is sent, once the preset list has been read.
    w->connectTimer_Action();
    drain();
    EXPECT_EQ(amp.editBuffer().name, "Second          ");
    // Keeps only 58-byte sysex sends, the size of a guitar tone, so requests and other traffic are
    // ignored.
    const std::vector<Bytes> editBufferSends = [&] {
        std::vector<Bytes> out;
        for (const auto& s : loop->sent())
            if (s.sysex && s.bytes.size() == 58)
                out.push_back(s.bytes);
        return out;
    }();
    EXPECT_EQ(editBufferSends, std::vector<Bytes>{asEditBufferSend(second)});
    EXPECT_FALSE(w->gotOpenFIleOpenEvent);
    EXPECT_TRUE(alerts().isEmpty());
    delete w;
    w = nullptr;
    // Clears the global flag so the next window starts as though no first read had happened.
    tb::gInitialized = false;

    // A bass tone waiting for a guitar amplifier is refused, and the user told.
    tb::SimulatedAmp guitar(tb::kDeviceVampire);
    openOn(guitar);
    const tb::PresetRecord editBuffer = guitar.editBuffer();
    w->openSyxFinderToBoard(write("bass.syx", tone(tb::kVampTypeBass, "Bass")));
    // The page switches to 1 here rather than 0.
    EXPECT_EQ(w->PagePanel2->currentIndex(), 1);
    w->connectTimer_Action();
    drain();
    EXPECT_EQ(guitar.editBuffer().name, editBuffer.name);
    // No 66-byte message, the size of a bass tone, reaches the guitar amplifier.
    for (const auto& s : loop->sent())
        EXPECT_NE(s.bytes.size(), 66u);
    EXPECT_EQ(alerts().size(), 1);
    EXPECT_FALSE(w->gotOpenFIleOpenEvent);
}

// The amplifier never answers: when the connection gives up, the waiting tone
// is shown in the editor, not sent, and still waits for a later link.
TEST_F(Exchange, ADesktopToneWaitingWhenTheConnectionGivesUpIsShownNotSentAndStillWaits)
{
    tb::SimulatedAmp amp(tb::kDeviceVamp2);
    amp.setOptions({.silent = true});
    openOn(amp);
    // The timer is stopped so only the five hand-run connection steps count.
    w->connectTimer->stop();
    const tb::PresetRecord before = amp.editBuffer();
    const Bytes file = tone(tb::kVampTypeGuitar, "Waiting");
    w->openSyxFinderToBoard(write("waiting.syx", file));
    w->PagePanel2->setCurrentIndex(2);
    // Five unanswered connection steps make the link give up, which the next line asserts.
    for (int i = 0; i < 5; ++i) {
        w->connectTimer_Action();
        drain();
    }
    ASSERT_FALSE(w->linkActive);
    EXPECT_EQ(w->PagePanel2->currentIndex(), 0);
    EXPECT_EQ(w->presetNameEF->text(), "Waiting");
    EXPECT_EQ(amp.editBuffer().name, before.name);
    // No message as long as the tone file was sent.
    for (const Bytes& m : sentSysex())
        EXPECT_NE(m.size(), file.size());
    EXPECT_TRUE(w->gotOpenFIleOpenEvent);

    // The amplifier answers a later request: the tone goes to its edit buffer.
    amp.setOptions({});
    // Pressing connect again with the amplifier answering sends the still-waiting tone and clears
    // the flag.
    w->connectBTN_Action(nullptr);
    drain();
    ASSERT_TRUE(w->linkActive);
    EXPECT_EQ(amp.editBuffer().name, "Waiting         ");
    EXPECT_FALSE(w->gotOpenFIleOpenEvent);
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(Exchange, AFileThatIsNotAToneChangesNothing)
{
    tb::SimulatedAmp amp(tb::kDeviceVamp2);
    openOn(amp);
    const Bytes good = tone(tb::kVampTypeGuitar, "Good");
    const QString fifo = dir.filePath("fifo.syx");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    Bytes request = good;
    // Changing byte 5 to 0x7F turns a valid tone into a file that must be refused.
    request[5] = 0x7F;
    const QString files[] = {write("short.syx", Bytes(good.begin(), good.begin() + 5)),
                             write("long.syx", Bytes(4000, 0x10)),
                             write("request.syx", request),
                             write("bank.syx", amp.allPresetsDump()),
                             fifo,
                             dir.path(),
                             dir.filePath("missing.syx")};
    for (const QString& f : files) {
        SCOPED_TRACE(f.toStdString());
        // Each file is tried through both the before-launch and after-launch paths. Each attempt
        // must leave page 2 shown, the waiting flag clear and exactly one alert.
        for (bool afterLaunch : {false, true}) {
            w->PagePanel2->setCurrentIndex(2);
            if (afterLaunch)
                w->openSyxFinderAfterLaunch(f);
            else
                w->openSyxFinderToBoard(f);
            EXPECT_EQ(w->PagePanel2->currentIndex(), 2);
            EXPECT_FALSE(w->gotOpenFIleOpenEvent);
            EXPECT_EQ(alerts().size(), 1);
            closeAlerts();
        }
    }
}

TEST_F(Exchange, AToneOpenedAfterTheFirstReadIsShownAndSentAtOnce)
{
    tb::SimulatedAmp amp(tb::kDeviceVamp3);
    openOn(amp);
    linkUp();
    const Bytes file = tone(tb::kVampTypeGuitar, "Later"); // a V-AMP 2 tone on a V-AMP 3
    const QString path = write("later.syx", file);
    w->PagePanel2->setCurrentIndex(2);
    w->openSyxFinderAfterLaunch(path);
    drain();
    EXPECT_EQ(w->PagePanel2->currentIndex(), 0);
    // Exactly one sysex message goes out, in edit-buffer form.
    EXPECT_EQ(sentSysex(), std::vector<Bytes>{asEditBufferSend(file)});
    EXPECT_EQ(amp.editBuffer().name, "Later           ");
    // The tone file on disk is left unchanged.
    EXPECT_EQ(readAll(path), file);

    // A bass tone on a guitar amplifier: nothing at all.
    loop->clearSent();
    w->PagePanel2->setCurrentIndex(2);
    // After the first read, a bass tone on a guitar amplifier is dropped silently, with no alert.
    // Before the first read, the same case raises one.
    w->openSyxFinderAfterLaunch(write("bass.syx", tone(tb::kVampTypeBass, "Bass")));
    EXPECT_EQ(w->PagePanel2->currentIndex(), 2);
    EXPECT_TRUE(loop->sent().empty());
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(Exchange, CommandLineToneReachesTheAmplifier)
{
    tb::SimulatedAmp amp(tb::kDeviceVampire);
    // useAmp sets the simulated amplifier that the window the app creates will connect to.
    useAmp(amp);
    const Bytes file = tone(tb::kVampTypeGuitar, "From The Desktop");
    App app;
    // The argument list starts with the program name. The one tone path leaves a tone waiting for
    // the first read.
    app.start(App::documentsFromArguments({"tonebench", write("desk.syx", file)}));
    w = mainWND::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->PagePanel2->currentIndex(), 0);
    EXPECT_TRUE(w->gotOpenFIleOpenEvent);
    w->connectTimer_Action();
    drain();
    EXPECT_EQ(amp.editBuffer().name, "From The Desktop");
    // The last message the amplifier received is the tone in edit-buffer form.
    EXPECT_EQ(amp.received().back(), asEditBufferSend(file));
}

TEST_F(Exchange, ASecondStartHandsItsFilesToTheRunningOne)
{
    // The case's private runtime folder holds the socket, for this test and its child.
    const QString socket = tb::instanceSocketName();
    // The socket lives under XDG_RUNTIME_DIR.
    EXPECT_TRUE(socket.startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));

    tb::SimulatedAmp amp(tb::kDeviceVamp2);
    useAmp(amp);
    App app;
    tb::SingleInstance instance;
    // This process becomes the first instance. Files from a later start arrive through
    // filesReceived and are passed to openHandedOver.
    ASSERT_EQ(instance.start({}), tb::SingleInstance::Start::First);
    QStringList received;
    QObject::connect(&instance, &tb::SingleInstance::filesReceived, &app, [&](const QStringList& files) {
        received += files;
        app.openHandedOver(files);
    });
    app.start({});
    w = mainWND::existing();
    w->connectTimer_Action();
    drain();
    ASSERT_TRUE(tb::gInitialized);
    w->firstReadTimer->stop();

    const Bytes file = tone(tb::kVampTypeGuitar, "Handed Over");
    const QString path = write("handed.syx", file);
    const QString fifo = dir.filePath("fifo.syx");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess second;
    second.setWorkingDirectory(dir.path());
    // The child runs in the temporary directory with a relative tone name, a FIFO, a directory and
    // a missing file. Only the tone's absolute path is expected to arrive.
    second.start(QStringLiteral(TONEBENCH_BINARY), {"handed.syx", fifo, dir.path(), "missing.syx"});
    ASSERT_TRUE(second.waitForStarted(5000));
    // The child is given up to 20 s to exit, and must exit normally with code 0.
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    drain();
    EXPECT_EQ(received, QStringList{path});
    EXPECT_EQ(amp.editBuffer().name, "Handed Over     ");
    EXPECT_EQ(amp.received().back(), asEditBufferSend(file));
}

// --- Save Tone As on the library page ------------------------------------------

TEST_F(Exchange, SaveToneAsWritesTheChosenToneAnywhere)
{
    tb::SimulatedAmp amp(tb::kDeviceVampire, 0x03);
    openOn(amp);
    linkUp();
    QStringList suggested;
    QString target = dir.filePath("out.syx");
    w->chooseToneSaveFile = [&](const QString& s) {
        suggested << s;
        return target;
    };
    // Writes a file into the library folder and makes it the only, selected row. It also sets the
    // focus flags so handleLibraryToDisk takes its tone from the library.
    auto libraryTone = [&](const QString& file, const Bytes& bytes) {
        ASSERT_TRUE(QDir().mkpath(tb::libraryFolder()));
        QFile f(tb::libraryFolder() + "/" + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        f.close();
        w->libraryLB->removeAllRows();
        const int row = w->libraryLB->addRow({"x", "y"});
        w->libraryLB->setCellTag(row, 0, file);
        w->libraryLB->clearSelection();
        w->libraryLB->topLevelItem(row)->setSelected(true);
        w->vampBoxGotFocus = false;
        w->libBoxGotFocus = true;
    };

    // A library tone: a 70-byte file is exported as its 58-byte dump, under
    // its name without padding and leading punctuation (a colon inside stays),
    // from the home folder.
    Bytes file = tone(tb::kVampTypeGuitar, " --./:My: Tone");
    Bytes longer = file;
    // Twelve zeros make the 58-byte tone a 70-byte file; only the 58 bytes are written out.
    longer.insert(longer.end(), 12, 0x00);
    libraryTone("long.syx", longer);
    w->handleLibraryToDisk();
    ASSERT_EQ(suggested.size(), 1);
    EXPECT_EQ(suggested.last(), QDir::homePath() + "/My: Tone.syx");
    EXPECT_EQ(readAll(target), file);

    // The next dialog starts where the last file went; a bass tone keeps 66 bytes.
    const Bytes bass = tone(tb::kVampTypeBass, "Low End");
    libraryTone("bass.syx", bass);
    target = dir.filePath("bass out.syx");
    w->handleLibraryToDisk();
    // The suggestion now starts in the folder of the previous target.
    EXPECT_EQ(suggested.last(), dir.path() + "/Low End.syx");
    EXPECT_EQ(readAll(target), bass);

    // A bass-model file too short for its model is refused, and said so.
    libraryTone("short bass.syx", Bytes(bass.begin(), bass.begin() + 60));
    w->handleLibraryToDisk();
    EXPECT_EQ(suggested.size(), 2);
    EXPECT_EQ(alerts().size(), 1);
    closeAlerts();

    // The amp preset list focused: the preset as the amplifier holds it, its
    // device ID and preset number kept.
    w->libBoxGotFocus = false;
    w->vampBoxGotFocus = true;
    w->vampListBox->clearSelection();
    w->vampListBox->topLevelItem(tb::rowOfPreset(w->vampListBox, 7))->setSelected(true);
    target = dir.filePath("preset.syx");
    w->handleLibraryToDisk();
    // The preset route holds 49 while the amplifier's dump is awaited; it is 0 again once the file
    // is written.
    EXPECT_EQ(w->routePresetWhere, 49);
    drain();
    EXPECT_EQ(suggested.size(), 3);
    EXPECT_EQ(readAll(target), amp.presetDump(7));
    EXPECT_EQ(w->routePresetWhere, 0);
    EXPECT_FALSE(w->presetSaveTimer->isActive());
    // A dump nobody asked for afterwards opens no dialog.
    loop->inject(pair.source, amp.presetDump(8));
    drain();
    EXPECT_EQ(suggested.size(), 3);

    // Cancelled: nothing written. Unwritable: reported.
    w->chooseToneSaveFile = [&](const QString& s) {
        suggested << s;
        return QString();
    };
    QFile::remove(target);
    w->handleLibraryToDisk();
    drain();
    EXPECT_EQ(suggested.size(), 4);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(alerts().isEmpty());
    w->chooseToneSaveFile = [&](const QString& s) {
        suggested << s;
        return dir.filePath("no folder/x.syx");
    };
    w->handleLibraryToDisk();
    drain();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_TRUE(alerts().first().startsWith("The tone could not be saved."));
    closeAlerts();

    // No answer: after 5 s the route is reset and the user told.
    amp.setOptions({.silent = true});
    w->handleLibraryToDisk();
    ASSERT_TRUE(w->presetSaveTimer->isActive());
    w->presetSaveTimer->stop();
    w->presetSaveTimer_Action();
    EXPECT_EQ(w->routePresetWhere, 0);
    EXPECT_EQ(alerts().size(), 1);
    EXPECT_EQ(suggested.size(), 5);
}

// --- tones dropped on the library ----------------------------------------------

TEST_F(Exchange, DroppedFilesAndFoldersBecomeLibraryTones)
{
    tb::SimulatedAmp amp(tb::kDeviceVamp2);
    openOn(amp);
    ASSERT_TRUE(QDir().mkpath(tb::libraryFolder()));
    const Bytes one = tone(tb::kVampTypeGuitar, "Dropped One");
    const Bytes two = tone(tb::kVampTypeGuitar, "Dropped Two");
    const Bytes bass = tone(tb::kVampTypeBass, "Dropped Bass");
    // The tone's final byte is replaced, so this copy must not be imported.
    Bytes broken = one;
    broken[57] = 0x00;
    const QString single = write("one.syx", one);
    // A file without the .syx extension is still imported.
    const QString noExtension = write("bass", bass);
    write(".hidden.syx", tone(tb::kVampTypeGuitar, "Hidden"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("folder/inner"));
    write("folder/two.syx", two);
    write("folder/broken.syx", broken);
    write("folder/.hidden.syx", tone(tb::kVampTypeGuitar, "Hidden In Folder"));
    write("folder/inner/deep.syx", tone(tb::kVampTypeGuitar, "Too Deep"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("folder/fifo.syx")).constData(), 0600), 0);
    // A link to /dev/zero gives endless data, and it must be skipped.
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("folder/zero.syx")));

    const QList<QUrl> files{QUrl::fromLocalFile(single), QUrl::fromLocalFile(noExtension),
                            QUrl::fromLocalFile(dir.filePath(".hidden.syx")), QUrl::fromLocalFile(dir.filePath("folder"))};
    w->libraryDropDecided(tb::DropSite::LibraryList, tb::DropAction::ImportFiles, {}, files, -1);

    // Hidden files are listed too, so an imported hidden tone would show up here. The group file
    // that may sit in the folder is removed first. Only the three tones named by their tone names
    // are expected: the broken, hidden, nested, FIFO and zero files are not.
    QStringList stored = QDir(tb::libraryFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    stored.removeAll("Group Presets.gyx");
    EXPECT_EQ(stored, (QStringList{"Dropped Bass.syx", "Dropped One.syx", "Dropped Two.syx"}));
    EXPECT_EQ(readAll(tb::libraryFolder() + "/Dropped One.syx"), one);
    EXPECT_EQ(readAll(tb::libraryFolder() + "/Dropped Bass.syx"), bass);
    EXPECT_TRUE(alerts().isEmpty());
    // The guitar tones are listed; the bass tone waits for a bass amplifier.
    EXPECT_EQ(w->libraryLB->rowCount(), 2);
}

TEST(HandOver, WireForm)
{
    // The round trip covers a path with a space and a non-ASCII letter; an empty list decodes back
    // to an empty list.
    const QStringList paths{"/a/b.syx", "/c d/é.syx"};
    const QByteArray wire = tb::encodeHandOver(paths);
    EXPECT_EQ(tb::decodeHandOver(wire), paths);
    EXPECT_EQ(tb::decodeHandOver(tb::encodeHandOver({})), QStringList{});
    // Incomplete: more to come.
    for (qsizetype n = 0; n < wire.size(); ++n)
        EXPECT_FALSE(tb::decodeHandOver(wire.left(n))) << n;
    bool malformed = false;
    // A trailing extra byte also gives no value, but sets malformed, which tells it apart from an
    // incomplete message.
    EXPECT_FALSE(tb::decodeHandOver(wire + "x", &malformed));
    EXPECT_TRUE(malformed);
}

} // namespace
