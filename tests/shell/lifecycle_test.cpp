/*
 * Checks start-up and closing against the step names written to the lifecycle log. App::start
 * builds mainWND, runs its Open steps in the order of kOpen, and only then hands over documents
 * kept until that point. Closing saves the tone list, the window position and the preferences.
 * Each test clears the log and the globals, and installs a loopback MIDI client so no amplifier is
 * ever found. TearDown deletes the window and flushes deferred deletes so no window outlives a
 * test.
 */
#include "platform/midi/loopback_client.h"
#include "platform/paths.h"
#include "shell/app.h"
#include "shell/globals.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Steps = std::vector<std::string>;

// The main window's Open, in the order of its steps (the hooks of the parts
// still to come record their names).
const Steps kOpen = {
    "Open", "Open.timersOff", "Open.tabCharPresetName", "gReadPrefs", "fxDeviceRB_Action 2", "Open.showHexBtn", "setupConfigPU",
    "openMidiClientListen", "openMidiClientOut", "setupMidiSources", "setupMidiDestinations",
    "setSlidersNResults", "setSlidersNResultsBV", "buildAmpListPU", "buildAmpListBVPU", "buildCabPU",
    "buildCabBVPU", "buildWahPU", "buildReverbPU", "buildControlAssignPU", "setPreFXControls",
    "buildSyxFileListing", "setAllfxControls", "setAllFxControlsBV", "Open.gMainWNDOpen",
    "userToneListFileLoad", "Open.end",
};

// Joins the step lists in the order given, so expected sequences can be built from shared pieces
// such as kOpen.
Steps concat(std::initializer_list<Steps> parts)
{
    Steps out;
    for (const Steps& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The log and the globals are shared by the whole process, so each test starts them from a
        // known state.
        tb::clearLoggedSteps();
        tb::resetGlobals();
        // An empty MIDI world, the same on every machine.
        mainWND::setMidiClientFactory([] { return std::make_unique<tb::LoopbackMidiClient>(); });
    }
    void TearDown() override
    {
        delete mainWND::existing();
        // Objects released with deleteLater are only destroyed when DeferredDelete events are
        // sent; without this a window could survive into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // start turns quit-on-last-window-closed on (checked below); it is switched off again so a
        // later test's window close does not end the run.
        QApplication::setQuitOnLastWindowClosed(false);
        // An empty factory removes the loopback client again.
        mainWND::setMidiClientFactory({});
    }
};

TEST_F(Lifecycle, StartUpAndCloseRunInOrder)
{
    App app;
    // The document path is kept during Open and delivered last, as the final logged step.
    app.start({QStringLiteral("/tmp/a.syx")});
    const Steps startUp = concat({
        {"App", "App.Open", "gSetupSupportFolders", "gSetPrefsFileName", "OpenDocument.kept",
         "mainWND.Constructor", "Layout", "attachMenuBar", "CreateControls", "createLayoutBatches",
         "openControls"},
        kOpen,
        {"openSyxFinderToBoard /tmp/a.syx"},  // kept until Open ended, then handed over
    });
    EXPECT_EQ(tb::loggedSteps(), startUp);
    EXPECT_TRUE(QFileInfo(tb::libraryFolder()).isDir());
    EXPECT_TRUE(QApplication::quitOnLastWindowClosed());

    mainWND* w = mainWND::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(mainWND::instance(), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tonebench"));
    // The content is 932x652, and equal minimum and maximum sizes make the window fixed in size.
    EXPECT_EQ(w->content()->size(), QSize(932, 652));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_TRUE(tb::gMainWNDOpen);
    EXPECT_EQ(w->tabChar, QStringLiteral("\t"));
    EXPECT_EQ(w->presetName.size(), 16);
    EXPECT_EQ(w->PagePanel2->currentIndex(), 0);
    // The library entries were built: the page button works; no amplifier
    // answered (no destination), so the Tuner stays off.
    EXPECT_TRUE(w->libraryBTN->isEnabled());
    EXPECT_FALSE(w->tunerBTN->isEnabled());
    // The i-th timer of the window must have periods[i] milliseconds as its interval.
    const int periods[] = {50, 2000, 1000, 500, 3000, 1, 1, 3000};
    for (size_t i = 0; i < w->timers().size(); ++i) {
        ASSERT_NE(w->timers()[i], nullptr);
        EXPECT_FALSE(w->timers()[i]->isActive()) << i;  // no destination, no update check
        EXPECT_FALSE(w->timers()[i]->isSingleShot());
        EXPECT_EQ(w->timers()[i]->interval(), periods[i]);
    }

    // Moves the window to a known place so closing can be checked to store exactly this position.
    w->setGeometry(QRect(QPoint(140, 90), w->size()));
    tb::clearLoggedSteps();
    EXPECT_TRUE(w->close());
    // The tone list is saved before the position is taken and the preferences are written; the
    // MIDI client closes just before Close.
    const Steps closing = {"CancelClose", "userToneListFileSave", "CancelClose.position", "gWritePrefs",
                           "closeMidiClient", "Close"};
    EXPECT_EQ(tb::loggedSteps(), closing);
    EXPECT_EQ(tb::gWinPLeft, 140);  // the position at that moment
    EXPECT_EQ(tb::gWinPTop, 90);
    EXPECT_FALSE(tb::gMainWNDOpen);
    // The window is deleted later; once deferred deletes are flushed, existing() returns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mainWND::existing(), nullptr);
}

TEST_F(Lifecycle, SavedPositionRule)
{
    struct Case { int left, top; bool moves; };
    const Case cases[] = {{120, 80, true}, {0, 0, false}, {-20, 20, false}, {0, 30, true}};
    // A window built before any case sets a position, with the globals as SetUp left them, gives
    // the default place that rejected positions must keep.
    const QPoint defaultPlace = [] {
        mainWND probe;
        return probe.geometry().topLeft();
    }();
    for (const Case& c : cases) {
        tb::clearLoggedSteps();
        tb::gWinPLeft = c.left;
        tb::gWinPTop = c.top;
        mainWND w;
        const Steps& s = tb::loggedSteps();
        // The constructor logs "savedPosition" as its last step only when the position is used,
        // under the same left + top rule tested in the geometry tests.
        EXPECT_EQ(s.back() == "savedPosition", c.moves) << c.left << "," << c.top;
        EXPECT_EQ(w.geometry().topLeft(), c.moves ? QPoint(c.left, c.top) : defaultPlace);
    }
}

TEST_F(Lifecycle, DocumentsWaitForOpenThenFollowTheFirstRead)
{
    App app;
    // Before start there is no window, so the document is only kept.
    app.OpenDocument(QStringLiteral("/tmp/early.syx"));
    EXPECT_EQ(app.pendingDocuments(), QStringList{QStringLiteral("/tmp/early.syx")});
    // Delivering before the window has opened leaves the document kept.
    app.deliverPendingDocuments();  // not open yet: still kept
    EXPECT_EQ(app.pendingDocuments().size(), 1);

    app.start({});
    EXPECT_TRUE(app.pendingDocuments().isEmpty());
    EXPECT_EQ(tb::loggedSteps().back(), "openSyxFinderToBoard /tmp/early.syx");

    // Once gInitialized is set, a document goes straight to openSyxFinderAfterLaunch instead of
    // being kept.
    tb::gInitialized = true;
    app.OpenDocument(QStringLiteral("/tmp/late.syx"));
    EXPECT_EQ(tb::loggedSteps().back(), "openSyxFinderAfterLaunch /tmp/late.syx");
}

TEST(CommandLine, FileArgumentsAreDocuments)
{
    const QStringList args = {"tonebench", "-style", "/tmp/a.syx", "--", "-odd.syx"};
    // The program name and "-style" are not documents; after "--" even a name starting with '-'
    // counts as a file and is made absolute against the current folder.
    const QStringList docs = App::documentsFromArguments(args);
    EXPECT_EQ(docs, (QStringList{"/tmp/a.syx", QDir::current().absoluteFilePath("-odd.syx")}));
}

TEST_F(Lifecycle, ClosingTheMainWindowEndsTheProgramWithZero)
{
    App app;
    app.start({});
    // A zero single-shot runs once exec's event loop starts, so the close happens inside exec,
    // which must then return 0.
    QTimer::singleShot(0, mainWND::existing(), [] { mainWND::existing()->close(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(tb::gMainWNDOpen);
}

} // namespace
