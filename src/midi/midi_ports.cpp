// The MIDI client, its two ports and the port popups of the setup page.
#include "midi/my_midi_port.h"

#include "layout/qt_traps.h"
#include "platform/midi/rtmidi_client.h"
#include "shell/globals.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>

namespace {

mainWND::MidiClientFactory& clientFactory()
{
    static mainWND::MidiClientFactory factory;
    return factory;
}

QString fromStd(const std::string& s) { return QString::fromStdString(s); }

// "1" to "16" gives row 0 to 15; anything else gives -1.
int channelRow(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 16 ? n - 1 : -1;
}

} // namespace

void mainWND::setMidiClientFactory(MidiClientFactory factory) { clientFactory() = std::move(factory); }

void mainWND::openMidiClientListen()
{
    tb::logStep("openMidiClientListen");
    if (clientFactory())
        midiClient = clientFactory()();
    else
        midiClient = std::make_shared<tb::RtMidiClient>();
    // The client is kept even when it does not register: its endpoints can
    // still be listed.
    const int error = midiClient->init(QStringLiteral("TonebenchIN"));
    if (error != 0) {
        tb::showMidiAlert(this, QStringLiteral("MidiClient Init failed: ") + QString::number(error));
        return;
    }
    midiPort = std::make_shared<MyMidiPort>(*this);
    midiPort->initMemoryBlock();
    std::weak_ptr<MyMidiPort> port = midiPort;
    connect(midiClient.get(), &tb::MidiClient::packetReceived, this, [this, port](const std::vector<uint8_t>& packet) {
        const auto p = port.lock();
        if (!p || !p->registered)
            return;
        const std::uint64_t taken = p->sysexBytesTaken();
        p->Read(packet);
        // The awaited dump is on its way: its 5 s count from its last byte.
        // Clock, active sensing and channel messages extend nothing, or a
        // lost dump would be awaited for as long as they come.
        if (allPresetsTimer && allPresetsTimer->isActive() && p->sysexBytesTaken() != taken &&
            p->collectingAllPresetsDump())
            allPresetsTimer->start();
    });
    const int portError = midiClient->createInputPort(QStringLiteral("Tonebenchin"));
    if (portError != 0) {
        tb::showMidiAlert(this, QStringLiteral("There was an error: ") + QString::number(portError));
        return;
    }
    midiPort->registered = true;
    if (midiClient->sources().isEmpty()) {
        bypassMidiConnect = true;
        if (midiInPortPU)
            tb::layout::fillRowsQuietly(midiInPortPU, {QStringLiteral("No sources found")}, 0);
        bypassMidiConnect = false;
        if (auto* status = controlAs<QLabel>(QStringLiteral("productNameST")))
            status->setText(QStringLiteral("No MIDI sources found"));
    }
}

void mainWND::openMidiClientOut()
{
    tb::logStep("openMidiClientOut");
    outport = std::make_shared<tb::MidiOutputPort>();
    outport->name = QStringLiteral("TonebenchO");
    outport->error = midiClient ? midiClient->createOutputPort(outport->name) : tb::MidiError::NotRegistered;
    if (auto* channel = controlAs<QComboBox>(QStringLiteral("midiCHPU"))) {
        const int row = channelRow(channel->currentText());
        if (row >= 0)
            midiChannel = row;
    }
}

void mainWND::setupMidiSources()
{
    tb::logStep("setupMidiSources");
    midiSources.clear();
    bypassMidiConnect = true;
    midiSources = midiClient->sources();
    const QStringList rows = tb::portRows(midiSources, QStringLiteral("No sources found"));
    if (midiInPortPU)
        tb::layout::fillRowsQuietly(midiInPortPU, rows, 0);
    if (!midiSources.isEmpty()) {
        if (!tb::gMidiIN.empty())
            setMidiSelectINDefault();
        const int row = midiInPortPU ? midiInPortPU->currentIndex() : 0;
        if (row >= 0 && row < midiSources.size()) {
            oldMidiSourceOffset = row;
            if (midiPort && midiPort->registered && midiClient->connectSource(midiSources[row]) == 0)
                connectedSource = midiSources[row];
        }
    }
    bypassMidiConnect = false;
}

void mainWND::setupMidiDestinations()
{
    tb::logStep("setupMidiDestinations");
    midiDestinations.clear();
    bypassMidiConnect = true;
    midiDestinations = midiClient->destinations();
    const QStringList rows = tb::portRows(midiDestinations, QStringLiteral("No destinations found"));
    if (midiOutPortPU)
        tb::layout::fillRowsQuietly(midiOutPortPU, rows, 0);
    if (!midiDestinations.isEmpty()) {
        if (!tb::gMidiOUT.empty()) {
            setMidiSelectOUTDefault();
            setMidiChannelDefault();
        }
        const int row = midiOutPortPU ? midiOutPortPU->currentIndex() : 0;
        if (row >= 0 && row < midiDestinations.size())
            currentDest = midiDestinations[row];
    }
    bypassMidiConnect = false;
}

void mainWND::setMidiSelectINDefault()
{
    if (!midiInPortPU)
        return;
    const QStringList rows = tb::portRows(midiSources, QStringLiteral("No sources found"));
    midiInPortPU->setCurrentIndex(tb::savedPortRow(rows, fromStd(tb::gMidiIN)));
}

void mainWND::setMidiSelectOUTDefault()
{
    if (!midiOutPortPU)
        return;
    const QStringList rows = tb::portRows(midiDestinations, QStringLiteral("No destinations found"));
    midiOutPortPU->setCurrentIndex(tb::savedPortRow(rows, fromStd(tb::gMidiOUT)));
}

void mainWND::setMidiChannelDefault()
{
    // An empty or unreadable saved channel counts as "1".
    const int row = std::max(0, channelRow(fromStd(tb::gMidiPortChannel)));
    if (auto* channel = controlAs<QComboBox>(QStringLiteral("midiCHPU"))) {
        if (row < channel->count())
            tb::layout::setListIndex(channel, row); // runs midiCHPU_Change
    } else {
        midiChannel = row;
    }
}

void mainWND::midiInPortPU_Change(QComboBox* popup)
{
    if (!midiClient || bypassMidiConnect || !popup)
        return;
    // The placeholder row and "no row" stand for no source.
    const int row = popup->currentIndex();
    if (row < 0 || row >= midiSources.size())
        return;
    const tb::MidiEndpoint chosen = midiSources[row];
    if (midiPort && midiPort->registered) {
        // The source connected now, by identity: rows may have moved since.
        if (connectedSource && !(*connectedSource == chosen))
            midiClient->disconnectSource(*connectedSource);
        connectedSource.reset();
        if (midiClient->connectSource(chosen) == 0)
            connectedSource = chosen;
    }
    oldMidiSourceOffset = row;
    if (allPresetsTimer) // the handshake starts over
        allPresetsTimer->stop();
    connectTries = 5;
    if (connectTimer)
        connectTimer->start();
}

void mainWND::midiOutPortPU_Change(QComboBox* popup)
{
    if (!midiClient || bypassMidiConnect || !popup)
        return;
    const int row = popup->currentIndex();
    if (row < 0 || row >= midiDestinations.size())
        return;
    currentDest = midiDestinations[row];
    if (allPresetsTimer) // the handshake starts over
        allPresetsTimer->stop();
    connectTries = 5;
    if (connectTimer)
        connectTimer->start();
}

void mainWND::midiCHPU_Change(QComboBox* popup)
{
    // No row, or a row that is not a channel, leaves the channel as it was.
    if (!popup)
        return;
    const int row = channelRow(popup->currentText());
    if (popup->currentIndex() >= 0 && row >= 0)
        midiChannel = row;
}

void mainWND::closeMidiClient()
{
    // The client and its ports go with the window.
    tb::logStep("closeMidiClient");
}

void mainWND::emptyMidiBuffer()
{
    if (midiPort)
        midiPort->reset();
}
