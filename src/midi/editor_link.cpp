// The editor and the amplifier in step: received control changes and applied
// preset dumps move the controls through the controller maps (as the
// program's changes, so nothing echoes back), the editor's controls are
// written to a preset, and the first read ends with the current sound shown
// and matched on the preset strip.
#include "midi/editor_record.h"
#include "midi/link_status.h"
#include "midi/my_midi_port.h"
#include "midi/routes.h"

#include "editor/amp_models.h"
#include "editor/invert_slider.h"
#include "shell/globals.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <string_view>

namespace {

constexpr std::size_t kControlChangeLength = 3;
const char* const kNoAnswerText = "No answer from the amplifier";
const char* const kSendPresetError = "Unable to send preset";

bool mainWND::*bypassFlag(tb::BypassFlag flag)
{
    switch (flag) {
    case tb::BypassFlag::None: return nullptr;
    case tb::BypassFlag::CabChange: return &mainWND::bypassCabChange;
    case tb::BypassFlag::ReverbChange: return &mainWND::bypassReverbChange;
    case tb::BypassFlag::ReverbSend: return &mainWND::bypassReverbSend;
    case tb::BypassFlag::DriveSend: return &mainWND::bypassDriveSend;
    case tb::BypassFlag::ConfigChange: return &mainWND::bypassConfigChange;
    case tb::BypassFlag::PreEffectType: return &mainWND::bypassPreEffectType;
    case tb::BypassFlag::DelayChange: return &mainWND::bypassDelayChange;
    case tb::BypassFlag::PostFX: return &mainWND::bypassPostFX;
    case tb::BypassFlag::ControlAssignment: return &mainWND::bypassControlAssignment;
    case tb::BypassFlag::FXOnOff: return &mainWND::bypassFXOnOff;
    case tb::BypassFlag::PedalChange: return &mainWND::bypassPedalChange;
    case tb::BypassFlag::PostFXBVPU: return &mainWND::bypassPostFXBVPU;
    case tb::BypassFlag::PreFxBVOFFON: return &mainWND::bypassPreFxBVOFFON;
    case tb::BypassFlag::PreFXBVPU: return &mainWND::bypassPreFXBVPU;
    }
    return nullptr;
}

// Raises a named flag for as long as it lives.
class RaisedFlag {
public:
    RaisedFlag(mainWND& w, bool mainWND::*flag) : flag_(flag ? &(w.*flag) : nullptr)
    {
        if (flag_) {
            was_ = *flag_;
            *flag_ = true;
        }
    }
    ~RaisedFlag()
    {
        if (flag_)
            *flag_ = was_;
    }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

private:
    bool* flag_;
    bool was_ = false;
};

void setPopupRow(QComboBox* popup, int row)
{
    // A row the popup does not have would leave it with none.
    if (popup && row >= 0 && row < popup->count())
        popup->setCurrentIndex(row);
}

int popupRow(const mainWND& w, const char* name)
{
    const auto* popup = w.controlAs<QComboBox>(QString::fromLatin1(name));
    return popup ? std::max(popup->currentIndex(), 0) : 0;
}

std::optional<int> ampNumberOf(const QString& name, int family)
{
    const std::string text = name.toStdString();
    return family == tb::kVampTypeBass ? tb::getNumberFromAmpNameBV(text) : tb::getNumberFromAmpName(text, tb::gVAMP3);
}

} // namespace

// --- receiving ------------------------------------------------------------------

namespace {

// One control change through a family's receive table (never the default
// read's): the received values of the amplifier and the bytes of an applied
// record. The map's state between control changes lives in the window.
void runReceive(mainWND& w, int family, uint8_t cc, uint8_t value)
{
    tb::ReceiveState state{.defaultRead = false, .initReadStep = w.initReadStep, .delayTimeHi = w.delayTimeHi,
                           .name = {}, .namePos = w.presetNamePOS};
    for (std::size_t i = 0; i < state.name.size() && i < std::size_t(w.presetName.size()); ++i)
        state.name[i] = uint8_t(w.presetName[qsizetype(i)]);
    const auto actions = family == tb::kVampTypeBass
                             ? tb::receiveControlChangeBV(cc, value, state)
                             : tb::receiveControlChange(tb::kVampTypeGuitar, cc, value, popupRow(w, "prefxPU"), state);
    w.delayTimeHi = state.delayTimeHi;
    w.presetNamePOS = state.namePos;
    w.presetName = QByteArray(reinterpret_cast<const char*>(state.name.data()), qsizetype(state.name.size()));
    for (const tb::EditorAction& a : actions)
        w.applyEditorAction(a);
}

// The default read's pass state goes through the map and comes back.
void runDefaultRead(mainWND& w, std::span<const uint8_t> message, bool bass)
{
    if (message.size() < kControlChangeLength)
        return;
    // Only the amplifier's channel answers the read: a keyboard or pedal
    // merged into the same input takes no part in it.
    if ((message[0] & 0x0F) != w.midiChannel)
        return;
    // The amplifier is answering: the wait starts over, but the read ends
    // within its limit whatever arrives.
    const qint64 left = w.defaultReadDeadline.remainingTime();
    w.watchEditorAnswer(left < 0 ? mainWND::kEditorAnswerMs : int(std::min<qint64>(left, mainWND::kEditorAnswerMs)));
    tb::ReceiveState state{.defaultRead = true, .initReadStep = w.initReadStep};
    const auto actions = bass ? tb::receiveControlChangeBV(message[1], message[2], state)
                              : tb::receiveControlChange(tb::kVampTypeGuitar, message[1], message[2], 0, state);
    w.initReadStep = state.initReadStep;
    w.defaultRead = state.defaultRead;
    for (const tb::EditorAction& a : actions)
        w.applyEditorAction(a);
}

} // namespace

void mainWND::parseCtrlChange(std::span<const uint8_t> message)
{
    tb::logStep("parseCtrlChange " + std::to_string(message.size() > 1 ? message[1] : -1));
    if (vampType == tb::kVampTypeBass)
        parseCtrlChangeBV(message);
    else if (defaultRead)
        parseCtrlDefaultRead(message);
    else if (message.size() >= kControlChangeLength)
        runReceive(*this, tb::kVampTypeGuitar, message[1], message[2]);
}

void mainWND::parseCtrlDefaultRead(std::span<const uint8_t> message) { runDefaultRead(*this, message, false); }

void mainWND::parseCtrlDefaultReadBV(std::span<const uint8_t> message) { runDefaultRead(*this, message, true); }

void mainWND::parseCtrlChangeBV(std::span<const uint8_t> message)
{
    if (defaultRead)
        parseCtrlDefaultReadBV(message);
    else if (message.size() >= kControlChangeLength)
        runReceive(*this, tb::kVampTypeBass, message[1], message[2]);
}

void mainWND::applyEditorAction(const tb::EditorAction& a)
{
    using tb::ActionKind;
    const QString name = QString::fromLatin1(a.control);
    switch (a.kind) {
    case ActionKind::ControllerDumpRequest:
        sendCtrlChange(tb::kControllerDumpCC, tb::kControllerDumpValue);
        return;
    case ActionKind::DefaultReadEnd:
        // The current sound comes next, as the edit buffer's dump.
        orvelsDefaultRead = true;
        routePresetWhere = tb::RouteToEditor;
        if (editorAnswerWatch)
            editorAnswerWatch->stop();
        if (singlePresetRequest)
            singlePresetRequest->start();
        return;
    default:
        break;
    }
    tb::CodeChange guard(changeOrigin);
    RaisedFlag raised(*this, bypassFlag(a.flag));
    switch (a.kind) {
    case ActionKind::Slider:
        if (auto* s = controlAs<invertSlider>(name, a.index)) {
            s->byPassUpdate = true;
            s->setVal(std::clamp(a.value, s->minimum(), s->maximum()));
            s->byPassUpdate = false;
        }
        return;
    case ActionKind::Popup:
        setPopupRow(controlAs<QComboBox>(name), a.value);
        return;
    case ActionKind::CheckBox:
        if (auto* c = controlAs<QCheckBox>(name))
            c->setChecked(a.value >= 1);
        return;
    case ActionKind::AmpModel: {
        if (std::string_view(a.control) == "setAmpModelBV") {
            setAmpModelBV(a.value, a.keepCabinet);
            return;
        }
        setAmpModel(a.value, a.keepCabinet);
        return;
    }
    case ActionKind::Cabinet:
        if (std::string_view(a.control) == "setCabBVPU") {
            setCabBVPU(a.value);
        } else {
            RaisedFlag cab(*this, &mainWND::bypassCabChange);
            setCabPU(a.value);
        }
        return;
    case ActionKind::PresetName:
        if (presetNameEF)
            presetNameEF->setText(QString::fromStdString(a.text));
        return;
    default:
        return;
    }
}

// --- preset dumps into the editor ------------------------------------------------

namespace {

// The record of an exact dump of the family, or nothing.
std::optional<tb::PresetRecord> dumpRecord(std::span<const uint8_t> message, int family)
{
    if (message.size() != tb::presetDumpLength(family))
        return std::nullopt;
    const auto dump = tb::parsePresetDump(message);
    if (!dump || dump->vampType != family)
        return std::nullopt;
    return tb::decodePresetRecord(message.subspan(tb::kDumpRecordOffset, tb::recordLength(family)), family);
}

void applyDump(mainWND& w, std::span<const uint8_t> message, int family)
{
    const auto record = dumpRecord(message, family);
    if (!record) {
        tb::logStep("preset dump for the editor refused");
        return;
    }
    if (w.orvelsDefaultRead) {
        // Only the first dump after the default read is matched.
        w.orvelsDefaultRead = false;
        const auto bytes = message.subspan(tb::kDumpRecordOffset, tb::recordLength(family));
        const int n = tb::firstReadMatch(bytes, w.crcValues, [&w](const std::string& name) {
            return w.findVAMPPresetByName(QString::fromLatin1(name.data(), qsizetype(name.size())));
        });
        if (n >= 0)
            w.showPresetFromNumber(n);
    }
    {
        // All bytes in record order, with no event-loop turn between them:
        // the pre FX type before its parameter, the delay's high part before
        // its low part. The dump's own family's map takes them, whatever
        // amplifier is connected (a tone from the library) and whether or not
        // a default read runs.
        tb::CodeChange guard(w.changeOrigin);
        for (const tb::ControlChange& c : tb::recordControlChanges(*record))
            runReceive(w, family, c.cc, c.value);
        if (w.presetNameEF)
            w.presetNameEF->setText(QString::fromStdString(tb::presetNameText(record->name)));
    }
    w.routePresetWhere = tb::RouteTaken;
}

} // namespace

void mainWND::presetToBoard(std::span<const uint8_t> message)
{
    tb::logStep("presetToBoard " + std::to_string(message.size()));
    applyDump(*this, message, tb::kVampTypeGuitar);
}

void mainWND::presetToBoardBV(std::span<const uint8_t> message)
{
    tb::logStep("presetToBoardBV " + std::to_string(message.size()));
    applyDump(*this, message, tb::kVampTypeBass);
}

// --- the editor written to a preset -----------------------------------------------

bool mainWND::readEditorValues(int family, tb::EditorValues& values)
{
    for (const tb::RecordByteInfo& byte : tb::recordLayout(family)) {
        const tb::ReceiveRow* row = byte.cc < 0 ? nullptr : tb::receiveRow(family, byte.cc);
        if (!row)
            continue;
        const QString name = QString::fromLatin1(row->control);
        switch (row->kind) {
        case tb::ActionKind::Slider:
            if (const auto* s = controlAs<invertSlider>(name, row->index))
                values.set(row->control, row->index, s->getVal());
            break;
        case tb::ActionKind::Popup:
            if (const auto* p = controlAs<QComboBox>(name))
                values.set(row->control, -1, std::max(p->currentIndex(), 0));
            break;
        case tb::ActionKind::CheckBox:
            if (const auto* c = controlAs<QCheckBox>(name))
                values.set(row->control, -1, c->isChecked() ? 1 : 0);
            break;
        case tb::ActionKind::Cabinet:
            values.set(tb::cabinetPopupName(family), -1, popupRow(*this, tb::cabinetPopupName(family)));
            break;
        case tb::ActionKind::AmpModel: {
            const auto* amp = controlAs<QComboBox>(QString::fromLatin1(family == tb::kVampTypeBass ? "ampBVPU" : "ampPU"));
            const auto number = amp ? ampNumberOf(amp->currentText(), family) : std::nullopt;
            if (!number) {
                // Writing amp 0 instead would put the wrong amp into the preset.
                tb::showMidiAlert(this, QString::fromLatin1(tb::kAmpNumberNotFoundMessage));
                return false;
            }
            values.ampNumber = *number;
            break;
        }
        default:
            break;
        }
    }
    if (presetNameEF)
        values.name = tb::nameFieldToRecordName(presetNameEF->text().toStdU16String());
    return true;
}

namespace {

bool writeEditor(mainWND& w, int family, int presetNumber)
{
    tb::EditorValues values;
    if (!w.readEditorValues(family, values))
        return false;
    tb::Bytes dump = tb::editorPresetDump(family, tb::gVAMP3, presetNumber, values);
    // An empty dump (no preset address) is refused by the send with its message.
    return w.sendSysexStep(std::move(dump), QString::fromLatin1(kSendPresetError));
}

} // namespace

bool mainWND::sendBoardToVAMPPreset(int presetNumber)
{
    tb::logStep("sendBoardToVAMPPreset " + std::to_string(presetNumber));
    return writeEditor(*this, tb::kVampTypeGuitar, presetNumber);
}

bool mainWND::sendBoardToVampPresetBV(int presetNumber)
{
    tb::logStep("sendBoardToVampPresetBV " + std::to_string(presetNumber));
    return writeEditor(*this, tb::kVampTypeBass, presetNumber);
}

// --- sliders and waits -------------------------------------------------------------

void mainWND::bindLiveSendHooks()
{
    invertSliderHooks& h = invertSlider::hooks();
    // A value the program set (received, applied) is not sent back.
    h.sendLiveMidiCtrl = [](int id, int value) {
        if (mainWND* m = mainWND::existing(); m && m->changeOrigin.byUser())
            m->sendLiveMidiCtrl(id, value);
    };
    h.sendLiveMidiCtrlBV = [](int id, int value) {
        if (mainWND* m = mainWND::existing(); m && m->changeOrigin.byUser())
            m->sendLiveMidiCtrlBV(id, value);
    };
}

void mainWND::watchEditorAnswer(int ms)
{
    if (!editorAnswerWatch) {
        editorAnswerWatch = new QTimer(this);
        editorAnswerWatch->setObjectName(QStringLiteral("editorAnswerWatch"));
        editorAnswerWatch->setSingleShot(true);
        connect(editorAnswerWatch, &QTimer::timeout, this, &mainWND::editorAnswerTimeout);
    }
    editorAnswerWatch->start(ms);
}

void mainWND::editorAnswerArrived()
{
    if (editorAnswerWatch && !defaultRead)
        editorAnswerWatch->stop();
}

void mainWND::editorAnswerTimeout()
{
    tb::logStep("editorAnswerTimeout");
    defaultRead = false;
    initReadStep = 0;
    orvelsDefaultRead = false;
    if (routePresetWhere == tb::RouteToEditor)
        routePresetWhere = tb::RouteNowhere;
    if (singlePresetRequest)
        singlePresetRequest->stop();
    tb::showStatusWheel(*this, false);
    tb::setStatusText(*this, QString::fromLatin1(kNoAnswerText));
}
