// Steps of the main window's life cycle and handlers whose subsystems are not
// built yet. Each keeps its place in the sequence and records that it ran;
// when a subsystem lands, its definition moves to that subsystem's folder
// (keep the logStep line) and the stub here is deleted.
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QTimer>
#include <QPushButton>

#include <string>

// Menus.
void mainWND::attachMenuBar() { tb::logStep("attachMenuBar"); }

// Tone editor.
void mainWND::setupConfigPU() { tb::logStep("setupConfigPU"); }
void mainWND::setSlidersNResults() { tb::logStep("setSlidersNResults"); }
void mainWND::buildAmpListPU() { tb::logStep("buildAmpListPU"); }
void mainWND::buildCabPU() { tb::logStep("buildCabPU"); }
void mainWND::buildWahPU() { tb::logStep("buildWahPU"); }
void mainWND::buildReverbPU() { tb::logStep("buildReverbPU"); }
void mainWND::buildControlAssignPU() { tb::logStep("buildControlAssignPU"); }
void mainWND::setPreFXControls() { tb::logStep("setPreFXControls"); }
void mainWND::setAllfxControls(bool) { tb::logStep("setAllfxControls"); }
void mainWND::fxDeviceRB_Action(int index) { tb::logStep("fxDeviceRB_Action " + std::to_string(index)); }

// Receivers and writers of preset dumps.
void mainWND::loadPresetToHD(std::span<const uint8_t> m) { tb::logStep("loadPresetToHD " + std::to_string(m.size())); }
void mainWND::handleVAMPBackup(std::span<const uint8_t> m) { tb::logStep("handleVAMPBackup " + std::to_string(m.size())); }

// Editor photos.
void mainWND::setAmpPhoto(int a) { tb::logStep("setAmpPhoto " + std::to_string(a)); }

// Tone library and groups.
void mainWND::userToneFillGroupView(const QString& group)
{
    tb::logStep("userToneFillGroupView " + group.toStdString());
}
void mainWND::handleLibraryAddLBDrop(const QString& path)
{
    tb::logStep("handleLibraryAddLBDrop " + path.toStdString());
}
void mainWND::userToneListItemsDelete() { tb::logStep("userToneListItemsDelete"); }
void mainWND::handleLBDropFolder(const QString& path) { tb::logStep("handleLBDropFolder " + path.toStdString()); }
void mainWND::userToneListFileLoad() { tb::logStep("userToneListFileLoad"); }
void mainWND::userToneListFileSave() { tb::logStep("userToneListFileSave"); }
void mainWND::dragTimer_Action()
{
    tb::logStep("dragTimer_Action");
    dragTimer->stop();
}
void mainWND::presetTimer_Action()
{
    tb::logStep("presetTimer_Action");
    presetTimer->stop();
}
void mainWND::openSyxFinderAfterLaunch(const QString& path)
{
    tb::logStep("openSyxFinderAfterLaunch " + path.toStdString());
}
void mainWND::openSyxFinderToBoard(const QString& path)
{
    tb::logStep("openSyxFinderToBoard " + path.toStdString());
}

// Update check.
bool mainWND::networkConnected() { return false; }
void mainWND::startUpdateCheck() { tb::logStep("startUpdateCheck"); }
void mainWND::timeAutoUPD_Action()
{
    tb::logStep("timeAutoUPD_Action");
    timeAutoUPD->stop();
}
