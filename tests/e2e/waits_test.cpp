// Every wait on the amplifier ends, through the real main window and the
// simulated amplifier on the loopback backend: the first read's preset list,
// each request whose preset goes to the editor, and the default read.
#include "amp_window.h"
#include "../library/library_support.h"

#include "editor/invert_slider.h"
#include "layout/progress_wheel.h"
#include "library/list_box.h"
#include "midi/preset_record.h"
#include "midi/routes.h"
#include "midi/sysex.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using tbtest::alerts;
using tbtest::AmpWindow;
using Bytes = std::vector<uint8_t>;

const QString kNoAnswer = QStringLiteral("No answer from the amplifier");

class Waits : public AmpWindow {
protected:
    void selectRow(ListBox* list, int row)
    {
        list->clearSelection();
        list->setCurrentItem(list->topLevelItem(row));
        list->topLevelItem(row)->setSelected(true);
    }

    // Identified by a silent amplifier of the device: the preset list it
    // was asked for comes only as the test sends it.
    void identifiedBySilentAmp(int device)
    {
        open(device, [](tb::SimulatedAmp& a) { a.setOptions({.silent = true}); });
        loop->inject(pair.source, amp->identifyReply());
        drain();
        ASSERT_TRUE(w->linkActive);
    }
    // The default read asked for; the amplifier's answer to the controller
    // dump request is lost.
    void defaultReadUnanswered()
    {
        open(tb::kDeviceVamp2);
        linkUp();
        amp->setOptions({.silent = true});
        w->firstReadTimer_Action();
        drain();
        ASSERT_TRUE(w->defaultRead);
    }

    tbtest::LibraryFolder library;
};

TEST_F(Waits, ClockAndChannelMessagesDoNotKeepALostPresetListAwaited)
{
    identifiedBySilentAmp(tb::kDeviceVampire);

    // The dump breaks off after its first bytes; the amplifier (or a keyboard
    // merged into the same input) goes on with clock, active sensing and a
    // controller change.
    const Bytes dump = amp->allPresetsDump();
    loop->inject(pair.source, Bytes(dump.begin(), dump.begin() + 2000));
    for (int ms = 100; ms <= 9000; ms += 100)
        loop->inject(pair.source, {ms % 300 == 0 ? uint8_t(0xFE) : uint8_t(0xF8)}, ms);
    loop->inject(pair.source, {0xB0, 0x07, 0x40}, 2500);

    EXPECT_TRUE(QTest::qWaitFor([] { return !alerts().isEmpty(); }, 8000));
    EXPECT_EQ(alerts(), QStringList{tb::kEntirePatchError});
    EXPECT_TRUE(w->ProgressWheel1->isHidden());
    EXPECT_EQ(w->vampListBox->rowCount(), 0);
}

// A dump that comes slowly, in pieces over about 8 s with every gap under
// 5 s, is awaited to its end: each piece starts the 5 s over.
TEST_F(Waits, ASlowPresetListIsAwaitedPieceByPiece)
{
    identifiedBySilentAmp(tb::kDeviceVamp2);

    const Bytes dump = amp->allPresetsDump();
    const std::size_t pieces = 5;
    const std::size_t size = (dump.size() + pieces - 1) / pieces;
    for (std::size_t i = 0; i < pieces; ++i) {
        const auto from = dump.begin() + std::ptrdiff_t(i * size);
        const auto to = dump.begin() + std::ptrdiff_t(std::min(dump.size(), (i + 1) * size));
        loop->inject(pair.source, Bytes(from, to), int(i) * 2000);
    }

    EXPECT_TRUE(QTest::qWaitFor([this] { return w->vampListBox->rowCount() == tb::kPresetCount; }, 15000));
    EXPECT_TRUE(alerts().isEmpty()) << alerts().join('\n').toStdString();
}

// Each request that routes its preset to the editor is watched: no answer
// within 5 s resets the route and says so, and a dump that comes later is
// not taken into the editor.
TEST_F(Waits, EveryRequestForTheEditorEndsWithoutAnAnswer)
{
    const Bytes tone = tbtest::toneBytes(0x11, "Read Back", 5);
    struct Case {
        const char* what;
        std::function<void()> request;
    } cases[] = {
        {"Get Preset menu command", [this] { ASSERT_TRUE(choose("EditGetPreset")); }},
        {"double-click on an amp preset row",
         [this] {
             w->show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
             ASSERT_TRUE(choose("WindowShowLibrary"));
             QTreeWidgetItem* item = w->vampListBox->topLevelItem(9);
             w->vampListBox->scrollToItem(item);
             // A double-click is the press and release of a click, then a second press.
             const QPoint at = w->vampListBox->visualItemRect(item).center();
             QTest::mouseClick(w->vampListBox->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(w->vampListBox->viewport(), Qt::LeftButton, {}, at);
         }},
        {"Return on an amp preset row",
         [this] {
             selectRow(w->vampListBox, 9);
             QTest::keyClick(w->vampListBox, Qt::Key_Return);
         }},
        {"a library tone read back from the edit buffer",
         [this] {
             w->auditionOnlyCB->setChecked(false);
             selectRow(w->libraryLB, 0);
             QTest::keyClick(w->libraryLB, Qt::Key_Return);
         }},
        {"the strip's Get",
         [this] {
             w->getPresetBB->click();
             w->slowMIDITimer->stop();
             w->slowMIDITimer_Action();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tbtest::writeLibraryFile("Read Back.syx", tone);
        open(tb::kDeviceVamp2);
        linkUp();
        ASSERT_EQ(w->libraryLB->rowCount(), 1);
        amp->setOptions({.silent = true});
        const QString name = w->presetNameEF->text();
        loop->clearSent();

        c.request();
        drain();
        ASSERT_FALSE(sentSysex().empty());
        EXPECT_EQ(w->routePresetWhere, tb::RouteToEditor);
        const QTimer* watch = w->editorAnswerWatch;
        EXPECT_TRUE(watch && watch->isActive() && watch->interval() == 5000);
        w->editorAnswerTimeout(); // the 5 s are up

        EXPECT_EQ(status(), kNoAnswer);
        EXPECT_EQ(w->routePresetWhere, tb::RouteNowhere);
        loop->inject(pair.source, amp->presetDump(40));
        drain();
        EXPECT_EQ(w->presetNameEF->text(), name);
        EXPECT_TRUE(alerts().isEmpty());
        TearDown();
        SetUp();
    }
}

TEST_F(Waits, ARefusedDumpIsReportedOnce)
{
    open(tb::kDeviceVamp2);
    firstRead();
    amp->setOptions({.silent = true});
    const QString name = w->presetNameEF->text();
    const QString linked = status();
    ASSERT_TRUE(choose("EditGetPreset"));
    drain();
    // The answer comes malformed: its record length byte is wrong.
    Bytes dump = amp->presetDump(12);
    dump[8] = 0x31;
    loop->inject(pair.source, dump);
    drain();
    EXPECT_EQ(alerts(), QStringList{tb::kEntirePatchError});

    QTest::qWait(5500); // past the wait for the answer
    EXPECT_EQ(alerts(), QStringList{tb::kEntirePatchError});
    EXPECT_EQ(status(), linked);
    EXPECT_EQ(w->presetNameEF->text(), name);
}

TEST_F(Waits, ALibraryToneShownDuringTheDefaultReadLeavesItWatched)
{
    tbtest::writeLibraryFile("Audition.syx", tbtest::toneBytes(0x11, "Audition", 5));
    defaultReadUnanswered();

    // The user auditions a library tone meanwhile: the editor shows it.
    w->auditionOnlyCB->setChecked(true);
    selectRow(w->libraryLB, 0);
    QTest::keyClick(w->libraryLB, Qt::Key_Return);
    drain();
    ASSERT_EQ(w->presetNameEF->text(), "Audition");

    EXPECT_TRUE(QTest::qWaitFor([this] { return status() == kNoAnswer; }, 8000));
    // The read is over: the amplifier's control changes move the editor again.
    ampSends({{16, 77}});
    EXPECT_EQ(w->vSlider[1]->getVal(), 77);
}

// A keyboard or pedal merged into the amplifier's input, on another channel,
// takes no part in the default read: its controllers set nothing, end no
// pass, and do not keep a lost read awaited.
TEST_F(Waits, AnotherChannelsControllersTakeNoPartInTheDefaultRead)
{
    defaultReadUnanswered();
    const int tuner = w->vSlider[27]->getVal();
    const tbtest::CCs requested = sentControlChanges();
    ASSERT_EQ(requested.size(), 1u);

    // Channel 3: the tuner's controller of the read, and the one that ends a pass.
    for (int ms = 100; ms <= 9000; ms += 100)
        loop->inject(pair.source, {0xB2, uint8_t(ms % 200 ? 82 : 81), 0x33}, ms);
    EXPECT_TRUE(QTest::qWaitFor([this] { return status() == kNoAnswer; }, 8000));
    EXPECT_TRUE(loop->hasPendingPackets()); // they still come
    EXPECT_FALSE(w->defaultRead);
    EXPECT_EQ(w->vSlider[27]->getVal(), tuner);
    EXPECT_EQ(sentControlChanges(), requested); // no second request: no pass ended
}

// The amplifier's own channel may keep talking without ever ending the read
// (a pass end lost): the read ends all the same, 10 s after its request.
TEST_F(Waits, TheDefaultReadEndsWithinItsLimitWhateverComes)
{
    defaultReadUnanswered();
    for (int ms = 100; ms <= 14000; ms += 100)
        loop->inject(pair.source, {0xB0, 82, uint8_t(ms / 100 % 100)}, ms);
    EXPECT_TRUE(QTest::qWaitFor([this] { return status() == kNoAnswer; }, 13000));
    EXPECT_TRUE(loop->hasPendingPackets()); // they still come
    EXPECT_FALSE(w->defaultRead);
    EXPECT_NE(w->routePresetWhere, tb::RouteToEditor);
}

TEST_F(Waits, AReceivedNameShowsControlCharactersAsBlanks)
{
    open(tb::kDeviceVamp2);
    linkUp();
    amp->setOptions({.silent = true});
    ASSERT_TRUE(choose("EditGetPreset"));
    drain();
    Bytes dump = amp->presetDump(12);
    const std::string name = "Ab\x01" "c\x09" "d\x1F" "e\x7F" "       ";
    std::copy(name.begin(), name.end(), dump.begin() + 41);
    loop->inject(pair.source, dump);
    drain();
    EXPECT_EQ(w->presetNameEF->text(), "Ab c d e");
}

} // namespace
