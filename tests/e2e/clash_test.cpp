// Presets fetched from the amplifier meeting the duplicate-file dialog, and
// fetches that restart or meet a silent amplifier: through the real main
// window and the simulated amplifier on the loopback backend.
#include "amp_window.h"
#include "../library/library_support.h"

#include "layout/progress_wheel.h"
#include "library/dup_sysex_file.h"
#include "library/list_box.h"
#include "library/tone_files.h"
#include "midi/routes.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

namespace {

using tbtest::alerts;
using tbtest::AmpWindow;
using tbtest::Bytes;
using tbtest::toneBytes;

Bytes singleRequest(int n) { return {0xF0, 0x00, 0x20, 0x32, 0x7F, 0x7F, 0x60, uint8_t(n), 0xF7}; }

// Runs `act` on every duplicate-file dialog that is shown, once each, while it lives.
class DialogWatch {
public:
    using Act = std::function<bool(dupSysExFile*, int index)>; // true once answered
    explicit DialogWatch(Act act) : act_(std::move(act))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* d = qobject_cast<dupSysExFile*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            if (seen_.isEmpty() || seen_.last() != d) {
                seen_ << d;
                fresh << (d->btnOption == 0 && d->btnPressed.isEmpty());
                suggestions << d->suggestedNameEF->text();
            }
            (void)act_(d, int(seen_.size()) - 1);
        });
        timer_.start(10);
    }
    QStringList suggestions;
    QList<bool> fresh;

private:
    Act act_;
    QList<QPointer<dupSysExFile>> seen_;
    QTimer timer_;
};

class Clash : public AmpWindow {
protected:
    // The library tone list reports the drops the user makes on it.
    void dropPresets(const QByteArray& list)
    {
        Q_EMIT w->libraryLB->dropDecided(tb::DropAction::FetchPresetsToLibrary, list, {}, -1);
    }
    void dropFile(const QString& path)
    {
        Q_EMIT w->libraryLB->dropDecided(tb::DropAction::ImportFiles, {}, {QUrl::fromLocalFile(path)}, -1);
    }
    QString fileOf(int preset) const { return QString::fromStdString(tb::presetFileName(amp->preset(preset).name)); }
    QString outside(const QString& name, const Bytes& bytes)
    {
        const QString path = elsewhere.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        return path;
    }
    std::vector<Bytes> requestsSent() const
    {
        std::vector<Bytes> out;
        for (const Bytes& b : sentSysex())
            if (b.size() == 9 && b[6] == 0x60)
                out.push_back(b);
        return out;
    }

    // A fetch from a silent amplifier, then an import whose name the library
    // has: its dialog shows, the fetch's time is up meanwhile, and the user
    // skips the import. `seen` is told the dialog before the answer.
    void skipAnImportWhileAFetchIsDue(const std::function<void(dupSysExFile*)>& seen)
    {
        open(tb::kDeviceVamp2);
        linkUp();
        tbtest::writeLibraryFile("Imported.syx", toneBytes(0x11, "Old Imported", 1));
        amp->setOptions({.silent = true});
        dropPresets("4");
        ASSERT_TRUE(w->presetFetchRunning);
        DialogWatch watch([this, seen](dupSysExFile* d, int) {
            w->presetFetchTimer->stop(); // as it fires
            w->presetFetchTimer_Action();
            seen(d);
            d->optionBTN[dupSysExFile::kSkip]->click();
            return true;
        });
        dropFile(outside("Imported.syx", toneBytes(0x11, "Imported", 4)));
        ASSERT_EQ(watch.suggestions.size(), 1);
    }

    tbtest::LibraryFolder library;
    QTemporaryDir elsewhere;
};

TEST_F(Clash, ASecondClashWaitsForTheFirstAnswer)
{
    open(tb::kDeviceVamp2);
    linkUp();
    // An import and a fetched preset whose names are both taken by one file.
    const QString taken = fileOf(7);
    const QString base = taken.chopped(4);
    const Bytes old = toneBytes(0x11, "Old", 1);
    const Bytes imported = toneBytes(0x11, amp->preset(7).name, 4);
    tbtest::writeLibraryFile(taken, old);

    // The fetched preset arrives while the user decides about the import.
    amp->setOptions({.replyDelayMs = 300});
    dropPresets("7");
    DialogWatch watch([this](dupSysExFile* d, int index) {
        if (index == 0 && loop->hasPendingPackets())
            return false; // the fetched preset has not come yet
        d->optionBTN[dupSysExFile::kRename]->click();
        return true;
    });
    dropFile(outside("import.syx", imported));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !w->presetFetchRunning; }, 5000));

    // Each clash had a dialog of its own, and each answer was carried out.
    EXPECT_EQ(watch.suggestions, (QStringList{base + "1.syx", base + "2.syx"}));
    EXPECT_EQ(watch.fresh, (QList<bool>{true, true}));
    EXPECT_EQ(tbtest::readFile(tbtest::libraryFile(base + "1.syx")), imported);
    EXPECT_EQ(tbtest::readFile(tbtest::libraryFile(base + "2.syx")), amp->presetDump(7));
    EXPECT_EQ(tbtest::readFile(tbtest::libraryFile(taken)), old);
    EXPECT_TRUE(w->fetchWheel->isHidden());
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(Clash, AFetchWaitsAgainOnceTheDialogHasClosed)
{
    // The fetch's time is up while the user decides about an import: the
    // dump may be the one the dialog holds, so the fetch goes on.
    bool runningDuringDialog = false;
    skipAnImportWhileAFetchIsDue([this, &runningDuringDialog](dupSysExFile*) {
        runningDuringDialog = w->presetFetchRunning;
    });
    EXPECT_TRUE(runningDuringDialog);

    // Once the dialog is gone the wait starts over, and ends the silent fetch.
    EXPECT_TRUE(QTest::qWaitFor([this] { return w->presetFetchTimer->isActive(); }, 2000));
    EXPECT_EQ(w->presetFetchTimer->interval(), 5000);
    w->presetFetchTimer_Action();
    EXPECT_FALSE(w->presetFetchRunning);
    EXPECT_NE(w->routePresetWhere, tb::RouteToLibrary);
    EXPECT_TRUE(w->fetchWheel->isHidden());
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_TRUE(alerts()[0].contains("1E"));
}

// The window goes while the answered dialog of a waiting fetch is still to be
// deleted: the window's timers go first, and the dialog's end touches none.
TEST_F(Clash, TheWindowGoesWhileAFetchWaitsOnTheDialog)
{
    QPointer<dupSysExFile> shown;
    skipAnImportWhileAFetchIsDue([&shown](dupSysExFile* d) { shown = d; });
    ASSERT_TRUE(shown);  // answered, its deletion still to come
    ASSERT_TRUE(w->presetFetchRunning);
    delete w;
    w = nullptr;
    EXPECT_FALSE(shown);
}

TEST_F(Clash, ARestartedFetchTakesOnlyTheNewListsPresets)
{
    open(tb::kDeviceVamp2);
    linkUp();
    amp->setOptions({.replyDelayMs = 200});
    loop->clearSent();
    dropPresets("0,1");
    dropPresets("5,6,7"); // before the first answer has come
    EXPECT_TRUE(QTest::qWaitFor([this] { return !w->presetFetchRunning; }, 5000));
    drain();

    EXPECT_EQ(requestsSent(), (std::vector<Bytes>{singleRequest(0), singleRequest(5), singleRequest(6),
                                                 singleRequest(7)}));
    for (int n : {5, 6, 7})
        EXPECT_EQ(tbtest::readFile(tbtest::libraryFile(fileOf(n))), amp->presetDump(n)) << n;
    EXPECT_FALSE(QFile::exists(tbtest::libraryFile(fileOf(0))));
    EXPECT_NE(w->routePresetWhere, tb::RouteToLibrary);
    EXPECT_TRUE(alerts().isEmpty());
}

} // namespace
