// The bass editor page's logic: slider bindings, amp and cabinet popups, the
// photos, the effect sections and the inner Wah / Live EQ panel. A user's
// change is sent to the amplifier at once; a change the program makes (a
// received value, a rebuilt popup, a preset) updates captions, limits,
// enabling and photos alike but sends nothing.
#include "editor/amp_models.h"
#include "editor/bass_sections.h"
#include "editor/invert_slider.h"
#include "editor/photo_loader.h"
#include "layout/qt_traps.h"
#include "platform/paths.h"
#include "shell/globals.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>

#include <string>

namespace {

// Matches the bypass row's number in the bass amp table.
constexpr int kAmpBypass = 32;  // "- AMP BYPASS -": no photo
// Page indices of PagePanel3, the inner Wah / Live EQ panel.
constexpr int kWahPage = 0;
constexpr int kLiveEQPage = 1;
const char* const kBassPhotoFolder = "Bass Amp Images";

// Accepts a null widget, so callers need no check of their own.
void enable(QWidget* c, bool on)
{
    if (c)
        c->setEnabled(on);
}

} // namespace

// --- slider bindings ------------------------------------------------------------

void mainWND::setSlidersNResultsBV()
{
    tb::logStep("setSlidersNResultsBV");
    // Held for the whole method so handlers reached while resetting the sliders see changeOrigin
    // as a program change and send nothing.
    const tb::CodeChange code(changeOrigin);
    const auto& bindings = tb::bass::sliderBindings();
    for (int i = 0; i < tb::bass::kSliderCount; ++i) {
        invertSlider* s = vbSlider[i];
        if (!s)
            continue;
        // byPassUpdate is raised around the reset and limit change and lowered after; each slider
        // is reset to 0, bound to its controller id and given the binding's maximum, matched by
        // index i.
        s->byPassUpdate = true;
        s->resultField = vbSlideVal[i];
        s->setVal(0);
        s->midiCtrlID = bindings[i].id;
        s->setMaximum(bindings[i].maximum);
        s->byPassUpdate = false;
    }
}

// --- amp and cabinet --------------------------------------------------------------

void mainWND::buildAmpListBVPU()
{
    tb::logStep("buildAmpListBVPU");
    std::string flat;
    for (const tb::AmpModel& m : tb::ampTable(tb::AmpTableKind::Bass)) {
        if (!flat.empty())
            flat += ',';
        // Each amp adds name, number and default cabinet to one comma list in table order, e.g.
        // "British 60's,0,6"; gAmpModelBV is set even when the popup does not exist.
        flat += std::string(m.name) + ',' + std::to_string(m.number) + ',' + std::to_string(m.defaultCabinet);
    }
    tb::gAmpModelBV = flat;
    if (!ampBVPU)
        return;
    QStringList names;
    for (const std::string& n : tb::sortedAmpNames(tb::AmpTableKind::Bass))
        names << QString::fromStdString(n);
    const tb::CodeChange code(changeOrigin);
    tb::layout::fillRowsQuietly(ampBVPU, names, -1);
    // After the quiet fill, index 0 is the first sorted name, "- AMP BYPASS -".
    tb::layout::setListIndex(ampBVPU, 0);
}

void mainWND::buildCabBVPU()
{
    tb::logStep("buildCabBVPU");
    if (!cabBVPU)
        return;
    QStringList rows;
    // Rows stay in cabinet-number order, so a row index is the cabinet number that cabBVPU_Change
    // sends and setCabBVPU selects.
    for (const char* name : tb::cabinetTable(true))
        rows << QString::fromUtf8(name);
    const tb::CodeChange code(changeOrigin);
    tb::layout::fillRowsQuietly(cabBVPU, rows, -1);
    tb::layout::setListIndex(cabBVPU, 0);
}

void mainWND::ampBVPU_Change(QComboBox* popup)
{
    // A program-set amp (bypassAmpChange raised) skips the photo, cabinet and send handling.
    if (!bypassAmpChange)
        handleAmpChangeBV();
    // The caption follows every amp, also one the amplifier reported.
    int amp = 0;
    if (const auto n = tb::getNumberFromAmpNameBV(popup->currentText().toStdString()))
        amp = *n;
    else
        QMessageBox::information(this, QStringLiteral("Tonebench"), QString::fromUtf8(tb::kAmpNumberNotFoundMessage));
    setMidShiftShape(amp);
}

void mainWND::handleAmpChangeBV()
{
    if (!ampBVPU)
        return;
    const auto amp = tb::getNumberFromAmpNameBV(ampBVPU->currentText().toStdString());
    if (!amp)
        return;
    setAmpPhotoBV(*amp);
    // An amp with no default cabinet falls back to cabinet 0.
    const int cabinet = tb::defaultCabinet(tb::AmpTableKind::Bass, *amp).value_or(0);
    const bool user = changeOrigin.byUser();
    // Three paths: Auto on with a link sends amp-with-cabinet only for a user change, then selects
    // the default cabinet; Auto on without a link selects it with bypassCabChange raised so the
    // cabinet handler sends nothing; Auto off with a link sends the amp alone, for user changes
    // only.
    if (autoCabBVCB && autoCabBVCB->isChecked()) {
        if (linkActive) {
            if (user)
                sendLiveMidiCtrlBV(tb::bass::kIdAmpWithCabinet, *amp);
            // The cabinet popup's own handling sends the default cabinet.
            setCabBVPU(cabinet);
        } else {
            const bool was = bypassCabChange;
            bypassCabChange = true;
            setCabBVPU(cabinet);
            // The earlier flag value is restored, not cleared, so a caller's own bypass stays in
            // force.
            bypassCabChange = was;
        }
    } else if (linkActive && user) {
        sendLiveMidiCtrlBV(tb::bass::kIdAmpAlone, *amp);
    }
}

void mainWND::cabBVPU_Change(QComboBox* popup)
{
    // Cabinet is the same control change in both families: the guitar sender.
    if (!bypassCabChange && changeOrigin.byUser() && popup->currentIndex() >= 0)
        sendLiveMidiCtrl(tb::bass::kIdCabinet, popup->currentIndex());
}

void mainWND::autoCabBVCB_Action(QAbstractButton* box)
{
    const bool on = box->isChecked();
    // Auto on locks the cabinet popup and applies the current amp's default cabinet at once; Auto
    // off only unlocks it.
    enable(cabBVPU, !on);
    if (on)
        handleAmpChangeBV();
}

void mainWND::setCabBVPU(int cabinet)
{
    // A number beyond the rows would leave the popup without a selection,
    // which a later preset write would store as a broken byte.
    if (!cabBVPU || cabinet < 0 || cabinet >= cabBVPU->count())
        return;
    // Reached only for 0 through count − 1; with the 24 bass rows, cabinet 24 returns above and
    // the selection stays.
    cabBVPU->setCurrentIndex(cabinet);
}

void mainWND::setAmpModelBV(int ampNumber, bool keepCabinet)
{
    const tb::CodeChange code(changeOrigin);
    // Both bypass flags are raised so the popup changes below update photo, caption and cabinet
    // without sending; their earlier values are restored at the end. An amp number with no row
    // changes nothing.
    const bool wasAmp = bypassAmpChange, wasCab = bypassCabChange;
    bypassAmpChange = bypassCabChange = true;
    for (const tb::AmpModel& m : tb::ampTable(tb::AmpTableKind::Bass)) {
        if (m.number != ampNumber)
            continue;
        setAmpPhotoBV(ampNumber);
        // keepCabinet leaves the cabinet popup untouched; otherwise the amp's default cabinet is
        // selected.
        if (!keepCabinet)
            setCabBVPU(m.defaultCabinet);
        if (ampBVPU) {
            // The popup is sorted, so the row is found by exact name, not by amp number.
            const int row = ampBVPU->findText(QString::fromUtf8(m.name), Qt::MatchExactly);
            if (row >= 0)
                ampBVPU->setCurrentIndex(row);
        }
        break;
    }
    bypassAmpChange = wasAmp;
    bypassCabChange = wasCab;
}

void mainWND::setMidShiftShape(int ampNumber)
{
    if (StaticText2[47])
        StaticText2[47]->setText(QString::fromUtf8(tb::bass::midShiftCaption(ampNumber)));
}

// --- photos -------------------------------------------------------------------------

void mainWND::setAmpPhotoBV(int ampNumber)
{
    if (!ampBVCanvas)
        return;
    // A missing photo clears the old one rather than leaving it on a new amp.
    ampPictureBV = ampNumber == kAmpBypass
                       ? QPixmap()
                       : tb::loadPreparedPhoto(tb::resourceFolder(QString::fromLatin1(kBassPhotoFolder)), ampNumber,
                                               ampBVCanvas->size());
    ampBVCanvas->update();
}

void mainWND::setStompBoxPhoto()
{
    if (!stompCanvas || !stompBoxPU)
        return;
    const int row = stompBoxPU->currentIndex();
    // Row 0 and no selection (-1) show no photo; row r loads photo kStompPhotoBase + r.
    stompBoxPicture = row <= 0 ? QPixmap()
                               : tb::loadPreparedPhoto(tb::resourceFolder(QString::fromLatin1(kBassPhotoFolder)),
                                                       row + tb::bass::kStompPhotoBase, stompCanvas->size());
    stompCanvas->update();
}

void mainWND::ampBVCanvas_Paint(QWidget* canvas, QPainter& g) { tb::paintPhoto(canvas, g, ampPictureBV); }

void mainWND::stompCanvas_Paint(QWidget* canvas, QPainter& g) { tb::paintPhoto(canvas, g, stompBoxPicture); }

// --- effect sections ------------------------------------------------------------------

void mainWND::stompBoxPU_Change(QComboBox* popup)
{
    // Enabling and photo follow every change, the amplifier's included; only a user change with
    // bypassPedalChange clear is sent.
    setStompboxCtrls();
    setStompBoxPhoto();
    if (!bypassPedalChange && changeOrigin.byUser())
        sendLiveMidiCtrlBV(tb::bass::kIdStompbox, popup->currentIndex());
}

void mainWND::stompBoxPU_Open(QComboBox*) { setStompboxCtrls(); }

void mainWND::postFXBVPU_Change(QComboBox* popup)
{
    // Controls are refreshed before the send check, so a change the amplifier reports updates them
    // too.
    setPostFXBVControls();
    if (!bypassPostFXBVPU && changeOrigin.byUser())
        sendLiveMidiCtrlBV(tb::bass::kIdPostFX, popup->currentIndex());
}

void mainWND::preFXBVPU_Change(QComboBox* popup)
{
    setPreFXBVControls();
    if (!bypassPreFXBVPU && changeOrigin.byUser())
        sendLiveMidiCtrlBV(tb::bass::kIdWahType, popup->currentIndex());
}

void mainWND::preFXBVPU_Open(QComboBox*) { setPreFXBVControls(); }

void mainWND::preFXBVCB_Action(QAbstractButton* box)
{
    const bool on = box->isChecked();
    setAllFxControlsBV(on);
    if (!bypassPreFxBVOFFON && changeOrigin.byUser())
        sendLiveMidiCtrlBV(tb::bass::kIdFXOnOff, on ? tb::bass::kSwitchOn : tb::bass::kSwitchOff);
}

void mainWND::eqBtn_Action(QAbstractButton* button)
{
    if (!PagePanel3)
        return;
    // The caption names the page the next click shows.
    if (PagePanel3->currentIndex() == kLiveEQPage) {
        PagePanel3->setCurrentIndex(kWahPage);
        button->setText(QStringLiteral("Live EQ"));
    } else {
        PagePanel3->setCurrentIndex(kLiveEQPage);
        button->setText(QStringLiteral("Wah"));
    }
}

void mainWND::configModePUBV_Change(QComboBox* popup)
{
    // Index -1, an empty popup, is never sent.
    if (!bypassConfigChange && changeOrigin.byUser() && popup->currentIndex() >= 0)
        sendLiveMidiCtrlBV(tb::bass::kIdConfigMode, popup->currentIndex());
}

void mainWND::setAllFxControlsBV(bool on)
{
    tb::logStep("setAllFxControlsBV");
    // The switch enables or disables GroupBox1[1] as a whole.
    enable(GroupBox1[1], on);
}

void mainWND::setPostFXBVControls()
{
    const int row = postFXBVPU ? postFXBVPU->currentIndex() : -1;
    // When delTimeMaximum gives no limit, or the delay time slider is missing, the slider keeps
    // its current maximum.
    if (const auto maximum = tb::bass::delTimeMaximum(row); maximum && vbSlider[tb::bass::kDelTimeSlider]) {
        // A value cut back by the new limit is shown, not sent.
        invertSlider* s = vbSlider[tb::bass::kDelTimeSlider];
        s->byPassUpdate = true;
        s->setMaximum(*maximum);
        s->byPassUpdate = false;
    }
    const auto captions = tb::bass::postFXCaptions(row);
    for (int n = 0; n < tb::bass::kPostFXSliderCount; ++n) {
        const int i = tb::bass::kPostFXFirstSlider + n;
        QLabel* caption = StaticText2[tb::bass::kPostFXFirstCaption + n];
        // An empty caption marks a slider unused for this effect: its caption, slider and value
        // field are disabled, and the caption keeps its old text.
        const bool on = !captions[n].empty();
        if (on && caption)
            caption->setText(QString::fromStdString(captions[n]));
        enable(caption, on);
        enable(vbSlider[i], on);
        enable(vbSlideVal[i], on);
    }
}

void mainWND::setPreFXBVControls()
{
    const bool on = tb::bass::wahSlidersEnabled(preFXBVPU ? preFXBVPU->currentIndex() : -1);
    // Sliders 26–28 with their value fields and captions StaticText2[69]–[71].
    for (int i = 26; i <= 28; ++i) {
        enable(vbSlider[i], on);
        enable(vbSlideVal[i], on);
        enable(StaticText2[i + 43], on);
    }
}

void mainWND::setStompboxCtrls()
{
    const bool on = tb::bass::stompSlidersEnabled(stompBoxPU ? stompBoxPU->currentIndex() : -1);
    // Sliders 15–18 with their value fields, ImageWell1[34]–[37] and captions
    // StaticText2[56]–[59].
    for (int i = 15; i <= 18; ++i) {
        enable(vbSlider[i], on);
        enable(vbSlideVal[i], on);
        enable(ImageWell1[i + 19], on);
        enable(StaticText2[i + 41], on);
    }
}

void mainWND::setDenoiserCtrls()
{
    // Sliders 11–12, their value fields and captions StaticText2[52]–[53] are enabled only while
    // slider 10 exists and is not at 0.
    const bool on = vbSlider[10] && vbSlider[10]->value() != 0;
    for (int i = 11; i <= 12; ++i) {
        enable(vbSlider[i], on);
        enable(vbSlideVal[i], on);
        enable(StaticText2[i + 41], on);
    }
}
