// The main window's MIDI link on the loopback backend: port popups, saved
// ports, the input port and the senders, as the user and the amplifier see them.
#include "amp_window.h"
#include "midi/my_midi_port.h"
#include "midi/sysex.h"

#include <QComboBox>
#include <QRadioButton>

namespace {

using tbtest::alerts;
using tbtest::AmpWindow;
using tbtest::Bytes;
using tbtest::closeAlerts;

class MidiWindow : public AmpWindow {
protected:
    static QStringList rows(const QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
};

TEST_F(MidiWindow, NoPortsGivePlaceholdersAndNoHandshake)
{
    openLoopback();
    EXPECT_EQ(loop->clientName(), "TonebenchIN");
    EXPECT_EQ(loop->inputPortName(), "Tonebenchin");
    EXPECT_EQ(loop->outputPortName(), "TonebenchO");
    EXPECT_EQ(rows(w->midiInPortPU), QStringList{"No sources found"});
    EXPECT_EQ(rows(w->midiOutPortPU), QStringList{"No destinations found"});
    EXPECT_TRUE(loop->connectedSources().isEmpty());
    EXPECT_FALSE(w->currentDest);
    EXPECT_FALSE(w->connectTimer->isActive());
    auto* status = w->controlAs<QLabel>("productNameST");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), "No MIDI sources found");
    EXPECT_TRUE(alerts().isEmpty());

    // Choosing a placeholder row connects nothing and arms nothing.
    w->midiInPortPU->setCurrentIndex(-1);
    w->midiInPortPU->setCurrentIndex(0);
    w->midiOutPortPU->setCurrentIndex(-1);
    w->midiOutPortPU->setCurrentIndex(0);
    EXPECT_TRUE(loop->connectedSources().isEmpty());
    EXPECT_FALSE(w->currentDest);
    EXPECT_FALSE(w->connectTimer->isActive());
}

TEST_F(MidiWindow, PortLabelsAndSavedPorts)
{
    struct Case {
        const char* in;
        const char* out;
        const char* channel;
        int inRow, outRow, midiChannel;
    };
    const Case cases[] = {
        {"", "", "16", 0, 0, 0},                                      // first start: channel stays "1"
        {"Amp:Port:Dev", "Amp:Port:Dev", "16", 2, 1, 15},             // two equal labels: the first
        {"Gone:Port", "No destinations found", "3", 0, 0, 2},         // no match: row 0, channel all the same
        {":X", "M:N", "", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        tb::gMidiIN = c.in;
        tb::gMidiOUT = c.out;
        tb::gMidiPortChannel = c.channel;
        QList<tb::MidiEndpoint> sources, destinations;
        openLoopback([&](tb::LoopbackMidiClient& l) {
            sources = {l.addSource("M", "N"), l.addSource("", "X"), l.addSource("Amp", "Port", "Dev"),
                       l.addSource("Amp", "Port", "Dev")};
            destinations = {l.addDestination("M", "N"), l.addDestination("Amp", "Port", "Dev")};
        });
        EXPECT_EQ(rows(w->midiInPortPU), (QStringList{"M:N", ":X", "Amp:Port:Dev", "Amp:Port:Dev"}));
        EXPECT_EQ(rows(w->midiOutPortPU), (QStringList{"M:N", "Amp:Port:Dev"}));
        EXPECT_EQ(w->midiInPortPU->currentIndex(), c.inRow);
        EXPECT_EQ(w->midiOutPortPU->currentIndex(), c.outRow);
        EXPECT_EQ(loop->connectedSources(), QList<tb::MidiEndpoint>{sources[c.inRow]});
        EXPECT_EQ(w->oldMidiSourceOffset, c.inRow);
        ASSERT_TRUE(w->currentDest);
        EXPECT_EQ(*w->currentDest, destinations[c.outRow]);
        EXPECT_EQ(w->midiChannel, c.midiChannel);
        EXPECT_TRUE(w->connectTimer->isActive());
        EXPECT_EQ(w->connectTries, 5);
        delete w;
        w = nullptr;
    }
}

TEST_F(MidiWindow, PortChangesSwitchTheConnectedSourceByIdentity)
{
    QList<tb::MidiEndpoint> src, dst;
    openLoopback([&](tb::LoopbackMidiClient& l) {
        src = {l.addSource("A", "1"), l.addSource("B", "2"), l.addSource("C", "3")};
        dst = {l.addDestination("A", "1"), l.addDestination("B", "2")};
    });
    ASSERT_EQ(loop->connectedSources(), QList<tb::MidiEndpoint>{src[0]});
    w->connectTimer->stop();
    w->connectTries = 2; // identify requests still pending

    w->midiInPortPU->setCurrentIndex(2);
    EXPECT_EQ(loop->connectedSources(), QList<tb::MidiEndpoint>{src[2]});
    EXPECT_EQ(w->oldMidiSourceOffset, 2);
    EXPECT_EQ(w->connectTries, 5);
    EXPECT_TRUE(w->connectTimer->isActive());
    w->midiInPortPU->setCurrentIndex(0);
    EXPECT_EQ(loop->connectedSources(), QList<tb::MidiEndpoint>{src[0]});

    // A stale offset does not decide which source is let go.
    w->oldMidiSourceOffset = 1;
    w->midiInPortPU->setCurrentIndex(1);
    EXPECT_EQ(loop->connectedSources(), QList<tb::MidiEndpoint>{src[1]});

    // No row selected: nothing changes.
    w->midiInPortPU->setCurrentIndex(-1);
    EXPECT_EQ(loop->connectedSources(), QList<tb::MidiEndpoint>{src[1]});

    w->connectTimer->stop();
    w->connectTries = 1;
    w->midiOutPortPU->setCurrentIndex(1);
    EXPECT_EQ(*w->currentDest, dst[1]);
    EXPECT_EQ(w->connectTries, 5);
    EXPECT_TRUE(w->connectTimer->isActive());
    w->midiOutPortPU->setCurrentIndex(-1);
    EXPECT_EQ(*w->currentDest, dst[1]);
    EXPECT_FALSE(w->linkActive); // a port change leaves the link state alone
}

TEST_F(MidiWindow, RegistrationFailuresAreReportedAndStartUpGoesOn)
{
    struct Case {
        int initError, portError;
        const char* alert;
    };
    const Case cases[] = {{-50, 0, "MidiClient Init failed: -50"}, {0, -10, "There was an error: -10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alert);
        openLoopback([&](tb::LoopbackMidiClient& l) {
            l.addSource("A", "1");
            l.addDestination("A", "1");
            l.setInitError(c.initError);
            l.setInputPortError(c.portError);
        });
        EXPECT_EQ(alerts(), QStringList{c.alert});
        // Start-up went on past the MIDI set-up: the popups are built, the
        // first identify request is on its way.
        EXPECT_EQ(rows(w->wahstylePU), (QStringList{"Normal", "Wah ON"}));
        EXPECT_TRUE(w->connectTimer->isActive());
        EXPECT_TRUE(w->midiClient);
        EXPECT_TRUE(!w->midiPort || !w->midiPort->registered);
        EXPECT_EQ(rows(w->midiInPortPU), QStringList{"A:1"});
        EXPECT_TRUE(loop->connectedSources().isEmpty()); // never through a missing port
        w->midiInPortPU->setCurrentIndex(-1);
        w->midiInPortPU->setCurrentIndex(0);
        EXPECT_TRUE(loop->connectedSources().isEmpty());
        closeAlerts();
        delete w;
        w = nullptr;
    }
}

TEST_F(MidiWindow, ControlAndProgramChanges)
{
    openLoopback([](tb::LoopbackMidiClient& l) { l.addDestination("Amp", "Out"); });
    struct Case {
        int channel;
        std::function<bool(mainWND&)> send;
        Bytes wire; // empty: refused, nothing sent
    };
    const Case cases[] = {
        {0, [](mainWND& m) { return m.sendCtrlChange(80, 80); }, {0xB0, 0x50, 0x50}},
        {15, [](mainWND& m) { return m.sendCtrlChange(80, 80); }, {0xBF, 0x50, 0x50}},
        {2, [](mainWND& m) { return m.sendProgramChange(127); }, {0xC2, 0x7F}},
        {4, [](mainWND& m) { return m.sendTunerProgramChange(); }, {0xC4, 0x7F}},
        {0, [](mainWND& m) { return m.sendCtrlChange(128, 0); }, {}},
        {0, [](mainWND& m) { return m.sendCtrlChange(12, -1); }, {}},
        {0, [](mainWND& m) { return m.sendProgramChange(200); }, {}},
        {16, [](mainWND& m) { return m.sendCtrlChange(1, 1); }, {}},
        {-1, [](mainWND& m) { return m.sendProgramChange(1); }, {}},
    };
    w->linkActive = true;
    for (const Case& c : cases) {
        loop->clearSent();
        w->midiChannel = c.channel;
        EXPECT_EQ(c.send(*w), !c.wire.empty());
        EXPECT_EQ(sent(), c.wire.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{c.wire});
    }
    // Link down: nothing goes out and nothing is said.
    w->linkActive = false;
    w->midiChannel = 0;
    loop->clearSent();
    EXPECT_FALSE(w->sendCtrlChange(80, 80));
    EXPECT_FALSE(w->sendProgramChange(127));
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(MidiWindow, ChannelPopupRowGivesTheChannel)
{
    openLoopback();
    // The channel popup belongs to another page batch; its Change is ours.
    QComboBox channel;
    for (int i = 1; i <= 16; ++i)
        channel.addItem(QString::number(i));
    channel.setCurrentIndex(15);
    w->midiCHPU_Change(&channel);
    EXPECT_EQ(w->midiChannel, 15);
    channel.setCurrentIndex(-1); // no row: the channel stays, never -1
    w->midiCHPU_Change(&channel);
    EXPECT_EQ(w->midiChannel, 15);
    channel.setCurrentIndex(0);
    w->midiCHPU_Change(&channel);
    EXPECT_EQ(w->midiChannel, 0);
}

TEST_F(MidiWindow, SysexRequestsGoOutWithTheLinkDown)
{
    tb::MidiEndpoint source;
    openLoopback([&](tb::LoopbackMidiClient& l) {
        source = l.addSource("Amp", "In");
        l.addDestination("Amp", "Out");
    });
    ASSERT_FALSE(w->linkActive);
    EXPECT_TRUE(w->requestSinglePreset(127));
    EXPECT_TRUE(w->sendIdentifyDevice());
    EXPECT_TRUE(w->getVampirePresetsALL());
    EXPECT_EQ(sent(), (std::vector<Bytes>{{0xF0, 0x00, 0x20, 0x32, 0x7F, 0x7F, 0x60, 0x7F, 0xF7},
                                          {0xF0, 0x00, 0x20, 0x32, 0x7F, 0x7F, 0x01, 0xF7},
                                          {0xF0, 0x00, 0x20, 0x32, 0x7F, 0x7F, 0x61, 0xF7}}));
    EXPECT_TRUE(loop->sent()[0].sysex);

    // A half-collected message is dropped before the request goes out: the
    // rest of a device text, had it been joined, would show that text.
    const Bytes text = tb::buildDeviceText(0, 0x11, "Hello");
    loop->inject(source, Bytes(text.begin(), text.begin() + 5));
    drain();
    ASSERT_TRUE(w->midiPort->collecting());
    EXPECT_TRUE(w->requestSinglePreset(3));
    EXPECT_FALSE(w->midiPort->collecting());
    loop->inject(source, Bytes(text.begin() + 5, text.end()));
    drain();
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(MidiWindow, FailedSysexSendsAreReportedAndReturnFailure)
{
    using Mode = tb::LoopbackMidiClient::SysexMode;
    struct Case {
        const char* name;
        bool destination;
        Mode mode;
        std::function<bool(mainWND&)> send;
        QString alert;
    };
    const Case cases[] = {
        {"refused", true, Mode::Refuse, [](mainWND& m) { return m.getVampirePresetsALL(); },
         "Unable to read ALL Tones\nError : -3"},
        {"no destination", false, Mode::Complete, [](mainWND& m) { return m.requestSinglePreset(5); },
         "Unable to request single preset!\nError : -1"},
        {"never completes", true, Mode::NeverComplete, [](mainWND& m) { return m.sendIdentifyDevice(); },
         "Unable to identify midi device\nError : -2"},
        {"bad preset number", true, Mode::Complete, [](mainWND& m) { return m.requestSinglePreset(200); },
         "Unable to request single preset!\nError : -5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openLoopback([&](tb::LoopbackMidiClient& l) {
            if (c.destination)
                l.addDestination("Amp", "Out");
            l.setSysexMode(c.mode);
        });
        // The wait runs no event loop: nothing queued may run inside a send.
        bool ranInside = false;
        QTimer::singleShot(0, w, [&] { ranInside = true; });
        // The connect timer would send again once the 5 s wait is over.
        stopTimers();
        // A send that never completes ends at its bound (5 s), returning failure.
        EXPECT_FALSE(c.send(*w));
        EXPECT_FALSE(ranInside);
        QCoreApplication::processEvents();
        EXPECT_EQ(alerts(), QStringList{c.alert});
        closeAlerts();
        delete w;
        w = nullptr;
    }
}

TEST_F(MidiWindow, InputPacketsReachTheirReceivers)
{
    tb::MidiEndpoint source;
    openLoopback([&](tb::LoopbackMidiClient& l) { source = l.addSource("Amp", "In"); });
    QLabel* bufferSize = w->StaticText2[38];
    ASSERT_NE(bufferSize, nullptr);
    EXPECT_EQ(bufferSize->text(), "0");

    // One packet, then a message over three: device texts, shown as they arrive.
    const Bytes hi = tb::buildDeviceText(0, 0x11, "Hi");
    loop->inject(source, hi);
    drain();
    EXPECT_EQ(alerts(), QStringList{"Hi"});
    closeAlerts();
    EXPECT_FALSE(w->midiPort->collecting());
    EXPECT_EQ(bufferSize->text(), QString::number(hi.size()));
    const Bytes hello = tb::buildDeviceText(0, 0x11, "Hello");
    loop->inject(source, Bytes(hello.begin(), hello.begin() + 4));
    loop->inject(source, Bytes(hello.begin() + 4, hello.end() - 2));
    loop->inject(source, Bytes(hello.end() - 2, hello.end()));
    drain();
    EXPECT_EQ(alerts(), QStringList{"Hello"});
    closeAlerts();

    // A control change moves its slider, on any channel; a program change
    // moves the preset strip; a note is ignored.
    invertSlider* gain = w->vSlider[0];
    ASSERT_NE(gain, nullptr);
    ASSERT_NE(gain->getVal(), 0x20);
    ASSERT_NE(strip(), "2A");
    loop->inject(source, {0xB3, 0x0C, 0x20});
    loop->inject(source, {0xC1, 0x05});
    loop->inject(source, {0x90, 0x40, 0x40});
    drain();
    EXPECT_EQ(gain->getVal(), 0x20);
    EXPECT_EQ(strip(), "2A");
    closeAlerts(); // the program change's preset request had no destination

    // "Buffer Size:" follows the longest first packet and never goes down.
    for (auto [length, shown] : {std::pair{256, "256"}, {1024, "1024"}, {512, "1024"}}) {
        Bytes m(std::size_t(length), 0x01);
        m.front() = 0xF0;
        m.back() = 0xF7;
        loop->inject(source, m);
        drain();
        EXPECT_EQ(bufferSize->text(), shown) << length;
    }

    // An endless message: the overflow is said without holding up the input.
    Bytes first(5000, 0x01);
    first.front() = 0xF0;
    loop->inject(source, first);
    loop->inject(source, Bytes(5000, 0x02));
    loop->inject(source, {0xB0, 0x0C, 0x01});
    drain();
    EXPECT_EQ(alerts(), QStringList{tb::MidiReassembler::kOverflowMessage});
    EXPECT_EQ(gain->getVal(), 0x01);
}

TEST_F(MidiWindow, SimulatedAmpAnswersTheRequests)
{
    tb::SimulatedAmp amp(2);
    amp.setOptions({.packetSize = 256});
    useAmp(amp, "V-AMPIRE");
    w = new mainWND();
    // The identify reply brings the all-presets request with it; that dump
    // fills the amp preset list.
    EXPECT_TRUE(w->sendIdentifyDevice());
    drain();
    ASSERT_EQ(w->vampListBox->rowCount(), tb::kPresetCount);
    EXPECT_EQ(w->vampListBox->cell(124, 2), QString::fromStdString(amp.preset(124).name));
    EXPECT_EQ(w->StaticText2[38]->text(), "256");
}

TEST_F(MidiWindow, SetupPageControls)
{
    openLoopback();
    struct Place {
        QWidget* c;
        QRect r;
        const char* text;
    };
    const Place places[] = {
        {w->StaticText2[8], {270, 128, 46, 20}, "Channel:"},
        {w->fxDeviceRB[0], {693, 78, 100, 20}, "V-AMP 2"},
        {w->fxDeviceRB[1], {693, 114, 100, 20}, "V-AMP Pro"},
        {w->fxDeviceRB[2], {693, 146, 100, 20}, "V-AMPIRE"},
        {w->StaticText2[35], {62, 62, 52, 20}, "In Port:"},
        {w->StaticText2[36], {55, 94, 59, 20}, "Out Port:"},
        {w->midiOutPortPU, {119, 94, 271, 20}, ""},
        {w->StaticText2[60], {175, 549, 626, 20}, "Sim:"},
        {w->fxDeviceRB[3], {693, 178, 100, 20}, "Bass V-AMP"},
        {w->StaticText2[37], {33, 557, 66, 20}, "Buffer Size:"},
        {w->StaticText2[38], {101, 557, 66, 20}, "0"},
    };
    for (const Place& p : places) {
        ASSERT_NE(p.c, nullptr) << p.text;
        EXPECT_EQ(p.c->parentWidget(), w->page(3)) << p.text;
        EXPECT_EQ(QRect(p.c->mapTo(w->content(), QPoint(0, 0)), p.c->size()), p.r) << p.text;
        if (auto* l = qobject_cast<QLabel*>(p.c))
            EXPECT_EQ(l->text(), p.text);
        if (auto* b = qobject_cast<QRadioButton*>(p.c))
            EXPECT_EQ(b->text(), p.text);
    }
    EXPECT_EQ(w->StaticText2[37]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(w->StaticText2[38]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(w->control("midiOutPortPU"), w->midiOutPortPU);

    // V-AMPIRE is selected at creation; the device change runs once, when
    // the preferences are read in Open, not while the radios are built.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w->fxDeviceRB[i]->isChecked(), i == 2) << i;
    auto* guitarTitle = w->controlAs<QLabel>("StaticText5");
    auto* bassTitle = w->controlAs<QLabel>("StaticText6");
    ASSERT_TRUE(guitarTitle && bassTitle);
    EXPECT_EQ(guitarTitle->text(), "V-AMPIRE");
    w->fxDeviceRB[3]->setChecked(true);
    EXPECT_FALSE(w->fxDeviceRB[2]->isChecked());
    EXPECT_EQ(bassTitle->text(), "Bass V-AMP");
    EXPECT_EQ(guitarTitle->text(), "V-AMPIRE");

}

} // namespace
