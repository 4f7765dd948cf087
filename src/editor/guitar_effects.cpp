// Guitar editor page: the effect sections (reverb, FX delay, WAH, pre FX, FX
// modulation, FX on/off) and the FX control assignment with its warnings.
#include "editor/guitar_rules.h"
#include "editor/invert_slider.h"
#include "layout/fit_text.h"
#include "layout/qt_traps.h"
#include "midi/sysex.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Parameter IDs the effect controls send.
constexpr int kIdFxOnOff = 9;
constexpr int kIdReverbOn = 10;
constexpr int kIdReverbType = 12;
constexpr int kIdWahPosition = 15;
constexpr int kIdPreFxType = 16;
constexpr int kIdDelayType = 21;
constexpr int kIdPostFxType = 27;
constexpr int kIdFxAssignment = 47;
// kIdFxAssignmentAuto takes the place of kIdFxAssignment when autoPreFX is checked, followed by a
// controller dump request, and no warning is shown on that path.
constexpr int kIdFxAssignmentAuto = 90;

// Indexes into vSlider, not parameter IDs: kGuitarBindings binds slider 15 to ID 15
// (kIdWahPosition) and slider 11 to ID 44 with maximum kDelayMaximum; kCaptionPx is the value
// handed to fitLabelText when the pre FX captions change.
constexpr int kWahSlider = 15;
constexpr int kCaptionPx = 10;
constexpr int kDelaySlider = 11;

// Reruns the slider's guitar label handling with byPassUpdate set, so sendByRule returns before
// sending; the earlier flag is restored, not cleared, so a caller that had already set it keeps it
// set.
void refreshLabel(invertSlider* s)
{
    if (!s)
        return;
    const bool was = s->byPassUpdate;
    s->byPassUpdate = true;
    s->handleVAMP();
    s->byPassUpdate = was;
}

// Fills a popup from a comma-separated literal; selecting row 0 afterwards
// runs its handling as the program's own change.
void buildRows(mainWND& w, QComboBox* popup, const char* literal)
{
    if (!popup)
        return;
    tb::CodeChange code(w.changeOrigin);
    // The popup's existing rows stay in front and the literal's rows are appended after them; keep
    // is the index in force before the refill, handed to fillRowsQuietly.
    const int keep = popup->currentIndex();
    QStringList rows;
    for (int i = 0; i < popup->count(); ++i)
        rows << popup->itemText(i);
    // One row per comma-separated entry, so "Normal,Wah ON" adds rows 0 and 1.
    rows << QString::fromLatin1(literal).split(QLatin1Char(','));
    tb::layout::fillRowsQuietly(popup, rows, keep);
    tb::layout::setListIndex(popup, 0);
}

} // namespace

void mainWND::buildWahPU()
{
    tb::logStep("buildWahPU");
    // These two rows are the only ones wahstylePU_Change acts on.
    buildRows(*this, wahstylePU, "Normal,Wah ON");
}

void mainWND::buildReverbPU()
{
    tb::logStep("buildReverbPU");
    buildRows(*this, reverbTypePU,
              "Tiny Room,Small Room,Medium Room,Large Room,Ultra Room,Small Spring,Medium Spring,Short Ambience,"
              "Long Ambience");
}

void mainWND::buildControlAssignPU()
{
    tb::logStep("buildControlAssignPU");
    // Filling is the program's change: no warning and no send (the popup's
    // handling records row 0 as the assignment in force).
    buildRows(*this, controlAssignPU,
              "Echo (R/L with filter),Simple Delay,L/R/C Ping Pong,Phaser/Delay,Flanger/Delay 1,Flanger/Delay 2,"
              "Chorus/Delay 1,Chorus/Delay 2,Chorus/Compressor,Compressor,Auto Wah,Phaser,Chorus,Flanger,Tremolo,"
              "Rotary");
}

void mainWND::reverbTypePU_Change(QComboBox* popup)
{
    // The popup row is sent as the value; -1 (no row selected) is never sent, and nothing goes out
    // while bypassReverbChange is set.
    if (!bypassReverbChange && popup->currentIndex() >= 0)
        sendUserCtrl(kIdReverbType, popup->currentIndex());
}

void mainWND::reverbSendCB_Action(QAbstractButton* box)
{
    // Checked sends 127 and unchecked sends 0.
    if (!bypassReverbSend)
        sendUserCtrl(kIdReverbOn, box->isChecked() ? 127 : 0);
}

void mainWND::delayPU_Change(QComboBox* popup)
{
    if (!bypassDelayChange && popup->currentIndex() >= 0)
        sendUserCtrl(kIdDelayType, popup->currentIndex());
}

void mainWND::prefxPU_Change(QComboBox* popup)
{
    // The controls follow the new row before the bypass test, so captions, maximum and enabling
    // change even when nothing is sent.
    setPreFXControls();
    if (!bypassPreEffectType && popup->currentIndex() >= 0)
        sendUserCtrl(kIdPreFxType, popup->currentIndex());
}

void mainWND::postfxPU_Change(QComboBox* popup)
{
    setPostFXControls();
    if (!bypassPostFX && popup->currentIndex() >= 0)
        sendUserCtrl(kIdPostFxType, popup->currentIndex());
}

void mainWND::fxONOFFCB_Action(QAbstractButton* box)
{
    if (!bypassFXOnOff)
        sendUserCtrl(kIdFxOnOff, box->isChecked() ? 127 : 0);
    // The effect group boxes follow the box even when bypassFXOnOff suppresses the send.
    setAllfxControls(box->isChecked());
}

// Turns the wah style row into the value of slider 15. QSlider emits valueChanged only on a real
// change, so an equal value is relabelled here without a send; otherwise setVal runs the slider's
// handling. Example: Wah ON (row 1) with the slider at 5 sets it to 1 and shows "1".
void mainWND::wahstylePU_Change(QComboBox* popup)
{
    invertSlider* s = vSlider[kWahSlider];
    const int row = popup->currentIndex();
    if (!s || (row != 0 && row != 1))
        return;
    // The slider's own handling writes "Off" or the position and sends it.
    if (s->getVal() == row)
        refreshLabel(s);
    else
        s->setVal(row);
}

void mainWND::setPreFXControls()
{
    tb::logStep("setPreFXControls");
    if (!prefxPU)
        return;
    // Example: row 1 gives captions "Ratio" and "Attack", maximum 5 and sliders 17 and 18 enabled,
    // 19 and 20 disabled, 15 and 16 untouched; row 0 keeps both captions.
    const auto rule = tb::preFxRule(prefxPU->currentIndex());
    if (!rule)
        return;
    for (const auto& [label, text] : {std::pair{StaticText2[23], rule->caption17},
                                      std::pair{StaticText2[24], rule->caption18}}) {
        if (!label || !text)
            continue;
        label->setText(QString::fromLatin1(text));
        tb::layout::fitLabelText(label, kCaptionPx);
    }
    // setMaximum can clamp the value and emit valueChanged; byPassUpdate keeps that clamp from
    // being sent.
    if (invertSlider* s = vSlider[17]) {
        s->byPassUpdate = true;
        s->setMaximum(rule->maximum17);
        s->byPassUpdate = false;
    }
    // Element k covers slider 15 + k, its value field slideVal[15 + k] and its caption
    // StaticText2[21 + k]; a nullopt entry leaves all three as they are.
    for (int k = 0; k < 6; ++k) {
        if (!rule->enabled[std::size_t(k)])
            continue;
        const bool on = *rule->enabled[std::size_t(k)];
        const std::size_t i = std::size_t(15 + k);
        for (QWidget* c : {static_cast<QWidget*>(vSlider[i]), static_cast<QWidget*>(slideVal[i]),
                           static_cast<QWidget*>(StaticText2[i + 6])})
            if (c)
                c->setEnabled(on);
    }
    // The labels follow the new type's notation.
    refreshLabel(vSlider[17]);
    // Slider 19 carries ID 19, which labelText centres only for pre FX row 2.
    refreshLabel(vSlider[19]);
}

void mainWND::setPostFXControls()
{
    if (!postfxPU)
        return;
    const auto enabled = tb::postFxEnabling(postfxPU->currentIndex());
    if (!enabled)
        return;
    // Element k covers slider 21 + k, slideVal[21 + k] and caption StaticText2[28 + k]. Example:
    // row 2 enables slider 21 and disables 22 and 23.
    for (int k = 0; k < 3; ++k) {
        const std::size_t i = std::size_t(21 + k);
        for (QWidget* c : {static_cast<QWidget*>(vSlider[i]), static_cast<QWidget*>(slideVal[i]),
                           static_cast<QWidget*>(StaticText2[i + 7])})
            if (c)
                c->setEnabled((*enabled)[std::size_t(k)]);
    }
    // Slider 23 carries ID 30, which labelText shows centred only for modulation rows 1, 5 and 6.
    refreshLabel(vSlider[23]);
}

void mainWND::setAllfxControls(bool on)
{
    tb::logStep("setAllfxControls");
    // Missing group boxes are skipped; the remaining boxes take the on state.
    for (QWidget* box : {static_cast<QWidget*>(GroupBox1[6]), static_cast<QWidget*>(GroupBox1[7]),
                         static_cast<QWidget*>(GroupBox1[8]), static_cast<QWidget*>(WAHgroupbox)})
        if (box)
            box->setEnabled(on);
}

// Combines lo with the stored delayTimeHi; the slider relabels itself (ID 44 shows v * 10) but
// byPassUpdate keeps the received time from being sent back.
void mainWND::calcdelayTimems(int lo)
{
    invertSlider* s = vSlider[kDelaySlider];
    if (!s)
        return;
    s->byPassUpdate = true;
    s->setVal(tb::delaySliderValue(delayTimeHi, lo));
    s->byPassUpdate = false;
}

// --- FX control assignment ----------------------------------------------------

void mainWND::controlAssignPU_MouseEnter()
{
    // Remembers the row in force before the user opens the popup; fxControlWarning receives it but
    // does not read it.
    if (controlAssignPU)
        oldFXControlSetting = controlAssignPU->currentIndex();
}

void mainWND::controlAssignPU_Change(QComboBox* popup)
{
    const int row = popup->currentIndex();
    if (row < 0)
        return;
    // Received or set by the program: the amplifier has this row already.
    if (bypassControlAssignment || !changeOrigin.byUser()) {
        acceptedFXControlSetting = row;
        return;
    }
    if (autoPreFX && autoPreFX->isChecked()) {
        acceptedFXControlSetting = row;
        sendUserCtrl(kIdFxAssignmentAuto, row);
        sendCtrlChange(tb::kControllerDumpCC, tb::kControllerDumpValue);
        return;
    }
    // With no warning or Continue clicked, the row becomes accepted; with firmwareCB checked
    // orvelsVAMP sends the whole effect set, assignment first, otherwise only the assignment goes
    // out.
    if (fxControlWarning(oldFXControlSetting, row)) {
        acceptedFXControlSetting = row;
        if (firmwareCB && firmwareCB->isChecked())
            orvelsVAMP();
        else
            sendUserCtrl(kIdFxAssignment, row);
        return;
    }
    // Cancelled: back to the assignment the amplifier has, without a second
    // check or a send.
    bypassControlAssignment = true;
    popup->setCurrentIndex(acceptedFXControlSetting);
    bypassControlAssignment = false;
}

bool mainWND::fxControlWarning(int /*previous*/, int chosen)
{
    // Returns true (go ahead) when the warning box is missing or unchecked, or when
    // fxWarningMessage finds nothing to say.
    if (!fxControlWarnCB || !fxControlWarnCB->isChecked())
        return true;
    // A missing popup passes -1, which matches no needed row. Example: chosen 3 with delay row 1
    // and modulation row 4 gives two lines, for FX Delay and FX Modulation; delay row 0 gives no
    // warning.
    const auto message = tb::fxWarningMessage(chosen, delayPU ? delayPU->currentIndex() : -1,
                                              prefxPU ? prefxPU->currentIndex() : -1,
                                              postfxPU ? postfxPU->currentIndex() : -1);
    if (!message)
        return true;
    return fxWarningDialog(QString::fromStdString(*message));
}

bool mainWND::fxWarningDialog(const QString& message)
{
    QMessageBox box(this);
    box.setObjectName(QStringLiteral("fxWarning"));
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QString());
    box.setText(message);
    box.setInformativeText(QStringLiteral("If you select Continue, the FX Control will not work properly."));
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    QPushButton* go = box.addButton(QStringLiteral("Continue"), QMessageBox::AcceptRole);
    // Return and Escape both answer Cancel; so does closing the box.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.setWindowModality(Qt::WindowModal);
    // exec blocks until the window-modal box closes; only a click on Continue counts as yes.
    box.exec();
    return box.clickedButton() == go;
}

void mainWND::orvelsVAMP()
{
    // Every value is read before the first send.
    const auto row = [](QComboBox* p) { return p ? p->currentIndex() : 0; };
    const auto val = [this](int i) { return vSlider[std::size_t(i)] ? vSlider[std::size_t(i)]->getVal() : 0; };
    // Eighteen ID/value pairs in send order, the assignment first; the slider IDs match
    // kGuitarBindings for sliders 11 to 24, and a missing popup or slider sends 0.
    const int values[][2] = {
        {kIdFxAssignment, row(controlAssignPU)}, {kIdDelayType, row(delayPU)}, {44, val(11)}, {24, val(12)},
        {25, val(13)}, {26, val(14)}, {kIdPreFxType, row(prefxPU)}, {kIdWahPosition, val(15)}, {45, val(16)},
        {17, val(17)}, {18, val(18)}, {19, val(19)}, {20, val(20)}, {kIdPostFxType, row(postfxPU)},
        {28, val(21)}, {29, val(22)}, {30, val(23)}, {31, val(24)},
    };
    for (const auto& v : values)
        sendUserCtrl(v[0], v[1]);
}
