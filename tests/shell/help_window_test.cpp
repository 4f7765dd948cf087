// The help viewer on pages the test writes, and the program's own help pages.
#include "shell/help_window.h"
#include "shell/menus_test_support.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Each test writes three linked pages into its own temporary folder and points helpWND at it.
// TearDown deletes any remaining window and clears the folder, so the next test gets a fresh
// window.
class HelpViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The start page has no title, one link to a local page and one link outside the help.
        write("index.html", "<html><body><h1>Start</h1><a href=\"a.html\">A</a> "
                            "<a href=\"https://example.org/more\">out</a></body></html>");
        write("a.html", "<html><head><title>Connecting</title></head><body><a href=\"b.html\">B</a></body></html>");
        write("b.html", "<html><head><title>Editor</title></head><body>b</body></html>");
        // instance() opens index.html from this folder, as the first checks in the next test show.
        helpWND::setHelpFolder(dir.path());
    }
    void TearDown() override
    {
        // helpWND keeps a single window; deleting it makes the next instance() build a new one
        // (see the end of the next test).
        if (helpWND::exists())
            delete helpWND::instance();
        helpWND::setHelpFolder(QString());
    }
    void write(const char* name, const QByteArray& text)
    {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Follows a link of the page shown, as a click does.
    static void follow(helpWND* h, const char* href)
    {
        // Resolving against the current source keeps relative names inside the temporary folder
        // and leaves absolute addresses unchanged.
        h->HTMLViewer1->setSource(h->HTMLViewer1->source().resolved(QUrl(QString::fromLatin1(href))));
    }
    // The file URL the viewer reports for a page of the temporary folder.
    QUrl page(const char* name) const { return QUrl::fromLocalFile(dir.filePath(QString::fromLatin1(name))); }

    QTemporaryDir dir;
};

TEST_F(HelpViewerTest, BackAlwaysReturnsToTheStartPage)
{
    helpWND* h = helpWND::instance();
    EXPECT_EQ(h->HTMLViewer1->source(), page("index.html"));
    EXPECT_EQ(h->defaultURL(), page("index.html"));
    // The start page has no <title>, so the window title carries no suffix.
    EXPECT_EQ(h->windowTitle(), "Tonebench Help");
    EXPECT_FALSE(h->backButton->isEnabled());

    follow(h, "a.html");
    EXPECT_EQ(h->windowTitle(), "Tonebench Help - Connecting");
    EXPECT_TRUE(h->backButton->isEnabled());
    follow(h, "b.html");
    EXPECT_EQ(h->windowTitle(), "Tonebench Help - Editor");
    h->backButton->click();
    EXPECT_EQ(h->HTMLViewer1->source(), page("index.html"));  // home, not a.html
    EXPECT_FALSE(h->backButton->isEnabled());
    EXPECT_EQ(h->windowTitle(), "Tonebench Help");

    // Links out of the help go to the desktop; the page stays.
    tbtest::UrlCatcher desktop;
    // UrlCatcher records the address the viewer hands to the desktop instead of opening it.
    follow(h, "https://example.org/more");
    EXPECT_EQ(desktop.urls, QList<QUrl>{QUrl("https://example.org/more")});
    EXPECT_EQ(h->HTMLViewer1->source(), page("index.html"));
    EXPECT_FALSE(h->backButton->isEnabled());

    // A new window starts over.
    follow(h, "a.html");
    // After deleting, instance() returns a new window that starts on the start page with Back
    // disabled.
    delete h;
    h = helpWND::instance();
    EXPECT_EQ(h->HTMLViewer1->source(), page("index.html"));
    EXPECT_FALSE(h->backButton->isEnabled());
    EXPECT_EQ(h->windowTitle(), "Tonebench Help");
}

TEST_F(HelpViewerTest, AMissingStartPageLeavesTheViewerEmpty)
{
    QDir(dir.path()).remove("index.html");
    helpWND* h = helpWND::instance();
    // Without index.html there is no source and the document stays empty, yet the title and Back
    // button keep their start state.
    EXPECT_TRUE(h->HTMLViewer1->source().isEmpty());
    EXPECT_TRUE(h->HTMLViewer1->document()->isEmpty());
    EXPECT_EQ(h->windowTitle(), "Tonebench Help");
    EXPECT_FALSE(h->backButton->isEnabled());
}

// Canvas1 is the shield. While the window is inactive it covers HTMLViewer1, so clicks on the page
// reach Canvas1; while active it sits just right of the viewer, at x equal to the viewer's width.
TEST_F(HelpViewerTest, TheShieldCoversThePageOfAnInactiveWindow)
{
    helpWND* h = helpWND::instance();
    h->show();
    h->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(h));
    QWidget* content = h->centralWidget();
    const QPoint inPage = h->HTMLViewer1->geometry().center();
    // childAt at the viewer's centre tells which widget a click there would reach.
    EXPECT_NE(content->childAt(inPage), h->Canvas1);
    QEvent off(QEvent::WindowDeactivate);
    QApplication::sendEvent(h, &off);
    EXPECT_EQ(h->Canvas1->geometry(), h->HTMLViewer1->geometry());
    EXPECT_EQ(content->childAt(inPage), h->Canvas1);
    QEvent on(QEvent::WindowActivate);
    QApplication::sendEvent(h, &on);
    EXPECT_EQ(h->Canvas1->x(), h->HTMLViewer1->width());
    EXPECT_NE(content->childAt(inPage), h->Canvas1);

    // Widened while active: the shield stays where it was, over the new part.
    const int oldWidth = h->HTMLViewer1->width();
    h->resize(h->width() + 100, h->height());
    // Lets the resize reach the layout before the widths are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(h->HTMLViewer1->width(), oldWidth + 100);
    EXPECT_EQ(h->Canvas1->x(), oldWidth);
}

TEST(HelpPages, EveryLinkAndPictureOfOurHelpIsThere)
{
    // Checks the program's real help pages in the source folder given by the TB_HELP_SOURCE_DIR
    // macro.
    const QDir help(QStringLiteral(TB_HELP_SOURCE_DIR));
    const QStringList pages = help.entryList({"*.html"}, QDir::Files);
    ASSERT_TRUE(pages.contains("index.html"));
    ASSERT_GE(pages.size(), 9);
    // Group 1 is the target up to any '#', so "b.html#top" is checked as b.html; the anchor in
    // group 2 is ignored.
    const QRegularExpression ref(QStringLiteral("(?:href|src)=\"([^\"#]*)(#[^\"]*)?\""));
    for (const QString& name : pages) {
        QFile f(help.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QTextDocument doc;
        doc.setHtml(text);
        const QString title = doc.metaInformation(QTextDocument::DocumentTitle);
        // The start page is known by its file name; every other page has a title.
        EXPECT_EQ(title.isEmpty(), name == "index.html") << name.toStdString();
        for (auto it = ref.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            // Skips pure anchors, which leave group 1 empty, and anything with a ':' such as
            // https: or mailto: addresses; only relative files are looked for.
            if (target.isEmpty() || target.contains(':'))
                continue;
            EXPECT_TRUE(QFileInfo(help.filePath(target)).isFile())
                << name.toStdString() << " -> " << target.toStdString();
        }
    }
}

} // namespace
