#include "shell/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace tb {

namespace {

// The answer of the running instance once it has taken the files.
constexpr char kAck = 0x06;
// No start names this much; a peer that sends more is cut off.
constexpr qsizetype kMaxHandOver = 256 * 1024;

bool isRegularFile(const QString& path)
{
    struct stat st{};
    // stat follows a link: only one that ends at a regular file passes.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

QString instanceSocketName()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(QStringLiteral("tonebench.socket"));
    return QStringLiteral("tonebench-%1.socket").arg(::getuid());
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

bool SingleInstance::handOver(const QString& socketName, const QStringList& files, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(encodeHandOver(regularFilesOnly(files)));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // Done only when the running instance says it has the files.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.read(1) == QByteArray(1, kAck);
}

bool SingleInstance::listen(const QString& socketName)
{
    if (!server_) {
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    }
    if (server_->listen(socketName))
        return true;
    // Nobody answered the hand-over, so a socket left there is stale.
    QLocalServer::removeServer(socketName);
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
