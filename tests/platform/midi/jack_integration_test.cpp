// The MIDI service over a real JACK server, against the simulator program
// (tonebench-simamp) in another process. The server comes from the ctest
// fixture (jack_fixture.sh), which leaves its name in
// $TONEBENCH_JACK_STATE/server_name.
#include "midi/midi_reassembler.h"
#include "midi/preset_record.h"
#include "midi/simulated_amp.h"
#include "midi/sysex.h"
#include "platform/midi/rtmidi_client.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <jack/jack.h>

#include <algorithm>
#include <memory>

using namespace tb;

namespace {

// The device on the other side, stopped by its own process handle, never by name.
struct DeviceProcess {
    QProcess process;
    DeviceProcess(const QString& program, const QStringList& args)
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, args);
    }
    ~DeviceProcess()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    // The program's first line, once its ports exist; empty when it ended or
    // stayed silent for `ms`.
    QString waitForReadyLine(int ms)
    {
        QDeadlineTimer deadline(ms);
        while (!process.canReadLine() && process.state() != QProcess::NotRunning &&
               !deadline.hasExpired())
            process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        return process.canReadLine() ? QString::fromUtf8(process.readLine()).trimmed() : QString();
    }
};

template <class Pred>
bool pumpUntil(Pred done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return done();
}

QString readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

const QString kSimulator = QStringLiteral(TONEBENCH_SIMAMP);

// A JACK client of the test's own, to look at the graph as jack_lsp would.
struct GraphProbe {
    jack_client_t* client = nullptr;
    jack_port_t* in = nullptr;
    jack_port_t* out = nullptr;
    explicit GraphProbe(const char* name)
    {
        jack_status_t status{};
        client = jack_client_open(name, jack_options_t(JackNoStartServer | JackUseExactName), &status);
        if (!client)
            return;
        in = jack_port_register(client, "MIDI In", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        out = jack_port_register(client, "MIDI Out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        jack_activate(client);
    }
    ~GraphProbe()
    {
        if (client)
            jack_client_close(client);
    }
    static QStringList take(const char** names)
    {
        QStringList out;
        for (const char** n = names; n && *n; ++n)
            out << QString::fromUtf8(*n);
        if (names)
            jack_free(const_cast<char**>(names));
        out.sort();
        return out;
    }
    // Every port on the server whose name matches the regular expression.
    QStringList ports(const char* pattern = nullptr) const
    {
        return take(jack_get_ports(client, pattern, nullptr, 0));
    }
    QStringList connections(const QString& port) const
    {
        jack_port_t* p = jack_port_by_name(client, port.toUtf8().constData());
        return p ? take(jack_port_get_all_connections(client, p)) : QStringList{"<no such port>"};
    }
    // The server changes its graph at the start of a period: the connections
    // of `port` once they equal `expected`, or as they are after a second.
    std::string settledConnections(const QString& port, const QString& expected) const
    {
        pumpUntil([&] { return connections(port).join(", ") == expected; }, 1000);
        return connections(port).join(", ").toStdString();
    }
    bool clientExists(const char* name) const
    {
        char* uuid = jack_get_uuid_for_client_name(client, name);
        if (uuid)
            jack_free(uuid);
        return uuid != nullptr;
    }
};

// Client names the server numbered because the name was taken ("Name-01").
QStringList numberedClients(const QStringList& ports)
{
    static const QRegularExpression numbered(QStringLiteral("-\\d+$"));
    QStringList out;
    for (const QString& port : ports) {
        const QString client = port.left(port.indexOf(QLatin1Char(':')));
        if (numbered.match(client).hasMatch() && !out.contains(client))
            out << client;
    }
    return out;
}

class SimulatorOverJack : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("jackd").isEmpty())
            GTEST_SKIP() << "jackd is not installed";
        const QString state = qEnvironmentVariable("TONEBENCH_JACK_STATE");
        ASSERT_FALSE(state.isEmpty()) << "run through ctest: the fixture starts the JACK server";
        const QString server = readFile(state + "/server_name");
        ASSERT_FALSE(server.isEmpty()) << "no JACK server; its log:\n"
                                       << readFile(state + "/jackd.log").toStdString();
        // Both this process and the simulator (which inherits it) use the private server.
        qputenv("JACK_DEFAULT_SERVER", server.toUtf8());
    }

    // Starts the simulator with `args`, opens Tonebench's client and connects
    // to the simulator's ports, which carry the client name `name`.
    void startAmp(const QStringList& args, const QString& name)
    {
        amp = std::make_unique<DeviceProcess>(kSimulator, args);
        ASSERT_TRUE(amp->process.waitForStarted(10000)) << "cannot start " << kSimulator.toStdString();
        const QString ready = amp->waitForReadyLine(20000);
        ASSERT_TRUE(ready.startsWith("ready")) << "simulator did not come up, exit code "
                                               << amp->process.exitCode();
        EXPECT_TRUE(ready.contains("on jack")) << ready.toStdString();

        client = std::make_unique<RtMidiClient>();
        ASSERT_EQ(client->init("TonebenchIN"), 0);
        ASSERT_EQ(client->createInputPort("Tonebenchin"), 0);
        ASSERT_EQ(client->createOutputPort("TonebenchO"), 0);
        ASSERT_TRUE(client->openApis().contains("jack"));

        // Both of the simulator's ports are on one client of exactly that name.
        const bool found = pumpUntil(
            [&] {
                for (const MidiEndpoint& e : client->sources())
                    if (e.model == name && e.name == "MIDI Out")
                        source = e;
                for (const MidiEndpoint& e : client->destinations())
                    if (e.model == name && e.name == "MIDI In")
                        destination = e;
                return !source.isNull() && !destination.isNull();
            },
            20000);
        ASSERT_TRUE(found) << "the simulator's ports did not appear";
        for (const MidiEndpoint& e : client->sources() + client->destinations())
            EXPECT_FALSE(e.model.startsWith("TonebenchIN")) << "own port listed: " << e.id.toStdString();

        QObject::connect(client.get(), &MidiClient::packetReceived, [this](const Bytes& p) {
            offMainThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
            reassembler.feed(p);
        });
        ASSERT_EQ(client->connectSource(source), 0);
    }

    // Sends a SysEx request and waits for `count` complete messages.
    bool request(const Bytes& message, std::size_t count = 1)
    {
        messages.clear();
        if (sendSysexAndWait(*client, destination, message) != 0)
            return false;
        return pumpUntil([&] { return messages.size() >= count; }, 20000);
    }

    // Declared first, destroyed last: the client goes before the device.
    std::unique_ptr<DeviceProcess> amp;
    std::unique_ptr<RtMidiClient> client;
    MidiEndpoint source, destination;
    std::vector<Bytes> messages; // complete messages, as the program's reassembler hands them on
    bool offMainThread = false;
    MidiReassembler reassembler{[this](const MidiReassembler::Message& m) {
        messages.emplace_back(m.bytes.begin(), m.bytes.end());
    }};
};

} // namespace

TEST_F(SimulatorOverJack, GuitarIdentifyAndAllPresetsDumpArriveWhole)
{
    // No --name: the ports carry the name a person sees.
    ASSERT_NO_FATAL_FAILURE(startAmp({"--device", "vamp3"}, "V-AMP Simulator"));
    EXPECT_EQ(portLabel(source), "V-AMP Simulator:MIDI Out");

    ASSERT_TRUE(request(buildIdentifyRequest())) << "no identify reply";
    const auto identify = parseIdentifyReply(messages[0]);
    ASSERT_TRUE(identify) << "identify reply does not parse, " << messages[0].size() << " bytes";
    EXPECT_TRUE(identifyTextIsBehringer(identify->text));
    EXPECT_EQ(identify->text, "Behringer V-AMP 3");
    EXPECT_EQ(identify->modelId, sysex::kModelVamp3);

    ASSERT_TRUE(request(buildAllPresetsRequest())) << "no all-presets dump";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].size(), 6010u); // 125 records of 48 bytes
    EXPECT_TRUE(messages[0] == SimulatedAmp(kDeviceVamp3).allPresetsDump()) << "dump changed on the way";
    const auto list = buildPresetList(messages[0], kVampTypeGuitar, true);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->rows.size(), 125u);
    EXPECT_EQ(list->rows[0].name, "Clean Start 1   ");
    EXPECT_EQ(list->rows[124].presetNumber, 124);
    EXPECT_FALSE(offMainThread);

    // SIGTERM ends it cleanly.
    amp->process.terminate();
    ASSERT_TRUE(amp->process.waitForFinished(10000));
    EXPECT_EQ(amp->process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(amp->process.exitCode(), 0);
}

TEST_F(SimulatorOverJack, BassAllPresetsDumpOfLargestSizeArrivesWhole)
{
    ASSERT_NO_FATAL_FAILURE(startAmp({"--device", "bass", "--name", "Bass Sim"}, "Bass Sim"));

    ASSERT_TRUE(request(buildIdentifyRequest()));
    const auto identify = parseIdentifyReply(messages[0]);
    ASSERT_TRUE(identify);
    EXPECT_EQ(identify->text, "Behringer Bass V-AMP");
    EXPECT_EQ(identify->modelId, sysex::kModelBass);

    ASSERT_TRUE(request(buildAllPresetsRequest()));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].size(), 7010u); // 125 records of 56: the largest message
    EXPECT_TRUE(messages[0] == SimulatedAmp(kDeviceBassVamp).allPresetsDump());
    const auto list = buildPresetList(messages[0], kVampTypeBass, false);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->rows.size(), 125u);
}

// Short messages both ways, program change, late answers in small packets, and
// a disconnected source.
TEST_F(SimulatorOverJack, ShortMessagesAndPacketedAnswers)
{
    ASSERT_NO_FATAL_FAILURE(startAmp(
        {"--device", "0", "--name", "Packet Sim", "--delay", "20", "--packet-size", "256"}, "Packet Sim"));
    SimulatedAmp expected(kDeviceVamp2);

    // A control change goes out; the controller dump (CC 80 = 80) shows it arrived.
    ASSERT_EQ(sendControlChange(*client, destination, 0, 89, 33), 0);
    expected.receive(Bytes{0xB0, 89, 33});
    messages.clear();
    ASSERT_EQ(sendControlChange(*client, destination, 0, kControllerDumpCC, kControllerDumpValue), 0);
    const Bytes dumpEnd{0xB0, 81, 0};
    ASSERT_TRUE(pumpUntil([&] { return !messages.empty() && messages.back() == dumpEnd; }, 20000))
        << "controller dump incomplete, " << messages.size() << " messages";
    EXPECT_EQ(messages, expected.controllerDump());
    EXPECT_NE(std::find(messages.begin(), messages.end(), Bytes{0xB0, 89, 33}), messages.end());

    // A program change loads the preset into the edit buffer.
    ASSERT_EQ(sendProgramChange(*client, destination, 0, 5), 0);
    expected.receive(Bytes{0xC0, 5});
    ASSERT_TRUE(request(buildSinglePresetRequest(kEditBuffer)));
    EXPECT_EQ(messages[0], expected.presetDump(kEditBuffer));

    // The 6010 bytes in packets of at most 256 come together again.
    ASSERT_TRUE(request(buildAllPresetsRequest()));
    EXPECT_EQ(messages[0], expected.allPresetsDump());

    // Disconnected: nothing more arrives.
    ASSERT_EQ(client->disconnectSource(source), 0);
    messages.clear();
    ASSERT_EQ(sendSysexAndWait(*client, destination, buildIdentifyRequest()), 0);
    pumpUntil([] { return false; }, 500);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(offMainThread);
}

// Closing the client while an answer is still arriving: the packets already
// handed over on the backend's thread are dropped with the client, never delivered
// to a receiver that may be gone.
TEST_F(SimulatorOverJack, ClosingWhileAnAnswerArrivesDeliversNothingMore)
{
    ASSERT_NO_FATAL_FAILURE(startAmp({"--device", "bass", "--name", "Close Sim", "--packet-size", "16"}, "Close Sim"));
    int delivered = 0;
    QObject::connect(client.get(), &MidiClient::packetReceived, [&delivered](const Bytes&) { ++delivered; });
    ASSERT_EQ(sendSysexAndWait(*client, destination, buildAllPresetsRequest()), 0);
    QThread::msleep(60); // packets are queued for the client, more are on their way
    client.reset();
    pumpUntil([] { return false; }, 300);
    EXPECT_EQ(delivered, 0);
    EXPECT_TRUE(messages.empty());
}

// Tonebench is one client with one input and one output port; listing creates
// no client, and a new source or destination lets go of the old one.
TEST_F(SimulatorOverJack, OneClientOneInputOneOutputFollowingThePortChoice)
{
    ASSERT_NO_FATAL_FAILURE(startAmp({"--device", "vamp3", "--name", "Graph Sim"}, "Graph Sim"));
    GraphProbe probe("Graph Probe");
    ASSERT_TRUE(probe.client && probe.in && probe.out);
    const std::string own = "TonebenchIN:TonebenchO, TonebenchIN:Tonebenchin";

    for (int i = 0; i < 5; ++i) {
        (void)client->sources();
        (void)client->destinations();
    }
    EXPECT_EQ(probe.ports("^TonebenchIN").join(", ").toStdString(), own);
    EXPECT_FALSE(probe.clientExists("TonebenchIN-01"));
    EXPECT_EQ(numberedClients(probe.ports()).join(", ").toStdString(), "");

    // In use: the simulator's ports.
    ASSERT_TRUE(request(buildIdentifyRequest()));
    EXPECT_EQ(probe.settledConnections("TonebenchIN:Tonebenchin", "Graph Sim:MIDI Out"), "Graph Sim:MIDI Out");
    EXPECT_EQ(probe.settledConnections("TonebenchIN:TonebenchO", "Graph Sim:MIDI In"), "Graph Sim:MIDI In");

    // Changed to the probe's ports: the simulator's are let go.
    MidiEndpoint probeIn, probeOut;
    for (const MidiEndpoint& e : client->destinations())
        if (e.model == "Graph Probe")
            probeIn = e;
    for (const MidiEndpoint& e : client->sources())
        if (e.model == "Graph Probe")
            probeOut = e;
    ASSERT_FALSE(probeIn.isNull() || probeOut.isNull());
    ASSERT_EQ(client->disconnectSource(source), 0);
    ASSERT_EQ(client->connectSource(probeOut), 0);
    ASSERT_EQ(sendProgramChange(*client, probeIn, 0, 3), 0);
    EXPECT_EQ(probe.settledConnections("TonebenchIN:Tonebenchin", "Graph Probe:MIDI Out"), "Graph Probe:MIDI Out");
    EXPECT_EQ(probe.settledConnections("TonebenchIN:TonebenchO", "Graph Probe:MIDI In"), "Graph Probe:MIDI In");
    EXPECT_EQ(probe.ports("^TonebenchIN").join(", ").toStdString(), own);
    EXPECT_EQ(numberedClients(probe.ports()).join(", ").toStdString(), "");
}

// The program's own refusals need no server.
TEST(SimulatorProgram, RefusesBadFlagsAndMissingMidi)
{
    const std::vector<QStringList> badFlags = {
        {"--device", "nine"}, {"--device", "6"}, {"--api", "coreaudio"},
        {"--delay", "-5"},    {"--id", "128"},   {"--name", "a:b"},
        {"--packet-size"},    {"--frobnicate"},
    };
    for (const QStringList& args : badFlags) {
        QProcess p;
        p.start(kSimulator, args);
        ASSERT_TRUE(p.waitForFinished(10000)) << args.join(' ').toStdString();
        EXPECT_EQ(p.exitCode(), 2) << args.join(' ').toStdString();
        EXPECT_FALSE(p.readAllStandardError().isEmpty()) << args.join(' ').toStdString();
    }

    // No server by that name: a clear message and a failing exit, no "ready".
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("JACK_DEFAULT_SERVER", "tonebench-no-such-server-" + QString::number(QCoreApplication::applicationPid()));
    p.setProcessEnvironment(env);
    p.start(kSimulator, {"--api", "jack"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(p.readAllStandardError().contains("no MIDI API works"));
}
