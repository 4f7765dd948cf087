// Steps of the main window's life cycle and handlers whose subsystems are not
// built yet. Each keeps its place in the sequence and records that it ran;
// when a subsystem lands, its definition moves to that subsystem's folder
// (keep the logStep line) and the stub here is deleted.
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QTimer>
#include <QPushButton>

#include <string>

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

void mainWND::parseCtrlChange(std::span<const uint8_t> message)
{
    tb::logStep("parseCtrlChange " + std::to_string(message.size() > 1 ? message[1] : -1));
}
