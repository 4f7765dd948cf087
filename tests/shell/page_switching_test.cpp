/*
 * Drives a real main window through its page panels, library button, tuner button, status label
 * and timers, and checks what becomes visible and which MIDI bytes reach a loopback client. The
 * fixture installs a client factory before it builds the window, so the window's output goes to a
 * LoopbackMidiClient. The fixture keeps a raw pointer to that client. TearDown deletes the window
 * first, then clears the factory and runs queued deferred deletes. Status tests must call
 * addStatusControls first, because label and wheel start as null.
 */
#include "layout/progress_wheel.h"
#include "midi/routes.h"
#include "platform/midi/loopback_client.h"
#include "shell/lifecycle_log.h"
#include "window_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

class PageSwitching : public ::testing::Test {
protected:
    void SetUp() override
    {
        tbtest::freshRun();
        // One interface, the same on every machine; what goes out is on its wire.
        mainWND::setMidiClientFactory([this] {
            auto client = std::make_unique<tb::LoopbackMidiClient>();
            client->addDestination(QStringLiteral("USB MIDI"), QStringLiteral("Port 1"));
            // loop is only a raw pointer: the unique_ptr goes back to the factory's caller, which
            // owns the client from then on.
            loop = client.get();
            return client;
        });
        // Built after the factory is set, so that construction picks up the loopback client and
        // its one destination.
        w = new mainWND();
    }
    void TearDown() override
    {
        // The window goes before the factory is cleared. Clearing the factory keeps the next test
        // from calling a lambda that captured this fixture.
        delete w;
        mainWND::setMidiClientFactory({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Keeps only the byte payload of each recorded message, so tests can compare plain byte
    // vectors.
    std::vector<std::vector<uint8_t>> sent() const
    {
        std::vector<std::vector<uint8_t>> out;
        for (const auto& s : loop->sent())
            out.push_back(s.bytes);
        return out;
    }
    tb::LoopbackMidiClient* loop = nullptr;
    // The library page's status label and wheel.
    void addStatusControls()
    {
        // An ASSERT inside a void helper returns only from the helper, so a test that calls it
        // goes on running even after a failure here.
        label = w->StaticText4;
        wheel = w->backWheel;
        ASSERT_NE(label, nullptr);
        ASSERT_NE(wheel, nullptr);
    }
    mainWND* w = nullptr;
    QLabel* label = nullptr;
    QWidget* wheel = nullptr;
};

TEST_F(PageSwitching, LibraryButtonCaptionAndStripFollowThePage)
{
    // Pages 0 and 1 give the "Library" caption and strip page 0 with the preset name field. Pages
    // 2 and 3 give "Editor" and strip page 1.
    struct Case { int page; const char* caption; int strip; };
    // Each step changes the page, so the panel's Change runs every time.
    const Case steps[] = {{3, "Editor", 1}, {0, "Library", 0}, {2, "Editor", 1},
                          {1, "Library", 0}, {3, "Editor", 1}, {2, "Editor", 1}, {0, "Library", 0}};
    // Before any switch the window is on the Library caption and strip 0.
    EXPECT_EQ(w->libraryBTN->text(), QStringLiteral("Library"));
    EXPECT_EQ(w->PagePanel1->currentIndex(), 0);
    for (const Case& c : steps) {
        w->PagePanel2->setCurrentIndex(c.page);
        EXPECT_EQ(w->libraryBTN->text(), QString::fromLatin1(c.caption)) << c.page;
        EXPECT_EQ(w->PagePanel1->currentIndex(), c.strip) << c.page;
        // isVisibleTo checks visibility against PagePanel1, so it works even though the window
        // itself is never shown.
        EXPECT_EQ(w->presetNameEF->isVisibleTo(w->PagePanel1), c.strip == 0) << c.page;
    }
}

TEST_F(PageSwitching, LibraryButtonGoesToTheFamilysEditorOrTheLibrary)
{
    struct Case { int vampType; int from; int to; };
    // From page 2 the button goes to the family's editor: vampType 1 goes to page 1 and vampType 2
    // to page 0. From page 0 or 1 it goes to page 2, and page 3 stays put.
    const Case cases[] = {{1, 2, 1}, {2, 2, 0}, {0, 3, 3}, {1, 0, 2}, {2, 1, 2}};
    // Enabled by hand because click() does nothing on a disabled button.
    w->libraryBTN->setEnabled(true);
    for (const Case& c : cases) {
        w->PagePanel2->setCurrentIndex(c.from);
        w->vampType = c.vampType;
        w->libraryBTN->click();
        EXPECT_EQ(w->PagePanel2->currentIndex(), c.to) << c.vampType << " from " << c.from;
    }
}

TEST_F(PageSwitching, TunerSendsNothingWhileTheLinkIsDown)
{
    w->tunerBTN->setEnabled(true);
    // A current destination must exist, or the "nothing sent" check below would pass for the wrong
    // reason.
    ASSERT_TRUE(w->currentDest.has_value());
    w->midiChannel = 3;
    // Drops whatever the window sent while it was being built.
    loop->clearSent();
    w->tunerBTN->click();
    EXPECT_TRUE(sent().empty());
    // With the link up, the same click sends a two-byte program change whose status byte carries
    // the channel set above in its low nibble.
    w->linkActive = true;
    w->tunerBTN->click();
    EXPECT_EQ(sent(), (std::vector<std::vector<uint8_t>>{{0xC3, 0x7F}})); // program change 127: the tuner
}

TEST_F(PageSwitching, StatusMessageShowsAndHidesLabelAndWheel)
{
    addStatusControls();
    w->handleProgressMessage(true, QStringLiteral("Sending tone..."));
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), QStringLiteral("Sending tone..."));
    EXPECT_FALSE(wheel->isHidden());
    EXPECT_TRUE(wheel->isEnabled());

    // false hides both widgets and disables the wheel. The string argument is not applied.
    w->handleProgressMessage(false, QStringLiteral("ignored"));
    EXPECT_TRUE(label->isHidden());
    EXPECT_EQ(label->text(), QStringLiteral("Sending tone..."));  // keeps its last text
    EXPECT_TRUE(wheel->isHidden());
    EXPECT_FALSE(wheel->isEnabled());

    // An empty message still shows the label and re-enables the wheel; only the text is blank.
    w->handleProgressMessage(true, QString());
    EXPECT_FALSE(label->isHidden());
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_TRUE(wheel->isEnabled());
}

TEST_F(PageSwitching, MessageTimerClearsOrStartsTheRestoreOnce)
{
    addStatusControls();
    // A backup that completed: the result text without the wheel, cleared later.
    w->handleProgressMessage(true, QStringLiteral("VAMP Backup Complete!"));
    // The wheel is hidden by hand before the tick, as it would be after a finished backup.
    wheel->setVisible(false);
    w->timerAction = tb::TimerHideStatus;
    w->msgTimer->start();
    // The timer slot is called directly rather than waiting for the timer. With TimerHideStatus it
    // hides the label and stops the timer.
    w->msgTimer_Action();
    EXPECT_TRUE(label->isHidden());
    EXPECT_FALSE(w->msgTimer->isActive());

    // A pending restore: the tick asks once for the backup file; cancelling
    // it hides the status message and leaves the timer off.
    int asked = 0;
    // Counts each call and returns an empty path, which the tick treats as a cancel.
    w->chooseRestoreFile = [&asked](const QString&) {
        ++asked;
        return QString();
    };
    w->handleProgressMessage(true, QStringLiteral("Restoring VAMP Tones"));
    w->timerAction = tb::TimerStartRestore;
    w->msgTimer->start();
    w->msgTimer_Action();
    EXPECT_FALSE(w->msgTimer->isActive());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(label->isHidden());
}

TEST_F(PageSwitching, NewMessageIsNotClearedByAnOlderOnesTick)
{
    addStatusControls();
    w->handleProgressMessage(true, QStringLiteral("VAMP Backup Complete!"));
    w->timerAction = tb::TimerHideStatus;
    w->msgTimer->start();
    // A new message that arrives while a hide is pending stops the timer, so the older tick cannot
    // hide the new text.
    w->handleProgressMessage(true, QStringLiteral("Sending tone..."));
    EXPECT_FALSE(w->msgTimer->isActive());
    EXPECT_FALSE(label->isHidden());

    // A pending restore start is left armed.
    w->timerAction = tb::TimerStartRestore;
    // With a restore start pending, a new message leaves the timer running.
    w->msgTimer->start();
    w->handleProgressMessage(true, QStringLiteral("Restoring VAMP Tones"));
    EXPECT_TRUE(w->msgTimer->isActive());
    // Stopped by hand so the tick cannot fire after the test is over.
    w->msgTimer->stop();
}

TEST_F(PageSwitching, TimersWithoutWorkYetSwitchThemselvesOff)
{
    // Plain calls, not member-function pointers: gcc 12's vptr check (UBSan)
    // misreads a call through one in a loop and stops the test.
    struct Case {
        QTimer* timer;
        std::function<void()> action;
    };
    const Case cases[] = {{w->dragTimer, [this] { w->dragTimer_Action(); }},
                          {w->presetTimer, [this] { w->presetTimer_Action(); }},
                          {w->timeAutoUPD, [this] { w->timeAutoUPD_Action(); }}};
    // Each timer is started and its slot called once. Since nothing is queued, the slot must stop
    // the timer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer->objectName().toStdString());
        c.timer->start();
        c.action();
        EXPECT_FALSE(c.timer->isActive());
    }
}

TEST_F(PageSwitching, PresetNameTakesPrintableAsciiUpTo16Characters)
{
    struct Case { const char* typed; const char* shown; };
    const Case cases[] = {
        {"Clean Sparkle", "Clean Sparkle"},
        {" !~Az09/", " !~Az09/"},
        {"Caf\xC3\xA9 \xE2\x82\xAC\tX", "Caf X"},      // no accents, euro sign or tab
        {"ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOP"}, // 16 at most
    };
    QLineEdit* e = w->presetNameEF;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        e->clear();
        // Characters go in as single key presses rather than setText, so each one passes through
        // the field's key handling. With Key_unknown the event's text is the only input.
        for (const QChar ch : QString::fromUtf8(c.typed)) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(e, &press);
        }
        EXPECT_EQ(e->text(), QString::fromUtf8(c.shown));
    }
}

} // namespace
