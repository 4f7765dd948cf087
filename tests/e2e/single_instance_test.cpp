// One Tonebench per user: starts of the real program against a running one,
// each case in its own private runtime, config and data folders.
#include "amp_window.h"

#include "midi/preset_record.h"
#include "shell/app.h"
#include "shell/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    auto starting = std::make_unique<QLockFile>(QDir(tb::instanceFolder()).filePath("tonebench.lock"));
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
    ASSERT_TRUE(QFile::exists(QDir(tb::instanceFolder()).filePath("tonebench.lock")));
    tb::SingleInstance instance;
    EXPECT_EQ(instance.start({}), tb::SingleInstance::Start::First);
}

TEST(OneTonebench, WithoutARuntimeFolderTheSocketLiesInAFolderOfTheUsersAlone)
{
    QTemporaryDir temp;
    qunsetenv("XDG_RUNTIME_DIR"); // the case's private folders are restored after it
    const QByteArray tmpdir = qgetenv("TMPDIR");
    const std::shared_ptr<void> restore(nullptr, [&](void*) {
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
    });
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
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
        EXPECT_TRUE(QFileInfo(QDir(c.folder).filePath("tonebench.socket")).exists());
    }
}

class BusyTonebench : public tbtest::AmpWindow {};

TEST_F(BusyTonebench, AStartWhileItIsBusyHandsItsFileOverOnce)
{
    useAmp(tb::kDeviceVamp2);
    App app;
    tb::SingleInstance instance;
    ASSERT_EQ(instance.start({}), tb::SingleInstance::Start::First);
    QObject::connect(&instance, &tb::SingleInstance::filesReceived, &app, &App::openHandedOver);
    app.start({});
    w = mainWND::existing();
    ASSERT_NE(w, nullptr);
    w->connectTimer_Action();
    drain();
    ASSERT_TRUE(tb::gInitialized);
    stopTimers();

    QTemporaryDir dir;
    tb::PresetRecord tone = tb::SimulatedAmp::factoryPreset(tb::kVampTypeGuitar, 40);
    tone.name = "Handed Over     ";
    const Bytes file = tb::buildPresetDump(0x01, 0x11, 3, tb::encodePresetRecord(tone));
    const QString path = dir.filePath("handed.syx");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(file.data()), qint64(file.size()));
    }
    Bytes toEditBuffer = file;
    toEditBuffer[4] = toEditBuffer[5] = toEditBuffer[7] = 0x7F;

    Start second(dir.path(), {path});
    // The running Tonebench is busy for 5 s: its event loop does not turn.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !second.running(); }, 15000));
    EXPECT_TRUE(second.endedWell()) << second.errors().toStdString();
    drain();

    const auto& got = amp->received();
    EXPECT_EQ(std::count(got.begin(), got.end(), toEditBuffer), 1);
    EXPECT_EQ(amp->editBuffer().name, "Handed Over     ");
}

} // namespace
