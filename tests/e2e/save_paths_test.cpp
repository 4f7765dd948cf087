// Every save path of the File menu, end to end: the editor saved as a tone
// file, the library page's Save Tone As for a library tone and for an amp
// preset, and a device change in the preferences dialog that must keep the
// amplifier's amp for the next Send. The real window against the simulated
// amplifier; what the user chooses and what lands on disk and on the wire.
#include "amp_window.h"

#include "../library/library_support.h"
#include "editor/invert_slider.h"
#include "library/list_box.h"
#include "midi/link_status.h"
#include "shell/menu_bar.h"
#include "shell/menus_test_support.h"
#include "shell/prefs_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace {

using Bytes = std::vector<uint8_t>;

class SavePaths : public tbtest::AmpWindow {
protected:
    // Chooses a menu item with the mouse: its menu opened from the menu bar
    // (which takes the keyboard for a moment), then the item clicked. `shown`
    // gets the item's text as the open menu shows it.
    bool chooseWithMouse(const char* name, QString* shown = nullptr)
    {
        QAction* a = w->menuItem(QString::fromLatin1(name));
        QMenu* menu = nullptr;
        for (QObject* o : a ? a->associatedObjects() : QObjectList())
            if (auto* m = qobject_cast<QMenu*>(o))
                menu = m;
        if (!menu)
            return false;
        QMenuBar* bar = w->menuBar1;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000) || !a->isEnabled()) {
            menu->close();
            return false;
        }
        if (shown)
            *shown = a->text();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        return QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000);
    }
    // The user moves a slider, picks a popup row, sets a check box.
    void move(const char* slider, int index, int value)
    {
        auto* s = w->controlAs<invertSlider>(slider, index);
        ASSERT_TRUE(s && s->isEnabled()) << slider << " " << index;
        s->setValue(value);
        ASSERT_EQ(s->getVal(), value) << slider << " " << index;
    }
    void pick(const char* popup, int row)
    {
        auto* p = w->controlAs<QComboBox>(popup);
        ASSERT_TRUE(p && p->isEnabled() && row < p->count()) << popup;
        p->setCurrentIndex(row);
    }
    void pickText(const char* popup, const char* text)
    {
        auto* p = w->controlAs<QComboBox>(popup);
        ASSERT_TRUE(p && p->isEnabled()) << popup;
        const int row = p->findText(QString::fromLatin1(text));
        ASSERT_GE(row, 0) << text;
        p->setCurrentIndex(row);
    }
    void tick(const char* box, bool on)
    {
        auto* c = w->controlAs<QCheckBox>(box);
        ASSERT_TRUE(c && c->isEnabled()) << box;
        if (c->isChecked() != on)
            c->click();
        ASSERT_EQ(c->isChecked(), on) << box;
    }
    void typeName(const char* name)
    {
        w->presetNameEF->selectAll();
        QTest::keyClicks(w->presetNameEF, QString::fromLatin1(name));
    }
    // The preset strip's arrows, clicked on their upper halves.
    void stripUp(int arrows, int clicks)
    {
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(w->UpDownArrows1[std::size_t(arrows)], Qt::LeftButton, {}, QPoint(6, 3));
    }
    // File > "Save Tone as..." on an editor page, the dialog answered with `path`.
    void saveEditorAs(const QString& path)
    {
        offered.clear();
        w->chooseEditorToneFile = [this, path](const QString& suggested) {
            offered = suggested;
            return path;
        };
        ASSERT_TRUE(choose("FileSaveTone"));
    }

    tbtest::LibraryFolder library;
    QTemporaryDir elsewhere;
    QString offered;
};

// The guitar editor as the user set it, byte by byte as a tone file holds it:
// check boxes 127 / 0, the compressor's first parameter x 22, the delay time
// split into hi and lo, the name padded with blanks.
TEST_F(SavePaths, TheGuitarEditorIsSavedByteByByteFromItsControls)
{
    open(tb::kDeviceVamp2);
    linkUp();
    w->PagePanel2->setCurrentIndex(0);
    w->midiCHPU->setCurrentIndex(4);  // channel 5: device ID 04
    stripUp(0, 2);                    // bank 3
    stripUp(1, 1);                    // letter B: preset 11
    ASSERT_EQ(strip(), "3B");

    tick("fxONOFFCB", true);
    tick("autoCabCB", false);
    move("vSlider", 0, 101);  // gain
    move("vSlider", 4, 12);   // treble
    move("vSlider", 3, 13);   // mid
    move("vSlider", 2, 14);   // bass
    move("vSlider", 1, 99);   // volume
    move("vSlider", 5, 15);   // presence
    move("vSlider", 6, 16);   // reverb mix
    pickText("ampPU", "Brit Hi Gain");  // amp 7 on a V-AMP 2
    pick("controlAssignPU", 2);
    tick("reverbSendCB", false);
    pick("cabPU", 9);
    pick("reverbTypePU", 3);
    move("vSlider", 7, 5);    // noise gate
    tick("driveSendCB", true);
    pick("prefxPU", 2);       // Auto Wah: every pre FX slider in use
    move("vSlider", 15, 17);  // wah position
    move("vSlider", 19, 19);
    move("vSlider", 20, 20);
    pick("prefxPU", 1);       // Compressor: ratio 5 is stored as 110
    move("vSlider", 17, 5);
    move("vSlider", 18, 18);
    pick("delayPU", 2);
    move("vSlider", 11, 100); // 1000 ms: 3Dh 04h
    move("vSlider", 12, 21);
    move("vSlider", 13, 22);
    move("vSlider", 14, 23);
    pick("postfxPU", 5);
    move("vSlider", 21, 24);
    move("vSlider", 22, 25);
    move("vSlider", 23, 26);
    move("vSlider", 24, 27);
    typeName("Crunchy");

    const QString path = elsewhere.filePath("crunchy.syx");
    saveEditorAs(path);
    EXPECT_EQ(offered, "Crunchy.syx");
    const Bytes expected = {
        0xF0, 0x00, 0x20, 0x32, 0x04, 0x11, 0x20, 0x0B, 0x30,  // head: channel 5, V-AMP 2, preset 3B
        0x65, 0x0C, 0x0D, 0x0E, 0x63, 0x0F, 0x10,              // gain, treble, mid, bass, volume, presence, reverb mix
        0x07, 0x02, 0x7F, 0x00, 0x09, 0x03,                    // amp, FX assign, FX on, reverb send off, cabinet, reverb type
        0x05, 0x7F, 0x11, 0x01, 0x6E, 0x12, 0x13, 0x14,        // gate, drive on, wah, compressor, 5 x 22, pre FX 2-4
        0x02, 0x3D, 0x04, 0x15, 0x16, 0x17,                    // delay type, time hi, lo, spread, feedback, mix
        0x05, 0x18, 0x19, 0x1A, 0x1B,                          // post FX mode, its three parameters, mix
        'C', 'r', 'u', 'n', 'c', 'h', 'y', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
        0xF7,
    };
    EXPECT_EQ(tbtest::readFile(path), expected);
}

// The same save on a V-AMP 3 names the V-AMP 3 in byte 5.
TEST_F(SavePaths, AVamp3ToneCarriesItsModelId)
{
    open(tb::kDeviceVamp3);
    linkUp();
    w->PagePanel2->setCurrentIndex(0);
    typeName("Three");
    const QString path = elsewhere.filePath("three.syx");
    saveEditorAs(path);
    const Bytes file = tbtest::readFile(path);
    ASSERT_EQ(file.size(), 58u);
    EXPECT_EQ(file[5], 0x1C);
    EXPECT_EQ(Bytes(file.begin() + 41, file.begin() + 57), Bytes({'T', 'h', 'r', 'e', 'e', ' ', ' ', ' ', ' ', ' ', ' ',
                                                                 ' ', ' ', ' ', ' ', ' '}));
}

// The bass editor: the same rules, no scaling and no delay split, and the four
// filler bytes 0. Saved into the library, it is listed at once.
TEST_F(SavePaths, TheBassEditorIsSavedByteByByteFromItsControls)
{
    open(tb::kDeviceBassVamp);
    linkUp();
    ASSERT_EQ(w->PagePanel2->currentIndex(), 1);
    tick("preFXBVCB", true);
    tick("autoCabBVCB", false);
    move("vbSlider", 0, 101);  // gain
    move("vbSlider", 6, 12);   // treble
    move("vbSlider", 4, 13);   // mid
    move("vbSlider", 2, 14);   // bass
    move("vbSlider", 1, 99);   // volume
    move("vbSlider", 7, 15);   // presence
    move("vbSlider", 8, 16);   // compressor density
    pickText("ampBVPU", "Rock Classic");  // amp 6
    move("vbSlider", 5, 17);   // shape / mid shift
    move("vbSlider", 3, 18);   // deep
    move("vbSlider", 9, 19);   // compressor speed
    pick("cabBVPU", 9);
    move("vbSlider", 13, 20);  // x-over frequency
    move("vbSlider", 14, 21);  // x-over balance
    move("vbSlider", 10, 4);   // expander
    move("vbSlider", 11, 22);  // denoiser sensitivity
    move("vbSlider", 12, 23);  // denoiser range
    pick("stompBoxPU", 2);
    move("vbSlider", 15, 24);
    move("vbSlider", 16, 25);
    move("vbSlider", 17, 26);
    move("vbSlider", 18, 27);
    move("vbSlider", 29, 28);  // wah position
    pick("preFXBVPU", 1);
    move("vbSlider", 26, 29);
    move("vbSlider", 27, 30);
    move("vbSlider", 28, 31);
    pick("postFXBVPU", 3);
    pick("postFXBVPU", 0);  // filter and flanger: all seven parameters in use
    for (int i = 19; i <= 25; ++i)
        move("vbSlider", i, 13 + i);  // post FX 1-7: 32-38
    typeName("Low & Deep");

    const QString path = tbtest::libraryFile("low.syx");
    saveEditorAs(path);
    EXPECT_EQ(offered, "Low & Deep.syx");
    const Bytes expected = {
        0xF0, 0x00, 0x20, 0x32, 0x00, 0x13, 0x20, 0x00, 0x38,  // head: channel 1, bass, preset 1A
        0x65, 0x0C, 0x0D, 0x0E, 0x63, 0x0F, 0x10,              // gain, treble, mid, bass, volume, presence, density
        0x06, 0x00, 0x11, 0x12, 0x13, 0x00,                    // amp, filler, shape, deep, speed, filler
        0x7F, 0x00, 0x09, 0x14, 0x15, 0x04, 0x16, 0x17,        // FX on, filler, cabinet, x-over, expander, denoiser
        0x02, 0x18, 0x19, 0x1A, 0x1B, 0x1C,                    // stompbox, drive, tone, boost, split, wah
        0x01, 0x1D, 0x1E, 0x1F,                                // pre FX mode and parameters
        0x00, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26,        // post FX mode and parameters
        0x00,                                                  // filler
        'L', 'o', 'w', ' ', '&', ' ', 'D', 'e', 'e', 'p', ' ', ' ', ' ', ' ', ' ', ' ',
        0xF7,
    };
    EXPECT_EQ(tbtest::readFile(path), expected);
    ASSERT_EQ(w->libraryLB->rowCount(), 1);
    EXPECT_EQ(w->libraryLB->cellTag(0, 0).toString(), "low.syx");
}

// On the library page the item exports the selected library tone, or the
// selected amp preset as the amplifier sends it; the focused list decides,
// and the item is relabelled for the amp preset list.
TEST_F(SavePaths, TheLibraryPageSavesTheFocusedListsSelectionWhereTheDialogSays)
{
    const Bytes tone = tbtest::toneBytes(0x11, "Stored Tone", 5, 3, 9);
    tbtest::writeLibraryFile("stored.syx", tone);
    open(tb::kDeviceVamp2);
    linkUp();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QAction* item = w->FileSaveTone();
    ASSERT_TRUE(choose("WindowShowLibrary"));
    ASSERT_EQ(w->libraryLB->rowCount(), 1);
    QStringList suggested;
    QString target;
    w->chooseToneSaveFile = [&](const QString& s) {
        suggested << s;
        return target;
    };
    auto clickRow = [](ListBox* list, int row) {
        const QRect r = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    };

    // Nothing selected: nothing to save.
    w->libraryLB->setFocus();
    EXPECT_FALSE(choose("FileSaveTone"));
    // A library tone: the file as it stands.
    clickRow(w->libraryLB, 0);
    target = elsewhere.filePath("tone out.syx");
    ASSERT_TRUE(choose("FileSaveTone"));
    EXPECT_EQ(suggested.last(), QDir::homePath() + "/Stored Tone.syx");
    EXPECT_EQ(tbtest::readFile(target), tone);

    // An amp preset: asked of the amplifier, saved as it answers.
    const int row = tb::rowOfPreset(w->vampListBox, 7);
    w->vampListBox->scrollToItem(w->vampListBox->topLevelItem(row));
    clickRow(w->vampListBox, row);
    EXPECT_EQ(item->text(), "Save Preset As...");
    target = elsewhere.filePath("preset out.syx");
    QString shown;
    ASSERT_TRUE(chooseWithMouse("FileSaveTone", &shown));
    EXPECT_EQ(shown, "Save Preset As...");
    drain();
    ASSERT_EQ(suggested.size(), 2);
    EXPECT_EQ(tbtest::readFile(target), amp->presetDump(7));
    // Back in the tone list, the item reads as before.
    w->libraryLB->setFocus();
    EXPECT_EQ(item->text(), "Save Tone As...");
}

// The File menu opened from the keyboard (Alt+F, or Alt and then Down) takes
// the keyboard from the amp preset list as the mouse does: the item still
// serves the chosen preset, and choosing it from the keyboard saves that
// preset where the save dialog says. A leading digit stays in the name.
TEST_F(SavePaths, TheFileMenuFromTheKeyboardSavesTheChosenAmpPreset)
{
    open(tb::kDeviceVamp2, [](tb::SimulatedAmp& a) {
        tb::PresetRecord r = a.preset(7);
        r.name = "0dB Boost       ";
        a.setPreset(7, r);
    });
    linkUp();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_TRUE(choose("WindowShowLibrary"));
    QAction* item = w->FileSaveTone();
    QMenu* file = w->menuBar1->menu(QStringLiteral("FileMenu"));
    ASSERT_TRUE(file);

    struct Way {
        const char* what;
        std::function<void()> openMenu;
    } ways[] = {
        {"Alt+F", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier); }},
        {"Alt, then Down",
         [] {
             QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
             QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
         }},
    };
    int saves = 0;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        w->activateWindow(); // back from the last save dialog
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        const int row = tb::rowOfPreset(w->vampListBox, 7);
        w->vampListBox->scrollToItem(w->vampListBox->topLevelItem(row));
        QTest::mouseClick(w->vampListBox->viewport(), Qt::LeftButton, {},
                          w->vampListBox->visualItemRect(w->vampListBox->topLevelItem(row)).center());
        ASSERT_EQ(QApplication::focusWidget(), w->vampListBox);

        way.openMenu();
        ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }, 2000));
        EXPECT_EQ(item->text(), "Save Preset As...");
        EXPECT_TRUE(item->isEnabled());
        for (int i = 0; i < 20 && file->activeAction() != item; ++i)
            QTest::keyClick(file, Qt::Key_Down);
        ASSERT_EQ(file->activeAction(), item);

        const QString target = elsewhere.filePath(QStringLiteral("keyboard %1.syx").arg(++saves));
        QString offered;
        tbtest::WhenModal<QFileDialog> dialog([&](QFileDialog* d) {
            const QStringList shown = d->selectedFiles();
            offered = shown.isEmpty() ? QString() : QFileInfo(shown.first()).fileName();
            // The user puts the path in the name field and presses Return.
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name) {
                ADD_FAILURE() << "not the save dialog";
                d->reject();
                return;
            }
            name->setText(target);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::keyClick(file, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.done; }, 5000));
        drain();
        EXPECT_EQ(offered, "0dB Boost.syx");
        EXPECT_EQ(tbtest::readFile(target), amp->presetDump(7));
    }
}

// A device change in the preferences while linked keeps the amp the amplifier
// has: the same amp number in the new table, so the next Send writes it; the
// lists and the library are rebuilt once.
TEST_F(SavePaths, ADeviceChangeInThePreferencesKeepsTheAmplifiersAmp)
{
    tbtest::writeLibraryFile("three.syx", tbtest::toneBytes(0x1C, "Three"));
    open(tb::kDeviceVamp2, [](tb::SimulatedAmp& a) {
        tb::PresetRecord r = a.editBuffer();
        r.params[7] = 7;   // amp: "Brit Hi Gain" on a V-AMP 2
        r.params[11] = 9;  // cabinet
        a.setEditBuffer(r);
    });
    firstRead();
    ASSERT_EQ(w->ampPU->currentText(), "Brit Hi Gain");
    ASSERT_EQ(w->cabPU->currentIndex(), 9);
    QSignalSpy libraryFills(w->libraryLB->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy ampFills(w->ampPU->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy modeFills(w->configModePU->model(), &QAbstractItemModel::rowsInserted);

    tbtest::WhenModal<prefsWND> dialog([](prefsWND* d) {
        d->fxDeviceRB[tb::kDeviceVamp3]->setChecked(true);
        d->okBTN->click();
    });
    ASSERT_TRUE(choose("FilePreferences"));
    ASSERT_TRUE(dialog.done);
    drain();
    EXPECT_EQ(ampFills.count(), 1);
    EXPECT_EQ(modeFills.count(), 1);
    EXPECT_EQ(libraryFills.count(), 1);
    ASSERT_EQ(w->libraryLB->rowCount(), 1);  // the V-AMP 3's tones
    // Amp 7 under its V-AMP 3 name, the cabinet as it was.
    EXPECT_EQ(w->ampPU->currentText(), "Custom Blues");
    EXPECT_EQ(w->cabPU->currentIndex(), 9);

    loop->clearSent();
    w->PagePanel2->setCurrentIndex(0);
    ASSERT_TRUE(choose("EditSendPreset"));
    drain();
    const auto sysex = sentSysex();
    ASSERT_EQ(sysex.size(), 1u);
    ASSERT_EQ(sysex[0].size(), 58u);
    EXPECT_EQ(sysex[0][5], 0x1C);
    EXPECT_EQ(sysex[0][16], 7);
    EXPECT_EQ(sysex[0][20], 9);
}

} // namespace
