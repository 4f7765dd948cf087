// The menu bar of the main window against the simulated amplifier: which items
// the user can choose, and what each command does on the wire and on screen.
#include "../library/library_support.h"
#include "amp_window.h"
#include "midi/sysex.h"
#include "shell/about_window.h"
#include "shell/help_window.h"
#include "shell/menu_bar.h"
#include "shell/prefs_dialog.h"
#include "shell/menus_test_support.h"
#include "shell/message_dialog.h"
#include "shell/site_settings.h"
#include "shell/update_check.h"

#include "library/convert_window.h"
#include "library/preset_printing.h"

#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrlQuery>

namespace {

using tbtest::AmpWindow;
using tbtest::Bytes;
using tbtest::UrlCatcher;
using tbtest::WhenModal;

// Fixture for the menu bar tests, with helpers that bring the window up linked and read an item's
// state after a fresh enabling pass.
class Menus : public AmpWindow {
protected:
    // The window with `amp` as the only device, the link up and the first
    // read's follow-up stopped.
    void openLinked(tb::SimulatedAmp& amp)
    {
        // Makes `amp` the only device and opens the window on it.
        openOn(amp);
        // Brings the link up, which the menu items that need the amplifier depend on.
        linkUp();
    }
    // Runs the enabling pass before reading the item, so the answer reflects the current page and
    // link rather than whatever the last pass left behind.
    bool enabled(const char* name)
    {
        w->Event_EnableMenuItems();
        return menuItem(name)->isEnabled();
    }
};

TEST_F(Menus, TheMenuBarSitsAboveTheContent)
{
    tb::SimulatedAmp amp(tb::kDeviceVampire);
    openLinked(amp);
    // The bar the window reports must be its own `menuBar1`, or item lookups by name would search
    // a different bar.
    ASSERT_EQ(w->menuBar(), w->menuBar1);
    QStringList menus;
    for (QAction* m : w->menuBar()->actions())
        menus << m->text();
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "Window", "Help"}));
    QStringList file;
    // Separators are written as "-" so the expected list also pins where the groups break.
    for (QAction* a : w->menuBar1->menu("FileMenu")->actions())
        file << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(file, QStringList({"About Tonebench", "Import Tones...", "Save Tone as...", "-",
                                 "Backup V-AMP Presets...", "Restore V-AMP Presets...", "-", "Preferences",
                                 "Page Setup...", "Print Preset List...", "Quit"}));
    EXPECT_EQ(menuItem("EditSendPreset")->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(menuItem("HelpTonebenchHelp")->shortcuts(), QList<QKeySequence>({QKeySequence("F1"), QKeySequence("Ctrl+?")}));
    // The content keeps its size and its own coordinates below the bar.
    w->show();
    // Processing events lets the shown window lay out, so the sizes below are final.
    QCoreApplication::processEvents();
    // The content keeps its fixed size of 932 by 652 whatever the bar's height.
    EXPECT_EQ(w->content()->size(), QSize(932, 652));
    EXPECT_GE(w->content()->y(), w->menuBar()->height());
}

TEST_F(Menus, EnablingFollowsPageAndLink)
{
    tb::SimulatedAmp amp(tb::kDeviceVampire);
    openLinked(amp);
    w->PagePanel2->setCurrentIndex(0);
    // On page 0 with the link up, every item that needs the amplifier or the library is on.
    for (const char* on : {"EditGetPreset", "EditSendPreset", "FileBackupVAMPPresets", "FileRestoreVAMPPresets",
                           "WindowShowLibrary", "FilePreferences", "FileAboutTonebench", "HelpCheckforupdate",
                           "FileImportTones", "FilePageSetup", "FilePrintPresetList", "WindowShowConverter"})
        EXPECT_TRUE(enabled(on)) << on;
    // Show Editor is off because page 0 is already the editor, and Save Tone is off while the
    // preset name is empty.
    for (const char* off : {"WindowShowEditor", "FileSaveTone", "EditClear"})
        EXPECT_FALSE(enabled(off)) << off;
    w->presetNameEF->setText("Lead");
    EXPECT_TRUE(menuItem("FileSaveTone")->isEnabled());  // the name field's change ran the pass

    // On page 3, the setup page, Get Preset and Show Library are off but Backup stays on as long
    // as the link is up.
    w->PagePanel2->setCurrentIndex(3);
    EXPECT_FALSE(enabled("EditGetPreset"));
    EXPECT_FALSE(enabled("WindowShowLibrary"));
    EXPECT_TRUE(enabled("FileBackupVAMPPresets"));
    w->linkActive = false;
    EXPECT_FALSE(enabled("FileBackupVAMPPresets"));
    // The page change alone brings the items up to date.
    w->PagePanel2->setCurrentIndex(2);
    // This reads `isEnabled` directly without the helper, so the pass must have been run by the
    // page change itself.
    EXPECT_TRUE(menuItem("WindowShowEditor")->isEnabled());
}

TEST_F(Menus, ShortcutsSeeTheStateOfTheMomentTheyAreTyped)
{
    tb::SimulatedAmp amp(tb::kDeviceVampire);
    openLinked(amp);
    w->show();
    w->activateWindow();
    // Key clicks only reach the window's shortcuts once it is the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // Preset 12 is the one Ctrl+G should fetch.
    w->showPresetFromNumber(12);
    w->PagePanel2->setCurrentIndex(0);
    // The link is down at the last pass: Get Preset is off.
    w->linkActive = false;
    w->Event_EnableMenuItems();
    ASSERT_FALSE(menuItem("EditGetPreset")->isEnabled());
    // The item was last left disabled, so the shortcut is refused and nothing goes out.
    QTest::keyClick(w, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(sent().empty());
    // It comes up with no pass of its own: typing Ctrl+G runs one first.
    w->linkActive = true;
    // No pass has run since the link came back. Only the pass that the shortcut itself runs can
    // enable the item before it fires.
    QTest::keyClick(w, Qt::Key_G, Qt::ControlModifier);
    ASSERT_FALSE(sent().empty());
    // The first message is the program change for preset 12 on the window's channel.
    EXPECT_EQ(sent().front(), tb::buildProgramChange(w->midiChannel, 12));
    // Ctrl+L and Ctrl+E switch pages.
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(w->PagePanel2->currentIndex(), 2);
    QTest::keyClick(w, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(w->PagePanel2->currentIndex(), 0);
}

TEST_F(Menus, GetPresetSwitchesTheAmplifierAndLoadsThePreset)
{
    // The second argument puts the amplifier on channel 4, which is the channel the program change
    // below must carry.
    tb::SimulatedAmp amp(tb::kDeviceVampire, 4);
    openLinked(amp);
    w->PagePanel2->setCurrentIndex(0);
    w->showPresetFromNumber(12);
    ASSERT_TRUE(choose("EditGetPreset"));
    const std::vector<Bytes> wire = sent();
    // Exactly two messages go out: the program change first, then the request for that preset's
    // data.
    ASSERT_EQ(wire.size(), 2u);
    EXPECT_EQ(wire[0], tb::buildProgramChange(4, 12));
    EXPECT_EQ(wire[1], tb::buildSinglePresetRequest(12));
    EXPECT_EQ(amp.currentPreset(), 12);
    // The answer goes to the editor, which takes the route.
    EXPECT_EQ(w->routePresetWhere, 2);
    drain();
    EXPECT_EQ(w->routePresetWhere, -1);
    EXPECT_TRUE(tbtest::alerts().isEmpty());
}

TEST_F(Menus, BackupRequestsAllPresetsAndGivesUpOnASilentAmplifier)
{
    tb::SimulatedAmp amp(tb::kDeviceVamp2);
    openLinked(amp);
    // A silent amplifier: the wait ends, the route is reset and the user is told.
    amp.setOptions({.silent = true});
    w->PagePanel2->setCurrentIndex(0);
    ASSERT_TRUE(choose("FileBackupVAMPPresets"));
    EXPECT_EQ(w->PagePanel2->currentIndex(), 2);
    EXPECT_TRUE(w->StaticText4->isVisibleTo(w->page(2)));
    EXPECT_EQ(w->StaticText4->text(), "Backing up VAMP Tones");
    EXPECT_EQ(sent(), std::vector<Bytes>{tb::buildAllPresetsRequest()});
    // Route 4 holds the window waiting for the full preset list.
    EXPECT_EQ(w->routeFullPresetList, 4);
    drain();
    // After the drain the timer is still waiting, because no reply arrived.
    EXPECT_TRUE(w->bankAnswerTimer->isActive());
    // The timer's action is called directly instead of waiting for it to run out.
    w->bankAnswerTimer_Action();
    EXPECT_EQ(w->routeFullPresetList, 0);
    EXPECT_EQ(w->StaticText4->text(), "VAMP Backup Failed");
    ASSERT_EQ(tbtest::alerts().size(), 1);
    EXPECT_TRUE(tbtest::alerts()[0].contains("Nothing was saved"));
}

TEST_F(Menus, RestoreAsksFirstAndStartsOnTheStatusTimer)
{
    tb::SimulatedAmp amp(tb::kDeviceVamp2);
    openLinked(amp);
    w->PagePanel2->setCurrentIndex(0);
    QString asked;
    {
        // The interceptor answers the modal message box when it opens: it keeps the question text,
        // then presses Cancel.
        WhenModal<DLOGWND> cancel([&](DLOGWND* d) {
            asked = d->dlogMSG->text();
            d->cancelBtn->click();
        });
        ASSERT_TRUE(choose("FileRestoreVAMPPresets"));
        // The inner scope ends the cancel handler before the second choice, so the next dialog
        // meets only the OK handler.
        EXPECT_TRUE(cancel.done);
    }
    EXPECT_EQ(asked, "In order to do a full V-AMP Preset Restore, you must put your V-AMP in MIDI mode first.");
    // Even a cancelled restore leaves the window on page 2, but it starts no timer and shows no
    // status.
    EXPECT_EQ(w->PagePanel2->currentIndex(), 2);
    EXPECT_FALSE(w->msgTimer->isActive());
    EXPECT_FALSE(w->StaticText4->isVisibleTo(w->page(2)));
    // Deferred deletes are flushed so that the closed dialog is really gone before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(DLOGWND::exists());

    WhenModal<DLOGWND> ok([](DLOGWND* d) { d->okBtn->click(); });
    ASSERT_TRUE(choose("FileRestoreVAMPPresets"));
    EXPECT_TRUE(ok.done);
    EXPECT_EQ(w->StaticText4->text(), "Looking for backup files");
    EXPECT_TRUE(w->StaticText4->isVisibleTo(w->page(2)));
    // Timer action 1 is the step the status timer runs first. The restore itself only starts from
    // that timer, which is why nothing has been sent yet.
    EXPECT_EQ(w->timerAction, 1);
    EXPECT_TRUE(w->msgTimer->isActive());
    EXPECT_TRUE(sent().empty());  // nothing goes out before the timer
}

TEST_F(Menus, ImportAndDeleteInBothViews)
{
    QDir().mkpath(tb::libraryFolder());
    tb::SimulatedAmp amp(tb::kDeviceVamp2);
    openLinked(amp);
    // The chosen file lives outside the library folder, so finding it in the library proves a copy
    // was made.
    QTemporaryDir outside;
    const QString chosen = outside.filePath("in.syx");
    {
        QFile f(chosen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const Bytes b = tbtest::toneBytes(0x11, "Imported");
        f.write(reinterpret_cast<const char*>(b.data()), qint64(b.size()));
    }
    // The file chooser is replaced, so no dialog opens and the chosen file is returned.
    w->chooseImportFiles = [&] { return QStringList{chosen}; };
    w->PagePanel2->setCurrentIndex(0);
    ASSERT_TRUE(choose("FileImportTones"));
    EXPECT_EQ(w->PagePanel2->currentIndex(), 2);
    // The library copy is named after the tone inside ("Imported"), not after the chosen file
    // "in.syx".
    ASSERT_TRUE(QFile::exists(tbtest::libraryFile("Imported.syx")));
    ASSERT_EQ(w->libraryLB->rowCount(), 1);

    // Delete needs the tone list focused with a tone selected.
    w->libraryLB->topLevelItem(0)->setSelected(true);
    // A selected tone is not enough while the tone list lacks focus. The test sets the focus flag
    // directly instead of giving the widget focus.
    EXPECT_FALSE(enabled("EditClear"));
    w->libBoxGotFocus = true;
    ASSERT_TRUE(enabled("EditClear"));
    EXPECT_TRUE(enabled("FileSaveTone"));  // one tone of the focused tone list

    // Records the text of each message box answered from here on, so the checks can tell whether a
    // question was asked.
    tbtest::ModalAnswers answers;
    // No group row selected: nothing happens.
    w->presetLB->clearSelection();
    // With no group row selected, the command runs but asks nothing and deletes nothing.
    ASSERT_TRUE(choose("EditClear"));
    EXPECT_TRUE(answers.boxTexts.isEmpty());
    // A group row shows that group's (empty) view: nothing to delete there,
    // and the file stays.
    w->presetLB->addRow({"Live Set"});
    w->presetLB->topLevelItem(1)->setSelected(true);
    // With the new group row selected, its empty view has no tone, so choose reports false. No
    // question is asked and the file stays.
    EXPECT_FALSE(choose("EditClear"));
    EXPECT_TRUE(answers.boxTexts.isEmpty());
    EXPECT_TRUE(QFile::exists(tbtest::libraryFile("Imported.syx")));
    // The Library row: asked, then the file goes.
    w->presetLB->clearSelection();
    w->presetLB->topLevelItem(0)->setSelected(true);
    w->libraryLB->topLevelItem(0)->setSelected(true);
    ASSERT_TRUE(choose("EditClear"));
    // Deleting from the Library row asks exactly one question before removing the file.
    EXPECT_EQ(answers.boxTexts.size(), 1);
    EXPECT_FALSE(QFile::exists(tbtest::libraryFile("Imported.syx")));
}

TEST_F(Menus, ShowEditorGoesToTheFamilysPage)
{
    tb::SimulatedAmp amp(tb::kDeviceBassVamp);
    openLinked(amp);
    ASSERT_TRUE(choose("WindowShowLibrary"));
    EXPECT_EQ(w->PagePanel2->currentIndex(), 2);
    ASSERT_TRUE(choose("WindowShowEditor"));
    // With the bass device the editor is page 1.
    EXPECT_EQ(w->PagePanel2->currentIndex(), 1);
    w->PagePanel2->setCurrentIndex(2);
    w->vampType = 0;
    ASSERT_TRUE(choose("WindowShowEditor"));
    // With `vampType` set to 0, Show Editor leaves the window on page 2.
    EXPECT_EQ(w->PagePanel2->currentIndex(), 2);
}

TEST_F(Menus, WebSiteAndMailOpenOnTheDesktop)
{
    tb::SimulatedAmp amp(tb::kDeviceVampire);
    openLinked(amp);
    // Catches the URLs the window asks the desktop to open, so nothing is actually launched.
    UrlCatcher desktop;
    ASSERT_TRUE(choose("HelpTonebenchWebSite"));
    ASSERT_TRUE(choose("HelpeMailSupport"));
    ASSERT_EQ(desktop.urls.size(), 2);
    EXPECT_EQ(desktop.urls[0], QUrl(tb::webSiteAddress()));
    EXPECT_TRUE(desktop.urls[0].path().endsWith("/Tonebench.html"));
    const QUrl mail = desktop.urls[1];
    EXPECT_TRUE(mail.isValid());
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_EQ(mail.path(), tb::supportEmailAddress());
    EXPECT_EQ(QUrlQuery(mail).queryItemValue("subject", QUrl::FullyDecoded), "Tonebench " + tb::shortVersion());
    // In the encoded form the space in the subject must appear as %20.
    EXPECT_TRUE(mail.toString(QUrl::FullyEncoded).contains("subject=Tonebench%20" + tb::shortVersion()));
}

TEST_F(Menus, HelpComesBackCentredOverTheMainWindow)
{
    tb::SimulatedAmp amp(tb::kDeviceVampire);
    openLinked(amp);
    w->show();
    // Places the main window at x 100, y 80, so the help window's position can be checked against
    // it.
    w->setGeometry(QRect(100, 80, w->width(), w->height()));
    ASSERT_EQ(w->width(), 932);
    ASSERT_TRUE(choose("HelpTonebenchHelp"));
    helpWND* h = helpWND::instance();
    ASSERT_TRUE(h->isVisible());
    EXPECT_EQ(h->width(), 819);
    // 56 plus the main window's left edge at 100 gives 156.
    EXPECT_EQ(h->geometry().left(), 156);  // (932 - 819) / 2 = 56, truncated
    EXPECT_EQ(h->geometry().top(), (w->height() - h->height()) / 2 + 80);
    h->setGeometry(QRect(500, 500, h->width(), h->height()));
    // A second choice reuses the one help window and centres it again, even after it was moved
    // away.
    ASSERT_TRUE(choose("HelpTonebenchHelp"));
    EXPECT_EQ(helpWND::instance(), h);
    EXPECT_EQ(h->geometry().left(), 156);

    // Its own menu bar offers Preferences and nothing of the main window's.
    h->menuBar1->runEnablingPass();
    EXPECT_TRUE(h->menuBar1->item("FilePreferences")->isEnabled());
    EXPECT_FALSE(h->menuBar1->item("EditGetPreset")->isEnabled());
    EXPECT_FALSE(h->menuBar1->item("FileAboutTonebench")->isEnabled());
    // File > Preferences there runs the main window's dialog.
    WhenModal<prefsWND> prefs([](prefsWND* d) { d->cancelBTN->click(); });
    h->menuBar1->item("FilePreferences")->trigger();
    EXPECT_TRUE(prefs.done);
    h->close();
    // Closing deletes the help window later, so deferred deletes are flushed before checking that
    // it no longer exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(helpWND::exists());
}

TEST_F(Menus, CheckForUpdateSaysWhyItFailed)
{
    // The tests' update address is a local port where nothing listens.
    tb::SimulatedAmp amp(tb::kDeviceVampire);
    openLinked(amp);
    QStringList shown;
    // The handler waits up to 15 s for the socket to leave Pending before reading the status
    // lines, because the failure arrives asynchronously.
    WhenModal<versionCHKWND> window([&](versionCHKWND* d) {
        (void)QTest::qWaitFor([&] { return d->TCPSocket1->outcome != autoUPD::Outcome::Pending; }, 15000);
        // Records whether the second status line is visible, so the check also proves a reason was
        // shown beneath the first line.
        shown << d->topStat->text() << (d->botStat->isVisibleTo(d) ? "second line" : "");
        d->okBTN->click();
    });
    ASSERT_TRUE(choose("HelpCheckforupdate"));
    EXPECT_TRUE(window.done);
    EXPECT_EQ(shown, QStringList({"Tonebench could not check for updates.", "second line"}));
    EXPECT_TRUE(w->findChildren<versionCHKWND*>().isEmpty());  // closed when the show returned
}

TEST_F(Menus, AboutShowsTheVersionAndTheBufferSizeOfItsOpening)
{
    tb::SimulatedAmp amp(tb::kDeviceVampire);
    openLinked(amp);
    w->show();
    for (const char* size : {"0", "312"}) {
        // Label 38 is the buffer size display. The About window must show the value it had when
        // the window opened.
        w->StaticText2[38]->setText(size);
        QStringList shown;
        WhenModal<splashWND> click([&](splashWND* s) {
            shown << s->StaticText1[1]->text() << s->StaticText1[6]->text();
            // Changing the label while the window is open must not change the text the window
            // already shows.
            w->StaticText2[38]->setText("999");  // later changes are not followed
            shown << s->StaticText1[6]->text();
            // Clicking the picture dismisses the About window.
            QTest::mouseClick(s->Canvas1, Qt::LeftButton, {}, QPoint(250, 200));
        });
        ASSERT_TRUE(choose("FileAboutTonebench"));
        EXPECT_TRUE(click.done);
        EXPECT_EQ(shown, QStringList({"Version " + tb::shortVersion(), size, size}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(splashWND::exists());
    }
}

} // namespace


TEST_F(Menus, PrintingAndTheConverterAreReachedFromTheMenus)
{
    tb::SimulatedAmp amp(tb::kDeviceVampire);
    openLinked(amp);
    int pageSetups = 0, prints = 0;
    // Both dialog hooks count their calls and return false. Because of the comma operator each
    // returns false, which cancels the dialog.
    tb::setPrintDialogs({[&](QPrinter&) { return ++pageSetups, false; }, [&](QPrinter&) { return ++prints, false; }});
    EXPECT_TRUE(choose("FilePageSetup"));
    EXPECT_EQ(pageSetups, 1);
    EXPECT_TRUE(choose("FilePrintPresetList"));
    // Print ran page setup a second time, since the cancelled one kept no setup; the print hook
    // did not run.
    EXPECT_EQ(pageSetups, 2); // the cancelled page setup left none kept
    EXPECT_EQ(prints, 0);
    // The second Print reaches the print hook exactly once.
    EXPECT_TRUE(choose("FilePrintPresetList"));
    EXPECT_EQ(prints, 1);
    // Removes the hooks and any kept page setup, so later tests get neither.
    tb::setPrintDialogs({});
    tb::resetPageSetup();

    // No converter window exists before the menu item is chosen; choosing it creates one and shows
    // it.
    EXPECT_EQ(convertWND::existing(), nullptr);
    EXPECT_TRUE(choose("WindowShowConverter"));
    ASSERT_NE(convertWND::existing(), nullptr);
    EXPECT_TRUE(convertWND::existing()->isVisible());
    convertWND::existing()->close();
}
