// The MIDI service layer on the loopback backend, and the parts of the RtMidi
// backend that need no MIDI server.
#include "platform/midi/loopback_client.h"
#include "platform/midi/rtmidi_client.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

using namespace tb;
using Bytes = std::vector<uint8_t>;

namespace {

// Runs the event loop until `done` or a generous deadline.
template <class Pred>
bool pumpUntil(Pred done, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    // Each pass lets queued events run for up to 10 ms, so packets the loopback client posts to
    // the event loop reach the test's slots; the last call to done() lets a condition that came
    // true right at the deadline still count.
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Every test gets a loopback client already registered under the three names, with each delivered
// packet appended to received.
struct Loopback : ::testing::Test {
    LoopbackMidiClient client;
    std::vector<Bytes> received;

    void SetUp() override
    {
        // The slot is connected before any port is created, so every packet the client emits
        // during the test is recorded.
        QObject::connect(&client, &MidiClient::packetReceived,
                         [this](const Bytes& p) { received.push_back(p); });
        // A failing ASSERT here stops SetUp, and googletest then skips the test body.
        ASSERT_EQ(client.init("TonebenchIN"), 0);
        ASSERT_EQ(client.createInputPort("Tonebenchin"), 0);
        ASSERT_EQ(client.createOutputPort("TonebenchO"), 0);
    }
};

} // namespace

TEST(PortLabel, ModelNameAndDevice)
{
    // The device part and its colon appear only when the device is non-empty; an empty model still
    // leaves the leading colon, as ":N" shows.
    EXPECT_EQ(portLabel({"x", "M", "N", ""}), "M:N");
    EXPECT_EQ(portLabel({"x", "M", "N", "D"}), "M:N:D");
    EXPECT_EQ(portLabel({"x", "", "N", ""}), ":N");
    // Since colons pass through unchanged, the label alone cannot always be split back into model
    // and name.
    EXPECT_EQ(portLabel({"x", "a:b", "c", ""}), "a:b:c"); // colons are not escaped
}

TEST(PortRows, PlaceholderAndSavedRow)
{
    // An empty endpoint list yields a single placeholder row instead of an empty list.
    EXPECT_EQ(portRows({}, "No sources found"), QStringList{"No sources found"});
    const QList<MidiEndpoint> eps{{"1", "A", "x", ""}, {"2", "B", "y", ""}, {"3", "B", "y", ""}};
    const QStringList rows = portRows(eps, "No sources found");
    EXPECT_EQ(rows, (QStringList{"A:x", "B:y", "B:y"}));
    // savedPortRow returns the index of the first exact match and 0 when there is none, so a
    // vanished or empty saved label falls back to the first row.
    EXPECT_EQ(savedPortRow(rows, "B:y"), 1);  // the first of two equal labels
    EXPECT_EQ(savedPortRow(rows, "b:y"), 0);  // case matters
    EXPECT_EQ(savedPortRow(rows, "gone"), 0);
    EXPECT_EQ(savedPortRow(rows, ""), 0);
    EXPECT_EQ(savedPortRow({"No sources found"}, "No sources found"), 0);
}

TEST(RtMidiPortNames, AlsaSuffixDroppedJackKept)
{
    struct Case {
        const char* api;
        const char* full;
        const char* model;
        const char* name;
    } cases[] = {
        {"alsa", "UM-ONE:UM-ONE MIDI 1 20:0", "UM-ONE", "UM-ONE MIDI 1"},
        {"alsa", "Midi Through:Midi Through Port-0 14:0", "Midi Through", "Midi Through Port-0"},
        {"alsa", "USB MIDI:Port 2 128:1", "USB MIDI", "Port 2"},
        {"jack", "amp:out 1:2", "amp", "out 1:2"},
        {"jack", "system:midi_capture_1", "system", "midi_capture_1"},
        {"alsa", "NoColon 20:0", "", "NoColon"},
    };
    // ALSA names lose their trailing "client:port" number pair and split at the first colon; JACK
    // names also split at the first colon but keep the rest whole, so "out 1:2" stays intact; with
    // no colon the model is empty.
    for (const Case& c : cases) {
        const RtMidiPortName p = splitRtMidiPortName(c.api, c.full);
        EXPECT_EQ(p.model, c.model) << c.full;
        EXPECT_EQ(p.name, c.name) << c.full;
    }
    // The label of a port is the same whatever numbers ALSA gave it this time.
    const auto a = splitRtMidiPortName("alsa", "UM-ONE:UM-ONE MIDI 1 20:0");
    // Only the ALSA numbers differ (20:0 against 24:0), and both give the same label, so a saved
    // choice still matches after renumbering.
    const auto b = splitRtMidiPortName("alsa", "UM-ONE:UM-ONE MIDI 1 24:0");
    EXPECT_EQ(portLabel({"x", a.model, a.name, ""}), portLabel({"y", b.model, b.name, ""}));
    EXPECT_EQ(portLabel({"x", a.model, a.name, ""}), "UM-ONE:UM-ONE MIDI 1");
}

TEST(RtMidiClientNoServer, StartsWithWhatWorks)
{
    // On a machine without ALSA sequencer or JACK server this still registers.
    RtMidiClient client;
    EXPECT_EQ(client.init("TonebenchIN"), 0);
    EXPECT_EQ(client.createInputPort("Tonebenchin"), 0);
    EXPECT_EQ(client.createOutputPort("TonebenchO"), 0);
    // The client's own ports would carry the model TonebenchIN and must never be offered as
    // choices.
    for (const MidiEndpoint& e : client.sources() + client.destinations())
        EXPECT_FALSE(e.model.startsWith("TonebenchIN")) << e.id.toStdString();
    // An endpoint the service does not know is refused, never a crash.
    const MidiEndpoint ghost{"jack:nobody:nothing", "nobody", "nothing", ""};
    // An id the backend does not know gives PortGone, while an empty endpoint below gives
    // NoDestination instead.
    EXPECT_EQ(client.connectSource(ghost), MidiError::PortGone);
    EXPECT_EQ(sendSysexAndWait(client, ghost, {0xF0, 0x7D, 0xF7}, std::chrono::milliseconds(50)),
              MidiError::PortGone);
    EXPECT_EQ(sendSysexAndWait(client, {}, {0xF0, 0x7D, 0xF7}, std::chrono::milliseconds(50)),
              MidiError::NoDestination);
}

TEST(Sysex, WellFormed)
{
    // Well-formed means F0 first, F7 last and every byte between below 0x80; the two-byte F0 F7 is
    // the shortest accepted.
    EXPECT_TRUE(isWellFormedSysex(Bytes{0xF0, 0x00, 0x20, 0x32, 0x7F, 0x7F, 0x01, 0xF7}));
    EXPECT_TRUE(isWellFormedSysex(Bytes{0xF0, 0xF7}));
    EXPECT_FALSE(isWellFormedSysex(Bytes{}));
    EXPECT_FALSE(isWellFormedSysex(Bytes{0xF0}));
    EXPECT_FALSE(isWellFormedSysex(Bytes{0xF0, 0x01}));
    EXPECT_FALSE(isWellFormedSysex(Bytes{0xB0, 0x01, 0xF7}));
    EXPECT_FALSE(isWellFormedSysex(Bytes{0xF0, 0x80, 0xF7}));
}

TEST_F(Loopback, RegistersUnderGivenNamesAndListsEndpoints)
{
    EXPECT_EQ(client.clientName(), "TonebenchIN");
    EXPECT_EQ(client.inputPortName(), "Tonebenchin");
    EXPECT_EQ(client.outputPortName(), "TonebenchO");
    EXPECT_TRUE(client.sources().isEmpty());
    EXPECT_EQ(portRows(client.sources(), "No sources found"), QStringList{"No sources found"});

    client.addSource("M", "N");
    // With a device name the label gains a third part, and the device is listed both as a source
    // and as a destination.
    auto amp = client.addDevice("UM-ONE", "UM-ONE MIDI 1", nullptr, "V-AMP 2");
    EXPECT_EQ(portRows(client.sources(), "No sources found"),
              (QStringList{"M:N", "UM-ONE:UM-ONE MIDI 1:V-AMP 2"}));
    EXPECT_EQ(portRows(client.destinations(), "No destinations found"),
              QStringList{"UM-ONE:UM-ONE MIDI 1:V-AMP 2"});
    // The two directions of one device still get distinct ids.
    EXPECT_NE(amp.source.id, amp.destination.id);
}

TEST(LoopbackRegistration, FailuresReported)
{
    LoopbackMidiClient client;
    // The injected code comes back from init unchanged, and port creation after a failed init does
    // not report success.
    client.setInitError(-50);
    EXPECT_EQ(client.init("TonebenchIN"), -50);
    EXPECT_NE(client.createInputPort("Tonebenchin"), 0);

    LoopbackMidiClient noPort;
    noPort.setInputPortError(-10830);
    ASSERT_EQ(noPort.init("TonebenchIN"), 0);
    EXPECT_EQ(noPort.createInputPort("Tonebenchin"), -10830);
    const MidiEndpoint src = noPort.addSource("M", "N");
    // Without an input port there is nothing to connect through, so NoPort is returned and no
    // source is recorded as connected.
    EXPECT_EQ(noPort.connectSource(src), MidiError::NoPort); // nothing to connect through
    EXPECT_TRUE(noPort.connectedSources().isEmpty());
}

TEST_F(Loopback, ConnectDisconnectByIdentity)
{
    // Two sources with the same label: connecting one leaves the other alone.
    const MidiEndpoint a = client.addSource("Same", "Label");
    // Both sources get the label "Same:Label"; only the ids tell them apart.
    const MidiEndpoint b = client.addSource("Same", "Label");
    ASSERT_EQ(client.connectSource(a), 0);
    client.inject(a, {0xB0, 0x01, 0x02});
    client.inject(b, {0xB0, 0x03, 0x04});
    // The wait is for an empty queue rather than a count, since b's packet is expected never to
    // arrive.
    ASSERT_TRUE(pumpUntil([&] { return !client.hasPendingPackets(); }));
    EXPECT_EQ(received, (std::vector<Bytes>{{0xB0, 0x01, 0x02}}));

    received.clear();
    ASSERT_EQ(client.disconnectSource(a), 0);
    ASSERT_EQ(client.connectSource(b), 0);
    EXPECT_EQ(client.connectedSources(), QList<MidiEndpoint>{b});
    client.inject(a, {0xB0, 0x01, 0x02});
    client.inject(b, {0xB0, 0x03, 0x04});
    ASSERT_TRUE(pumpUntil([&] { return !client.hasPendingPackets(); }));
    EXPECT_EQ(received, (std::vector<Bytes>{{0xB0, 0x03, 0x04}}));

    // An unplugged source cannot be connected.
    client.removeEndpoint(a);
    // After removal the endpoint's id is unknown, so it is refused like a port that went away.
    EXPECT_EQ(client.connectSource(a), MidiError::PortGone);
}

TEST_F(Loopback, ShortMessagesOnChannel)
{
    const MidiEndpoint dest = client.addDestination("M", "N");
    // The status byte is the message kind OR'd with the channel: CC on channel 15 gives 0xBF,
    // program change on channel 2 gives 0xC2, and value 80 is 0x50.
    EXPECT_EQ(sendControlChange(client, dest, 0, 80, 80), 0);
    EXPECT_EQ(sendControlChange(client, dest, 15, 80, 80), 0);
    EXPECT_EQ(sendProgramChange(client, dest, 2, 127), 0);
    // Refused values send nothing.
    EXPECT_EQ(sendControlChange(client, dest, 16, 80, 80), MidiError::BadData);
    EXPECT_EQ(sendControlChange(client, dest, 0, 80, 128), MidiError::BadData);
    EXPECT_EQ(sendProgramChange(client, dest, 0, -1), MidiError::BadData);
    ASSERT_EQ(client.sent().size(), 3u);
    EXPECT_EQ(client.sent()[0].bytes, (Bytes{0xB0, 0x50, 0x50}));
    EXPECT_EQ(client.sent()[1].bytes, (Bytes{0xBF, 0x50, 0x50}));
    EXPECT_EQ(client.sent()[2].bytes, (Bytes{0xC2, 0x7F}));
    for (const auto& s : client.sent())
        EXPECT_EQ(s.destination, dest);
    // No destination: nothing goes anywhere.
    EXPECT_EQ(sendControlChange(client, {}, 0, 80, 80), MidiError::NoDestination);
    EXPECT_EQ(client.sent().size(), 3u);
}

TEST_F(Loopback, DeviceAnswersOnMainThreadInOrder)
{
    // Answers a request with a split reply, the last part later than the first.
    auto device = std::make_shared<FunctionLoopbackDevice>([](std::span<const uint8_t> in) {
        std::vector<LoopbackPacket> out;
        if (in.size() > 1 && in[0] == 0xF0)
            out = {{{0xF0, 0x00, 0x20}, 0}, {{0x32, 0x01}, 5}, {{0x02, 0xF7}, 20}};
        return out;
    });
    auto amp = client.addDevice("UM-ONE", "UM-ONE MIDI 1", device);
    ASSERT_EQ(client.connectSource(amp.source), 0);
    const Bytes request{0xF0, 0x00, 0x20, 0x32, 0x7F, 0x7F, 0x01, 0xF7};
    std::vector<QThread*> threads;
    QObject::connect(&client, &MidiClient::packetReceived,
                     [&](const Bytes&) { threads.push_back(QThread::currentThread()); });
    ASSERT_EQ(sendSysexAndWait(client, amp.destination, request), 0);
    // Replies reach receivers only through the event loop, so nothing has arrived when the send
    // returns.
    EXPECT_TRUE(received.empty()); // answers come later, never inside the send
    ASSERT_TRUE(pumpUntil([&] { return received.size() == 3; }));
    EXPECT_EQ(received, (std::vector<Bytes>{{0xF0, 0x00, 0x20}, {0x32, 0x01}, {0x02, 0xF7}}));
    // Every delivery runs on the application's main thread.
    for (QThread* t : threads)
        EXPECT_EQ(t, QCoreApplication::instance()->thread());
    ASSERT_EQ(client.sent().size(), 1u);
    EXPECT_TRUE(client.sent()[0].sysex);
}

// Any type shaped like the simulated amplifier can be hosted.
namespace {
// The members are the shape the adapter hosts: receive to take a message, and takeOutput to hand
// back Packets with their delays.
struct EchoAmp {
    struct Packet {
        std::vector<uint8_t> bytes;
        int delayMs = 0;
    };
    std::vector<Packet> out;
    void receive(std::span<const uint8_t> b) { out.push_back({{b.begin(), b.end()}, 1}); }
    // std::exchange returns the buffered packets and leaves out empty, so each packet is handed
    // over once.
    std::vector<Packet> takeOutput() { return std::exchange(out, {}); }
};
} // namespace

TEST_F(Loopback, HostsAmpShapedDevice)
{
    EchoAmp amp;
    auto pair = client.addDevice("M", "N", std::make_shared<LoopbackDeviceAdapter<EchoAmp>>(amp));
    ASSERT_EQ(client.connectSource(pair.source), 0);
    ASSERT_EQ(sendControlChange(client, pair.destination, 3, 7, 100), 0);
    ASSERT_TRUE(pumpUntil([&] { return received.size() == 1; }));
    // Channel 3, control 7 and value 100 encode as B3 07 64, echoed back unchanged after the 1 ms
    // delay.
    EXPECT_EQ(received[0], (Bytes{0xB3, 0x07, 0x64}));
}

TEST_F(Loopback, SysexFailures)
{
    const MidiEndpoint dest = client.addDestination("M", "N");
    const Bytes msg{0xF0, 0x00, 0x20, 0x32, 0x7F, 0x7F, 0x61, 0xF7};

    // Refused: reported at once, with the code, never complete. The bound is
    // long so that waiting it out would show as a hang, not as a pass.
    client.setSysexMode(LoopbackMidiClient::SysexMode::Refuse, -10845);
    auto refused = std::make_shared<SysexSendRequest>(dest, msg);
    client.sendSysex(refused);
    EXPECT_EQ(refused->lastError(), -10845);
    EXPECT_FALSE(refused->isComplete());
    EXPECT_EQ(refused->wait(std::chrono::hours(1)), -10845);

    // Accepted but never completes: the wait ends at its bound.
    client.setSysexMode(LoopbackMidiClient::SysexMode::NeverComplete);
    // NeverComplete leaves the request pending, so the 20 ms bound expires and TimedOut is
    // returned.
    EXPECT_EQ(sendSysexAndWait(client, dest, msg, std::chrono::milliseconds(20)),
              MidiError::TimedOut);

    // Missing destination or malformed bytes are refused before anything goes out.
    client.setSysexMode(LoopbackMidiClient::SysexMode::Complete);
    EXPECT_EQ(sendSysexAndWait(client, {}, msg, std::chrono::hours(1)), MidiError::NoDestination);
    EXPECT_EQ(sendSysexAndWait(client, dest, {}, std::chrono::hours(1)), MidiError::NoDestination);
    // 0x90 is a status byte inside the message, so it is rejected as BadData.
    EXPECT_EQ(sendSysexAndWait(client, dest, {0xF0, 0x90, 0xF7}, std::chrono::hours(1)),
              MidiError::BadData);
    // None of the refused sends reached the client's sent list.
    EXPECT_TRUE(client.sent().empty());

    EXPECT_EQ(sendSysexAndWait(client, dest, msg, std::chrono::hours(1)), 0);
    EXPECT_EQ(client.sent().size(), 1u);
}

TEST(SysexRequest, CompletedFromAnotherThread)
{
    SysexSendRequest r({"d", "", "", ""}, {0xF0, 0xF7});
    // complete runs on another thread while wait blocks here; the one-hour bound matters only if
    // completion never arrives.
    std::thread t([&] { r.complete(MidiError::None); });
    EXPECT_EQ(r.wait(std::chrono::hours(1)), 0);
    t.join();
    EXPECT_TRUE(r.isComplete());
    // Completion after refusal does not turn a failure into success.
    SysexSendRequest f({"d", "", "", ""}, {0xF0, 0xF7});
    // A refusal sticks: the later complete(0) neither marks the request complete nor clears the
    // -1.
    f.refuse(-1);
    f.complete(0);
    EXPECT_FALSE(f.isComplete());
    EXPECT_EQ(f.lastError(), -1);
}
