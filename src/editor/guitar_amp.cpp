// Guitar editor page: slider bindings, the amp and cabinet popups and their
// handling, and the amp photo.
#include "editor/amp_models.h"
#include "editor/guitar_rules.h"
#include "editor/invert_slider.h"
#include "editor/photo_choice.h"
#include "editor/photo_loader.h"
#include "layout/qt_traps.h"
#include "platform/paths.h"
#include "shell/globals.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>

#include <string>
#include <vector>

namespace {

// The guitar amp parameter IDs and control-change values of the amp group.
constexpr int kIdAmpWithCabinet = 7;
constexpr int kIdAmpAlone = 33;
constexpr int kIdCabinet = 11;
constexpr int kIdDrive = 14;
constexpr int kAmpBypass = 32;

} // namespace

void mainWND::setSlidersNResults()
{
    tb::logStep("setSlidersNResults");
    for (const tb::SliderBinding& b : tb::guitarSliderBindings()) {
        invertSlider* s = vSlider[std::size_t(b.index)];
        if (!s)
            continue;
        s->byPassUpdate = true;
        s->resultField = slideVal[std::size_t(b.index)];
        s->setVal(0);
        s->midiCtrlID = b.id;
        s->setMaximum(b.maximum);
        // The label shows the parameter's own notation for 0 ("Off", 425).
        s->handleVAMP();
        s->byPassUpdate = false;
    }
}

void mainWND::buildAmpListPU()
{
    tb::logStep("buildAmpListPU");
    const tb::AmpTableKind kind = tb::guitarAmpTable(tb::gVAMP3);
    // gAmpModel: the table flattened to name, number, cabinet fields.
    std::string flat;
    for (const tb::AmpModel& m : tb::ampTable(kind)) {
        if (!flat.empty())
            flat += ',';
        flat += std::string(m.name) + ',' + std::to_string(m.number) + ',' + std::to_string(m.defaultCabinet);
    }
    tb::gAmpModel = flat;
    if (!ampPU)
        return;
    // A rebuild for another device keeps the amp the editor shows, which is
    // the amplifier's: its amp number, now under the new table's name.
    const std::optional<int> shown = shownAmpNumber();
    QStringList names;
    for (const std::string& n : tb::sortedAmpNames(kind))
        names << QString::fromStdString(n);
    tb::layout::fillRowsQuietly(ampPU, names, -1);
    ampListVamp3 = tb::gVAMP3;
    ampListBuilt = true;
    if (shown) {
        // Every amp number is in both guitar tables.
        setAmpModel(*shown, true);  // the cabinet stays as the amplifier has it
        return;
    }
    // Selecting row 0 runs the popup's handling: photo, and the send rule.
    tb::layout::setListIndex(ampPU, 0);
}

void mainWND::buildCabPU()
{
    tb::logStep("buildCabPU");
    if (!cabPU)
        return;
    QStringList names;
    for (const char* n : tb::cabinetTable(false))
        names << QString::fromLatin1(n);
    tb::layout::fillRowsQuietly(cabPU, names, -1);
    tb::layout::setListIndex(cabPU, 0);
}

void mainWND::ampPU_Change(QComboBox*)
{
    if (!bypassAmpChange)
        handleAmpChange();
}

void mainWND::cabPU_Change(QComboBox* popup)
{
    if (bypassCabChange || popup->currentIndex() < 0)
        return;
    sendUserCtrl(kIdCabinet, popup->currentIndex());
}

void mainWND::autoCabCB_Action(QAbstractButton* box)
{
    if (cabPU)
        cabPU->setEnabled(!box->isChecked());
    if (box->isChecked())
        handleAmpChange();
}

void mainWND::driveSendCB_Action(QAbstractButton* box)
{
    if (bypassDriveSend)
        return;
    sendUserCtrl(kIdDrive, box->isChecked() ? 127 : 0);
}

void mainWND::handleAmpChange()
{
    if (!ampPU)
        return;
    const auto number = tb::getNumberFromAmpName(ampPU->currentText().toStdString(), ampListVamp3);
    if (!number)
        return;
    setAmpPhoto(*number);
    const auto cabinet = tb::defaultCabinet(tb::guitarAmpTable(ampListVamp3), *number);
    const bool send = linkActive && changeOrigin.byUser();
    if (autoCabCB && autoCabCB->isChecked()) {
        if (send) {
            sendUserCtrl(kIdAmpWithCabinet, *number);
            // The cabinet popup's own handling sends the default cabinet.
            if (cabinet)
                setCabPU(*cabinet);
        } else if (cabinet) {
            bypassCabChange = true;
            setCabPU(*cabinet);
            bypassCabChange = false;
        }
    } else if (send) {
        sendUserCtrl(kIdAmpAlone, *number);
    }
}

void mainWND::setCabPU(int cabinet)
{
    // A cabinet number beyond the popup's rows would leave it without a row.
    if (!cabPU || cabinet < 0 || cabinet >= cabPU->count())
        return;
    cabPU->setCurrentIndex(cabinet);
}

void mainWND::setAmpModel(int ampNumber, bool keepCabinet)
{
    tb::CodeChange code(changeOrigin);
    bypassAmpChange = true;
    bypassCabChange = true;
    const bool vamp3 = ampListBuilt ? ampListVamp3 : tb::gVAMP3;
    const std::string name = tb::getAmpNameFromNumber(ampNumber, vamp3);
    if (ampNumber >= 0 && ampNumber <= kAmpBypass && name != tb::kNoAmpName) {
        setAmpPhoto(ampNumber);
        if (!keepCabinet)
            if (const auto cabinet = tb::defaultCabinet(tb::guitarAmpTable(vamp3), ampNumber))
                setCabPU(*cabinet);
        if (ampPU) {
            const int row = ampPU->findText(QString::fromStdString(name), Qt::MatchExactly);
            if (row >= 0)
                ampPU->setCurrentIndex(row);
        }
    }
    bypassAmpChange = false;
    bypassCabChange = false;
}

std::optional<int> mainWND::shownAmpNumber() const
{
    if (!ampListBuilt || !ampPU)
        return std::nullopt;
    return tb::getNumberFromAmpName(ampPU->currentText().toStdString(), ampListVamp3);
}

QString mainWND::ampImagesFolder() const
{
    return tb::resourceFolder(QStringLiteral("Amp Images"));
}

void mainWND::setAmpPhoto(int ampNumber)
{
    // Bypass has no photo; a missing photo clears the old one, so the photo
    // of another amp never stays.
    const int sought = ampNumber == kAmpBypass ? -1 : tb::gVAMP3 ? tb::vamp3PhotoNumber(ampNumber) : ampNumber;
    ampPicture = sought < 0 ? QPixmap()
                            : tb::loadPreparedPhoto(ampImagesFolder(), sought, ampCanvas ? ampCanvas->size() : QSize(96, 52));
    if (ampCanvas)
        ampCanvas->update();
}

void mainWND::ampCanvas_Paint(QPainter& g)
{
    if (ampCanvas)
        tb::paintPhoto(ampCanvas, g, ampPicture);
}

void mainWND::sendUserCtrl(int id, int value)
{
    if (linkActive && changeOrigin.byUser())
        sendLiveMidiCtrl(id, value);
}
