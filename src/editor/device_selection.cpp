// The device radios and the configuration modes: one device-change path for
// the radios, the preferences and a received model ID, so the amp table, the
// mode popups, the page titles, the library caption, picture and filter agree.
#include "editor/guitar_rules.h"
#include "editor/invert_slider.h"
#include "editor/modes_chart.h"
#include "layout/qt_traps.h"
#include "platform/pictures.h"
#include "shell/globals.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <string>

namespace {

// The same ID serves both the guitar and the bass mode popups.
constexpr int kIdConfigMode = 43;

// Any index without a picture gives nullptr, and setupConfigPU then shows an empty pixmap.
const QPixmap* devicePicture(int index)
{
    switch (index) {
    case tb::kDeviceVamp2: return tb::Vamp2128();
    case tb::kDeviceVampPro: return tb::vampPro256();
    case tb::kDeviceVampire: return tb::LX1200H256x116();
    case tb::kDeviceBassVamp: return tb::Bass_vamp128x86();
    case tb::kDeviceBassVampPro: return tb::Bass_VAMP_PRO256x53();
    case tb::kDeviceVamp3: return tb::VAmp3();
    default: return nullptr;
    }
}

} // namespace

// Returns the first checked radio, or -1 when none is checked or a radio is missing.
int mainWND::selectedDevice() const
{
    for (int i = 0; i < tb::kDeviceCount; ++i)
        if (fxDeviceRB[std::size_t(i)] && fxDeviceRB[std::size_t(i)]->isChecked())
            return i;
    return -1;
}

void mainWND::fxDeviceRB_Action(int index)
{
    tb::logStep("fxDeviceRB_Action " + std::to_string(index));
    if (index < 0 || index >= tb::kDeviceCount)
        return;
    // The device change itself sends nothing; the enabling follows the new
    // device and the kept row.
    tb::CodeChange code(changeOrigin);
    // Kept so that the library listing is rebuilt only when the family or the V-AMP 3 flag
    // actually changes.
    const int oldFamily = vampType;
    const bool oldVamp3 = tb::gVAMP3;
    // While set, refilling the mode popups still updates the enabling but sends no mode.
    bypassConfigChange = true;
    setupConfigPU();
    const QString caption = fxDeviceRB[std::size_t(index)] ? fxDeviceRB[std::size_t(index)]->text() : QString();
    const tb::DeviceInfo& device = tb::deviceInfo(index);
    // A guitar device's caption goes to the guitar page's title, StaticText5; any other family's
    // goes to StaticText6.
    const char* title = device.family == tb::kVampTypeGuitar ? "StaticText5" : "StaticText6";
    if (auto* label = controlAs<QLabel>(QString::fromLatin1(title)))
        label->setText(caption);
    vampType = device.family;
    tb::gVAMP3 = device.vamp3;
    bypassConfigChange = false;

    // The amp table and the library follow the device, whoever changed it.
    if (ampListBuilt && ampListVamp3 != tb::gVAMP3)
        buildAmpListPU();
    // Only with the window open, and only on an actual family or V-AMP 3 change.
    if (tb::gMainWNDOpen && (oldFamily != vampType || oldVamp3 != tb::gVAMP3))
        buildSyxFileListing();
}

void mainWND::setupConfigPU()
{
    tb::logStep("setupConfigPU");
    auto* bassPU = controlAs<QComboBox>(QStringLiteral("configModePUBV"));
    // An empty popup reports row -1, so row 0 is kept instead.
    const int keepGuitar = configModePU && configModePU->count() > 0 ? configModePU->currentIndex() : 0;
    const int keepBass = bassPU && bassPU->count() > 0 ? bassPU->currentIndex() : 0;
    // Both popups are emptied first, so the popup of the family not selected stays empty.
    for (QComboBox* p : {configModePU, bassPU})
        if (p)
            tb::layout::fillRowsQuietly(p, {}, -1);
    // Only a checked radio fills a popup, caption and picture. With none checked, the picture is
    // left as it was.
    for (int i = 0; i < tb::kDeviceCount; ++i) {
        if (!fxDeviceRB[std::size_t(i)] || !fxDeviceRB[std::size_t(i)]->isChecked())
            continue;
        QComboBox* popup = tb::deviceInfo(i).family == tb::kVampTypeGuitar ? configModePU : bassPU;
        if (popup) {
            QStringList rows;
            for (const std::string& m : tb::configModes(i))
                rows << QString::fromStdString(m);
            tb::layout::fillRowsQuietly(popup, rows, -1);
        }
        if (StaticText2[34])
            StaticText2[34]->setText(fxDeviceRB[std::size_t(i)]->text());
        const QPixmap* picture = devicePicture(i);
        colorImage = picture ? *picture : QPixmap();
    }
    // Rows are kept by position; the handling runs for the new list.
    if (configModePU && configModePU->count() > 0)
        tb::layout::setListIndex(configModePU, std::min(keepGuitar, int(configModePU->count()) - 1));
    if (bassPU && bassPU->count() > 0)
        tb::layout::setListIndex(bassPU, std::min(keepBass, int(bassPU->count()) - 1));
    if (Canvas1[1])
        Canvas1[1]->update();
}

// The row index is the mode value sent; the enabling is updated whether or not it is sent.
void mainWND::configModePU_Change(QComboBox* popup)
{
    if (!bypassConfigChange && popup->currentIndex() >= 0)
        sendUserCtrl(kIdConfigMode, popup->currentIndex());
    setConfigModeOptions();
}

void mainWND::setConfigModeOptions()
{
    if (!configModePU)
        return;
    // The rule comes from the selected device and the guitar popup's row. With no rule, the
    // enabling stays as it is, but the live EQ sliders are still re-synced.
    if (const auto rule = tb::configEnabling(selectedDevice(), configModePU->currentIndex())) {
        if (GroupBox1[3])
            GroupBox1[3]->setEnabled(rule->liveEQ);
        if (autoCabCB)
            autoCabCB->setEnabled(rule->cabinet);
        if (cabPU)
            cabPU->setEnabled(rule->cabinet);
    }
    setLiveEQMode();
}

void mainWND::setLiveEQMode()
{
    if (!GroupBox1[3])
        return;
    // isEnabledTo(parent) reads the box's own setting, so the sliders follow it even while an
    // ancestor is disabled.
    const bool on = GroupBox1[3]->isEnabledTo(GroupBox1[3]->parentWidget());
    for (const int i : {25, 8, 9, 10}) {
        if (vSlider[std::size_t(i)])
            vSlider[std::size_t(i)]->setEnabled(on);
        if (slideVal[std::size_t(i)])
            slideVal[std::size_t(i)]->setEnabled(on);
    }
    for (const int i : {32, 12, 13, 14})
        if (StaticText2[std::size_t(i)])
            StaticText2[std::size_t(i)]->setEnabled(on);
}

void mainWND::selectDeviceForModelId(uint8_t modelId)
{
    // The current selection is passed along with the ID; nullopt means no device change.
    const auto wanted = tb::deviceForModelId(modelId, selectedDevice());
    if (!wanted)
        return;
    QRadioButton* radio = fxDeviceRB[std::size_t(*wanted)];
    if (!radio) {
        // No radios (a window without its setup page): the family at least.
        vampType = tb::deviceInfo(*wanted).family;
        tb::gVAMP3 = tb::deviceInfo(*wanted).vamp3;
        return;
    }
    // An already checked radio emits no change, so returning here skips a needless rebuild.
    if (radio->isChecked())
        return;
    // Held across the synchronous action, so the device switch sends nothing even before
    // fxDeviceRB_Action takes its own.
    tb::CodeChange code(changeOrigin);
    radio->setChecked(true); // runs fxDeviceRB_Action
}

// Any other index does nothing.
void mainWND::infoButton_Action(int index)
{
    // Element 0 on the bass page, 1 on the guitar page.
    if (index == 0)
        tb::showModesChart(this, tb::ModesChart::Bass);
    else if (index == 1)
        tb::showModesChart(this, tb::ModesChart::Guitar);
}
