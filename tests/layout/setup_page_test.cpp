#include "editor/hash_mark.h"
#include "editor/invert_slider.h"
#include "layout/progress_wheel.h"
#include "layout/up_down_arrows.h"
#include "shell/globals.h"
#include "shell/main_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "platform/midi/loopback_client.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SetupPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        tb::gPrefsFileName = "Tonebench Preferences";
        // One interface attached, the same on every machine.
        mainWND::setMidiClientFactory([] {
            auto client = std::make_unique<tb::LoopbackMidiClient>();
            client->addSource(QStringLiteral("USB MIDI"), QStringLiteral("Port 1"));
            return client;
        });
        w = new mainWND();
    }
    void TearDown() override
    {
        delete w;
        mainWND::setMidiClientFactory({});
        invertSlider::hooks().sendLiveMidiCtrl = nullptr;
        invertSlider::hooks().sendLiveMidiCtrlBV = nullptr;
    }
    QRect inWindow(const char* name, int index = -1) const
    {
        const QWidget* c = w->control(QString::fromLatin1(name), index);
        if (!c)
            return {};
        return QRect(c->mapTo(w->content(), QPoint(0, 0)), c->size());
    }
    mainWND* w = nullptr;
};

TEST_F(SetupPage, ControlsStandAtTheirWindowCoordinates)
{
    struct Case { const char* name; int index; QRect rect; };
    const Case cases[] = {
        {"fxDeviceRB", 0, {693, 78, 100, 20}},   {"fxDeviceRB", 4, {693, 208, 110, 20}},
        {"fxDeviceRB", 5, {693, 238, 110, 20}},  {"printAMPTypeCB", -1, {122, 208, 177, 20}},
        {"firmwareCB", -1, {124, 232, 175, 20}}, {"fxControlWarnCB", -1, {122, 258, 170, 20}},
        {"autoUPDCB", -1, {124, 284, 145, 27}},  {"vSlider", 26, {120, 369, 16, 140}},
        {"hatchMark", 60, {137, 378, 10, 122}},  {"StaticText2", 78, {99, 512, 54, 20}},
        {"ImageWell1", 52, {104, 333, 48, 26}},  {"slideVal", 26, {112, 336, 33, 20}},
        {"vSlider", 27, {175, 369, 16, 140}},    {"hatchMark", 61, {192, 378, 10, 122}},
        {"StaticText2", 79, {154, 512, 54, 20}}, {"ImageWell1", 53, {159, 333, 48, 26}},
        {"slideVal", 27, {165, 336, 33, 20}},    {"midiCHPU", -1, {321, 126, 69, 20}},
        // The bottom band.
        {"productNameST", -1, {52, 625, 191, 20}}, {"PagePanel1", -1, {252, 614, 480, 38}},
        {"StaticText2", 10, {254, 625, 45, 20}},   {"getPresetBB", -1, {669, 622, 45, 22}},
        {"sendPresetBB", -1, {471, 622, 45, 22}},  {"ImageWell2", 0, {526, 619, 46, 26}},
        {"StaticText1", 0, {536, 623, 27, 20}},    {"StaticText1", 1, {608, 623, 27, 20}},
        {"UpDownArrows1", 0, {576, 621, 13, 23}},  {"UpDownArrows1", 1, {648, 622, 13, 23}},
        {"presetNameEF", -1, {304, 622, 148, 22}}, {"readCabBTN", -1, {954, 623, 45, 22}},
        {"ProgressWheel1", -1, {7, 626, 16, 16}},  {"powerCanvas", -1, {29, 626, 16, 16}},
        {"libraryBTN", -1, {790, 622, 60, 22}},    {"tunerBTN", -1, {878, 622, 44, 22}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inWindow(c.name, c.index), c.rect) << c.name << "(" << c.index << ")";
}

TEST_F(SetupPage, DesignStateAndParents)
{
    QWidget* setup = w->page(3);
    for (QRadioButton* rb : w->fxDeviceRB)
        EXPECT_EQ(rb->parentWidget(), setup);
    // Before any file is read only V-AMPIRE is selected; selecting one radio
    // clears the other five.
    EXPECT_TRUE(w->fxDeviceRB[2]->isChecked());
    w->fxDeviceRB[4]->setChecked(true);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(w->fxDeviceRB[i]->isChecked(), i == 4) << i;
    EXPECT_EQ(w->fxDeviceRB[5]->text(), QStringLiteral("V-AMP 3"));

    // Channel rows: the text of row r is r + 1.
    ASSERT_EQ(w->midiCHPU->count(), 16);
    EXPECT_EQ(w->midiCHPU->currentIndex(), 0);
    EXPECT_EQ(w->midiCHPU->itemText(9), QStringLiteral("10"));
    EXPECT_EQ(w->midiCHPU->itemText(15), QStringLiteral("16"));

    // Tuner Freq's label moves with its frame; Bypass Vol's belongs to the page.
    EXPECT_EQ(w->slideVal[26]->parentWidget(), w->ImageWell1[52]);
    EXPECT_EQ(w->slideVal[27]->parentWidget(), setup);
    w->ImageWell1[53]->hide();
    EXPECT_TRUE(w->slideVal[27]->isVisibleTo(setup));
    w->ImageWell1[52]->hide();
    EXPECT_FALSE(w->slideVal[26]->isVisibleTo(setup));

    EXPECT_EQ(w->vSlider[26]->maximum(), 30);
    EXPECT_EQ(w->vSlider[27]->maximum(), 100);
    EXPECT_EQ(w->slideVal[26]->text(), QStringLiteral("0"));
    // The rulers' Open handlers ran before the window's Open.
    EXPECT_TRUE(w->hatchMark[60]->drawVert);
    EXPECT_TRUE(w->hatchMark[61]->drawVert);
    EXPECT_EQ(w->hatchMark[60]->focusPolicy(), Qt::NoFocus);
}

TEST_F(SetupPage, PresetStripAndStatusRowStartAsDesigned)
{
    EXPECT_EQ(w->StaticText1[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(w->StaticText1[1]->text(), QStringLiteral("A"));
    EXPECT_EQ(w->StaticText1[0]->parentWidget(), w->ImageWell2[0]);
    EXPECT_TRUE(w->presetNameEF->text().isEmpty());
    EXPECT_EQ(w->presetNameEF->maxLength(), 16);
    EXPECT_EQ(w->productNameST->text(), QStringLiteral("Polling MIDI devices..."));
    for (QPushButton* b : {w->getPresetBB, w->sendPresetBB, w->tunerBTN, w->readCabBTN})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Created disabled; Open's library build has made it usable.
    EXPECT_TRUE(w->libraryBTN->isEnabled());
    EXPECT_TRUE(w->readCabBTN->isHidden());
    EXPECT_GE(inWindow("readCabBTN").left(), mainWND::kWidth);
    EXPECT_TRUE(w->ProgressWheel1->isHidden());
    EXPECT_FALSE(w->ProgressWheel1->isEnabled());
    EXPECT_EQ(w->UpDownArrows1[0]->focusPolicy(), Qt::NoFocus);

    // A 17th character is refused.
    w->presetNameEF->setFocus();
    QTest::keyClicks(w->presetNameEF, QStringLiteral("ABCDEFGHIJKLMNOPQ"));
    EXPECT_EQ(w->presetNameEF->text(), QStringLiteral("ABCDEFGHIJKLMNOP"));
}

TEST_F(SetupPage, ArrowsAndWheelBehave)
{
    auto* arrows = static_cast<UpDownArrows*>(w->UpDownArrows1[1]);
    QSignalSpy up(arrows, &UpDownArrows::up), down(arrows, &UpDownArrows::down);
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(6, 3));
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(6, 20));
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(down.count(), 1);

    w->show();
    ProgressWheel* wheel = w->ProgressWheel1;
    EXPECT_FALSE(wheel->spinning());
    wheel->show();
    EXPECT_FALSE(wheel->spinning());  // shown but disabled: still
    wheel->setEnabled(true);
    EXPECT_TRUE(wheel->spinning());
    wheel->hide();
    EXPECT_FALSE(wheel->spinning());
}

TEST_F(SetupPage, TunerSliderLabels)
{
    // As the editor binds them when the window opens.
    struct Bind { int slider; int id; int max; };
    for (const Bind& b : {Bind{26, 100, 30}, Bind{27, 101, 127}}) {
        invertSlider* s = w->vSlider[b.slider];
        s->byPassUpdate = true;
        s->resultField = w->slideVal[b.slider];
        s->midiCtrlID = b.id;
        s->setMaximum(b.max);
        s->byPassUpdate = false;
    }
    int sent = 0;
    invertSlider::hooks().sendLiveMidiCtrl = [&sent](int, int) { ++sent; };
    invertSlider::hooks().sendLiveMidiCtrlBV = [&sent](int, int) { ++sent; };

    struct Case { int family; int slider; int value; const char* label; };
    const Case cases[] = {{2, 26, 15, "440"}, {2, 26, 30, "455"}, {1, 26, 1, "426"},
                          {2, 27, 127, "127"}, {1, 27, 64, "64"}, {2, 26, 0, "425"}};
    for (const Case& c : cases) {
        w->vampType = c.family;
        invertSlider* s = w->vSlider[c.slider];
        // A raised byPassUpdate changes the label only.
        s->byPassUpdate = true;
        sent = 0;
        s->setVal(c.value);
        EXPECT_EQ(w->slideVal[c.slider]->text(), QString::fromLatin1(c.label)) << c.slider << "=" << c.value;
        EXPECT_EQ(sent, 0);
        s->byPassUpdate = false;
    }
}

TEST_F(SetupPage, GrabsOfTheSetupPageAndTheBottomBand)
{
    w->show();
    w->PagePanel2->setCurrentIndex(3);
    QApplication::processEvents();
    const QPixmap setup = w->content()->grab(QRect(0, 0, mainWND::kWidth, 612));
    w->PagePanel2->setCurrentIndex(0);
    w->ProgressWheel1->show();
    w->ProgressWheel1->setEnabled(true);
    w->presetNameEF->setText(QStringLiteral("Clean Twin"));
    QApplication::processEvents();
    const QPixmap band = w->content()->grab(QRect(0, 612, mainWND::kWidth, 40));
    ASSERT_FALSE(setup.isNull());
    ASSERT_FALSE(band.isNull());
    // Kept for a look when asked for.
    const QString dir = qEnvironmentVariable("TB_GRAB_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(setup.save(QDir(dir).filePath(QStringLiteral("setup_page.png"))));
        EXPECT_TRUE(band.save(QDir(dir).filePath(QStringLiteral("bottom_band.png"))));
    }
}

} // namespace
