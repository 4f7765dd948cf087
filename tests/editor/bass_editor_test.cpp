// The bass page's editor rules as the user sees them on the window: captions,
// enabling, limits, the amp and cabinet popups and the photos.
#include "editor/amp_models.h"
#include "editor/bass_sections.h"
#include "editor/hash_mark.h"
#include "editor/invert_slider.h"
#include "editor/photo_loader.h"
#include "platform/paths.h"
#include "platform/midi/loopback_client.h"
#include "shell/globals.h"
#include "shell/main_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each case builds a fresh main window on the loopback MIDI client, with vampType set to 1.
// TearDown deletes the window, then clears the client factory and both live MIDI hooks. The hooks
// are reached through a static accessor, so leaving them set would carry into the next case.
class BassEditor : public ::testing::Test {
protected:
    // The prefs name and the client factory are both set before `new mainWND()`, so the window is
    // built with them already in place.
    void SetUp() override
    {
        tb::gPrefsFileName = "Tonebench Preferences";
        mainWND::setMidiClientFactory([] { return std::make_unique<tb::LoopbackMidiClient>(); });
        w = new mainWND();
        w->vampType = 1;
    }
    void TearDown() override
    {
        delete w;
        mainWND::setMidiClientFactory({});
        invertSlider::hooks().sendLiveMidiCtrl = nullptr;
        invertSlider::hooks().sendLiveMidiCtrlBV = nullptr;
    }
    // Bass caption n, counted from 1 as the tests use it, is label 60 + n; for example, caption(6)
    // reads StaticText2[66].
    QString caption(int n) const { return w->StaticText2[60 + n]->text(); }
    // Photo `number` of the build's "Bass Amp Images", as the stompbox canvas
    // shows it.
    QPixmap stompPhoto(int number) const
    {
        return tb::loadPreparedPhoto(tb::resourceFolder(QStringLiteral("Bass Amp Images")), number,
                                     w->stompCanvas->size());
    }
    // Post FX control n is vbSlider[18 + n]. Besides returning the slider's enabled state, this
    // checks that its value field and caption match it, so each call proves the three widgets move
    // together. For n = 6 that is slider 24, value field 24 and caption 66.
    bool on(int n) const
    {
        const int i = 18 + n;
        const bool slider = w->vbSlider[i]->isEnabled();
        EXPECT_EQ(w->vbSlideVal[i]->isEnabled(), slider) << n;
        EXPECT_EQ(w->StaticText2[60 + n]->isEnabled(), slider) << n;
        return slider;
    }
    mainWND* w = nullptr;
};

// The FX switch is turned on first because the Post FX box is greyed while it is off, as the
// companion test shows. A greyed box would make every slider read as disabled.
TEST_F(BassEditor, PostFXTypeCaptionsEnablesAndBoundsItsSevenSliders)
{
    w->preFXBVCB->setChecked(true);
    ASSERT_TRUE(w->GroupBox1[1]->isEnabled());
    // Row 0 last: the popup starts on it, and only a change recaptions.
    for (int row : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}) {
        SCOPED_TRACE(row);
        // The captions from before the change are kept, so a slider the new row disables can be
        // checked against what it showed.
        const QStringList before = {caption(1), caption(2), caption(3), caption(4),
                                    caption(5), caption(6), caption(7)};
        const int maxBefore = w->vbSlider[24]->maximum();
        w->postFXBVPU->setCurrentIndex(row);
        const auto expected = tb::bass::postFXCaptions(row);
        for (int n = 1; n <= 7; ++n) {
            SCOPED_TRACE(n);
            const std::string& want = expected[n - 1];
            EXPECT_EQ(on(n), !want.empty());
            // A disabled slider keeps the caption it had.
            EXPECT_EQ(caption(n), want.empty() ? before[n - 1] : QString::fromStdString(want));
        }
        // Slider 24, which is Post FX control 6, gets its limit from the row: 127 for row 0 and
        // 193 for rows 1 and 2. Any other row leaves the limit where the previous row put it.
        const int wantMax = row == 0 ? 127 : (row == 1 || row == 2) ? 193 : maxBefore;
        EXPECT_EQ(w->vbSlider[24]->maximum(), wantMax);
    }
    // Spot checks against the captions users know.
    w->postFXBVPU->setCurrentIndex(2);
    EXPECT_EQ(caption(6), QStringLiteral("Del Time"));
    EXPECT_FALSE(on(3));
    EXPECT_FALSE(on(5));
    EXPECT_FALSE(on(7));
    w->postFXBVPU->setCurrentIndex(0);
    EXPECT_EQ(caption(6), QStringLiteral("VFC Q"));
    EXPECT_TRUE(on(7));
}

// Row 1 raises slider 24's limit to 193, so 150 fits. Going back to row 0 drops the limit to 127,
// which clamps the slider. The readout must then follow the clamped value rather than keep showing
// 1500.
TEST_F(BassEditor, DelTimeLimitDropShowsTheCutValue)
{
    w->postFXBVPU->setCurrentIndex(1);
    w->vbSlider[24]->setValue(150);
    EXPECT_EQ(w->vbSlideVal[24]->text(), QStringLiteral("1500"));  // 10 ms steps
    w->postFXBVPU->setCurrentIndex(0);
    EXPECT_EQ(w->vbSlider[24]->value(), 127);
    EXPECT_EQ(w->vbSlideVal[24]->text(), QStringLiteral("127"));
}

// Row 0 is no stompbox, and any other row enables four widgets for each of sliders 15 to 18: the
// slider, its value field, its photo well and its caption. That makes sixteen in all. The well and
// caption sit at fixed offsets, so slider 15 pairs with ImageWell1[34] and StaticText2[56].
TEST_F(BassEditor, StompboxTypeEnablesItsSixteenControls)
{
    auto all = [this](bool want) {
        for (int i = 15; i <= 18; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(w->vbSlider[i]->isEnabled(), want);
            EXPECT_EQ(w->vbSlideVal[i]->isEnabled(), want);
            EXPECT_EQ(w->ImageWell1[i + 19]->isEnabled(), want);
            EXPECT_EQ(w->StaticText2[i + 41]->isEnabled(), want);
        }
    };
    all(false);
    // Each stompbox shows its photo: rows 1 to 4 are photos 33 to 36.
    for (int row : {1, 2, 3, 4}) {
        SCOPED_TRACE(row);
        w->stompBoxPU->setCurrentIndex(row);
        all(true);
        // stompPhoto loads from the same resource folder at the canvas size, so the window's
        // picture must match it pixel for pixel.
        const QPixmap photo = stompPhoto(32 + row);
        ASSERT_FALSE(photo.isNull());
        EXPECT_EQ(w->stompBoxPicture.toImage(), photo.toImage());
    }
    w->stompBoxPU->setCurrentIndex(0);
    all(false);
    EXPECT_TRUE(w->stompBoxPicture.isNull());
}

// Pre FX row 2 enables sliders 26 to 28 with their captions, StaticText2[69] to [71]. Row 0 greys
// each slider and its value field, while slider 29 stays enabled under either row.
TEST_F(BassEditor, WahTypeAndFXSwitchAndDenoiserCompanions)
{
    w->preFXBVPU->setCurrentIndex(2);
    for (int i = 26; i <= 28; ++i)
        EXPECT_TRUE(w->vbSlider[i]->isEnabled() && w->StaticText2[i + 43]->isEnabled()) << i;
    w->preFXBVPU->setCurrentIndex(0);
    for (int i = 26; i <= 28; ++i)
        EXPECT_FALSE(w->vbSlider[i]->isEnabled() || w->vbSlideVal[i]->isEnabled()) << i;
    EXPECT_TRUE(w->vbSlider[29]->isEnabled());

    // The FX switch enables the Post FX box only.
    w->preFXBVCB->setChecked(true);
    EXPECT_TRUE(w->GroupBox1[1]->isEnabled());
    w->preFXBVCB->setChecked(false);
    EXPECT_FALSE(w->GroupBox1[1]->isEnabled());
    EXPECT_TRUE(w->GroupBox1[14]->isEnabled());
    EXPECT_TRUE(w->GroupBox1[13]->isEnabled());
    EXPECT_TRUE(w->GroupBox1[16]->isEnabled());

    // Denoiser "Off" greys Sensitivity and Range, not their frames or rulers.
    w->vbSlider[10]->setValue(3);
    EXPECT_EQ(w->vbSlideVal[10]->text(), QStringLiteral("-84dB/250ms"));
    EXPECT_TRUE(w->vbSlider[11]->isEnabled());
    w->vbSlider[10]->setValue(0);
    EXPECT_EQ(w->vbSlideVal[10]->text(), QStringLiteral("Off"));
    for (int i : {11, 12}) {
        EXPECT_FALSE(w->vbSlider[i]->isEnabled()) << i;
        EXPECT_FALSE(w->vbSlideVal[i]->isEnabled()) << i;
        EXPECT_FALSE(w->StaticText2[i + 41]->isEnabled()) << i;
    }
    EXPECT_TRUE(w->ImageWell1[31]->isEnabled());
    EXPECT_TRUE(w->hatchMark[37]->isEnabled());
    // Any nonzero value brings back the two greyed sliders; 15 is checked on slider 12 and its
    // caption StaticText2[53].
    w->vbSlider[10]->setValue(15);
    EXPECT_TRUE(w->vbSlider[12]->isEnabled() && w->StaticText2[53]->isEnabled());

    // Crossover "Off" greys Balance.
    w->vbSlider[13]->setValue(5);
    EXPECT_TRUE(w->vbSlider[14]->isEnabled());
    w->vbSlider[13]->setValue(0);
    EXPECT_FALSE(w->vbSlider[14]->isEnabled());
    EXPECT_FALSE(w->vbSlideVal[14]->isEnabled());
}

// Each bass amp set with false as the second argument must show its name, the caption
// midShiftCaption gives for its number, and its table's default cabinet. The false case is the one
// where the cabinet follows the amp; true, further down, keeps the cabinet.
TEST_F(BassEditor, MidShiftOrShapeForEveryAmpChosenOrReceived)
{
    for (const tb::AmpModel& m : tb::ampTable(tb::AmpTableKind::Bass)) {
        SCOPED_TRACE(m.name);
        const QString want = QString::fromLatin1(tb::bass::midShiftCaption(m.number));
        w->setAmpModelBV(m.number, false);
        EXPECT_EQ(w->ampBVPU->currentText(), QString::fromUtf8(m.name));
        EXPECT_EQ(w->StaticText2[47]->text(), want);
        EXPECT_EQ(w->cabBVPU->currentIndex(), m.defaultCabinet);
    }
    // Chosen by the user: the same rule.
    for (const char* name : {"Red Panel", "Gold Panel", "Piezo Sim.", "- AMP BYPASS -", "Bottom End"}) {
        w->ampBVPU->setCurrentIndex(w->ampBVPU->findText(QString::fromLatin1(name)));
        const int n = *tb::getNumberFromAmpNameBV(name);
        EXPECT_EQ(w->StaticText2[47]->text(), QString::fromLatin1(tb::bass::midShiftCaption(n))) << name;
    }
    // Numbers 10 and 11 fall on different sides of the rule, one per caption.
    EXPECT_STREQ(tb::bass::midShiftCaption(10), "Mid Shift");
    EXPECT_STREQ(tb::bass::midShiftCaption(11), "Shape");
}

TEST_F(BassEditor, AutoCabinetAndReceivedAmpsAndCabinets)
{
    // Link down, "Auto" checked: the cabinet follows the amp and is locked.
    w->autoCabBVCB->setChecked(true);
    EXPECT_FALSE(w->cabBVPU->isEnabled());
    w->ampBVPU->setCurrentIndex(w->ampBVPU->findText(QStringLiteral("Thunderbird")));
    // With Auto on, choosing Thunderbird moves the cabinet to row 16; unchecking Auto unlocks the
    // popup but leaves the row where it is.
    EXPECT_EQ(w->cabBVPU->currentIndex(), 16);
    w->autoCabBVCB->setChecked(false);
    EXPECT_TRUE(w->cabBVPU->isEnabled());
    EXPECT_EQ(w->cabBVPU->currentIndex(), 16);
    // Without "Auto" a chosen amp leaves the cabinet.
    w->ampBVPU->setCurrentIndex(w->ampBVPU->findText(QStringLiteral("British Pop")));
    EXPECT_EQ(w->cabBVPU->currentIndex(), 16);

    // A received amp with its cabinet kept, then a cabinet beyond the rows.
    w->setAmpModelBV(5, true);
    EXPECT_EQ(w->ampBVPU->currentText(), QStringLiteral("Mosound"));
    EXPECT_EQ(w->cabBVPU->currentIndex(), 16);
    // The bass cabinet table has 24 rows, numbered 0 to 23. So 24 and -1 are ignored and the popup
    // stays on 16, while 23, the last row, is taken.
    w->setCabBVPU(24);
    EXPECT_EQ(w->cabBVPU->currentIndex(), 16);
    w->setCabBVPU(-1);
    EXPECT_EQ(w->cabBVPU->currentIndex(), 16);
    w->setCabBVPU(23);
    EXPECT_EQ(w->cabBVPU->currentIndex(), 23);
    // An amp number outside the table changes nothing.
    w->setAmpModelBV(40, false);
    EXPECT_EQ(w->ampBVPU->currentText(), QStringLiteral("Mosound"));
    EXPECT_EQ(w->cabBVPU->currentIndex(), 23);
    EXPECT_FALSE(w->bypassAmpChange);
    EXPECT_FALSE(w->bypassCabChange);
}

TEST_F(BassEditor, BypassAmpAndBypassStompboxClearTheirPhotos)
{
    // Number 32 is the bass table's bypass entry, and it clears the amp photo that number 5
    // loaded.
    w->setAmpPhotoBV(5);
    ASSERT_FALSE(w->ampPictureBV.isNull());
    w->setAmpPhotoBV(32);
    EXPECT_TRUE(w->ampPictureBV.isNull());
    w->stompBoxPU->setCurrentIndex(2);
    ASSERT_FALSE(w->stompBoxPicture.isNull());
    w->stompBoxPU->setCurrentIndex(0);
    EXPECT_TRUE(w->stompBoxPicture.isNull());
}

// The photo loader on a folder of our own.
class PhotoFolder : public ::testing::Test {
protected:
    // Writes a solid-colour PNG of the given size into the temporary folder, failing the test if
    // the save fails.
    void put(const QString& name, QSize size, QColor colour)
    {
        QImage img(size, QImage::Format_ARGB32);
        img.fill(colour);
        ASSERT_TRUE(img.save(dir.filePath(name), "PNG"));
    }
    QTemporaryDir dir;
};

// The loader reads the leading number of each file name as a number, so "07" and "7" both count as
// 7. Among files with the same number it takes the first in name order. It shrinks the photo to
// fit the requested size without ever enlarging it.
TEST_F(PhotoFolder, ChoosesByLeadingNumberShrinksAndCentres)
{
    put(QStringLiteral("34 Big Fuzz.png"), {200, 100}, Qt::red);
    put(QStringLiteral("07 Rock 2.png"), {40, 20}, Qt::green);
    put(QStringLiteral("7 other.png"), {40, 20}, Qt::blue);
    put(QStringLiteral("readme.png"), {40, 20}, Qt::yellow);
    put(QStringLiteral(".05 hidden.png"), {40, 20}, Qt::yellow);
    QFile broken(dir.filePath(QStringLiteral("12 broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    const QPixmap fuzz = tb::loadPreparedPhoto(dir.path(), 34, {60, 42});
    ASSERT_FALSE(fuzz.isNull());
    // Fitting 200 x 100 into 60 x 42 gives a width ratio of 60/200 = 0.3 and a height ratio of
    // 42/100 = 0.42. The smaller, 0.3, applies to both sides, so the photo becomes 60 x 30.
    EXPECT_EQ(fuzz.size(), QSize(60, 30));  // 200 x 100 by 0.3
    // "07 Rock 2.png" sorts before "7 other.png", so photo 7 is the green one, not the blue one.
    // At 40 x 20 it already fits inside 83 x 52, so it keeps its size.
    const QPixmap rock = tb::loadPreparedPhoto(dir.path(), 7, {83, 52});
    ASSERT_FALSE(rock.isNull());
    EXPECT_EQ(rock.size(), QSize(40, 20));   // smaller: its own size
    EXPECT_EQ(rock.toImage().pixelColor(5, 5), QColor(Qt::green));  // first in name order
    // A name without a number is no photo 0; hidden files and unreadable files count as none.
    EXPECT_TRUE(tb::loadPreparedPhoto(dir.path(), 0, {83, 52}).isNull());
    EXPECT_TRUE(tb::loadPreparedPhoto(dir.path(), 5, {83, 52}).isNull());
    EXPECT_TRUE(tb::loadPreparedPhoto(dir.path(), 12, {83, 52}).isNull());
    // A folder that does not exist gives a null pixmap, just as a missing number does.
    EXPECT_TRUE(tb::loadPreparedPhoto(dir.path() + QStringLiteral("/missing"), 7, {83, 52}).isNull());

    // Painted centred: 60 x 30 on 60 x 42 sits 6 pixels down.
    QWidget canvas;
    canvas.resize(60, 42);
    QImage shown(60, 42, QImage::Format_ARGB32);
    shown.fill(Qt::white);
    QPainter g(&shown);
    tb::paintPhoto(&canvas, g, fuzz);
    g.end();
    EXPECT_EQ(shown.pixelColor(30, 5), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(30, 6), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(30, 35), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(30, 36), QColor(Qt::white));
}

} // namespace
