// The RtMidi backend over a real JACK server, against a device in another
// process. The server comes from the ctest fixture (jack_fixture.sh), which
// leaves its name in $TONEBENCH_JACK_STATE/server_name.
#include "platform/midi/rtmidi_client.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

using namespace tb;
using Bytes = std::vector<uint8_t>;

namespace {

// The device on the other side: any program that opens MIDI ports under the
// given client name. Stopped by its own process handle, never by name.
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

Bytes expectedDump()
{
    Bytes m(7010);
    m[0] = 0xF0;
    m[1] = 0x00;
    m[2] = 0x20;
    m[3] = 0x32;
    for (size_t i = 4; i + 1 < m.size(); ++i)
        m[i] = uint8_t(i % 128);
    m.back() = 0xF7;
    return m;
}

} // namespace

TEST(JackIntegration, RequestGoesOutAndLongReplyComesBackWhole)
{
    if (QStandardPaths::findExecutable("jackd").isEmpty())
        GTEST_SKIP() << "jackd is not installed";
    const QString state = qEnvironmentVariable("TONEBENCH_JACK_STATE");
    ASSERT_FALSE(state.isEmpty()) << "run through ctest: the fixture starts the JACK server";
    const QString server = readFile(state + "/server_name");
    ASSERT_FALSE(server.isEmpty()) << "no JACK server; its log:\n"
                                   << readFile(state + "/jackd.log").toStdString();
    qputenv("JACK_DEFAULT_SERVER", server.toUtf8());

    const QString deviceName = "TbResponder";
    DeviceProcess device(TONEBENCH_RESPONDER, {"--client", deviceName});
    ASSERT_TRUE(device.process.waitForStarted(10000));

    RtMidiClient client;
    ASSERT_EQ(client.init("TonebenchIN"), 0);
    ASSERT_EQ(client.createInputPort("Tonebenchin"), 0);
    ASSERT_EQ(client.createOutputPort("TonebenchO"), 0);
    ASSERT_TRUE(client.openApis().contains("jack"));

    // The device registers its ports in its own time.
    MidiEndpoint source, destination;
    const bool found = pumpUntil(
        [&] {
            for (const MidiEndpoint& e : client.sources())
                if (e.model == deviceName && e.name == "out")
                    source = e;
            for (const MidiEndpoint& e : client.destinations())
                if (e.model.startsWith(deviceName) && e.name == "in")
                    destination = e;
            return !source.isNull() && !destination.isNull();
        },
        20000);
    ASSERT_TRUE(found) << "the device's ports did not appear";
    EXPECT_EQ(portLabel(source), deviceName + ":out");
    for (const MidiEndpoint& e : client.sources() + client.destinations())
        EXPECT_FALSE(e.model.startsWith("TonebenchIN")) << "own port listed: " << e.id.toStdString();

    std::vector<Bytes> received;
    bool offMainThread = false;
    QObject::connect(&client, &MidiClient::packetReceived, [&](const Bytes& p) {
        offMainThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
        received.push_back(p);
    });
    ASSERT_EQ(client.connectSource(source), 0);

    // A short message goes out and comes back.
    ASSERT_EQ(sendControlChange(client, destination, 0, 80, 80), 0);
    ASSERT_TRUE(pumpUntil([&] { return !received.empty(); }, 20000)) << "no echo";
    EXPECT_EQ(received[0], (Bytes{0xB0, 0x50, 0x50}));

    // The request goes out; the echo and the 7010-byte dump come back whole.
    received.clear();
    const Bytes request{0xF0, 0x00, 0x20, 0x32, 0x7F, 0x7F, 0x01, 0xF7};
    ASSERT_EQ(sendSysexAndWait(client, destination, request), 0);
    ASSERT_TRUE(pumpUntil([&] { return received.size() >= 2; }, 20000))
        << "got " << received.size() << " packets";
    EXPECT_EQ(received[0], request);
    EXPECT_EQ(received[1].size(), 7010u);
    EXPECT_TRUE(received[1] == expectedDump());
    EXPECT_FALSE(offMainThread);

    // Disconnected: nothing more arrives.
    ASSERT_EQ(client.disconnectSource(source), 0);
    received.clear();
    ASSERT_EQ(sendControlChange(client, destination, 1, 2, 3), 0);
    pumpUntil([] { return false; }, 300);
    EXPECT_TRUE(received.empty());
}
