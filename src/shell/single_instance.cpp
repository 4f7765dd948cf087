#include "shell/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace tb {

namespace {

// The answer of the running instance once it has taken the files.
constexpr char kAck = 0x06;
// No start names this much; a peer that sends more is cut off.
constexpr qsizetype kMaxHandOver = 256 * 1024;
// The socket and its lock, in instanceFolder(), named for this machine: the
// folder may lie in a home that several machines share, a local socket
// serves its own machine only, and a lock is known to be stale only on the
// machine that wrote it.
QString instanceFile(const char* suffix)
{
    QString host = QSysInfo::machineHostName();
    for (QChar& c : host)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'-' && c != u'.' && c != u'_')
            c = u'_';
    if (host.isEmpty() || host.startsWith(u'.'))
        host.prepend(u'_');
    return QStringLiteral("tonebench-%1.%2").arg(host, QLatin1String(suffix));
}
// How often a start looks again for a Tonebench that is starting up.
constexpr int kRetryMs = 50;

bool isRegularFile(const QString& path)
{
    struct stat st{};
    // stat follows a link: only one that ends at a regular file passes.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The folder at `path`, made when missing, if only this user can write it:
// a real folder (not a link), owned by the user, mode 0700.
bool privateFolder(const QString& path)
{
    const QByteArray p = QFile::encodeName(path);
    if (::mkdir(p.constData(), 0700) == 0)
        ::chmod(p.constData(), 0700); // exactly that, whatever the umask
    struct stat st{};
    return ::lstat(p.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 0777) == 0700;
}

enum class HandOver {
    Taken,    // the running instance answered
    NoOne,    // nobody listens, or the connection ended without an answer
    NoAnswer, // connected, but no answer in time
};

HandOver handOver(const QString& socketName, const QStringList& files, int answerWaitMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketName);
    // A local connection is made at once or not at all.
    if (!socket.waitForConnected(1000))
        return HandOver::NoOne;
    const QDeadlineTimer deadline(answerWaitMs);
    socket.write(encodeHandOver(regularFilesOnly(files)));
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(int(deadline.remainingTime())))
        ;
    // Done only when the running instance says it has the files.
    while (socket.bytesAvailable() < 1) {
        if (deadline.hasExpired())
            return HandOver::NoAnswer;
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return socket.state() == QLocalSocket::ConnectedState ? HandOver::NoAnswer : HandOver::NoOne;
    }
    return socket.read(1) == QByteArray(1, kAck) ? HandOver::Taken : HandOver::NoOne;
}

} // namespace

QString instanceFolder(QString* problem)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    // The temporary folder is shared: another user may have taken the name.
    const QString temp = QDir(QDir::tempPath()).filePath(QStringLiteral("tonebench-%1").arg(::getuid()));
    if (privateFolder(temp))
        return temp;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty() && QDir().mkpath(cache)) {
        const QString own = QDir(cache).filePath(QStringLiteral("tonebench"));
        if (privateFolder(own))
            return own;
    }
    if (problem)
        *problem = QStringLiteral("No folder that only you can write was found for talking to a running Tonebench "
                                  "(%1 belongs to someone else or is open to others).")
                       .arg(temp);
    return {};
}

QString instanceSocketName()
{
    const QString folder = instanceFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(instanceFile("socket"));
}

QString instanceLockName()
{
    const QString folder = instanceFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(instanceFile("lock"));
}

QStringList regularFilesOnly(const QStringList& paths)
{
    QStringList out;
    for (const QString& p : paths) {
        const QString abs = QFileInfo(p).absoluteFilePath();
        if (isRegularFile(abs))
            out << abs;
    }
    return out;
}

QByteArray encodeHandOver(const QStringList& paths)
{
    QByteArray out;
    for (const QString& p : paths) {
        const QByteArray utf8 = p.toUtf8();
        if (utf8.isEmpty() || utf8.contains('\0'))
            continue;
        out += utf8;
        out += '\0';
    }
    out += '\0';
    return out;
}

std::optional<QStringList> decodeHandOver(const QByteArray& bytes, bool* malformed)
{
    if (malformed)
        *malformed = false;
    QStringList paths;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf('\0', start);
        if (end < 0)
            return std::nullopt; // more to come
        if (end == start) {
            // The closing NUL ends the message; nothing may follow it.
            if (end + 1 != bytes.size()) {
                if (malformed)
                    *malformed = true;
                return std::nullopt;
            }
            return paths;
        }
        paths << QString::fromUtf8(bytes.mid(start, end - start));
        start = end + 1;
    }
    return std::nullopt;
}

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance()
{
    if (server_)
        server_->close();
}

SingleInstance::Start SingleInstance::start(const QStringList& files, QString* message)
{
    auto fail = [message](const QString& why) {
        if (message)
            *message = why;
        return Start::Failed;
    };
    QString problem;
    const QString folder = instanceFolder(&problem);
    if (folder.isEmpty())
        return fail(problem);
    const QString socketName = QDir(folder).filePath(instanceFile("socket"));
    lock_ = std::make_unique<QLockFile>(QDir(folder).filePath(instanceFile("lock")));
    // Only the lock of a Tonebench that has ended is stale, however old.
    lock_->setStaleLockTime(0);

    const QDeadlineTimer startingUp(kAnswerWaitMs);
    for (;;) {
        switch (handOver(socketName, files, kAnswerWaitMs)) {
        case HandOver::Taken:
            return Start::HandedOver;
        case HandOver::NoAnswer:
            return fail(QStringLiteral("Tonebench is already running but did not answer within %1 seconds; "
                                       "the files were not opened.")
                            .arg(kAnswerWaitMs / 1000));
        case HandOver::NoOne:
            break;
        }
        if (lock_->tryLock(0)) {
            // No live Tonebench holds the lock, so a socket left here is an ended run's.
            QLocalServer::removeServer(socketName);
            if (!listen(socketName))
                qWarning("Tonebench: files opened later cannot be handed to this Tonebench: %s",
                         qPrintable(server_->errorString()));
            return Start::First;
        }
        if (lock_->error() != QLockFile::LockFailedError)
            return fail(QStringLiteral("The lock file in %1 could not be made.").arg(folder));
        // Another Tonebench holds the lock and is still starting up.
        if (startingUp.hasExpired())
            return fail(QStringLiteral("Tonebench is already running but did not answer within %1 seconds; "
                                       "the files were not opened.")
                            .arg(kAnswerWaitMs / 1000));
        QThread::msleep(kRetryMs);
    }
}

bool SingleInstance::listen(const QString& socketName)
{
    if (!server_) {
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    }
    return server_->listen(socketName);
}

void SingleInstance::acceptConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            bool malformed = false;
            const auto paths = decodeHandOver(*buffer, &malformed);
            if (malformed || buffer->size() > kMaxHandOver) {
                socket->abort();
                return;
            }
            if (!paths)
                return;
            socket->write(QByteArray(1, kAck));
            socket->flush();
            socket->disconnectFromServer();
            // Checked here too: anything of this user may connect.
            QStringList absolute;
            for (const QString& p : *paths)
                if (QDir::isAbsolutePath(p))
                    absolute << p;
            const QStringList files = regularFilesOnly(absolute);
            Q_EMIT filesReceived(files);
        });
    }
}

} // namespace tb
