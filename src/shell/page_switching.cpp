// The controls around the pages: the Library and Tuner buttons, the preset
// strip that only the editor pages show, and the library page's status message
// with its timer.
#include "shell/lifecycle_log.h"
#include "midi/routes.h"
#include "shell/main_wnd.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

namespace {

const QString kLibrary = QStringLiteral("Library");
const QString kEditor = QStringLiteral("Editor");

// The status message lives on the library page; either control may be missing
// while that page is being built.
void showStatus(mainWND* w, bool show, const QString* text)
{
    if (auto* label = w->controlAs<QLabel>(QStringLiteral("StaticText4"))) {
        if (text)
            label->setText(*text);
        label->setVisible(show);
    }
    if (QWidget* wheel = w->control(QStringLiteral("backWheel"))) {
        wheel->setVisible(show);
        wheel->setEnabled(show);  // an enabled wheel turns
    }
}

} // namespace

void mainWND::PagePanel2_Change(QStackedWidget* panel)
{
    tb::logStep("PagePanel2_Change");
    // Library and setup pages show the empty strip page and offer the editor;
    // the editor pages show the strip and offer the library.
    const bool editorPage = panel->currentIndex() <= 1;
    if (libraryBTN)
        libraryBTN->setText(editorPage ? kLibrary : kEditor);
    if (PagePanel1)
        PagePanel1->setCurrentIndex(editorPage ? 0 : 1);
}

void mainWND::libraryBTN_Action(QAbstractButton* button)
{
    if (!PagePanel2)
        return;
    if (button->text() == kEditor) {
        if (vampType == 1)
            PagePanel2->setCurrentIndex(1);
        else if (vampType == 2)
            PagePanel2->setCurrentIndex(0);
    } else if (button->text() == kLibrary) {
        PagePanel2->setCurrentIndex(2);
    }
}

void mainWND::tunerBTN_Action(QAbstractButton*)
{
    if (!linkActive)
        return;
    tb::logStep("tunerBTN_Action.programChange127");
    // Program change 127 switches the amplifier to its tuner.
    sendTunerProgramChange();
}

void mainWND::handleProgressMessage(bool show, const QString& text)
{
    // A new message outlives the clearing tick armed for an older one; a
    // pending restore start is left alone.
    if (show && msgTimer && msgTimer->isActive() && timerAction == tb::TimerHideStatus)
        msgTimer->stop();
    showStatus(this, show, show ? &text : nullptr);
}

void mainWND::msgTimer_Action()
{
    tb::logStep("msgTimer_Action");
    if (timerAction == tb::TimerHideStatus) {
        showStatus(this, false, nullptr);
        msgTimer->stop();
    } else if (timerAction == tb::TimerStartRestore) {
        msgTimer->stop();
        // The bank restore starts here once the library's backup and restore
        // exist: handleVAMPRestore();
        tb::logStep("msgTimer_Action.restore");
    }
}
