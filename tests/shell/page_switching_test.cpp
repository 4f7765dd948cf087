#include "layout/progress_wheel.h"
#include "midi/routes.h"
#include "shell/lifecycle_log.h"
#include "window_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

class PageSwitching : public ::testing::Test {
protected:
    void SetUp() override
    {
        tbtest::freshRun();
        w = new mainWND();
    }
    void TearDown() override
    {
        delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The library page's status label and wheel.
    void addStatusControls()
    {
        label = w->StaticText4;
        wheel = w->backWheel;
        ASSERT_NE(label, nullptr);
        ASSERT_NE(wheel, nullptr);
    }
    static bool logged(const std::string& step)
    {
        const auto& s = tb::loggedSteps();
        return std::find(s.begin(), s.end(), step) != s.end();
    }
    mainWND* w = nullptr;
    QLabel* label = nullptr;
    QWidget* wheel = nullptr;
};

TEST_F(PageSwitching, LibraryButtonCaptionAndStripFollowThePage)
{
    struct Case { int page; const char* caption; int strip; };
    // Each step changes the page, so the panel's Change runs every time.
    const Case steps[] = {{3, "Editor", 1}, {0, "Library", 0}, {2, "Editor", 1},
                          {1, "Library", 0}, {3, "Editor", 1}, {2, "Editor", 1}, {0, "Library", 0}};
    EXPECT_EQ(w->libraryBTN->text(), QStringLiteral("Library"));
    EXPECT_EQ(w->PagePanel1->currentIndex(), 0);
    for (const Case& c : steps) {
        w->PagePanel2->setCurrentIndex(c.page);
        EXPECT_EQ(w->libraryBTN->text(), QString::fromLatin1(c.caption)) << c.page;
        EXPECT_EQ(w->PagePanel1->currentIndex(), c.strip) << c.page;
        EXPECT_EQ(w->presetNameEF->isVisibleTo(w->PagePanel1), c.strip == 0) << c.page;
    }
}

TEST_F(PageSwitching, LibraryButtonGoesToTheFamilysEditorOrTheLibrary)
{
    struct Case { int vampType; int from; int to; };
    const Case cases[] = {{1, 2, 1}, {2, 2, 0}, {0, 3, 3}, {1, 0, 2}, {2, 1, 2}};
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
    tb::clearLoggedSteps();
    w->tunerBTN->click();
    EXPECT_FALSE(logged("tunerBTN_Action.programChange127"));
    w->linkActive = true;
    w->tunerBTN->click();
    EXPECT_TRUE(logged("tunerBTN_Action.programChange127"));
}

TEST_F(PageSwitching, StatusMessageShowsAndHidesLabelAndWheel)
{
    addStatusControls();
    w->handleProgressMessage(true, QStringLiteral("Sending tone..."));
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), QStringLiteral("Sending tone..."));
    EXPECT_FALSE(wheel->isHidden());
    EXPECT_TRUE(wheel->isEnabled());

    w->handleProgressMessage(false, QStringLiteral("ignored"));
    EXPECT_TRUE(label->isHidden());
    EXPECT_EQ(label->text(), QStringLiteral("Sending tone..."));  // keeps its last text
    EXPECT_TRUE(wheel->isHidden());
    EXPECT_FALSE(wheel->isEnabled());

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
    wheel->setVisible(false);
    w->timerAction = tb::TimerHideStatus;
    w->msgTimer->start();
    w->msgTimer_Action();
    EXPECT_TRUE(label->isHidden());
    EXPECT_FALSE(w->msgTimer->isActive());

    tb::clearLoggedSteps();
    w->timerAction = tb::TimerStartRestore;
    w->msgTimer->start();
    w->msgTimer_Action();
    EXPECT_FALSE(w->msgTimer->isActive());
    EXPECT_EQ(std::count(tb::loggedSteps().begin(), tb::loggedSteps().end(), "msgTimer_Action.restore"), 1);
}

TEST_F(PageSwitching, NewMessageIsNotClearedByAnOlderOnesTick)
{
    addStatusControls();
    w->handleProgressMessage(true, QStringLiteral("VAMP Backup Complete!"));
    w->timerAction = tb::TimerHideStatus;
    w->msgTimer->start();
    w->handleProgressMessage(true, QStringLiteral("Sending tone..."));
    EXPECT_FALSE(w->msgTimer->isActive());
    EXPECT_FALSE(label->isHidden());

    // A pending restore start is left armed.
    w->timerAction = tb::TimerStartRestore;
    w->msgTimer->start();
    w->handleProgressMessage(true, QStringLiteral("Restoring VAMP Tones"));
    EXPECT_TRUE(w->msgTimer->isActive());
    w->msgTimer->stop();
}

} // namespace
