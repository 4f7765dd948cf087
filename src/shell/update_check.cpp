/*
 * Fetches the version page, checks its size, time and address, and compares the version it names
 * with the program's own; the outcome goes to labels and a button when they are given, and the
 * checked signal fires when a fetch ends. autoUPD runs in a fixed order: initSocket starts a GET,
 * readyRead adds to body_ up to the cap, finished calls replyFinished, which calls
 * Event_PageReceived and then parseXML, and every failure goes through fail. versionCHKWND starts
 * its own fetch into its labels as soon as it is built. mainWND runs a silent check with no labels
 * at start-up and opens the window at most once per check, if a newer version is found, whether
 * the answer comes before or after its timer fires.
 */
#include "shell/update_check.h"

#include "layout/fonts.h"
#include "platform/pictures.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"
#include "shell/site_settings.h"
#include "shell/update_page.h"

#include <QDesktopServices>
#include <QHostAddress>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QTimer>
#include <QXmlStreamReader>

namespace {

// A function-local static, so the address set by setUpdatePageAddress lasts for the whole process;
// an empty address means the build's setting.
QUrl& overrideAddress()
{
    static QUrl address;
    return address;
}

// Used together with NoLessSafeRedirectPolicy, so a fetch follows at most five redirects and none
// of them goes from https to http.
constexpr int kMaxRedirects = 5;

} // namespace

namespace tb {

QUrl updatePageAddress()
{
    return overrideAddress().isEmpty() ? QUrl(versionPageAddress()) : overrideAddress();
}

void setUpdatePageAddress(const QUrl& address) { overrideAddress() = address; }

bool pageAddressAllowed(const QUrl& address)
{
    if (!address.isValid() || address.host().isEmpty())
        return false;
    if (address.scheme() == QLatin1String("https"))
        return true;
    const QHostAddress host(address.host());
    return address.scheme() == QLatin1String("http")
        && (host.isLoopback() || address.host() == QLatin1String("localhost"));
}

bool downloadAddressAllowed(const QUrl& download, const QUrl& page)
{
    return download.isValid() && download.scheme() == QLatin1String("https") && !download.host().isEmpty()
        && download.host().compare(page.host(), Qt::CaseInsensitive) == 0;
}

// readElementText reads through each child's end tag, so the loop visits only direct children, and
// their nested text is joined. An error anywhere gives nullopt rather than a partial list.
std::optional<QStringList> dictChildTexts(const QString& dict)
{
    QXmlStreamReader xml(dict);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("dict"))
        return std::nullopt;
    QStringList texts;
    while (xml.readNextStartElement())
        texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    if (xml.hasError())
        return std::nullopt;
    return texts;
}

} // namespace tb

// When the timeout fires, the abort ends the reply, and replyFinished sees timedOut_ and reports
// the timeout rather than a network error.
autoUPD::autoUPD(QObject* parent)
    : QObject(parent)
    , timeoutMs(tb::kVersionPageTimeoutMs)
{
    setObjectName(QStringLiteral("TCPSocket1"));
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, [this] {
        timedOut_ = true;
        if (reply_)
            reply_->abort();
    });
}

autoUPD::~autoUPD()
{
    // A page that arrives after its window closed is dropped.
    if (reply_) {
        // The reply is disconnected before the abort, so the finished signal that the abort causes
        // never reaches replyFinished.
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
}

QString autoUPD::extractPLIST(const QString& page) const
{
    // Goes through UTF-8 std::string and back, so the search works on the same text as the std
    // version.
    const auto dict = tb::extractPLIST(page.toStdString());
    return dict ? QString::fromStdString(*dict) : QString();
}

// Each call resets outcome. An address that is not allowed fails at once, with no network traffic,
// and emits checked before initSocket returns.
void autoUPD::initSocket(QLabel* s0, QLabel* s1, QPushButton* button)
{
    static0 = s0;
    static1 = s1;
    dloadBTN = button;
    outcome = Outcome::Pending;
    page_ = tb::updatePageAddress();
    if (!tb::pageAddressAllowed(page_)) {
        fail(QStringLiteral("The update address is not a secure (https) address."));
        return;
    }
    if (!net_)
        net_ = new QNetworkAccessManager(this);
    // An earlier fetch that is still running is cut loose and aborted, so its finished signal
    // cannot be taken for this one.
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
    body_.clear();
    timedOut_ = tooLarge_ = false;
    QNetworkRequest request(page_);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Tonebench/") + tb::shortVersion());
    reply_ = net_->get(request);
    // Each chunk is appended as it arrives. Once the body goes past kVersionPageCap (65536 bytes),
    // the reply is aborted, so a large answer is never read in full.
    connect(reply_, &QNetworkReply::readyRead, this, [this] {
        body_ += reply_->readAll();
        if (qsizetype(body_.size()) > qsizetype(tb::kVersionPageCap)) {
            tooLarge_ = true;
            reply_->abort();
        }
    });
    connect(reply_, &QNetworkReply::finished, this, &autoUPD::replyFinished);
    // QTimer::start restarts a timeout that is already running, so only the newest fetch is timed.
    timeout_.start(timeoutMs);
}

void autoUPD::replyFinished()
{
    // The timer is stopped first, so it cannot abort the reply after the result is known. reply_
    // is cleared so that a second call returns early.
    timeout_.stop();
    QNetworkReply* r = reply_;
    if (!r)
        return;
    reply_ = nullptr;
    r->deleteLater();
    if (!tooLarge_)
        body_ += r->readAll();
    if (timedOut_)
        return fail(QStringLiteral("The update server did not answer within %1 seconds.").arg(timeoutMs / 1000.0));
    // The size is checked again because the last readAll can push the body past the cap.
    if (tooLarge_ || qsizetype(body_.size()) > qsizetype(tb::kVersionPageCap))
        return fail(QStringLiteral("The version page is larger than %1 KiB.").arg(tb::kVersionPageCap / 1024));
    // r can still be read here because deleteLater only deletes it once control returns to the
    // event loop. An invalid status means no HTTP answer came at all.
    const QVariant status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return fail(QStringLiteral("The update server could not be reached: %1").arg(r->errorString()));
    Event_PageReceived(status.toInt(), body_);
}

void autoUPD::Event_PageReceived(int status, const QByteArray& body)
{
    if (status != 200)
        return fail(QStringLiteral("The update server answered with status %1.").arg(status));
    // Any status other than 200 fails. The body is read as UTF-8, and a page with no dict gives an
    // empty string, which parseXML reports as no record.
    parseXML(extractPLIST(QString::fromUtf8(body)));
}

void autoUPD::parseXML(const QString& dict)
{
    const QString noRecord = QStringLiteral("The version page names no version of Tonebench.");
    if (dict.isEmpty())
        return fail(noRecord);
    const auto children = tb::dictChildTexts(dict);
    if (!children)
        return fail(QStringLiteral("The version page could not be read."));
    std::vector<std::string> texts;
    for (const QString& t : *children)
        texts.push_back(t.toStdString());
    const auto record = tb::recordAfterKey(texts);
    if (!record)
        return fail(noRecord);
    const tb::VersionRecord r = tb::splitRecord(*record);
    if (!tb::parseDottedVersion(r.version))
        return fail(noRecord);
    const QString own = tb::shortVersion();
    // Trimmed only for display, because isNewerVersion does its own trimming.
    const QString pageVersion = QString::fromStdString(r.version).trimmed();
    if (tb::isNewerVersion(own.toStdString(), r.version)) {
        if (static0)
            static0->setText(QStringLiteral("Your version of Tonebench is: ") + own);
        if (static1) {
            static1->setText(QStringLiteral("Current Version is: ") + pageVersion);
            static1->setVisible(true);
        }
        // Only a secure address on the page's own host is offered.
        const QUrl download(QString::fromStdString(r.downloadUrl).trimmed(), QUrl::StrictMode);
        const bool offer = tb::downloadAddressAllowed(download, page_);
        // The address is empty when it is refused, so downloadBTN_Action then opens nothing.
        softwareURL = offer ? download.toString() : QString();
        if (dloadBTN)
            dloadBTN->setVisible(offer);
        needsUpdate = true;
        outcome = Outcome::Newer;
    } else {
        if (static0)
            static0->setText(QStringLiteral("You are using the current version of Tonebench"));
        needsUpdate = false;
        outcome = Outcome::Current;
    }
    // Emitted after the labels, needsUpdate and outcome are set, so listeners read the final
    // state.
    Q_EMIT checked();
}

void autoUPD::fail(const QString& why)
{
    outcome = Outcome::Failed;
    // The silent start-up check shows nothing; the update window says why.
    if (static0)
        static0->setText(QStringLiteral("Tonebench could not check for updates."));
    if (static1) {
        static1->setText(why);
        static1->setVisible(true);
    }
    Q_EMIT checked();
}

// The widgets sit at fixed positions in a dialog of fixed size. The check starts at the end of the
// constructor, so an address that is refused shows its reason as soon as the window opens.
versionCHKWND::versionCHKWND(QWidget* parent)
    : QDialog(parent, Qt::Sheet | Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    using tb::layout::Face;
    using tb::layout::uiFont;
    setObjectName(QStringLiteral("versionCHKWND"));
    setWindowTitle(QStringLiteral("Version Checking"));
    setFixedSize(472, 149);

    TCPSocket1 = new autoUPD(this);
    okBTN = new QPushButton(QStringLiteral("OK"), this);
    okBTN->setObjectName(QStringLiteral("okBTN"));
    okBTN->setGeometry(372, 109, 80, 20);
    topStat = new QLabel(QStringLiteral("Checking for software update..."), this);
    topStat->setObjectName(QStringLiteral("topStat"));
    topStat->setGeometry(147, 34, 314, 20);
    Canvas1 = new QLabel(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(7, 11, 128, 128);
    if (const QPixmap* p = tb::Vamp128iconimage())
        Canvas1->setPixmap(*p);
    botStat = new QLabel(QStringLiteral("_"), this);
    botStat->setObjectName(QStringLiteral("botStat"));
    botStat->setGeometry(157, 54, 295, 40);
    botStat->setWordWrap(true);
    botStat->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    botStat->hide();
    downloadBTN = new QPushButton(QStringLiteral("Download"), this);
    downloadBTN->setObjectName(QStringLiteral("downloadBTN"));
    downloadBTN->setGeometry(264, 109, 80, 20);
    downloadBTN->hide();
    // Plain text, so version text coming from the server is never read as rich text.
    for (QLabel* l : {topStat, botStat}) {
        l->setFont(uiFont(Face::LucidaGrande, 12));
        l->setTextFormat(Qt::PlainText);
    }
    // With no default button, pressing Return presses neither OK nor Download.
    for (QPushButton* b : {okBTN, downloadBTN}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(okBTN, &QPushButton::clicked, this, &versionCHKWND::okBTN_Action);
    connect(downloadBTN, &QPushButton::clicked, this, &versionCHKWND::downloadBTN_Action);
    Event_Open();
}

void versionCHKWND::Event_Open()
{
    TCPSocket1->initSocket(topStat, botStat, downloadBTN);
}

// Hiding a dialog ends its exec loop, so showVersionCheck then deletes it.
void versionCHKWND::okBTN_Action()
{
    hide();
}

void versionCHKWND::downloadBTN_Action()
{
    if (!TCPSocket1->softwareURL.isEmpty())
        QDesktopServices::openUrl(QUrl(TCPSocket1->softwareURL));
    hide();
}

// --- the main window's side -------------------------------------------------

bool mainWND::networkConnected()
{
    // Some interface other than loopback is up and has an address.
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto f = i.flags();
        if (f.testFlag(QNetworkInterface::IsUp) && f.testFlag(QNetworkInterface::IsRunning)
            && !f.testFlag(QNetworkInterface::IsLoopBack) && !i.addressEntries().isEmpty())
            return true;
    }
    return false;
}

// The silent check has no labels. The autoUPD and its connection are made once and reused, and the
// flags are reset for each check. The lambda covers a result that arrives after timeAutoUPD has
// fired, and timeAutoUPD_Action covers one that arrives before it. singleShot(0) opens the modal
// window from the event loop rather than inside the checked emission.
void mainWND::startUpdateCheck()
{
    tb::logStep("startUpdateCheck");
    if (!TCPSocket1) {
        TCPSocket1 = new autoUPD(this);
        connect(TCPSocket1, &autoUPD::checked, this, [this] {
            // A newer version found after the timer fired is still shown.
            if (autoUpdTimerFired && TCPSocket1->needsUpdate && !autoUpdShown) {
                autoUpdShown = true;
                QTimer::singleShot(0, this, &mainWND::showVersionCheck);
            }
        });
    }
    autoUpdTimerFired = false;
    autoUpdShown = false;
    TCPSocket1->initSocket(nullptr, nullptr, nullptr);
}

void mainWND::timeAutoUPD_Action()
{
    tb::logStep("timeAutoUPD_Action");
    timeAutoUPD->stop();
    // Marked as fired even when no answer has come yet, so the checked lambda can still show a
    // later newer result.
    autoUpdTimerFired = true;
    if (TCPSocket1 && TCPSocket1->needsUpdate && !autoUpdShown) {
        autoUpdShown = true;
        showVersionCheck();
    }
}

void mainWND::showVersionCheck()
{
    // The window runs a fresh fetch of its own rather than reusing the silent check's result. exec
    // blocks until the window is hidden.
    auto* d = new versionCHKWND(this);
    d->setWindowModality(Qt::WindowModal);
    d->exec();
    delete d;
}
