// The guitar editor page against the simulated amplifier: what a user's
// change puts on the wire, that the program's own changes send nothing, the
// rules that follow a change (captions, maxima, enabling, photos), the FX
// control warning and the device that follows a received model ID.
#include "amp_window.h"

#include "editor/amp_models.h"
#include "editor/photo_loader.h"
#include "platform/paths.h"
#include "midi/preset_record.h"
#include "midi/sysex.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <utility>

namespace {

using tbtest::CC;
using tbtest::CCs;

class GuitarEditor : public tbtest::AmpWindow {};

// Answers the FX warning with `answer` each time it shows; counts the showings.
struct FxWarningAnswer {
    std::function<void(QMessageBox*)> answer;
    int shown = 0;
    QString text;
    QTimer timer;
    explicit FxWarningAnswer(std::function<void(QMessageBox*)> a) : answer(std::move(a))
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->objectName() != QLatin1String("fxWarning") || !box->isVisible())
                return;
            ++shown;
            text = box->text();
            QPointer<QMessageBox> guard(box);
            answer(box);
            QCoreApplication::processEvents();
            if (guard && guard->isVisible()) {
                // The answer did nothing: a failure, and the dialog closed so
                // that the test goes on.
                ADD_FAILURE() << "the FX warning is still open after the answer";
                guard->done(0);
            }
        });
        timer.start();
    }
};

void click(QMessageBox* box, const char* caption)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == QLatin1String(caption))
            b->click();
}

TEST_F(GuitarEditor, EachUserChangeSendsItsControlChangeOnce)
{
    open(tb::kDeviceVampire);
    linkUp();
    const tb::DelayPair delay = tb::delayPairFromTime(100);
    struct Case {
        const char* what;
        std::function<void(mainWND*)> change;
        CCs expected;
    };
    const Case cases[] = {
        {"Gain slider", [](mainWND* m) { m->vSlider[0]->setValue(64); }, {{12, 64}}},
        {"Treble slider (ID 1)", [](mainWND* m) { m->vSlider[4]->setValue(30); }, {{13, 30}}},
        {"reverb type", [](mainWND* m) { m->reverbTypePU->setCurrentIndex(3); }, {{24, 3}}},
        {"Reverb ON", [](mainWND* m) { m->reverbSendCB->setChecked(true); }, {{22, 127}}},
        {"Drive off again", [](mainWND* m) { m->driveSendCB->setChecked(true); m->driveSendCB->setChecked(false); },
         {{26, 127}, {26, 0}}},
        {"cabinet", [](mainWND* m) { m->cabPU->setCurrentIndex(5); }, {{23, 5}}},
        {"amp without Auto", [](mainWND* m) { m->ampPU->setCurrentText("Brit Hi Gain"); }, {{61, 7}}},
        {"configuration mode", [](mainWND* m) { m->configModePU->setCurrentIndex(2); }, {{84, 2}}},
        {"FX On", [](mainWND* m) { m->fxONOFFCB->setChecked(true); }, {{21, 127}}},
        {"delay type", [](mainWND* m) { m->delayPU->setCurrentIndex(2); }, {{49, 2}}},
        {"delay time", [](mainWND* m) { m->vSlider[11]->setValue(100); }, {{50, delay.hi}, {51, delay.lo}}},
        {"pre FX type", [](mainWND* m) { m->prefxPU->setCurrentIndex(2); }, {{44, 2}}},
        {"modulation type", [](mainWND* m) { m->postfxPU->setCurrentIndex(5); }, {{55, 5}}},
        {"wah on", [](mainWND* m) { m->wahstylePU->setCurrentIndex(1); }, {{27, 1}}},
        {"FX assignment", [](mainWND* m) { m->controlAssignPU->setCurrentIndex(4); }, {{60, 4}}},
        {"live EQ bass", [](mainWND* m) { m->vSlider[8]->setValue(70); }, {{87, 70}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(w);
        EXPECT_EQ(sentCCs(), c.expected);
    }
}

TEST_F(GuitarEditor, AnAmpWithAutoBringsItsCabinetAfterIt)
{
    open(tb::kDeviceVampire);
    linkUp();
    // Checking "Auto" applies the shown amp: the amp, then its default cabinet.
    const auto shown = tb::getNumberFromAmpName(w->ampPU->currentText().toStdString(), false);
    ASSERT_TRUE(shown);
    const int cabinet = tb::defaultCabinet(tb::AmpTableKind::Vamp2, *shown).value_or(-1);
    ASSERT_GE(cabinet, 0);
    {
        const tb::CodeChange code(w->changeOrigin);
        w->cabPU->setCurrentIndex(cabinet == 0 ? 1 : 0);
    }
    sentCCs();
    w->autoCabCB->setChecked(true);
    EXPECT_EQ(sentCCs(), (CCs{{19, *shown}, {23, cabinet}}));
    EXPECT_FALSE(w->cabPU->isEnabled());
    w->ampPU->setCurrentText("Brit Hi Gain");
    EXPECT_EQ(sentCCs(), (CCs{{19, 7}, {23, 12}}));
    EXPECT_EQ(w->cabPU->currentIndex(), 12);
    w->autoCabCB->setChecked(false);
    EXPECT_TRUE(w->cabPU->isEnabled());
    EXPECT_TRUE(sentCCs().empty());
}

TEST_F(GuitarEditor, ChangesMadeByTheProgramSendNothing)
{
    open(tb::kDeviceVampire);
    linkUp();
    // A device change with the rows it keeps, a rebuilt amp list, received values.
    w->configModePU->setCurrentIndex(2);
    w->fxONOFFCB->setChecked(true);
    loop->clearSent();
    w->fxDeviceRB[tb::kDeviceVampPro]->setChecked(true);
    w->fxDeviceRB[tb::kDeviceVamp3]->setChecked(true);
    w->setAmpModel(10, false);
    w->setAmpModel(10, true);
    w->delayTimeHi = 60;
    w->calcdelayTimems(0);
    {
        tb::CodeChange code(w->changeOrigin);
        w->prefxPU->setCurrentIndex(1);
        w->postfxPU->setCurrentIndex(2);
        w->vSlider[0]->setValue(99);
        w->controlAssignPU->setCurrentIndex(9);
        w->fxONOFFCB->setChecked(false);
    }
    EXPECT_TRUE(sentCCs().empty());
    // ...and what follows them still follows.
    EXPECT_EQ(w->StaticText2[23]->text(), "Ratio");
    EXPECT_FALSE(w->vSlider[23]->isEnabled()); // Tremolo
    EXPECT_FALSE(w->GroupBox1[6]->isEnabled());
    EXPECT_EQ(w->vSlider[11]->value(), 98);
    EXPECT_EQ(w->slideVal[11]->text(), "980");
}

TEST_F(GuitarEditor, AReceivedAmpIsShownWithoutEcho)
{
    open(tb::kDeviceVampire);
    w->setAmpModel(10, false); // V-AMP 2 table: "Fuzz Box", cabinet 14
    EXPECT_EQ(w->ampPU->currentText(), "Fuzz Box");
    EXPECT_EQ(w->cabPU->currentIndex(), 14);
    w->setCabPU(3);
    w->setAmpModel(9, true);
    EXPECT_EQ(w->ampPU->currentText(), "Modern Hi Gain");
    EXPECT_EQ(w->cabPU->currentIndex(), 3);
    // Numbers outside the tables change nothing.
    w->setAmpModel(40, false);
    EXPECT_EQ(w->ampPU->currentText(), "Modern Hi Gain");
    w->setCabPU(16);
    w->setCabPU(-1);
    EXPECT_EQ(w->cabPU->currentIndex(), 3);
}

TEST_F(GuitarEditor, EffectTypesSetCaptionsMaximaAndEnabling)
{
    open(tb::kDeviceVampire);
    // At Open: FX off, pre FX "None", modulation "Rotary" applied.
    for (int box : {6, 7, 8})
        EXPECT_FALSE(w->GroupBox1[std::size_t(box)]->isEnabled()) << box;
    EXPECT_FALSE(w->WAHgroupbox->isEnabled());
    EXPECT_TRUE(w->GroupBox1[2]->isEnabled());
    EXPECT_TRUE(w->GroupBox1[9]->isEnabled());
    const auto own = [this](QWidget* c) { return c->isEnabledTo(c->parentWidget()); };
    EXPECT_FALSE(own(w->vSlider[17]));
    EXPECT_FALSE(own(w->StaticText2[23]));
    EXPECT_FALSE(own(w->vSlider[23])); // Rotary: no feedback
    EXPECT_FALSE(own(w->StaticText2[30]));
    EXPECT_TRUE(own(w->vSlider[22]));

    w->fxONOFFCB->setChecked(true);
    EXPECT_TRUE(w->GroupBox1[6]->isEnabled() && w->GroupBox1[7]->isEnabled() && w->GroupBox1[8]->isEnabled());
    EXPECT_TRUE(w->WAHgroupbox->isEnabled());

    w->vSlider[17]->setValue(9);
    w->prefxPU->setCurrentIndex(1); // Compressor
    EXPECT_EQ(w->StaticText2[23]->text(), "Ratio");
    EXPECT_EQ(w->StaticText2[24]->text(), "Attack");
    EXPECT_EQ(w->vSlider[17]->maximum(), 5);
    EXPECT_EQ(w->slideVal[17]->text(), "4.5:1");
    EXPECT_TRUE(own(w->vSlider[18]));
    EXPECT_FALSE(own(w->vSlider[19]));
    EXPECT_FALSE(own(w->slideVal[20]));
    w->prefxPU->setCurrentIndex(2); // Auto Wah
    EXPECT_EQ(w->StaticText2[23]->text(), "Speed (ms)");
    EXPECT_EQ(w->vSlider[17]->maximum(), 9);
    EXPECT_TRUE(own(w->vSlider[20]));
    EXPECT_EQ(w->slideVal[19]->text(), "-64"); // the offset from 64
    w->prefxPU->setCurrentIndex(0); // None keeps the last captions
    EXPECT_EQ(w->StaticText2[23]->text(), "Speed (ms)");
    EXPECT_EQ(w->StaticText2[25]->text(), "Offset");

    struct Mod {
        int row;
        bool depth, feedback;
    };
    for (const Mod m : {Mod{2, false, false}, Mod{5, true, true}, Mod{3, true, false}}) {
        w->postfxPU->setCurrentIndex(m.row);
        EXPECT_EQ(own(w->vSlider[22]), m.depth) << m.row;
        EXPECT_EQ(own(w->StaticText2[30]), m.feedback) << m.row;
        EXPECT_TRUE(own(w->vSlider[21]));
        EXPECT_TRUE(own(w->vSlider[24])); // Mix is never switched
    }
    w->postfxPU->setCurrentIndex(5);
    EXPECT_EQ(w->slideVal[23]->text(), "-64"); // flanger feedback as an offset
}

TEST_F(GuitarEditor, BindingsShowEachParameterInItsOwnNotation)
{
    open(tb::kDeviceVampire);
    EXPECT_EQ(w->slideVal[26]->text(), "425"); // tuner reference at 0
    EXPECT_EQ(w->slideVal[15]->text(), "Off"); // wah position under "Normal"
    EXPECT_EQ(w->slideVal[7]->text(), "Off");
    EXPECT_EQ(w->vSlider[7]->maximum(), 15);
    EXPECT_EQ(w->vSlider[11]->maximum(), 193);
    EXPECT_EQ(w->vSlider[27]->maximum(), 127);
    EXPECT_EQ(w->vSlider[4]->midiCtrlID, 1);
    w->wahstylePU->setCurrentIndex(1);
    EXPECT_EQ(w->vSlider[15]->value(), 1);
    EXPECT_EQ(w->slideVal[15]->text(), "1");
    w->wahstylePU->setCurrentIndex(0);
    EXPECT_EQ(w->slideVal[15]->text(), "Off");
    w->vSlider[11]->setValue(42);
    EXPECT_EQ(w->slideVal[11]->text(), "420");
}

TEST_F(GuitarEditor, ConfigurationModesFollowTheDevice)
{
    open(tb::kDeviceVampire);
    const auto modes = [this] {
        QStringList rows;
        for (int i = 0; i < w->configModePU->count(); ++i)
            rows << w->configModePU->itemText(i);
        return rows;
    };
    // V-AMPIRE at start: list B, "Studio 1 (S1)", live EQ off.
    EXPECT_EQ(modes().value(2), "Studio 3 (S3)");
    EXPECT_EQ(w->configModePU->currentIndex(), 0);
    EXPECT_FALSE(w->GroupBox1[3]->isEnabled());
    EXPECT_FALSE(w->vSlider[25]->isEnabledTo(w->GroupBox1[3]));
    EXPECT_EQ(w->StaticText2[34]->text(), "V-AMPIRE");

    w->fxDeviceRB[tb::kDeviceVamp2]->setChecked(true);
    w->configModePU->setCurrentIndex(2); // Live 1: EQ and cabinet on
    EXPECT_TRUE(w->GroupBox1[3]->isEnabled());
    EXPECT_TRUE(w->StaticText2[32]->isEnabledTo(w->GroupBox1[3]));
    EXPECT_TRUE(w->cabPU->isEnabled());
    w->configModePU->setCurrentIndex(3); // Live 2: cabinet off
    EXPECT_FALSE(w->cabPU->isEnabled());
    EXPECT_FALSE(w->autoCabCB->isEnabled());
    w->configModePU->setCurrentIndex(2);

    // The row is kept by position: Live 1 becomes Studio 3 on a V-AMP Pro.
    w->fxDeviceRB[tb::kDeviceVampPro]->setChecked(true);
    EXPECT_EQ(w->configModePU->currentText(), "Studio 3 (S3)");
    EXPECT_FALSE(w->GroupBox1[3]->isEnabled());
    EXPECT_FALSE(w->cabPU->isEnabled());
    // The V-AMP 3 shows list A but follows the V-AMP Pro rules by row.
    w->fxDeviceRB[tb::kDeviceVamp3]->setChecked(true);
    EXPECT_EQ(w->configModePU->currentText(), "Live 1 (L1)");
    EXPECT_FALSE(w->GroupBox1[3]->isEnabled());
    EXPECT_EQ(w->StaticText2[34]->text(), "V-AMP 3");
    EXPECT_TRUE(tb::gVAMP3);
    EXPECT_EQ(w->vampType, 2);
    if (auto* title = w->controlAs<QLabel>("StaticText5"))
        EXPECT_EQ(title->text(), "V-AMP 3");

    // A bass device leaves the guitar popup empty; back again starts at S1.
    w->fxDeviceRB[tb::kDeviceBassVamp]->setChecked(true);
    EXPECT_EQ(w->configModePU->count(), 0);
    EXPECT_EQ(w->vampType, 1);
    EXPECT_FALSE(tb::gVAMP3);
    w->fxDeviceRB[tb::kDeviceVamp2]->setChecked(true);
    EXPECT_EQ(w->configModePU->currentText(), "Studio 1 (S1)");
}

TEST_F(GuitarEditor, TheAmpListFollowsTheDevice)
{
    open(tb::kDeviceVampire);
    EXPECT_EQ(w->ampPU->count(), 33);
    EXPECT_GE(w->ampPU->findText("American Blues"), 0);
    w->fxDeviceRB[tb::kDeviceVamp3]->setChecked(true);
    EXPECT_EQ(w->ampPU->count(), 33);
    EXPECT_LT(w->ampPU->findText("American Blues"), 0);
    EXPECT_GE(w->ampPU->findText("Numetal Gain"), 0);
    w->setAmpModel(0, true);
    EXPECT_EQ(w->ampPU->currentText(), "Tube Preamp");
    EXPECT_EQ(w->cabPU->count(), 16);
}

TEST_F(GuitarEditor, AReceivedModelIdSelectsTheMatchingDevice)
{
    open(tb::kDeviceVamp3);
    ASSERT_TRUE(w->fxDeviceRB[tb::kDeviceVampire]->isChecked());
    linkUp();
    // The identify reply's model byte is the V-AMP 3's: everything agrees.
    EXPECT_TRUE(w->fxDeviceRB[tb::kDeviceVamp3]->isChecked());
    EXPECT_EQ(w->StaticText2[34]->text(), "V-AMP 3");
    EXPECT_TRUE(tb::gVAMP3);
    EXPECT_GE(w->ampPU->findText("Numetal Gain"), 0);
    EXPECT_EQ(w->configModePU->itemText(2), "Live 1 (L1)");
    EXPECT_TRUE(sentCCs().empty());
}

TEST_F(GuitarEditor, FxWarningContinueKeepsTheChoiceAnythingElseRestoresIt)
{
    open(tb::kDeviceVampire);
    w->fxControlWarnCB->setChecked(true);
    EXPECT_EQ(w->controlAssignPU->count(), 16);
    EXPECT_EQ(w->controlAssignPU->currentIndex(), 0); // filled without a warning

    struct Case {
        const char* answer;
        std::function<void(QMessageBox*)> act;
        int row; // shown afterwards
    };
    const Case cases[] = {
        {"Return", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }, 1},
        {"Escape", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, 1},
        {"Cancel", [](QMessageBox* b) { click(b, "Cancel"); }, 1},
        {"closed", [](QMessageBox* b) { b->close(); }, 1},
        {"Continue", [](QMessageBox* b) { click(b, "Continue"); }, 9},
    };
    {
        // Filling the popup is the program's change: no warning for row 0.
        FxWarningAnswer none([](QMessageBox* b) { click(b, "Continue"); });
        w->buildControlAssignPU();
        EXPECT_EQ(none.shown, 0);
    }
    // FX Delay "Simple Delay" lets row 1 through; row 9 needs "Compressor".
    w->controlAssignPU->setCurrentIndex(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        FxWarningAnswer answer(c.act);
        w->controlAssignPU_MouseEnter();
        w->controlAssignPU->setCurrentIndex(9);
        EXPECT_EQ(answer.shown, 1); // never a second dialog
        EXPECT_EQ(answer.text, "Pre FX is not set to Compressor.");
        EXPECT_EQ(w->controlAssignPU->currentIndex(), c.row);
    }

    // Changes from the keyboard (no pointer entry): Cancel goes back to the
    // assignment last accepted, not to the row seen when the pointer entered.
    w->controlAssignPU_MouseEnter(); // row 9
    {
        FxWarningAnswer go([](QMessageBox* b) { click(b, "Continue"); });
        w->controlAssignPU->setCurrentIndex(2); // needs "L/R/C Ping Pong"
        EXPECT_EQ(go.shown, 1);
    }
    FxWarningAnswer cancel([](QMessageBox* b) { click(b, "Cancel"); });
    w->controlAssignPU->setCurrentIndex(11); // needs "Phaser"
    EXPECT_EQ(cancel.shown, 1);
    EXPECT_EQ(w->controlAssignPU->currentIndex(), 2);
}

TEST_F(GuitarEditor, FxWarningAnswersOnTheWire)
{
    open(tb::kDeviceVampire);
    linkUp();
    w->fxControlWarnCB->setChecked(true);
    {
        FxWarningAnswer cancel([](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); });
        w->controlAssignPU->setCurrentIndex(11); // Phaser while Rotary
        EXPECT_TRUE(sentCCs().empty());          // the amplifier keeps what it has
    }
    {
        FxWarningAnswer go([](QMessageBox* b) { click(b, "Continue"); });
        w->controlAssignPU->setCurrentIndex(11);
        EXPECT_EQ(sentCCs(), (CCs{{60, 11}}));
    }
    // "Auto": parameter 90, then the controller dump request; no dialog.
    w->autoPreFX->setChecked(true);
    EXPECT_TRUE(sentCCs().empty());
    FxWarningAnswer none([](QMessageBox* b) { click(b, "Cancel"); });
    w->controlAssignPU->setCurrentIndex(14);
    EXPECT_EQ(none.shown, 0);
    EXPECT_EQ(sentCCs(), (CCs{{20, 14}, {80, 80}}));
    w->autoPreFX->setChecked(false);

    // Early firmware: the assignment and the effect settings again, in order.
    w->fxControlWarnCB->setChecked(false);
    w->firmwareCB->setChecked(true);
    w->controlAssignPU->setCurrentIndex(1);
    const CCs sent = sentCCs();
    ASSERT_EQ(sent.size(), 18u); // pre FX "None": its first slider sends nothing; delay time is two
    EXPECT_EQ(sent.front(), (CC{60, 1}));
    EXPECT_EQ(sent[1], (CC{49, 0}));
    EXPECT_EQ(sent[2].first, 50);
    EXPECT_EQ(sent[3].first, 51);
    EXPECT_EQ(sent.back(), (CC{59, w->vSlider[24]->getVal()}));
}

TEST_F(GuitarEditor, ThePhotoOfTheAmpNumberOrNone)
{
    // The program's own "Amp Images"; which file a number finds, and what an
    // unreadable or hidden file gives, the photo folder tests show.
    open(tb::kDeviceVampire);
    const QString folder = tb::resourceFolder(QStringLiteral("Amp Images"));
    const auto photo = [&](int number) {
        return tb::loadPreparedPhoto(folder, number, w->ampCanvas->size()).toImage();
    };
    ASSERT_FALSE(photo(7).isNull());
    ASSERT_NE(photo(7), photo(15));

    w->setAmpPhoto(7);
    EXPECT_EQ(w->ampPicture.toImage(), photo(7));
    w->setAmpPhoto(32); // bypass: none, and the last photo does not stay
    EXPECT_TRUE(w->ampPicture.isNull());

    // A V-AMP 3 amp shows its mapped photo: amp 0 is photo 15.
    w->fxDeviceRB[tb::kDeviceVamp3]->setChecked(true);
    w->setAmpPhoto(0);
    EXPECT_EQ(w->ampPicture.toImage(), photo(15));
    w->setAmpPhoto(32);
    EXPECT_TRUE(w->ampPicture.isNull());

    // The canvas paints the photo centred.
    w->setAmpPhoto(0);
    const QImage shown = w->ampCanvas->grab().toImage();
    const QImage expected = photo(15);
    const QPoint offset((shown.width() - expected.width()) / 2, (shown.height() - expected.height()) / 2);
    const QPoint middle(expected.width() / 2, expected.height() / 2);
    EXPECT_EQ(shown.pixelColor(offset + middle), expected.pixelColor(middle));
}

TEST_F(GuitarEditor, TheInfoButtonShowsTheChartUntilAClick)
{
    open(tb::kDeviceVampire);
    std::vector<QSize> sizes;
    QTimer clicker;
    clicker.setInterval(5);
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        auto* chart = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!chart || chart->objectName() != QLatin1String("vampInfoWND") || !chart->isVisible())
            return;
        sizes.push_back(chart->size());
        auto* canvas = chart->findChild<QWidget*>("vampCANVAS");
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->geometry(), QRect(0, 30, chart->width(), chart->height() - 30));
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(300, 100));
    });
    clicker.start();
    for (int i = 0; i < 2; ++i)
        w->infoButton[1]->click();
    w->infoButton_Action(0); // the bass page's chart
    // The guitar chart is the same each time; the bass chart keeps the design size.
    EXPECT_EQ(sizes, (std::vector<QSize>{{689, 358}, {689, 358}, {660, 374}}));
    EXPECT_EQ(w->findChild<QDialog*>("vampInfoWND"), nullptr); // gone after each showing
}

} // namespace
