// Steps of the main window's life cycle and handlers whose subsystems are not
// built yet. Each keeps its place in the sequence and records that it ran;
// when a subsystem lands, its definition moves to that subsystem's folder
// (keep the logStep line) and the stub here is deleted.
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QPushButton>

#include <string>

// Menus.
void mainWND::attachMenuBar() { tb::logStep("attachMenuBar"); }

// Tone editor.
void mainWND::setupConfigPU() { tb::logStep("setupConfigPU"); }
void mainWND::setSlidersNResults() { tb::logStep("setSlidersNResults"); }
void mainWND::setSlidersNResultsBV() { tb::logStep("setSlidersNResultsBV"); }
void mainWND::buildAmpListPU() { tb::logStep("buildAmpListPU"); }
void mainWND::buildAmpListBVPU() { tb::logStep("buildAmpListBVPU"); }
void mainWND::buildCabPU() { tb::logStep("buildCabPU"); }
void mainWND::buildCabBVPU() { tb::logStep("buildCabBVPU"); }
void mainWND::buildWahPU() { tb::logStep("buildWahPU"); }
void mainWND::buildReverbPU() { tb::logStep("buildReverbPU"); }
void mainWND::buildControlAssignPU() { tb::logStep("buildControlAssignPU"); }
void mainWND::setPreFXControls() { tb::logStep("setPreFXControls"); }
void mainWND::setAllfxControls(bool) { tb::logStep("setAllfxControls"); }
void mainWND::setAllFxControlsBV(bool) { tb::logStep("setAllFxControlsBV"); }
void mainWND::fxDeviceRB_Action(int index) { tb::logStep("fxDeviceRB_Action " + std::to_string(index)); }

// Receivers and writers of preset dumps.
void mainWND::presetToBoard(std::span<const uint8_t> m) { tb::logStep("presetToBoard " + std::to_string(m.size())); }
void mainWND::presetToBoardBV(std::span<const uint8_t> m) { tb::logStep("presetToBoardBV " + std::to_string(m.size())); }
bool mainWND::sendBoardToVAMPPreset(int n)
{
    tb::logStep("sendBoardToVAMPPreset " + std::to_string(n));
    return false;
}
bool mainWND::sendBoardToVampPresetBV(int n)
{
    tb::logStep("sendBoardToVampPresetBV " + std::to_string(n));
    return false;
}

// Editor photos.
void mainWND::setAmpPhoto(int a) { tb::logStep("setAmpPhoto " + std::to_string(a)); }
void mainWND::setAmpPhotoBV(int a) { tb::logStep("setAmpPhotoBV " + std::to_string(a)); }
void mainWND::setStompBoxPhoto() { tb::logStep("setStompBoxPhoto"); }

void mainWND::parseCtrlChange(std::span<const uint8_t> message)
{
    tb::logStep("parseCtrlChange " + std::to_string(message.size() > 1 ? message[1] : -1));
}

// Tone library and groups.
void mainWND::userToneFillGroupView(const QString& group)
{
    tb::logStep("userToneFillGroupView " + group.toStdString());
}
void mainWND::userToneListItemsDelete() { tb::logStep("userToneListItemsDelete"); }
void mainWND::userToneListFileLoad() { tb::logStep("userToneListFileLoad"); }
void mainWND::userToneListFileSave() { tb::logStep("userToneListFileSave"); }
void mainWND::dragTimer_Action() { tb::logStep("dragTimer_Action"); }
void mainWND::presetTimer_Action() { tb::logStep("presetTimer_Action"); }

// Update check.
bool mainWND::networkConnected() { return false; }
void mainWND::startUpdateCheck() { tb::logStep("startUpdateCheck"); }
void mainWND::timeAutoUPD_Action() { tb::logStep("timeAutoUPD_Action"); }
