#include "hexedit/hex_buffer.h"
#include "hexedit/hex_edit_canvas.h"
#include "hexedit/hex_window.h"
#include "midi/preset_byte_labels.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace tb;

namespace {

// A guitar preset dump: F0, header, 32 parameter bytes, a 16-character name, F7.
QByteArray guitarDump()
{
    QByteArray d;
    d.append("\xF0\x00\x20\x32\x00\x11\x20\x05\x30", 9);
    for (int i = 0; i < 32; ++i)
        d.append(char(i * 3));
    d.append("Clean Sparkle   ");
    d.append('\xF7');
    return d;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Answers every message box that pops up and keeps its text.
struct MessageCatcher {
    QStringList texts;
    QTimer timer;
    MessageCatcher()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        timer.start();
    }
};

// Centre of the hex digits of a byte of the top lines, after a paint.
QPoint hexPoint(const HexCanvasModel& m, int offset)
{
    const int line = offset / m.BytesPerLine(), c = offset % m.BytesPerLine();
    const int pos = (c / 2) * 5 + (c % 2) * 2;
    return QPoint(m.HexLeftSide() + int(pos * m.CharWidth() + m.CharWidth() / 2),
                  line * m.LinePitch() + m.LinePitch() / 2);
}

struct Library : ::testing::Test {
    QTemporaryDir dir;
    QString path;
    QByteArray original = guitarDump();
    QWidget mainWindow;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("Clean Sparkle.syx");
        writeFile(path, original);
        mainWindow.resize(932, 652);
        mainWindow.show();
    }

    // Opens the sheet as the Hex Editor button would and runs `inside` on it
    // while it is shown.
    HexEditResult run(const QString& name, std::function<void(HexWnd&)> inside)
    {
        bool ran = false;
        QObject scope; // a call still pending when this returns is dropped
        QTimer::singleShot(0, &scope, [&] {
            auto* wnd = mainWindow.findChild<HexWnd*>();
            if (!wnd || !wnd->isVisible())
                return;
            ran = true;
            wnd->HexEditCanvas1->grab(); // lay the canvas out as a paint does
            inside(*wnd);
        });
        const HexEditResult r = setupHexWindow(&mainWindow, dir.path(), name, [] { return 2; });
        QCoreApplication::processEvents();
        EXPECT_EQ(ran, r == HexEditResult::Saved || r == HexEditResult::Cancelled);
        return r;
    }

    // Selects byte 9 with the mouse and Shift+Right and types 7F over it.
    static void changeByte9(HexWnd& w)
    {
        HexEditCanvas* canvas = w.HexEditCanvas1;
        QTest::mouseClick(canvas, Qt::LeftButton, {}, hexPoint(canvas->model(), 9));
        QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(canvas, Qt::Key_7);
        QTest::keyClick(canvas, Qt::Key_F);
    }

    QByteArray edited() const
    {
        QByteArray e = original;
        e[9] = '\x7F';
        return e;
    }
};

} // namespace

TEST_F(Library, SaveWritesExactlyTheEdit)
{
    // Writable by everyone before: Save leaves the program's own permissions.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions(0x6666)));
    const auto r = run("Clean Sparkle.syx", [](HexWnd& w) {
        EXPECT_EQ(w.StaticText1->text(), "Editing: Clean Sparkle.syx");
        changeByte9(w);
        EXPECT_EQ(w.data().size(), 58u);
        w.saveBtn->click();
    });
    EXPECT_EQ(r, HexEditResult::Saved);
    EXPECT_EQ(readFile(path), edited());
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::WriteGroup | QFileDevice::WriteOther), 0);
}

TEST_F(Library, CancelEscapeAndCloseLeaveTheFileUntouched)
{
    const std::function<void(HexWnd&)> endings[] = {
        [](HexWnd& w) { w.cancelBtn->click(); },
        [](HexWnd& w) { QTest::keyClick(w.HexEditCanvas1, Qt::Key_Escape); },
        [](HexWnd& w) { w.close(); },
    };
    for (const auto& end : endings) {
        const auto r = run("Clean Sparkle.syx", [&](HexWnd& w) {
            changeByte9(w);
            end(w);
        });
        EXPECT_EQ(r, HexEditResult::Cancelled);
        EXPECT_EQ(readFile(path), original);
    }
}

TEST_F(Library, OnlyRegularFilesInsideTheFolderWithinTheCapOpen)
{
    MessageCatcher messages;
    QTemporaryDir outside;
    const QString outsideFile = outside.filePath("Elsewhere.syx");
    writeFile(outsideFile, original);
    QStringList names;
    // A link to a file outside the library folder.
    ASSERT_TRUE(QFile::link(outsideFile, dir.filePath("Link Out.syx")));
    names << "Link Out.syx";
    // A FIFO: opening it must not wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("Pipe.syx")).constData(), 0644), 0);
    names << "Pipe.syx";
    // A folder.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Folder.syx"));
    names << "Folder.syx";
    // A device node, only where this user may create one.
    if (::mknod(QFile::encodeName(dir.filePath("Device.syx")).constData(), S_IFCHR | 0644, makedev(1, 3)) == 0)
        names << "Device.syx";
    // Larger than any tone file could be.
    const QString huge = dir.filePath("Huge.syx");
    writeFile(huge, QByteArray(int(kHexMaxFileSize) + 1, 'x'));
    names << "Huge.syx";

    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        messages.texts.clear();
        EXPECT_EQ(run(name, [](HexWnd& w) { w.saveBtn->click(); }), HexEditResult::Unreadable);
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_TRUE(messages.texts[0].contains(name));
    }
    EXPECT_EQ(readFile(outsideFile), original);
    EXPECT_TRUE(QFileInfo(dir.filePath("Link Out.syx")).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.filePath("Folder.syx")).isDir());
    EXPECT_EQ(readFile(huge).size(), kHexMaxFileSize + 1);
}

TEST_F(Library, SaveNeverWritesThroughALinkOutOfTheFolder)
{
    MessageCatcher messages;
    QTemporaryDir outside;
    const QString outsideFile = outside.filePath("Elsewhere.syx");
    writeFile(outsideFile, "keep");
    const auto r = run("Clean Sparkle.syx", [&](HexWnd& w) {
        changeByte9(w);
        // The tone becomes a link out of the folder while the sheet is open.
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::link(outsideFile, path));
        w.saveBtn->click();
        EXPECT_EQ(messages.texts.size(), 1);
        EXPECT_TRUE(w.isVisible());
        w.cancelBtn->click();
    });
    EXPECT_EQ(r, HexEditResult::Cancelled);
    EXPECT_EQ(readFile(outsideFile), "keep");
    EXPECT_TRUE(QFileInfo(path).isSymLink());
}

TEST_F(Library, SaveThroughALinkInsideTheFolderReplacesItsTarget)
{
    ASSERT_TRUE(QFile::link(path, dir.filePath("Alias.syx")));
    const auto r = run("Alias.syx", [](HexWnd& w) {
        changeByte9(w);
        w.saveBtn->click();
    });
    EXPECT_EQ(r, HexEditResult::Saved);
    EXPECT_EQ(readFile(path), edited());
    EXPECT_TRUE(QFileInfo(dir.filePath("Alias.syx")).isSymLink());
}

TEST_F(Library, OnlyPlainNamesInsideTheLibraryOpen)
{
    MessageCatcher messages;
    QTemporaryDir outside;
    const QString victim = QDir(dir.path()).filePath("../victim.syx");
    writeFile(victim, "keep");
    QDir(dir.path()).mkdir("sub");
    writeFile(dir.filePath("sub/inner.syx"), "keep");
    for (const QString& name : {QString(), QString("."), QString(".."), QString("../victim.syx"),
                                QString("sub/inner.syx"), QString("/etc/hostname"), QString("Missing.syx")})
        EXPECT_EQ(run(name, [](HexWnd& w) { w.saveBtn->click(); }), HexEditResult::NotOpened) << name.toStdString();
    EXPECT_EQ(readFile(victim), "keep");
    EXPECT_TRUE(messages.texts.isEmpty());
    QFile::remove(victim);
}

TEST_F(Library, AFailedSaveKeepsTheSheetAndTheEdit)
{
    MessageCatcher messages;
    const auto r = run("Clean Sparkle.syx", [&](HexWnd& w) {
        changeByte9(w);
        // The file turns into a folder behind the editor's back: no write can succeed.
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QDir(dir.path()).mkdir("Clean Sparkle.syx"));
        w.saveBtn->click();
        EXPECT_EQ(messages.texts.size(), 1);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.data(), edited().toStdString());
        EXPECT_TRUE(QFileInfo(path).isDir());

        ASSERT_TRUE(QDir(dir.path()).rmdir("Clean Sparkle.syx"));
        w.saveBtn->click();
    });
    EXPECT_EQ(r, HexEditResult::Saved);
    EXPECT_EQ(readFile(path), edited());
    ASSERT_FALSE(messages.texts.isEmpty());
    EXPECT_TRUE(messages.texts[0].contains("could not be saved"));
}

TEST_F(Library, ScrollBarFollowsTheCanvasWithoutFeedingBack)
{
    writeFile(path, QByteArray(1000, 'x')); // 63 lines of 16, 17 shown
    run("Clean Sparkle.syx", [](HexWnd& w) {
        const int lines = w.HexEditCanvas1->model().LinesDisplayed();
        EXPECT_EQ(w.HexBar->minimum(), 0);
        EXPECT_EQ(w.HexBar->maximum(), 63 - lines);
        EXPECT_EQ(w.HexBar->pageStep(), lines - 1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w)); // paints arrive as the user would see them
        w.HexBar->setValue(10);
        EXPECT_EQ(w.HexEditCanvas1->model().GetTopLine(), 10);
        QTest::qWait(50);
        EXPECT_EQ(w.HexBar->value(), 10);

        // The caret, now at 16, is revealed: the canvas scrolls and moves the
        // bar while it paints. Were the bar's move to come back as a scroll,
        // the canvas would ask for a second paint from inside the first.
        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                paints += e->type() == QEvent::Paint;
                return false;
            }
        } counter;
        w.Timer1->stop(); // the caret's blinking paints too
        w.HexEditCanvas1->installEventFilter(&counter);
        QTest::keyClick(w.HexEditCanvas1, Qt::Key_Down);
        QTest::qWait(100);
        w.HexEditCanvas1->removeEventFilter(&counter);
        EXPECT_EQ(w.HexBar->value(), 1);
        EXPECT_EQ(w.HexEditCanvas1->model().GetTopLine(), 1);
        EXPECT_EQ(counter.paints, 1);
        w.cancelBtn->click();
    });
}

TEST(HexWindowLabels, LabelOfTheByteUnderThePointerFollowsTheFamily)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.syx");
    writeFile(path, guitarDump());
    int family = 2;
    HexWnd w;
    w.setVampTypeSource([&] { return family; });
    w.setByteLabelSource([](int t, std::size_t o) { return "family " + std::to_string(t) + " byte " + std::to_string(o); });
    ASSERT_TRUE(w.openFileToHex(path));
    w.show();
    HexEditCanvas* canvas = w.HexEditCanvas1;
    canvas->grab();
    const auto move = [&](QPoint p) {
        QMouseEvent e(QEvent::MouseMove, p, canvas->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &e);
        return w.ByteField->text().toStdString();
    };
    EXPECT_EQ(move(hexPoint(canvas->model(), 16)), "family 2 byte 16");
    EXPECT_EQ(move(hexPoint(canvas->model(), 0)), "family 2 byte 0");
    family = 1;
    EXPECT_EQ(move(hexPoint(canvas->model(), 57)), "family 1 byte 57");
    EXPECT_EQ(move(QPoint(200, 200)), "family 1 byte 58"); // below the data
    EXPECT_EQ(move(QPoint(2, 2)), "family 1 byte 0");      // left of the data: never negative
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(canvas, &leave);
    EXPECT_EQ(w.ByteField->text(), "");

    HexWnd plain; // the labels of the preset dump layouts
    plain.setVampTypeSource([&] { return family; });
    for (int t : {1, 2})
        for (int offset : {0, 9, 16, 57, 65}) {
            family = t;
            plain.showBehringerInfo(offset);
            EXPECT_EQ(plain.ByteField->text().toStdString(), presetByteLabel(t, std::size_t(offset)));
        }
    plain.showBehringerInfo(-1);
    EXPECT_EQ(plain.ByteField->text(), "");
}

TEST(HexWindowLook, RendersTheDumpOffscreen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Clean Sparkle.syx");
    writeFile(path, guitarDump());
    HexWnd w;
    w.setFileName("Clean Sparkle.syx");
    ASSERT_TRUE(w.openFileToHex(path));
    w.show();
    HexEditCanvas* canvas = w.HexEditCanvas1;
    canvas->grab();
    EXPECT_EQ(canvas->model().BytesPerLine(), 16);
    EXPECT_GT(canvas->model().LinesDisplayed(), 10);
    const QImage plain = canvas->grab().toImage();
    canvas->model().SetSelection(5, 33);
    const QImage selected = canvas->grab().toImage();
    const QImage img = w.grab().toImage();
    ASSERT_EQ(img.size(), QSize(534, 335));
    // The dump's digits are drawn: dark ink in the hex column of the first line.
    const HexCanvasModel& m = canvas->model();
    int ink = 0;
    for (int y = 0; y < m.LinePitch(); ++y)
        for (int x = m.HexLeftSide(); x < m.TextLeftSide(); ++x)
            ink += qGray(plain.pixel(x, y)) < 128;
    EXPECT_GT(ink, 50);
    // The selection (bytes 5 to 37, on lines 0 to 2) changes those lines and
    // nothing below them (the caret's blink aside, which sits on line 0).
    ASSERT_EQ(plain.size(), selected.size());
    int changedIn = 0, changedBelow = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != selected.pixel(x, y))
                ++(y < 3 * m.LinePitch() + 2 ? changedIn : changedBelow);
    EXPECT_GT(changedIn, 200);
    EXPECT_EQ(changedBelow, 0);
    if (qEnvironmentVariableIsSet("TONEBENCH_HEX_GRAB"))
        img.save(qEnvironmentVariable("TONEBENCH_HEX_GRAB"));
}

TEST(HexWindowTyping, TextColumnTakesLatin1Characters)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.syx");
    writeFile(path, "abcd");
    HexWnd w;
    ASSERT_TRUE(w.openFileToHex(path));
    w.show();
    HexEditCanvas* canvas = w.HexEditCanvas1;
    canvas->grab();
    const HexCanvasModel& m = canvas->model();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(m.TextLeftSide() + int(m.CharWidth() / 2), 2));
    ASSERT_TRUE(m.TextIsFocus());
    const auto type = [&](const char* utf8) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(utf8));
        QApplication::sendEvent(canvas, &e);
    };
    type("\xC3\xA9");     // é: one byte E9
    type("\xE2\x82\xAC"); // €: no Latin-1 byte, refused
    QTest::keyClick(canvas, Qt::Key_Tab);
    EXPECT_EQ(w.data(), std::string("\xE9\x09" "abcd"));
}

// Each line's glyphs stand on the bottom edge of their line (baseline at the
// line pitch), so the caret, drawn from 2 pixels below a line's top to its
// bottom, runs beside them.
TEST(HexWindowLook, TextStandsOnTheBottomEdgeOfItsLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.syx");
    writeFile(path, guitarDump());
    HexWnd w;
    ASSERT_TRUE(w.openFileToHex(path));
    w.show();
    HexEditCanvas* canvas = w.HexEditCanvas1;
    const QImage img = canvas->grab().toImage();
    const HexCanvasModel& m = canvas->model();
    const int P = m.LinePitch();
    ASSERT_GT(P, 4);
    // The offset digits of the top line ("000"), above where the next line's glyphs begin.
    int top = -1, bottom = -1;
    for (int y = 0; y <= P + 1; ++y)
        for (int x = m.OffsetLeftSide(); x < m.LeftHandWidth() - 5; ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    ASSERT_GE(top, 0);
    EXPECT_GE(bottom, P - 2);
    EXPECT_LE(bottom, P);
    EXPECT_GT(top, 1);
}
