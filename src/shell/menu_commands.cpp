// The main window's menu bar: binding the commands, the enabling pass and what
// each command does.
#include "library/list_box.h"
#include "midi/sysex.h"
#include "shell/about_window.h"
#include "shell/help_window.h"
#include "shell/helpers.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"
#include "shell/menu_bar.h"
#include "shell/menu_model.h"
#include "shell/message_dialog.h"
#include "midi/routes.h"
#include "shell/site_settings.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <optional>

namespace {

constexpr int kLibraryPage = 2;
// A full dump takes about two seconds on the wire; a silent amplifier is
// given up after this.

int selectedRows(const ListBox* list)
{
    return list ? int(list->selectedItems().size()) : 0;
}

} // namespace

void mainWND::attachMenuBar()
{
    tb::logStep("attachMenuBar");
    menuBar1 = new MenuBar1(this);
    setMenuBar(menuBar1);
    menuBar1->enablingPass = [this] { Event_EnableMenuItems(); };
    AddMenuHandlers();

    // The pass follows the state it reads; the controls exist once the
    // constructor has run. The menu bar is the context of every connection:
    // made first, it goes first when the window is destroyed, and with it
    // every way into a half-destroyed window.
    QTimer::singleShot(0, menuBar1, [this] {
        auto pass = [this] { Event_EnableMenuItems(); };
        if (PagePanel2)
            connect(PagePanel2, &QStackedWidget::currentChanged, menuBar1, pass);
        for (ListBox* l : {vampListBox, libraryLB, presetLB})
            if (l)
                connect(l, &QTreeWidget::itemSelectionChanged, menuBar1, pass);
        if (presetNameEF)
            connect(presetNameEF, &QLineEdit::textChanged, menuBar1, pass);
        Event_EnableMenuItems();
    });
    connect(qApp, &QApplication::focusChanged, menuBar1, [bar = menuBar1] { bar->runEnablingPass(); });
}

QAction* mainWND::menuItem(const QString& name) const
{
    return menuBar1 ? menuBar1->item(name) : nullptr;
}

void mainWND::AddMenuHandlers()
{
    // Commands whose operation another part of the program provides are bound
    // when it exists; until then their items stay disabled.
    struct B { const char* name; void (mainWND::*handler)(); };
    const B bindings[] = {
        {"FileAboutTonebench", &mainWND::_FileAboutTonebench_Action},
        {"FileImportTones", &mainWND::_FileImportTones_Action},
        {"WindowShowEditor", &mainWND::_WindowShowEditor_Action},
        {"WindowShowLibrary", &mainWND::_WindowShowLibrary_Action},
        {"FilePreferences", &mainWND::_FilePreferences_Action},
        {"FileBackupVAMPPresets", &mainWND::_FileBackupVAMPPresets_Action},
        {"FileRestoreVAMPPresets", &mainWND::_FileRestoreVAMPPresets_Action},
        {"FileSaveTone", &mainWND::_FileSaveTone_Action},
        {"EditGetPreset", &mainWND::_EditGetPreset_Action},
        {"EditSendPreset", &mainWND::_EditSendPreset_Action},
        {"EditClear", &mainWND::_EditClear_Action},
        {"FilePageSetup", &mainWND::_FilePageSetup_Action},
        {"FilePrintPresetList", &mainWND::_FilePrintPresetList_Action},
        {"HelpTonebenchHelp", &mainWND::_HelpTonebenchHelp_Action},
        {"HelpTonebenchWebSite", &mainWND::_HelpTonebenchWebSite_Action},
        {"HelpeMailSupport", &mainWND::_HelpeMailSupport_Action},
        {"HelpCheckforupdate", &mainWND::_HelpCheckforupdate_Action},
        {"WindowShowConverter", &mainWND::_WindowShowConverter_Action},
    };
    for (const B& b : bindings)
        if (b.handler)
            menuBar1->bind(b.name, [this, h = b.handler] { (this->*h)(); });
}

void mainWND::Event_EnableMenuItems()
{
    if (!menuBar1)
        return;
    tb::menu::State s;
    s.page = PagePanel2 ? PagePanel2->currentIndex() : 0;
    s.linkActive = linkActive;
    s.vampRows = vampListBox ? vampListBox->rowCount() : 0;
    s.vampSelected = selectedRows(vampListBox);
    s.libSelected = selectedRows(libraryLB);
    s.vampFocus = vampBoxGotFocus;
    s.libFocus = libBoxGotFocus;
    s.presetNameEmpty = !presetNameEF || presetNameEF->text().isEmpty();
    const std::set<std::string> on = tb::menu::enabledItems(s, menuBar1->boundNames());
    for (const tb::menu::Item& i : tb::menu::items()) {
        if (i.kind == tb::menu::Kind::Separator || i.textEditing)
            continue;
        if (QAction* a = menuBar1->item(QString::fromLatin1(i.name)))
            a->setEnabled(on.count(i.name) != 0);
    }
    menuBar1->enableTextEditing();
}

void mainWND::_FileAboutTonebench_Action()
{
    gCenterAllWindow(splashWND::instance(this), this, true);
}

void mainWND::_FileImportTones_Action()
{
    if (PagePanel2 && PagePanel2->currentIndex() != kLibraryPage)
        PagePanel2->setCurrentIndex(kLibraryPage);
    handleLibraryAddFromMenu();
}

void mainWND::_FileSaveTone_Action()
{
    // The library page exports the selected tone or amp preset; the editor
    // pages save the editor's sound.
    if (PagePanel2 && PagePanel2->currentIndex() == kLibraryPage)
        handleLibraryToDisk();
    else
        handleEditorToLibrary();
}

void mainWND::_EditClear_Action()
{
    std::optional<std::string> group;
    if (presetLB) {
        const QList<QTreeWidgetItem*> rows = presetLB->selectedItems();
        if (!rows.isEmpty())
            group = presetLB->cell(presetLB->indexOfTopLevelItem(rows.first()), 0).toStdString();
    }
    switch (tb::menu::clearTarget(group, kLibraryRow)) {
    case tb::menu::ClearTarget::LibraryFiles:
        deleteSyxFile();
        break;
    case tb::menu::ClearTarget::GroupRows:
        userToneListItemsDelete();
        break;
    case tb::menu::ClearTarget::Nothing:
        break;
    }
}

void mainWND::_FilePreferences_Action()
{
    handlePrefsWND();
}

void mainWND::_WindowShowEditor_Action()
{
    if (!PagePanel2)
        return;
    if (vampType == tb::kVampTypeBass)
        PagePanel2->setCurrentIndex(1);
    else if (vampType == tb::kVampTypeGuitar)
        PagePanel2->setCurrentIndex(0);
}

void mainWND::_WindowShowLibrary_Action()
{
    if (PagePanel2)
        PagePanel2->setCurrentIndex(kLibraryPage);
}

void mainWND::_FileBackupVAMPPresets_Action()
{
    if (PagePanel2 && PagePanel2->currentIndex() != kLibraryPage)
        PagePanel2->setCurrentIndex(kLibraryPage);
    beginVAMPBackup();
}

void mainWND::_FileRestoreVAMPPresets_Action()
{
    if (PagePanel2 && PagePanel2->currentIndex() != kLibraryPage)
        PagePanel2->setCurrentIndex(kLibraryPage);
    gCenterDLOGWND(this,
                   QStringLiteral("In order to do a full V-AMP Preset Restore, you must put your V-AMP in MIDI mode first."),
                   QStringLiteral("OK"), true);
    DLOGWND* d = DLOGWND::instance(this);
    if (d->btnPressed == QLatin1String("OK")) {
        handleProgressMessage(true, QStringLiteral("Looking for backup files"));
        timerAction = tb::TimerStartRestore;
        msgTimer->start();
    }
    d->Close();
}

void mainWND::_EditGetPreset_Action()
{
    // The enabling rules need the link; a shortcut typed as it dropped must
    // not send into nothing.
    if (!linkActive)
        return;
    sendProgramChange(calcPresetNumber());
    requestPresetForEditor(calcPresetNumber());
}

void mainWND::_EditSendPreset_Action()
{
    if (!linkActive)
        return;
    bool sent = false;
    if (vampType == tb::kVampTypeGuitar)
        sent = sendBoardToVAMPPreset(calcPresetNumber());
    else if (vampType == tb::kVampTypeBass)
        sent = sendBoardToVampPresetBV(calcPresetNumber());
    // The list shows what the amplifier holds: a failed write changed nothing.
    if (sent)
        updateVAMPList(calcPresetNumber());
}

void mainWND::_HelpTonebenchHelp_Action()
{
    helpWND* h = helpWND::instance(this);
    h->hide();
    const QRect m = geometry();
    const QRect hg = h->geometry();
    // Integer halves truncate toward zero, as the centring of every window.
    const int left = (m.width() - hg.width()) / 2 + m.left();
    const int top = (m.height() - hg.height()) / 2 + m.top();
    h->setGeometry(QRect(left, top, hg.width(), hg.height()));
    h->show();
    h->raise();
    h->activateWindow();
}

void mainWND::_HelpTonebenchWebSite_Action()
{
    QDesktopServices::openUrl(QUrl(tb::webSiteAddress()));
}

void mainWND::_HelpeMailSupport_Action()
{
    // Built as a URL, so the subject's space and the version are encoded.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(tb::supportEmailAddress());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Tonebench ") + tb::shortVersion());
    url.setQuery(query);
    QDesktopServices::openUrl(url);
}

void mainWND::_HelpCheckforupdate_Action()
{
    showVersionCheck();
}
