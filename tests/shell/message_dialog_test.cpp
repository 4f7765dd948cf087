/*
 * Tests DLOGWND as driven by gCenterDLOGWND. A modal call fills the message and the OK button's
 * caption, waits until the dialog closes, and leaves the caption of the pressed button in
 * btnPressed, with Escape and window close counting as Cancel. ask schedules its answer on a zero
 * timer that runs inside that wait, then reads the result and closes the dialog. A last test
 * checks that gCenterAllWindow shows both a QDialog and a plain window modally.
 */
#include "shell/helpers.h"
#include "shell/message_dialog.h"

#include <QDialog>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

class MessageDialog : public ::testing::Test {
protected:
    void SetUp() override { parent.resize(400, 300); parent.show(); }
    void TearDown() override
    {
        if (DLOGWND::exists())
            DLOGWND::instance()->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Runs gCenterDLOGWND modally and lets answer() end it.
    QString ask(const QString& caption, std::function<void(DLOGWND*)> answer)
    {
        // The zero timer fires inside the event loop that gCenterDLOGWND runs while waiting, since
        // the call does not return until the dialog closes.
        QTimer::singleShot(0, &parent, [answer] { answer(DLOGWND::instance()); });
        gCenterDLOGWND(&parent, QStringLiteral("Are you sure you want to delete the Group List: Live"), caption, true);
        DLOGWND* d = DLOGWND::instance();
        const QString pressed = d->btnPressed;
        EXPECT_FALSE(d->isVisible());
        // Closing after each use means the next use starts from the default texts, as
        // EachUseStartsFresh shows.
        d->Close();
        return pressed;
    }
    QWidget parent;
};

TEST_F(MessageDialog, ConfirmingButtonGivesItsCaption)
{
    EXPECT_EQ(ask("Delete", [](DLOGWND* d) {
                  EXPECT_EQ(d->okBtn->text(), QStringLiteral("Delete"));
                  EXPECT_EQ(d->cancelBtn->text(), QStringLiteral("Cancel"));
                  EXPECT_TRUE(d->dlogMSG->text().endsWith(QStringLiteral("Live")));
                  // The dialog always has a fixed 346x94 size.
                  EXPECT_EQ(d->size(), QSize(346, 94));
                  QTest::mouseClick(d->okBtn, Qt::LeftButton);
              }),
              QStringLiteral("Delete"));
}

TEST_F(MessageDialog, EscapeAndWindowCloseCountAsCancel)
{
    // Both Escape and closing the window leave "Cancel" in btnPressed.
    EXPECT_EQ(ask("Delete", [](DLOGWND* d) { QTest::keyClick(d, Qt::Key_Escape); }), QStringLiteral("Cancel"));
    EXPECT_EQ(ask("Delete", [](DLOGWND* d) { d->close(); }), QStringLiteral("Cancel"));
}

TEST_F(MessageDialog, ReturnPressesNeitherButton)
{
    EXPECT_EQ(ask("OK", [](DLOGWND* d) {
                  // Return triggers no default button: the dialog stays open with nothing pressed.
                  QTest::keyClick(d, Qt::Key_Return);
                  EXPECT_TRUE(d->isVisible());
                  EXPECT_TRUE(d->btnPressed.isEmpty());
                  QTest::mouseClick(d->cancelBtn, Qt::LeftButton);
              }),
              QStringLiteral("Cancel"));
}

TEST_F(MessageDialog, EachUseStartsFresh)
{
    ask("Delete", [](DLOGWND* d) { QTest::mouseClick(d->okBtn, Qt::LeftButton); });
    // After Close, instance(&parent) gives a dialog with the default captions and an empty
    // btnPressed.
    DLOGWND* d = DLOGWND::instance(&parent);
    EXPECT_TRUE(d->btnPressed.isEmpty());
    EXPECT_EQ(d->okBtn->text(), QStringLiteral("OK"));
    EXPECT_EQ(d->dlogMSG->text(), QStringLiteral("Label:"));
    // Not modal: filled, left hidden, nothing pressed.
    gCenterDLOGWND(&parent, QStringLiteral("In order to do a full V-AMP Preset Restore"), QStringLiteral("OK"), false);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(d->btnPressed.isEmpty());
    EXPECT_EQ(DLOGWND::instance(), d);
}

} // namespace

// With modal true the call shows any kind of window modal over its parent and
// returns only once the window has closed.
TEST(CenterAllWindow, ModalWaitsForAnyWindowKind)
{
    QWidget parent;
    parent.setGeometry(100, 100, 600, 400);
    parent.show();
    for (const bool asDialog : {false, true}) {
        SCOPED_TRACE(asDialog);
        // The same call is tried on a QDialog and on a plain top-level QWidget.
        QWidget* w = asDialog ? new QDialog(&parent) : new QWidget(&parent, Qt::Window);
        w->resize(200, 100);
        bool seenModal = false;
        // The 20 ms timer runs inside the modal wait; it records that the window is visible and
        // modal, then closes it, which ends the wait.
        QTimer::singleShot(20, w, [&] {
            seenModal = w->isVisible() && w->isModal();
            w->close();
        });
        gCenterAllWindow(w, &parent, true);
        EXPECT_TRUE(seenModal);
        EXPECT_FALSE(w->isVisible());
        delete w;
    }
}
