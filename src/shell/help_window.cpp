/*
 * Builds the single help window, held in s_help. HTMLViewer1 shows local pages from the Help
 * folder and hands other addresses to the desktop. It reports each load to HelpHome, which keeps
 * the first address as home and enables Back when the viewer is away from it. The window title
 * follows the page title. While the window is inactive, a Canvas1 shield moves over the viewer and
 * swallows clicks; on activation it moves aside.
 */
#include "shell/help_window.h"

#include "platform/paths.h"
#include "platform/pictures.h"
#include "shell/main_wnd.h"
#include "shell/menu_bar.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPushButton>
#include <QIcon>
#include <QResizeEvent>

#include <algorithm>

namespace {

helpWND* s_help = nullptr;

constexpr int kWidth = 819;
constexpr int kHeight = 585;
constexpr int kViewerTop = 40;

const QString kHelpTitle = QStringLiteral("Tonebench Help");

} // namespace

// The first call only records home and returns false. Each later call returns whether the address
// differs from home, which sets whether Back is enabled.
bool HelpHome::load(const QUrl& address)
{
    if (!firstRun) {
        defaultURL = address;
        firstRun = true;
        return false;
    }
    return address != defaultURL;
}

QString helpWindowTitle(const QString& pageTitle)
{
    // A page known only as index.html gives the plain title; a page titled "Intro" gives
    // "Tonebench Help - Intro".
    if (pageTitle == QLatin1String("index.html"))
        return kHelpTitle;
    return kHelpTitle + QStringLiteral(" - ") + pageTitle;
}

HelpViewer::HelpViewer(QWidget* parent)
    : QTextBrowser(parent)
{
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

bool HelpViewer::isHelpPage(const QUrl& address)
{
    // Relative links, file URLs and qrc resources count as help pages.
    return address.isRelative() || address.isLocalFile() || address.scheme() == QLatin1String("qrc");
}

void HelpViewer::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    if (!isHelpPage(name)) {
        // Web and mail addresses belong to the desktop's programs.
        QDesktopServices::openUrl(name);
        return;
    }
    // cancelLoad is told before the page changes, so home is recorded from the first address
    // loaded, the start page included.
    if (cancelLoad)
        cancelLoad(name);
    QTextBrowser::doSetSource(name, type);
}

helpWND* helpWND::instance(QWidget* parent)
{
    if (!s_help)
        s_help = new helpWND(parent);
    return s_help;
}

bool helpWND::exists() { return s_help != nullptr; }

namespace {
QString& folderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString helpWND::helpFolder()
{
    // A folder set through setHelpFolder wins over the installed Help folder; an empty override
    // means there is none.
    return folderOverride().isEmpty() ? tb::resourceFolder(QStringLiteral("Help")) : folderOverride();
}

void helpWND::setHelpFolder(const QString& folder) { folderOverride() = folder; }

helpWND::helpWND(QWidget* parent)
    : QMainWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("helpWND"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kHelpTitle);

    // The menu bar is the program's; here only Preferences and the page's
    // own text commands are bound.
    menuBar1 = new MenuBar1(this);
    setMenuBar(menuBar1);
    menuBar1->bind("FilePreferences", [this] { _FilePreferences_Action(); });
    menuBar1->textTarget = [this]() -> QWidget* { return HTMLViewer1; };
    menuBar1->enablingPass = [this] {
        for (const char* name : {"FilePreferences"})
            if (QAction* a = menuBar1->item(QString::fromLatin1(name)))
                a->setEnabled(true);
    };

    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("content"));
    content_->installEventFilter(this);
    setCentralWidget(content_);
    content_->setMinimumSize(64, 64);
    // The menu bar's height is added so that the content area comes out at exactly kWidth x
    // kHeight.
    resize(kWidth, kHeight + menuBar1->sizeHint().height());
    content_->resize(kWidth, kHeight);

    HTMLViewer1 = new HelpViewer(content_);
    HTMLViewer1->setObjectName(QStringLiteral("HTMLViewer1"));
    HTMLViewer1->setGeometry(0, kViewerTop, kWidth, kHeight - kViewerTop);
    HTMLViewer1->cancelLoad = [this](const QUrl& u) { HTMLViewer1_CancelLoad(u); };
    connect(HTMLViewer1, &QTextBrowser::sourceChanged, this, [this](const QUrl& shown) {
        // A page without a title is known by its file name, as browsers show it.
        const QString title = HTMLViewer1->documentTitle();
        HTMLViewer1_TitleChanged(title.isEmpty() ? shown.fileName() : title);
    });

    backButton = new QPushButton(content_);
    backButton->setObjectName(QStringLiteral("backButton"));
    backButton->setGeometry(13, 8, 24, 24);
    backButton->setFocusPolicy(Qt::NoFocus);
    backButton->setToolTip(QStringLiteral("Back to the first page"));
    if (const QPixmap* p = tb::back()) {
        backButton->setIcon(QIcon(*p));
        backButton->setIconSize(QSize(20, 20));
    }
    backButton->setEnabled(false);
    connect(backButton, &QPushButton::clicked, this, &helpWND::backButton_Action);

    Canvas1 = new QWidget(content_);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    // Starts at x 821, right of the 819-wide viewer; placeShield moves it to x 819 at the end of
    // construction.
    Canvas1->setGeometry(821, 39, 100, 545);
    Canvas1->setFocusPolicy(Qt::NoFocus);
    Canvas1->installEventFilter(this);

    // setSource here reaches doSetSource, whose cancelLoad hook is already set, so the start page
    // becomes home.
    HTMLViewer1_Open();
    placeShield(false);
}

helpWND::~helpWND()
{
    if (s_help == this)
        s_help = nullptr;
}

void helpWND::HTMLViewer1_Open()
{
    const QString folder = helpFolder();
    if (folder.isEmpty())
        return;
    const QString start = QDir(folder).filePath(QStringLiteral("index.html"));
    // A missing start page leaves the viewer empty, without a message.
    if (QFileInfo(start).isFile())
        HTMLViewer1->setSource(QUrl::fromLocalFile(start));
}

void helpWND::HTMLViewer1_CancelLoad(const QUrl& address)
{
    // The first address becomes home and leaves Back as it is (disabled).
    const bool wasFirst = !home.firstRun;
    // Example: with home at index.html, loading a.html enables Back, and Back loading index.html
    // again disables it.
    const bool away = home.load(address);
    if (!wasFirst)
        backButton->setEnabled(away);
}

void helpWND::HTMLViewer1_TitleChanged(const QString& title)
{
    setWindowTitle(helpWindowTitle(title));
}

void helpWND::backButton_Action()
{
    // Back always returns to home, not one step back in history.
    HTMLViewer1->setSource(home.defaultURL);
}

void helpWND::placeShield(bool covering)
{
    // The shield takes the viewer's size and top. When covering, it sits at the viewer's left;
    // otherwise it sits at x equal to the viewer's width, just past its right edge, since the
    // viewer starts at x 0.
    const QRect v = HTMLViewer1->geometry();
    Canvas1->setGeometry(covering ? v.left() : v.width(), v.top(), v.width(), v.height());
    // Raising keeps the shield above the viewer so clicks reach it first.
    Canvas1->raise();
}

void helpWND::Event_Activate() { placeShield(false); }
void helpWND::Event_Deactivate() { placeShield(true); }

void helpWND::_FilePreferences_Action()
{
    if (mainWND* w = mainWND::existing())
        w->handlePrefsWND();
}

bool helpWND::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Event_Activate();
    else if (e->type() == QEvent::WindowDeactivate)
        Event_Deactivate();
    return QMainWindow::event(e);
}

bool helpWND::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Canvas1 && (event->type() == QEvent::MouseButtonPress
                               || event->type() == QEvent::MouseButtonDblClick))
        return true;  // the shield swallows clicks meant for an inactive page
    if (watched == content_ && event->type() == QEvent::Resize) {
        // The viewer follows the window on all four sides; the shield does not.
        const QSize s = static_cast<QResizeEvent*>(event)->size();
        // The height is clamped at zero, so a window shorter than the button strip gives the
        // viewer no negative height.
        HTMLViewer1->setGeometry(0, kViewerTop, s.width(), std::max(0, s.height() - kViewerTop));
    }
    return QMainWindow::eventFilter(watched, event);
}
