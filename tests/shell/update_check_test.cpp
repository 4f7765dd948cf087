// The update check against a version page served by the test itself on
// 127.0.0.1: the update window's lines and button, and the silent start-up
// check of the main window.
#include "platform/midi/loopback_client.h"
#include "shell/local_http_server.h"
#include "shell/main_wnd.h"
#include "shell/menus_test_support.h"
#include "shell/site_settings.h"
#include "shell/update_check.h"
#include "shell/update_page.h"
#include "shell/window_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

using tbtest::LocalHttpServer;
using tbtest::WhenModal;

// Builds a version page whose dict holds an unrelated Other key and string before the Tonebench
// key, so the record has to be taken after the right key; record becomes the text of the string
// that follows the Tonebench key.
QByteArray page(const QString& record)
{
    return "<html><body><p>Versions</p>\n<dict>\n  <key>Other</key><string>9.9</string>\n"
           "  <key>Tonebench</key>\n  <string>"
        + record.toUtf8() + "</string>\n</dict>\n</body></html>";
}

// A version one step above, the same as, or below the program's own.
QString newer() { return QString::number(tb::parseDottedVersion(tb::shortVersion().toStdString())->front() + 1) + ".0"; }

class UpdateCheck : public ::testing::Test {
protected:
    void SetUp() override { tb::setUpdatePageAddress(server.url("/softversion.html")); }
    void TearDown() override
    {
        // Back to the address every other test uses: nothing listens there.
        tb::setUpdatePageAddress(QUrl("http://127.0.0.1:9/softversion.html"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A snapshot taken once the fetch ended, because the window it is read from is destroyed when
    // check returns.
    struct Shown {
        QString top, bottom;
        bool bottomVisible, download;
        QString softwareURL;
    };
    // The update window, built as the Help command builds it, once its fetch ended.
    Shown check(int timeoutMs = 0)
    {
        // Construction alone starts the fetch: with the default timeoutMs of 0 nothing else is
        // called before the wait.
        versionCHKWND d(nullptr);
        if (timeoutMs > 0) {
            // A shorter wait for the page that never ends; the fetch restarts.
            d.TCPSocket1->timeoutMs = timeoutMs;
            d.Event_Open();
        }
        // qWaitFor keeps processing events while it polls, which is what lets the fetch run; after
        // 15 s the expectation fails but the snapshot is still returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.TCPSocket1->outcome != autoUPD::Outcome::Pending; }, 15000));
        // isVisibleTo(&d) tells whether a widget would show once d is shown, since d itself is
        // never shown here.
        return {d.topStat->text(), d.botStat->text(), d.botStat->isVisibleTo(&d), d.downloadBTN->isVisibleTo(&d),
                d.TCPSocket1->softwareURL};
    }

    LocalHttpServer server;
};

TEST_F(UpdateCheck, TheWindowShowsWhatThePageSays)
{
    const QString own = tb::shortVersion();
    const QString host = QStringLiteral("https://127.0.0.1/tonebench.tar.gz");
    struct Case {
        const char* what;
        LocalHttpServer::Route route;
        QString top, bottom;  // bottom empty: the second line stays hidden
        bool download;
    };
    const QString newerText = QStringLiteral("Your version of Tonebench is: ") + own;
    const QString failed = QStringLiteral("Tonebench could not check for updates.");
    // Records read version\notes\download, each doubled backslash in the source being one
    // character. A newer version offers the download only for an https address on the page's host;
    // a one-field record, another host or plain http keep the button hidden while the second line
    // still names the newer version. If the own version were 3.2.1, newer() would give 4.0. The
    // last case puts 70 KiB of spaces ahead of the page to pass the 64 KiB limit.
    const Case cases[] = {
        {"newer", {200, page(newer() + "\\notes\\" + host)}, newerText, "Current Version is: " + newer(), true},
        {"same", {200, page(own + "\\notes\\" + host)}, "You are using the current version of Tonebench", "", false},
        {"older", {200, page("0.1\\notes\\" + host)}, "You are using the current version of Tonebench", "", false},
        {"newer, one field", {200, page(newer())}, newerText, "Current Version is: " + newer(), false},
        {"newer, download on another host", {200, page(newer() + "\\x\\https://elsewhere.example/t.tgz")},
         newerText, "Current Version is: " + newer(), false},
        {"newer, plain http download", {200, page(newer() + "\\x\\http://127.0.0.1/t.tgz")}, newerText,
         "Current Version is: " + newer(), false},
        {"no dict", {200, "<html>nothing here</html>"}, failed, "The version page names no version of Tonebench.", false},
        {"no record", {200, "<dict><key>Other</key><string>1.0</string></dict>"}, failed,
         "The version page names no version of Tonebench.", false},
        {"malformed", {200, "<dict><key>Tonebench</key><string>2.0</dict>"}, failed,
         "The version page could not be read.", false},
        {"not a version", {200, page("soon\\x\\" + host)}, failed, "The version page names no version of Tonebench.", false},
        {"404", {404, "gone"}, failed, "The update server answered with status 404.", false},
        {"larger than 64 KiB", {200, QByteArray(70 * 1024, ' ') + page(newer())}, failed,
         "The version page is larger than 64 KiB.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.route("/softversion.html", c.route);
        const Shown s = check();
        EXPECT_EQ(s.top, c.top);
        // An empty expected bottom line stands for a hidden second line, whose text is then not
        // compared.
        EXPECT_EQ(s.bottomVisible, !c.bottom.isEmpty());
        if (!c.bottom.isEmpty())
            EXPECT_EQ(s.bottom, c.bottom);
        EXPECT_EQ(s.download, c.download);
        // The fetch keeps no download address when the button stays hidden, even for a newer
        // version with a refused address.
        EXPECT_EQ(s.softwareURL, c.download ? host : QString());
    }
}

TEST_F(UpdateCheck, RedirectsAreFollowedAndAPageThatNeverEndsIsGivenUp)
{
    // The third Route field carries extra header text; the Location is relative, and the
    // newer-version result shows it was followed to /v2.
    server.route("/softversion.html", {301, "", "Location: /v2/softversion.html\r\n"});
    server.route("/v2/softversion.html", {200, page(newer() + "\\x\\https://127.0.0.1/t.tgz")});
    const Shown moved = check();
    EXPECT_EQ(moved.bottom, "Current Version is: " + newer());
    EXPECT_TRUE(moved.download);

    // A 200 answer whose body is never finished; check(300) makes the window give up after 300 ms,
    // reported as 0.3 seconds.
    server.route("/softversion.html", {200, "<dict><key>Tonebench</key>", {}, 0, true});
    const Shown stuck = check(300);
    EXPECT_EQ(stuck.top, "Tonebench could not check for updates.");
    EXPECT_EQ(stuck.bottom, "The update server did not answer within 0.3 seconds.");
}

TEST_F(UpdateCheck, OnlyASecureOrLocalPageAndASecureSameHostDownload)
{
    const QUrl local = server.url("/softversion.html");
    EXPECT_TRUE(tb::pageAddressAllowed(QUrl("https://tonebench.example.org/softversion.html")));
    EXPECT_TRUE(tb::pageAddressAllowed(local));
    EXPECT_FALSE(tb::pageAddressAllowed(QUrl("http://tonebench.example.org/softversion.html")));
    EXPECT_FALSE(tb::pageAddressAllowed(QUrl("ftp://127.0.0.1/softversion.html")));
    // The page host has a capital letter, yet a same-host https download is accepted; a host that
    // merely begins with the page's host, plain http, or a javascript: address is refused.
    const QUrl page("https://Tonebench.example.org/softversion.html");
    EXPECT_TRUE(tb::downloadAddressAllowed(QUrl("https://tonebench.example.org/dl/t.tgz"), page));
    EXPECT_FALSE(tb::downloadAddressAllowed(QUrl("http://tonebench.example.org/dl/t.tgz"), page));
    EXPECT_FALSE(tb::downloadAddressAllowed(QUrl("https://tonebench.example.org.evil.example/t.tgz"), page));
    EXPECT_FALSE(tb::downloadAddressAllowed(QUrl("javascript:alert(1)"), page));

    // A plain http page elsewhere is not even asked for.
    tb::setUpdatePageAddress(QUrl("http://192.0.2.1/softversion.html"));
    const Shown s = check();
    EXPECT_EQ(s.bottom, "The update address is not a secure (https) address.");
    EXPECT_TRUE(server.requested.isEmpty());
}

TEST_F(UpdateCheck, DownloadOpensTheAddressInTheBrowser)
{
    server.route("/softversion.html", {200, page(newer() + "\\x\\https://127.0.0.1/t.tgz")});
    tbtest::UrlCatcher desktop;
    versionCHKWND d(nullptr);
    // The button only becomes visible after a fetch that found a newer version with an allowed
    // download.
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.downloadBTN->isVisibleTo(&d); }, 15000));
    d.show();
    d.downloadBTN->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(desktop.urls, QList<QUrl>{QUrl("https://127.0.0.1/t.tgz")});
}

// Runs the silent start-up check of a real main window, built after the globals are reset and a
// loopback MIDI client factory is installed; TearDown undoes these steps in reverse order.
class StartUpCheck : public UpdateCheck {
protected:
    void SetUp() override
    {
        UpdateCheck::SetUp();
        tbtest::freshRun();
        mainWND::setMidiClientFactory([] { return std::make_unique<tb::LoopbackMidiClient>(); });
        w = new mainWND();
    }
    void TearDown() override
    {
        delete w;
        mainWND::setMidiClientFactory({});
        UpdateCheck::TearDown();
    }
    mainWND* w = nullptr;
};

// The start-up check and its timer are driven by hand; the update window must appear only for a
// newer version, also when the page comes after the timer fired, as in the case that sets the
// fourth Route field to 400 and does not wait for the page.
TEST_F(StartUpCheck, ShowsTheWindowOnlyForANewerVersionEvenWhenLate)
{
    struct Case {
        const char* what;
        LocalHttpServer::Route route;
        bool pageBeforeTimer;
        bool shown;
    };
    const Case cases[] = {
        {"newer, before the timer", {200, page(newer() + "\\x\\https://127.0.0.1/t")}, true, true},
        {"newer, after the timer", {200, page(newer() + "\\x\\https://127.0.0.1/t"), {}, 400}, false, true},
        {"same", {200, page(tb::shortVersion())}, true, false},
        {"404", {404, ""}, true, false},
        {"no record", {200, "<p>maintenance</p>"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.route("/softversion.html", c.route);
        // Cleared per case so the two requests expected below belong to this case: the main
        // window's check and the update window's own fetch.
        server.requested.clear();
        tbtest::ModalCatcher boxes;
        QString shownText;
        // Runs when an update window goes modal: waits for its fetch, keeps its second line and
        // closes it with OK; window.done is then checked to see whether an update window appeared.
        WhenModal<versionCHKWND> window([&](versionCHKWND* d) {
            // The window fetches the page again before it shows the versions.
            (void)QTest::qWaitFor([&] { return d->TCPSocket1->outcome != autoUPD::Outcome::Pending; }, 15000);
            shownText = d->botStat->text();
            d->okBTN->click();
        });
        w->startUpdateCheck();
        w->timeAutoUPD->start();
        if (c.pageBeforeTimer)
            ASSERT_TRUE(QTest::qWaitFor([&] { return w->TCPSocket1->outcome != autoUPD::Outcome::Pending; }, 15000));
        // Called directly in place of the timer firing; afterwards the timer must be stopped
        // whether or not the page has arrived.
        w->timeAutoUPD_Action();
        EXPECT_FALSE(w->timeAutoUPD->isActive());
        (void)QTest::qWaitFor([&] { return window.done; }, c.shown ? 15000 : 1000);
        EXPECT_EQ(window.done, c.shown);
        if (c.shown) {
            EXPECT_EQ(shownText, "Current Version is: " + newer());
            EXPECT_EQ(server.requested.size(), 2);
        }
        EXPECT_TRUE(boxes.texts.isEmpty());  // the silent check never shows a box
    }
}

} // namespace
