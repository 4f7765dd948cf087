// Live edits: an editor parameter goes out as its control change(s) through
// the family's controller map.
#include "midi/controller_map.h"

#include "shell/main_wnd.h"

#include <QComboBox>

#include <algorithm>

namespace {

// The row a popup shows; 0 (its first row) while the popup does not exist.
int popupRow(const mainWND& w, const char* name)
{
    const auto* popup = w.controlAs<QComboBox>(QString::fromLatin1(name));
    return popup ? std::max(popup->currentIndex(), 0) : 0;
}

} // namespace

void mainWND::sendLiveMidiCtrl(int id, int value)
{
    if (!linkActive)
        return;
    for (const tb::ControlChange& c : tb::liveSendGuitar(id, value, popupRow(*this, "prefxPU")))
        sendCtrlChange(c.cc, c.value);
}

void mainWND::sendLiveMidiCtrlBV(int id, int value)
{
    if (!linkActive)
        return;
    for (const tb::ControlChange& c : tb::liveSendBass(id, value, popupRow(*this, "postFXBVPU")))
        sendCtrlChange(c.cc, c.value);
}
