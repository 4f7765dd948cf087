// The printed preset sheet: the real window, connected to the simulated
// amplifier, prints its preset list to a PDF file.
#include "library/preset_printing.h"

#include "midi/preset_record.h"
#include "midi/simulated_amp.h"
#include "midi/sysex.h"
#include "platform/midi/loopback_client.h"
#include "shell/globals.h"
#include "shell/main_wnd.h"
#include "shell/message_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test builds its own `mainWND` against a loopback MIDI client whose only device is a
// `SimulatedAmp`. The page setup and print dialogs are replaced with lambdas that count their
// calls and point the printer at a PDF inside the temporary folder.
class PresetPrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The global MIDI port lists and flags are cleared so that one test's connection state
        // does not carry into the next, and `resetPageSetup` drops any page setup kept from an
        // earlier print.
        tb::gMidiIN.clear();
        tb::gMidiOUT.clear();
        tb::gMidiPortChannel.clear();
        tb::gVAMP3 = false;
        tb::gInitialized = false;
        tb::resetPageSetup();
        pdf = dir.filePath("sheet.pdf");
        // The first lambda stands for the page setup dialog and answers with `acceptPageSetup`.
        // The second stands for the print dialog and always accepts. It reads `pdf` at call time,
        // so a test that changes `pdf` after `SetUp` redirects the output.
        tb::setPrintDialogs({[this](QPrinter&) {
                                 ++pageSetups;
                                 return acceptPageSetup;
                             },
                             [this](QPrinter& p) {
                                 ++prints;
                                 p.setOutputFormat(QPrinter::PdfFormat);
                                 p.setOutputFileName(pdf);
                                 return true;
                             }});
    }
    void TearDown() override
    {
        // The window is deleted before the client factory and dialogs are reset. Posted deferred
        // deletes are then delivered so that objects queued with `deleteLater` do not outlive the
        // test.
        delete w;
        mainWND::setMidiClientFactory({});
        tb::setPrintDialogs({});
        tb::resetPageSetup();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void connect(tb::SimulatedAmp& amp)
    {
        // The factory captures `amp` by reference. It keeps a raw pointer to the client in `loop`
        // while handing ownership of the client to its caller.
        mainWND::setMidiClientFactory([this, &amp] {
            auto client = std::make_unique<tb::LoopbackMidiClient>();
            client->addDevice("BEHRINGER", "Amp", std::make_shared<tb::LoopbackDeviceAdapter<tb::SimulatedAmp>>(amp));
            loop = client.get();
            return client;
        });
        w = new mainWND();
        // The fixed two rounds below let the identify reply and then the preset list reply arrive.
        // The wait result is discarded, so a silent amp only costs the 5-second timeout.
        w->connectTimer_Action();
        // Identify, then the preset list; a silent amplifier answers neither.
        for (int i = 0; i < 2; ++i) {
            (void)QTest::qWaitFor([this] { return !loop->hasPendingPackets(); }, 5000);
            QCoreApplication::processEvents();
        }
    }
    // The sheet's text, one string per line, or nothing without pdftotext.
    QString sheetText() const
    {
        // An empty result means the tool is missing, which the tests turn into a skip. `-layout`
        // keeps each printed row on one text line, and `-` sends the text to standard output.
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (tool.isEmpty())
            return {};
        QProcess p;
        p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QTemporaryDir dir;
    QString pdf;
    bool acceptPageSetup = true;
    int pageSetups = 0;
    int prints = 0;
    mainWND* w = nullptr;
    tb::LoopbackMidiClient* loop = nullptr;
};

TEST_F(PresetPrinting, PrintsTheAmplifiersPresetsOnOneSheet)
{
    tb::SimulatedAmp amp(tb::kDeviceVamp3);
    connect(amp);
    ASSERT_TRUE(w->linkActive);
    // With the amp type box unchecked, the sheet prints preset names only, so each bank's five
    // names share a single line.
    w->printAMPTypeCB->setChecked(false);
    w->handlePresetPrinting();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_GT(QFile(pdf).size(), 1000);
    const QString text = sheetText();
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed: the sheet's text cannot be read";
    EXPECT_TRUE(text.contains(QStringLiteral("PRESET REFERENCE")));
    EXPECT_TRUE(text.contains(QStringLiteral("Tonebench - ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    // Every cell must hold a name read from the amp; no cell may fall back to the placeholder
    // text.
    EXPECT_FALSE(text.contains(QStringLiteral("No Idea")));
    // Each row of the sheet is one bank: its number, then its five names in order.
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Bank b holds presets (b-1)*5 to (b-1)*5+4; bank 3, for example, runs from preset 10 to
    // preset 14. `simplified` collapses the runs of blanks that the layout mode inserts between
    // columns.
    for (int bank = 1; bank <= 25; ++bank) {
        const QString first = QString::fromStdString(tb::trimPresetName(amp.preset((bank - 1) * 5).name));
        const QString last = QString::fromStdString(tb::trimPresetName(amp.preset((bank - 1) * 5 + 4).name));
        bool found = false;
        for (const QString& line : lines) {
            const QString t = line.simplified();
            if (t.startsWith(QString::number(bank) + QLatin1Char(' ') + first.simplified()) &&
                t.endsWith(last.simplified()))
                found = true;
        }
        EXPECT_TRUE(found) << "bank " << bank << ": " << first.toStdString();
    }
}

// A silent amp leaves the link inactive, yet a sheet is still printed: 25 banks of 5 placeholder
// cells give 125.
TEST_F(PresetPrinting, WithoutAnAmplifierEveryCellSaysNoIdea)
{
    tb::SimulatedAmp amp(tb::kDeviceVamp2);
    amp.setOptions({.silent = true});
    connect(amp);
    w->handlePresetPrinting();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(w->linkActive);
    const QString text = sheetText();
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed: the sheet's text cannot be read";
    EXPECT_EQ(text.count(QStringLiteral("No Idea")), 125);
}

// The first print stops at the cancelled page setup, so the print dialog never runs. The second
// print reuses the kept setup and does not ask again.
TEST_F(PresetPrinting, ACancelledFirstPageSetupIsKeptForTheNextPrint)
{
    tb::SimulatedAmp amp(tb::kDeviceVamp2);
    amp.setOptions({.silent = true});
    connect(amp);
    acceptPageSetup = false;
    w->handlePresetPrinting();
    EXPECT_EQ(pageSetups, 1);
    EXPECT_EQ(prints, 0);
    EXPECT_FALSE(QFile::exists(pdf));
    w->handlePresetPrinting();
    EXPECT_EQ(pageSetups, 1); // no second page setup dialog
    EXPECT_EQ(prints, 1);
    EXPECT_TRUE(QFile::exists(pdf));

    // The Page Setup command's cancelled dialog leaves none kept.
    w->handlePageSetup();
    EXPECT_EQ(tb::keptPageSetup(), nullptr);
}

// A print that cannot start says so in a box with one button, which is gone
// once answered.
TEST_F(PresetPrinting, AFailedPrintIsToldInABoxThatClosesWhenAnswered)
{
    tb::SimulatedAmp amp(tb::kDeviceVamp2);
    connect(amp);
    // The folder does not exist, so the print into it fails.
    pdf = dir.filePath("no such folder/sheet.pdf");
    QStringList shown;
    int buttons = -1;
    // The user answers whatever box comes up with its first button.
    QTimer user;
    user.setInterval(5);
    // The 5 ms timer runs inside the modal loop of the failure box. It picks the first visible
    // dialog that has visible buttons, records the number of buttons and the label texts, clicks
    // the first button and then stops itself.
    QObject::connect(&user, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QDialog*>(top);
            if (!box || !box->isVisible())
                continue;
            QList<QAbstractButton*> visible;
            for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
                if (b->isVisibleTo(box))
                    visible << b;
            if (visible.isEmpty())
                continue;
            buttons = int(visible.size());
            for (QLabel* l : box->findChildren<QLabel*>())
                if (!l->text().isEmpty())
                    shown << l->text();
            visible.first()->click();
            user.stop();
            return;
        }
    });
    user.start();
    w->handlePresetPrinting();
    // `buttons` stays at -1 until a box has been answered, and the wait gives up after 5 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return buttons >= 0; }, 5000));
    // The answered box is deleted through a deferred delete, so the check that it is gone only
    // holds after these events are delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(buttons, 1);
    EXPECT_TRUE(shown.contains("The preset sheet could not be printed.")) << shown.join('|').toStdString();
    EXPECT_FALSE(DLOGWND::exists());
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QDialog*>(top) && top->isVisible()) << top->objectName().toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
