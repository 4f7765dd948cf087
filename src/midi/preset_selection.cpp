// The preset strip: bank and letter, Get and Send, and the amplifier's own
// program changes, which move the strip and load the preset.
#include "midi/link_status.h"
#include "midi/routes.h"
#include "midi/preset_record.h"
#include "midi/sysex.h"

#include "shell/globals.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTimer>

#include <string>

namespace {

int bankOf(const mainWND& w)
{
    bool ok = false;
    const int bank = w.StaticText1[0] ? w.StaticText1[0]->text().trimmed().toInt(&ok) : 1;
    return ok ? bank : 1;
}

char letterOf(const mainWND& w)
{
    const QString text = w.StaticText1[1] ? w.StaticText1[1]->text() : QStringLiteral("A");
    return text.isEmpty() ? 'A' : char(text.at(0).toLatin1());
}

} // namespace

int mainWND::calcPresetNumber() const { return tb::calcPresetNumber(bankOf(*this), letterOf(*this)); }

void mainWND::showPresetFromNumber(int presetNumber)
{
    if (StaticText1[0])
        StaticText1[0]->setText(QString::number(tb::presetBank(presetNumber)));
    if (StaticText1[1])
        StaticText1[1]->setText(QString(QChar::fromLatin1(tb::presetLetter(presetNumber))));
}

void mainWND::UpDownArrows1_Up(int index)
{
    if (index == 0 && StaticText1[0])
        StaticText1[0]->setText(QString::number(tb::stepPresetBank(bankOf(*this), +1)));
    else if (index == 1 && StaticText1[1])
        StaticText1[1]->setText(QString(QChar::fromLatin1(tb::stepPresetLetter(letterOf(*this), +1))));
}

void mainWND::UpDownArrows1_Down(int index)
{
    if (index == 0 && StaticText1[0])
        StaticText1[0]->setText(QString::number(tb::stepPresetBank(bankOf(*this), -1)));
    else if (index == 1 && StaticText1[1])
        StaticText1[1]->setText(QString(QChar::fromLatin1(tb::stepPresetLetter(letterOf(*this), -1))));
}

void mainWND::getPresetBB_Action(QAbstractButton*)
{
    if (!linkActive)
        return;
    // The request asks for the preset the amplifier was switched to, whatever
    // the strip shows when the timer fires.
    const int n = calcPresetNumber();
    sendProgramChange(n);
    routePresetWhere = tb::RouteToEditor;
    getPresetPending = n;
    slowMIDITimer->start();
}

void mainWND::slowMIDITimer_Action()
{
    tb::logStep("slowMIDITimer_Action");
    slowMIDITimer->stop();
    const int n = getPresetPending;
    getPresetPending = -1;
    if (n >= 0)
        requestPresetForEditor(n);
}

bool mainWND::requestPresetForEditor(int presetNumber)
{
    routePresetWhere = tb::RouteToEditor;
    if (requestSinglePreset(presetNumber)) {
        watchEditorAnswer();
        return true;
    }
    // The request has said why; no dump is on its way.
    if (routePresetWhere == tb::RouteToEditor)
        routePresetWhere = tb::RouteNowhere;
    return false;
}

void mainWND::sendPresetBB_Action(QAbstractButton*)
{
    if (!linkActive)
        return;
    const int n = calcPresetNumber();
    const bool sent = vampType == tb::kVampTypeGuitar ? sendBoardToVAMPPreset(n) : sendBoardToVampPresetBV(n);
    // The list shows what the amplifier holds: a failed write changed nothing there.
    if (sent)
        updateVAMPList(n);
}

void mainWND::parseProgramChange(std::span<const uint8_t> message)
{
    tb::logStep("parseProgramChange " + std::to_string(message.size() > 1 ? message[1] : -1));
    // Only a stored preset can be shown on the strip and fetched.
    if (message.size() < 2 || !tb::isStoredPreset(message[1]))
        return;
    const int n = message[1];
    requestPresetForEditor(n);
    showPresetFromNumber(n);
}

void mainWND::readCabBTN_Action(QAbstractButton*)
{
    if (StaticText2[60])
        StaticText2[60]->setText(QString::fromStdString(tb::gAppName));
    if (PagePanel2)
        PagePanel2->setCurrentIndex(3);
}
