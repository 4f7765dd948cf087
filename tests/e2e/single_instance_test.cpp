// One Tonebench per user: starts of the real program against a running one,
// each case in its own private runtime, config and data folders.
#include "amp_window.h"
#include "../library/library_support.h"

#include "midi/preset_record.h"
#include "shell/app.h"
#include "shell/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<uint8_t>;

// A start of the real program in `folder`, ended by its own process ID when
// the test is done with it.
class Start {
public:
    explicit Start(const QString& folder, const QStringList& files = {})
    {
        process_.setWorkingDirectory(folder);
        process_.start(QStringLiteral(TONEBENCH_BINARY), files);
        EXPECT_TRUE(process_.waitForStarted(5000));
    }
    ~Start()
    {
        if (running()) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    // Ended by itself, with exit code 0.
    bool endedWell() const
    {
        return !running() && process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }
    int exitCode() const { return running() ? -1 : process_.exitCode(); }
    QString errors() { return QString::fromLocal8Bit(process_.readAllStandardError()); }

private:
    QProcess process_;
};

TEST(OneTonebench, TwoStartsAtOnceLeaveOne)
{
    QTemporaryDir dir;
    Start a(dir.path());
    Start b(dir.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !a.running() || !b.running(); }, 25000));
    QTest::qWait(1000); // the other one has settled by now
    EXPECT_NE(a.running(), b.running());
    EXPECT_TRUE(a.endedWell() || b.endedWell()) << a.errors().toStdString() << b.errors().toStdString();

    // The one left answers the next start.
    tb::SingleInstance third;
    EXPECT_EQ(third.start({}), tb::SingleInstance::Start::HandedOver);
}

TEST(OneTonebench, AStartWaitsForOneThatIsStillStartingUp)
{
    // Of two starts at the same moment, one has taken the lock beside the
    // socket and does not listen yet: this process, here.
    QTemporaryDir dir;
    const QString socket = tb::instanceSocketName();
    auto starting = std::make_unique<QLockFile>(tb::instanceLockName());
    ASSERT_TRUE(starting->tryLock(0));
    Start other(dir.path());
    QTest::qWait(1500);
    EXPECT_TRUE(other.running());
    EXPECT_FALSE(QFile::exists(socket)) << "the other start took the socket";

    // It goes on: whichever of the two takes the lock first is the one Tonebench.
    starting.reset();
    tb::SingleInstance instance;
    const auto result = instance.start({});
    if (result == tb::SingleInstance::Start::First) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !other.running(); }, 15000));
        EXPECT_TRUE(other.endedWell()) << other.errors().toStdString();
    } else {
        EXPECT_EQ(result, tb::SingleInstance::Start::HandedOver);
        EXPECT_TRUE(other.running());
    }
}

TEST(OneTonebench, AStartThatGetsNoAnswerEndsWithAMessage)
{
    QTemporaryDir dir;
    tb::SingleInstance running;
    ASSERT_EQ(running.start({}), tb::SingleInstance::Start::First);
    Start other(dir.path());
    // The running Tonebench does not answer for longer than a start waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(tb::SingleInstance::kAnswerWaitMs + 1500));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !other.running(); }, 5000));
    EXPECT_EQ(other.exitCode(), 1);
    EXPECT_TRUE(other.errors().contains("did not answer"));
    EXPECT_TRUE(QFile::exists(tb::instanceSocketName()));
}

TEST(OneTonebench, TheLockAndSocketOfATonebenchThatDiedGiveWay)
{
    QTemporaryDir dir;
    const QString socket = tb::instanceSocketName();
    {
        Start crashed(dir.path());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(socket); }, 10000));
    } // killed: its lock and socket stay behind
    ASSERT_TRUE(QFile::exists(tb::instanceLockName()));
    tb::SingleInstance instance;
    EXPECT_EQ(instance.start({}), tb::SingleInstance::Start::First);
}

// No runtime folder, and the temporary folder is `temp`, until the returned
// handle goes.
std::shared_ptr<void> withoutARuntimeFolder(const QTemporaryDir& temp)
{
    qunsetenv("XDG_RUNTIME_DIR"); // the case's private folders are restored after it
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    return std::shared_ptr<void>(nullptr, [tmpdir](void*) {
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
    });
}

TEST(OneTonebench, WithoutARuntimeFolderTheSocketLiesInAFolderOfTheUsersAlone)
{
    QTemporaryDir temp;
    const auto restore = withoutARuntimeFolder(temp);
    const QString shared = temp.filePath(QStringLiteral("tonebench-%1").arg(::getuid()));
    const QString cache = QDir(qEnvironmentVariable("XDG_CACHE_HOME")).filePath("tonebench");
    auto mode = [](const QString& path) {
        struct stat st{};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    struct Case {
        const char* what;
        std::function<void()> before; // what the temporary folder holds first
        QString folder;
    } cases[] = {
        {"made by this start", [] {}, shared},
        {"left by an earlier run", [&] { QDir().mkdir(shared); ::chmod(QFile::encodeName(shared), 0700); }, shared},
        {"open to others", [&] { QDir().mkdir(shared); ::chmod(QFile::encodeName(shared), 0777); }, cache},
        {"a link to elsewhere", [&] { QFile::link(temp.path(), shared); }, cache},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(shared);
        QDir(shared).removeRecursively();
        QDir(cache).removeRecursively();
        c.before();
        tb::SingleInstance instance;
        ASSERT_EQ(instance.start({}), tb::SingleInstance::Start::First);
        EXPECT_EQ(tb::instanceFolder(), c.folder);
        EXPECT_EQ(mode(c.folder), 0700);
        EXPECT_TRUE(QFileInfo::exists(tb::instanceSocketName()));
    }
}

// Without a runtime folder the socket and its lock may lie in a home that
// several machines share. What a Tonebench on another machine left there when
// it crashed holds up no start on this one, and stays for its own machine.
TEST(OneTonebench, WhatACrashOnAnotherMachineLeftInASharedHomeHoldsUpNoStartHere)
{
    // The other machine: this one, under another host name.
    if (QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("-u"), QStringLiteral("true")}) != 0)
        GTEST_SKIP() << "another host name needs a UTS namespace (root)";
    QTemporaryDir temp;
    const auto restore = withoutARuntimeFolder(temp);
    // The temporary folder's name is taken by someone else: the home it is.
    const QString shared = temp.filePath(QStringLiteral("tonebench-%1").arg(::getuid()));
    ASSERT_TRUE(QDir().mkdir(shared));
    ::chmod(QFile::encodeName(shared), 0777);
    const QDir folder(tb::instanceFolder());
    ASSERT_EQ(folder.path(), QDir(qEnvironmentVariable("XDG_CACHE_HOME")).filePath("tonebench"));
    auto left = [&folder](const char* pattern) {
        return folder.entryList({QString::fromLatin1(pattern)}, QDir::Files | QDir::System | QDir::Hidden);
    };
    {
        QProcess elsewhere;
        elsewhere.setWorkingDirectory(temp.path());
        elsewhere.start(QStringLiteral("unshare"),
                        {QStringLiteral("-u"), QStringLiteral("sh"), QStringLiteral("-c"),
                         QStringLiteral("hostname tonebench-elsewhere && exec \"$0\""), QStringLiteral(TONEBENCH_BINARY)});
        ASSERT_TRUE(elsewhere.waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !left("*.socket").isEmpty(); }, 10000))
            << elsewhere.readAllStandardError().toStdString();
        elsewhere.kill(); // its lock and socket stay behind
        elsewhere.waitForFinished(5000);
    }
    const QStringList locks = left("*.lock");
    ASSERT_EQ(locks.size(), 1);

    tb::SingleInstance instance;
    QString message;
    EXPECT_EQ(instance.start({}, &message), tb::SingleInstance::Start::First) << message.toStdString();
    EXPECT_TRUE(left("*.lock").contains(locks[0]));
    EXPECT_EQ(left("*.lock").size(), 2);
}

class BusyTonebench : public tbtest::AmpWindow {
protected:
    // The App with its window on the amplifier, linked, listening for starts.
    void startApp()
    {
        useAmp(tb::kDeviceVamp2);
        app = std::make_unique<App>();
        ASSERT_EQ(instance.start({}), tb::SingleInstance::Start::First);
        QObject::connect(&instance, &tb::SingleInstance::filesReceived, app.get(), &App::openHandedOver);
        app->start({});
        w = mainWND::existing();
        ASSERT_NE(w, nullptr);
        w->connectTimer_Action();
        drain();
        ASSERT_TRUE(tb::gInitialized);
        stopTimers();
    }
    // A tone file named `name` in `dir`.
    static QString toneFile(const QTemporaryDir& dir, const char* file, const char* name)
    {
        tb::PresetRecord tone = tb::SimulatedAmp::factoryPreset(tb::kVampTypeGuitar, 40);
        tone.name = name;
        const Bytes bytes = tb::buildPresetDump(0x01, 0x11, 3, tb::encodePresetRecord(tone));
        const QString path = dir.filePath(QString::fromLatin1(file));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        return path;
    }
    // The tones the amplifier got in its edit buffer, by name.
    std::vector<std::string> editBufferTones() const
    {
        std::vector<std::string> names;
        for (const Bytes& m : amp->received())
            if (m.size() == 58 && m[6] == 0x20 && m[7] == 0x7F)
                names.push_back(std::string(m.begin() + 41, m.begin() + 57));
        return names;
    }
    void TearDown() override
    {
        AmpWindow::TearDown();
        app.reset();
    }

    std::unique_ptr<App> app;
    tb::SingleInstance instance;
};

// Anything of this user may write to the socket: only absolute names are
// taken, so a name is never read against the running Tonebench's folder.
TEST_F(BusyTonebench, ARelativeNameFromAnotherProgramIsNotOpened)
{
    startApp();
    QTemporaryDir dir;
    const QString relative = QFileInfo(toneFile(dir, "relative.syx", "Relative Name   ")).fileName();
    const QString absolute = toneFile(dir, "absolute.syx", "Absolute Name   ");
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path())); // where the relative name is found
    const std::shared_ptr<void> back(nullptr, [here](void*) { QDir::setCurrent(here); });

    for (const QString& name : {relative, absolute}) {
        QLocalSocket peer;
        peer.connectToServer(tb::instanceSocketName());
        ASSERT_TRUE(peer.waitForConnected(2000));
        peer.write(tb::encodeHandOver({name}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.bytesAvailable() > 0 || peer.state() != QLocalSocket::ConnectedState; }, 5000));
    }
    drain();
    EXPECT_EQ(editBufferTones(), std::vector<std::string>{"Absolute Name   "});
}

TEST_F(BusyTonebench, AStartWhileItIsBusyHandsItsFileOverOnce)
{
    startApp();
    QTemporaryDir dir;
    const QString path = toneFile(dir, "handed.syx", "Handed Over     ");

    Start second(dir.path(), {path});
    // The running Tonebench is busy for 5 s: its event loop does not turn.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !second.running(); }, 15000));
    EXPECT_TRUE(second.endedWell()) << second.errors().toStdString();
    drain();

    Bytes toEditBuffer = tbtest::readFile(path);
    ASSERT_EQ(toEditBuffer.size(), 58u);
    toEditBuffer[4] = toEditBuffer[5] = toEditBuffer[7] = 0x7F;
    const auto& got = amp->received();
    EXPECT_EQ(std::count(got.begin(), got.end(), toEditBuffer), 1);
    EXPECT_EQ(editBufferTones(), std::vector<std::string>{"Handed Over     "});
    EXPECT_EQ(amp->editBuffer().name, "Handed Over     ");
}

} // namespace
