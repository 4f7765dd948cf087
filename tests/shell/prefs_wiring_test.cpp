/*
 * Runs whole windows against the real preferences file. Each test sets up MIDI interfaces through
 * a loopback factory and builds a mainWND. It then either writes the file's bytes directly or
 * changes the setup page and closes the window so the window saves. Finally it builds another
 * window and checks its controls and the tb globals it loaded. SetUp removes any earlier file and
 * installs a client with no sources. TearDown deletes any window still open, removes whatever sits
 * at the file path and clears the factory. ModalCatcher collects the texts of message boxes, so
 * tests can require none or check the wording of read and save errors.
 */
#include "platform/midi/loopback_client.h"
#include "shell/prefs_file.h"
#include "window_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QScreen>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using tbtest::closeWindow;
using tbtest::ModalCatcher;
using tbtest::selectedRadio;

class PrefsWiring : public ::testing::Test {
protected:
    void SetUp() override
    {
        tbtest::freshRun();
        // Makes sure the preferences folder exists and that no file from an earlier test is left
        // in it.
        QDir(tb::preferencesFolder()).mkpath(QStringLiteral("."));
        QFile::remove(tbtest::prefsPath());
        useInterfaces({});
    }
    // The MIDI world of the next windows: one source per label ("model:name"),
    // one destination "Out:Z".
    static void useInterfaces(const QStringList& sourceLabels)
    {
        // The label list is captured by copy because the factory runs later, each time a window is
        // built.
        mainWND::setMidiClientFactory([sourceLabels] {
            auto client = std::make_unique<tb::LoopbackMidiClient>();
            for (const QString& label : sourceLabels) {
                // parts.value returns an empty string for a missing part, so "X:Y" gives model X,
                // name Y and an empty third part.
                const QStringList parts = label.split(QLatin1Char(':'));
                client->addSource(parts.value(0), parts.value(1), parts.value(2));
            }
            client->addDestination(QStringLiteral("Out"), QStringLiteral("Z"));
            return client;
        });
    }
    void TearDown() override
    {
        delete mainWND::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The path may hold a folder, made by the failed-write test, or a file, so both removals
        // run.
        QDir(tbtest::prefsPath()).removeRecursively();
        QFile::remove(tbtest::prefsPath());
        mainWND::setMidiClientFactory({});
    }
    static void writeBytes(const std::vector<uint8_t>& bytes)
    {
        // trunc drops earlier content, so a shorter cut does not keep old bytes at its end.
        std::ofstream f(tbtest::prefsPath().toStdString(), std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

// What the user set on the setup page, and what the next start must show.
struct PageState {
    int radio;
    bool print, firmware, warn, autoUpd;
    int channelRow;
    QString inPort;
    QPoint pos;
};

TEST_F(PrefsWiring, EveryFieldSurvivesARestartThroughTheSetupPage)
{
    const PageState cases[] = {
        {4, true, false, true, false, 15, QStringLiteral("X:Y"), {-30, 40}},
        {5, false, true, false, true, 0, QStringLiteral("USB MIDI:Port 1:V-AMP"), {120, 80}},
        {0, true, true, true, true, 9, QStringLiteral("Ünïcode:Port"), {0, 30}},
        {3, false, false, false, false, 4, QString(), {200, 0}},
    };
    for (const PageState& c : cases) {
        SCOPED_TRACE(c.radio);
        tbtest::freshRun();
        QFile::remove(tbtest::prefsPath());
        // The chosen port sits next to an unrelated source, so selecting it is a real choice. With
        // no port the client gets no sources at all.
        QStringList sources{QStringLiteral("Other:Port")};
        if (!c.inPort.isEmpty())
            sources << c.inPort;
        useInterfaces(c.inPort.isEmpty() ? QStringList() : sources);
        ModalCatcher boxes;
        auto* w = new mainWND();
        w->fxDeviceRB[c.radio]->setChecked(true);
        w->printAMPTypeCB->setChecked(c.print);
        w->firmwareCB->setChecked(c.firmware);
        w->fxControlWarnCB->setChecked(c.warn);
        w->autoUPDCB->setChecked(c.autoUpd);
        w->midiCHPU->setCurrentIndex(c.channelRow);
        if (!c.inPort.isEmpty())
            w->midiInPortPU->setCurrentIndex(w->midiInPortPU->findText(c.inPort));
        w->setGeometry(QRect(c.pos, w->size()));
        // Closing saves the preferences and must destroy the window, as the next assert checks.
        closeWindow(w);
        ASSERT_EQ(mainWND::existing(), nullptr);

        tbtest::freshRun();
        auto* again = new mainWND();
        EXPECT_EQ(selectedRadio(again), c.radio);
        // Radios 3 and 4 are the bass family (vampType 1); every other radio gives vampType 2.
        EXPECT_EQ(again->vampType, (c.radio == 3 || c.radio == 4) ? 1 : 2);
        EXPECT_EQ(tb::gVAMP3, c.radio == 5);
        // The bass family opens on its editor page, with the strip.
        EXPECT_EQ(again->PagePanel2->currentIndex(), again->vampType == 1 ? 1 : 0);
        EXPECT_EQ(again->PagePanel1->currentIndex(), 0);
        EXPECT_EQ(again->printAMPTypeCB->isChecked(), c.print);
        EXPECT_EQ(again->firmwareCB->isChecked(), c.firmware);
        EXPECT_EQ(again->fxControlWarnCB->isChecked(), c.warn);
        EXPECT_EQ(again->autoUPDCB->isChecked(), c.autoUpd);
        // Ports and channel come back as texts, which the port lists select;
        // with no source nothing was chosen and nothing is saved.
        EXPECT_EQ(QString::fromStdString(tb::gMidiIN), c.inPort);
        EXPECT_EQ(again->midiInPortPU->currentText(),
                  c.inPort.isEmpty() ? QStringLiteral("No sources found") : c.inPort);
        EXPECT_EQ(tb::gMidiOUT, "Out:Z");
        // The channel is saved as text holding the row plus one: row 15 gives "16".
        EXPECT_EQ(tb::gMidiPortChannel, std::to_string(c.channelRow + 1));
        EXPECT_EQ(tb::gWinPLeft, c.pos.x());
        EXPECT_EQ(tb::gWinPTop, c.pos.y());
        EXPECT_EQ(again->geometry().topLeft(), c.pos);
        // No message box may appear at either start.
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();
        delete again;
    }
}

TEST_F(PrefsWiring, AStartWithoutTheInterfaceKeepsTheSavedPorts)
{
    tb::PrefsData saved;
    saved.midiIn = "USB MIDI:Port 1";
    saved.midiOut = "USB MIDI:Port 2";
    saved.midiChannel = "3";
    writeBytes(tb::serializePrefs(saved));

    // Unplugged, twice: the popups show their placeholders, the file keeps the choice.
    mainWND::setMidiClientFactory([] { return std::make_unique<tb::LoopbackMidiClient>(); });
    // Two runs show that a start without the interface does not overwrite the saved ports with the
    // placeholder.
    for (int run = 0; run < 2; ++run) {
        tbtest::freshRun();
        auto* w = new mainWND();
        EXPECT_EQ(w->midiInPortPU->currentText(), "No sources found");
        closeWindow(w);
    }

    // Plugged in again: both ports are selected as before.
    mainWND::setMidiClientFactory([] {
        auto client = std::make_unique<tb::LoopbackMidiClient>();
        client->addSource(QStringLiteral("USB MIDI"), QStringLiteral("Port 0"));
        client->addSource(QStringLiteral("USB MIDI"), QStringLiteral("Port 1"));
        client->addDestination(QStringLiteral("USB MIDI"), QStringLiteral("Port 0"));
        client->addDestination(QStringLiteral("USB MIDI"), QStringLiteral("Port 2"));
        return client;
    });
    tbtest::freshRun();
    auto* w = new mainWND();
    EXPECT_EQ(w->midiInPortPU->currentText(), "USB MIDI:Port 1");
    EXPECT_EQ(w->midiOutPortPU->currentText(), "USB MIDI:Port 2");
    closeWindow(w);
}

TEST_F(PrefsWiring, FileCutAtEveryByteStillStartsWithOneDeviceSelected)
{
    // Radio 1 and the V-AMP 3 field are both set: the later field wins.
    tb::PrefsData full;
    full.midiIn = "In:A";
    full.midiOut = "Out:B";
    full.midiChannel = "12";
    full.deviceRadio[1] = true;
    full.printAmpTypes = full.earlyFirmware = full.fxControlWarn = full.autoUpdate = true;
    full.winLeft = 90;
    full.winTop = 70;
    full.vamp3Radio = true;
    const std::vector<uint8_t> bytes = tb::serializePrefs(full);

    for (std::size_t len = 0; len <= bytes.size(); ++len) {
        SCOPED_TRACE(len);
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(len));
        const tb::PrefsParse p = tb::parsePrefs(cut);
        writeBytes(cut);
        tbtest::freshRun();
        ModalCatcher boxes;
        auto* w = new mainWND();
        // Radio 5 once field 18 is read, otherwise radio 1 once field 5 (radio index 1) is read,
        // otherwise the default 2.
        const int expected = p.fieldRead(18) ? 5 : p.fieldRead(5) ? 1 : 2;
        EXPECT_EQ(selectedRadio(w), expected);
        // Neither radio 1 nor radio 5 is a bass radio, so vampType stays 2 for every cut.
        EXPECT_EQ(w->vampType, 2);
        EXPECT_EQ(tb::gVAMP3, expected == 5);
        EXPECT_EQ(w->printAMPTypeCB->isChecked(), p.fieldRead(12));
        EXPECT_EQ(w->autoUPDCB->isChecked(), p.fieldRead(17));
        EXPECT_EQ(tb::gMidiPortChannel, p.fieldRead(3) ? "12" : "");
        // Unread fields fall back to defaults: an empty channel text and a top of 0.
        EXPECT_EQ(tb::gWinPTop, p.fieldRead(14) ? 70 : 0);
        // A damaged file is reported; a whole one is not.
        ASSERT_EQ(boxes.texts.size(), len == bytes.size() ? 0 : 1);
        if (len < bytes.size())
            EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("damaged"))) << boxes.texts[0].toStdString();
        delete w;
    }
}

TEST_F(PrefsWiring, PortLabelOf300BytesIsCutAndTheFieldsAfterItHold)
{
    // A source label of 150 two-byte characters, ":" and "P": 302 bytes.
    useInterfaces({QString(150, QChar(0x00E9)) + QStringLiteral(":P")});
    ModalCatcher boxes;
    auto* w = new mainWND();
    ASSERT_EQ(w->midiInPortPU->currentText().toUtf8().size(), 302);
    w->fxDeviceRB[4]->setChecked(true);
    w->autoUPDCB->setChecked(true);
    w->midiCHPU->setCurrentIndex(15);
    closeWindow(w);

    // On reopening, the label stored in the file was cut at a character boundary when it was
    // saved.
    tbtest::freshRun();
    auto* again = new mainWND();
    EXPECT_EQ(tb::gMidiIN.size(), 254u);  // 127 whole characters
    EXPECT_EQ(QString::fromStdString(tb::gMidiIN), QString(127, QChar(0x00E9)));
    EXPECT_EQ(tb::gMidiPortChannel, "16");
    // Fields written after the long label still load correctly.
    EXPECT_EQ(selectedRadio(again), 4);
    EXPECT_TRUE(again->autoUPDCB->isChecked());
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(PrefsWiring, FailedWriteIsReportedAndTheWindowStillCloses)
{
    // A folder holds the file's name: it can be neither read nor replaced,
    // whoever runs the test.
    ASSERT_TRUE(QDir(tb::preferencesFolder()).mkpath(QString::fromStdString(tb::gPrefsFileName)));
    ModalCatcher boxes;
    auto* w = new mainWND();
    // The folder in the file's place makes the startup read fail. This is reported once, and the
    // window keeps the default radio 2.
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("The preferences could not be read")));
    EXPECT_EQ(selectedRadio(w), 2);
    EXPECT_EQ(w->vampType, 2);

    closeWindow(w);
    // The save on close fails too and adds a second box, yet the window is still destroyed and the
    // open flag cleared.
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_TRUE(boxes.texts[1].startsWith(QStringLiteral("The preferences could not be saved.")));
    EXPECT_EQ(mainWND::existing(), nullptr);
    EXPECT_FALSE(tb::gMainWNDOpen);
}

TEST_F(PrefsWiring, NoFileSelectsVampireAndKeepsEverythingElse)
{
    ModalCatcher boxes;
    auto* w = new mainWND();
    // With no file, every checkbox is off, vamp3 is off and the output port text is empty.
    EXPECT_EQ(selectedRadio(w), 2);
    EXPECT_EQ(w->vampType, 2);
    EXPECT_FALSE(tb::gVAMP3);
    EXPECT_FALSE(w->printAMPTypeCB->isChecked() || w->firmwareCB->isChecked() || w->fxControlWarnCB->isChecked()
                 || w->autoUPDCB->isChecked());
    EXPECT_TRUE(tb::gMidiOUT.empty());
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(PrefsWiring, OffScreenPositionComesBackOnThePrimaryScreen)
{
    // A left edge of 40000 is stored as a Short and comes back as -25536.
    tb::PrefsData d;
    d.winLeft = 40000;
    d.winTop = 40;
    writeBytes(tb::serializePrefs(d));
    auto* w = new mainWND();
    EXPECT_EQ(tb::gWinPLeft, -25536);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Only overlap with the primary screen is required, because its size differs from machine to
    // machine.
    EXPECT_TRUE(screen.intersects(w->geometry())) << w->geometry().x() << "," << w->geometry().y();
}

} // namespace
