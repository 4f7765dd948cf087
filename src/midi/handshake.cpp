// Finding the amplifier, deciding where each received SysEx message goes, and
// the timed steps of the first read.
#include "midi/my_midi_port.h"
#include "midi/routes.h"
#include "midi/link_status.h"
#include "midi/preset_record.h"
#include "midi/sysex.h"
#include "platform/midi/midi_client.h"

#include "layout/qt_traps.h"
#include "platform/pictures.h"
#include "shell/globals.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"
#include "library/list_box.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QStackedWidget>
#include <QTimer>

#include <string>

namespace tb {

QString displayText(std::string_view text)
{
    // The bytes come from the device: show printable characters only, and not
    // without end.
    constexpr std::size_t kMaxShown = 256;
    QString out;
    for (char c : text.substr(0, kMaxShown)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u >= 0x20 && u < 0x7F) ? QChar(u) : QChar(' ');
    }
    return out;
}

void setStatusText(mainWND& w, const QString& text)
{
    if (auto* status = w.controlAs<QLabel>(QStringLiteral("productNameST"))) {
        status->setTextFormat(Qt::PlainText);
        status->setText(text);
    }
}

void setLinkIcon(mainWND& w, const QPixmap* picture)
{
    auto* icon = w.controlAs<QLabel>(QStringLiteral("powerCanvas"));
    if (!icon || !picture)
        return;
    if (icon->pixmap().cacheKey() != picture->cacheKey())
        icon->setPixmap(*picture);
}

void setControlEnabled(mainWND& w, const char* name, bool enabled)
{
    if (QWidget* c = w.control(QString::fromLatin1(name)))
        c->setEnabled(enabled);
}

void showStatusWheel(mainWND& w, bool on)
{
    if (QWidget* wheel = w.control(QStringLiteral("ProgressWheel1"))) {
        wheel->setEnabled(on);
        wheel->setVisible(on);
    }
}

void showEditorPage(mainWND& w, int page)
{
    if (w.PagePanel2 && w.PagePanel2->currentIndex() != page)
        w.PagePanel2->setCurrentIndex(page); // runs PagePanel2_Change
}

} // namespace tb

namespace {

constexpr const char* kTruncatedDump = tb::kEntirePatchError;

// The test that keeps the program's own requests from being reported: all four bytes must differ
// from an identify request's for an unknown model ID to be reported. Bytes
// past the end of a short message count as differing.
bool looksLikeForeignModel(std::span<const uint8_t> m)
{
    auto differs = [&](std::size_t i, uint8_t v) { return i >= m.size() || m[i] != v; };
    return differs(5, 0x7F) && differs(6, 0x7F) && differs(7, 0x01) && differs(8, 0xF7);
}

} // namespace

void mainWND::connectTimer_Action()
{
    tb::logStep("connectTimer_Action");
    --connectTries;
    if (connectTries <= 0) {
        connectTimer->stop();
        if (connectTries == 0) {
            tb::setStatusText(*this, QStringLiteral("No devices found"));
            tb::setControlEnabled(*this, "tunerBTN", false);
            buildSyxFileListing();
            if (gotOpenFIleOpenEvent)
                openSyxFinderAfterLaunch(finderItemToSend);
        }
    }
    // The fifth request still goes out: a late answer brings the link up.
    emptyMidiBuffer();
    sendIdentifyDevice();
}

void mainWND::connectBTN_Action(QAbstractButton*)
{
    tb::logStep("connectBTN_Action");
    if (midiClient)
        sendIdentifyDevice();
}

void mainWND::parseSysEx(std::span<const uint8_t> message)
{
    tb::logStep("parseSysEx " + std::to_string(message.size()));
    const auto frame = tb::parseFrame(message);
    if (!frame)
        return;
    if (message[1] != 0x00 || message[2] != 0x20 || message[3] != 0x32)
        return;

    auto* warning = controlAs<QLabel>(QStringLiteral("spcMesssage"));
    if (tb::isKnownModelId(frame->modelId)) {
        // The device radio follows the amplifier, and with it the amp table,
        // mode lists, titles and library.
        selectDeviceForModelId(frame->modelId);
        vampType = tb::familyFromModelId(frame->modelId);
        tb::gVAMP3 = frame->modelId == tb::sysex::kModelVamp3;
        if (warning)
            warning->setVisible(false);
    } else if (looksLikeForeignModel(message)) {
        // The family stays; the message is still dispatched.
        if (warning) {
            warning->setText(QStringLiteral("Unknown ID# ") + QString::number(frame->modelId, 16).toUpper());
            warning->setVisible(true);
        }
    }

    switch (frame->function) {
    case tb::sysex::kIdentifyReply: {
        connectTimer->stop();
        const auto reply = tb::parseIdentifyReply(message);
        if (!reply || !tb::identifyTextIsBehringer(reply->text))
            return;
        if (reply->deviceId <= 15 && reply->deviceId != midiChannel) {
            if (auto* channel = controlAs<QComboBox>(QStringLiteral("midiCHPU")); channel && reply->deviceId < channel->count())
                tb::layout::setListIndex(channel, reply->deviceId); // runs midiCHPU_Change
            else
                midiChannel = reply->deviceId;
        }
        if (vampType == tb::kVampTypeBass)
            tb::showEditorPage(*this, 1);
        tb::showStatusWheel(*this, true);
        tb::setStatusText(*this, tb::displayText(reply->text));
        linkActive = true;
        routeFullPresetList = tb::RouteToPresetList;
        presetNumber = 0;
        if (vampListBox)
            vampListBox->removeAllRows();
        tb::setLinkIcon(*this, tb::LineStatusInactive());
        tb::logStep("linkUp");
        if (!getVampirePresetsALL()) {
            // The request was refused and said so: no dump is on its way.
            routeFullPresetList = tb::RouteNowhere;
            tb::showStatusWheel(*this, false);
            return;
        }
        if (!allPresetsTimer) {
            allPresetsTimer = new QTimer(this);
            allPresetsTimer->setObjectName(QStringLiteral("allPresetsTimer"));
            allPresetsTimer->setSingleShot(true);
            allPresetsTimer->setInterval(int(tb::kSysexWaitBound.count()));
            connect(allPresetsTimer, &QTimer::timeout, this, &mainWND::allPresetsTimer_Action);
        }
        allPresetsTimer->start();
        return;
    }
    case tb::sysex::kPresetDump: {
        const int route = routePresetWhere;
        if (route != tb::RouteToLibrary && route != tb::RouteToEditor && route != tb::RouteToFile)
            return;
        // A fetch takes only the preset it asked for: a late answer to a list
        // dropped before must not stand in for it.
        if (route == tb::RouteToLibrary && message.size() > 7 && message[7] != presetNumber)
            return;
        // The dump this route was set for consumes it, whole or broken.
        routePresetWhere = route == tb::RouteToEditor ? tb::RouteTaken : tb::RouteNowhere;
        if (route == tb::RouteToEditor)
            editorAnswerArrived(); // a refusal below is the one message
        const auto dump = tb::parsePresetDump(message);
        if (!dump || (route == tb::RouteToEditor && dump->vampType != vampType)) {
            qCWarning(lcMidi) << "preset dump refused, length" << message.size();
            tb::showMidiAlert(this, QString::fromLatin1(kTruncatedDump));
            return;
        }
        if (route == tb::RouteToEditor) {
            if (vampType == tb::kVampTypeBass) {
                tb::showEditorPage(*this, 1);
                presetToBoardBV(message);
            } else {
                tb::showEditorPage(*this, 0);
                presetToBoard(message);
            }
            tb::setLinkIcon(*this, tb::LineStatusActive());
        } else if (route == tb::RouteToLibrary) {
            savePresetToHD(message);
            fetchMorePresets();
        } else {
            loadPresetToHD(message);
        }
        return;
    }
    case tb::sysex::kAllPresetsDump: {
        const int route = routeFullPresetList;
        if (route != tb::RouteToPresetList && route != tb::RouteToBackup)
            return;
        routeFullPresetList = tb::RouteNowhere;
        if (route == tb::RouteToPresetList) {
            buildVAMPListSysex(message);
            return;
        }
        if (!tb::parseAllPresetsDump(message, vampType)) {
            qCWarning(lcMidi) << "all-presets dump refused, length" << message.size();
            tb::showMidiAlert(this, QString::fromLatin1(kTruncatedDump));
            return;
        }
        handleVAMPBackup(message);
        return;
    }
    case tb::sysex::kDeviceText:
        if (const auto text = tb::parseDeviceText(message))
            tb::showMidiAlert(this, tb::displayText(text->text));
        return;
    default:
        return;
    }
}

void mainWND::allPresetsTimer_Action()
{
    if (allPresetsTimer)
        allPresetsTimer->stop();
    // The dump was lost on the way: nothing turns forever.
    tb::showStatusWheel(*this, false);
    tb::showMidiAlert(this, QString::fromLatin1(tb::kEntirePatchError));
}

void mainWND::firstReadTimer_Action()
{
    tb::logStep("firstReadTimer_Action");
    // The default read of the controller map takes over from here.
    defaultRead = true;
    initReadStep = 0;
    firstReadTimer->stop();
    if (sendCtrlChange(tb::kControllerDumpCC, tb::kControllerDumpValue)) {
        defaultReadDeadline.setRemainingTime(kDefaultReadLimitMs);
        watchEditorAnswer();
    } else
        defaultRead = false; // nothing went out: nothing will answer
}

void mainWND::singlePresetRequest_Action()
{
    tb::logStep("singlePresetRequest_Action");
    singlePresetRequest->stop();
    requestPresetForEditor(tb::kEditBuffer);
}
