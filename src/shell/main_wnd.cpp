#include "shell/main_wnd.h"

#include "layout/control_factory.h"
#include "library/list_box.h"
#include "library/list_events.h"
#include "shell/menu_bar.h"
#include "shell/geometry.h"
#include "shell/globals.h"
#include "shell/lifecycle_log.h"
#include "shell/prefs_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

namespace {
mainWND* s_instance = nullptr;
}

mainWND* mainWND::instance()
{
    if (!s_instance)
        new mainWND();
    return s_instance;
}

mainWND* mainWND::existing() { return s_instance; }

mainWND::mainWND(QWidget* parent)
    : QMainWindow(parent)
{
    s_instance = this;
    setAttribute(Qt::WA_DeleteOnClose);
    tb::logStep("mainWND.Constructor");
    Layout();
    CreateControls();
    openControls();
    Open();
    applySavedPosition();
}

mainWND::~mainWND()
{
    // Qt's widget destructor closes the window and moves the focus after this
    // body, when the members are gone: first cut the paths by which a focus
    // change calls back into this window.
    if (menuBar1) {
        QObject::disconnect(qApp, &QApplication::focusChanged, menuBar1, nullptr);
        menuBar1->enablingPass = nullptr;
    }
    for (ListBox* list : {vampListBox, libraryLB, presetLB})
        if (list)
            tb::unwatchListEvents(list);
    if (s_instance == this)
        s_instance = nullptr;
}

void mainWND::Layout()
{
    tb::logStep("Layout");
    attachMenuBar();
    setWindowTitle(QStringLiteral("Tonebench"));
    // Close and minimise buttons, no zoom; the content area has a fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("content"));
    content_->setFixedSize(kWidth, kHeight);
    setCentralWidget(content_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    factory_ = std::make_unique<tb::layout::ControlFactory>(content_, registry_);
}

QWidget* mainWND::page(int n) const
{
    return PagePanel2 ? PagePanel2->widget(n) : nullptr;
}

std::array<QTimer*, 8> mainWND::timers() const
{
    return {slowMIDITimer, connectTimer, firstReadTimer, singlePresetRequest,
            msgTimer,      dragTimer,    presetTimer,    timeAutoUPD};
}

void mainWND::createTimers()
{
    struct T { QTimer*& slot; const char* name; int ms; void (mainWND::*handler)(); };
    const T list[] = {
        {connectTimer, "connectTimer", 2000, &mainWND::connectTimer_Action},
        {firstReadTimer, "firstReadTimer", 1000, &mainWND::firstReadTimer_Action},
        {msgTimer, "msgTimer", 3000, &mainWND::msgTimer_Action},
        {dragTimer, "dragTimer", 1, &mainWND::dragTimer_Action},
        {presetTimer, "presetTimer", 1, &mainWND::presetTimer_Action},
        {timeAutoUPD, "timeAutoUPD", 3000, &mainWND::timeAutoUPD_Action},
        {slowMIDITimer, "slowMIDITimer", 50, &mainWND::slowMIDITimer_Action},
        {singlePresetRequest, "singlePresetRequest", 500, &mainWND::singlePresetRequest_Action},
    };
    for (const T& t : list) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(t.name));
        timer->setInterval(t.ms);
        timer->setSingleShot(false);
        connect(timer, &QTimer::timeout, this, t.handler);
        t.slot = timer;
    }
}

void mainWND::Open()
{
    tb::logStep("Open");
    // 1. No timer may fire while the state it uses is being built.
    for (QTimer* t : timers())
        if (t)
            t->stop();
    tb::logStep("Open.timersOff");
    // 2.
    tabChar = QString(QChar(9));
    // 3.
    presetName = QByteArray(16, '\0');
    tb::logStep("Open.tabCharPresetName");
    // 4.
    gReadPrefs();
    // 5. The library page's hex editor button is created hidden.
    if (hexBtn)
        hexBtn->setVisible(true);
    tb::logStep("Open.showHexBtn");
    // 6.
    setupConfigPU();
    // 7.
    openMidiClientListen();
    openMidiClientOut();
    // 8.
    if (midiClient) {
        setupMidiSources();
        setupMidiDestinations();
    }
    // 9.
    setSlidersNResults();
    setSlidersNResultsBV();
    buildAmpListPU();
    buildAmpListBVPU();
    buildCabPU();
    buildCabBVPU();
    buildWahPU();
    buildReverbPU();
    buildControlAssignPU();
    setPreFXControls();
    // The modulation sliders match the shown type from the start.
    setPostFXControls();
    bindLiveSendHooks();
    // 10. The first identify request leaves one period after start-up.
    if (currentDest) {
        connectTries = 5;
        connectTimer->start();
        tb::logStep("Open.connectTimerOn");
    }
    // 11. Setting the page runs PagePanel2_Change.
    if (vampType == 1 && PagePanel2) {
        PagePanel2->setCurrentIndex(1);
        tb::logStep("Open.bassPage");
    }
    // 12.
    buildSyxFileListing();
    // 13.
    setAllfxControls(fxONOFFCB && fxONOFFCB->isChecked());
    setAllFxControlsBV(preFXBVCB && preFXBVCB->isChecked());
    // 14.
    tb::gMainWNDOpen = true;
    tb::logStep("Open.gMainWNDOpen");
    // 15.
    userToneListFileLoad();
    // 16.
    if (autoUPDCB && autoUPDCB->isChecked() && networkConnected()) {
        startUpdateCheck();
        timeAutoUPD->start();
        tb::logStep("Open.timeAutoUPDOn");
    }
    tb::logStep("Open.end");
}

void mainWND::applySavedPosition()
{
    if (!tb::savedPositionApplies(tb::gWinPLeft, tb::gWinPTop))
        return;
    // A position that would show the window on no screen (another monitor
    // set-up, or a left edge stored past the Short range) comes back onto the
    // primary screen.
    std::vector<tb::ScreenRect> screens;
    std::size_t primary = 0;
    const QList<QScreen*> all = QGuiApplication::screens();
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QRect r = all[i]->geometry();
        screens.push_back({r.x(), r.y(), r.width(), r.height()});
        if (all[i] == QGuiApplication::primaryScreen())
            primary = static_cast<std::size_t>(i);
    }
    const tb::WindowPos at = tb::placeOnScreens({tb::gWinPLeft, tb::gWinPTop}, width(), height(), screens, primary);
    // Left edge first, then top, as the content area's position.
    QRect g = geometry();
    g.moveLeft(at.left);
    setGeometry(g);
    g.moveTop(at.top);
    setGeometry(g);
    tb::logStep("savedPosition");
}

bool mainWND::CancelClose(bool /*appQuitting*/)
{
    tb::logStep("CancelClose");
    userToneListFileSave();
    tb::gWinPLeft = geometry().left();
    tb::gWinPTop = geometry().top();
    tb::logStep("CancelClose.position");
    gWritePrefs();
    if (midiClient)
        closeMidiClient();
    return false;
}

void mainWND::Close()
{
    tb::gMainWNDOpen = false;
    tb::logStep("Close");
}

void mainWND::closeEvent(QCloseEvent* event)
{
    // Qt may ask twice (window manager, then application quit): save once.
    if (closed_) {
        event->accept();
        return;
    }
    if (CancelClose(false)) {
        event->ignore();
        return;
    }
    closed_ = true;
    event->accept();
    Close();
}
