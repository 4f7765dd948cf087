#pragma once
// One Tonebench per user: a second start hands the files named on its command
// line to the running one and ends. The two talk over a local socket in a
// folder only the user can write; a lock file beside it says which start is
// the running one, so no start ever takes the socket of a live Tonebench.
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

class QLocalServer;
class QLockFile;

namespace tb {

// The folder of the socket and its lock: $XDG_RUNTIME_DIR; without it a
// folder of this user's alone (mode 0700) in the temporary folder, else in
// the user's cache folder. Empty, with the reason in `problem`, when there is
// none.
QString instanceFolder(QString* problem = nullptr);
// The socket and the lock file in instanceFolder(), both named for this
// machine ("tonebench-<host>.socket", "tonebench-<host>.lock").
QString instanceSocketName();
QString instanceLockName();

// The files of a list that may be handed on: regular files (or links to
// one), as absolute paths. Folders, FIFOs, devices and missing files are left out.
QStringList regularFilesOnly(const QStringList& paths);

// The wire form of a hand-over: each path in UTF-8 followed by NUL, then one
// more NUL. decodeHandOver gives the paths once the final NUL has arrived,
// nullopt while the message is incomplete or malformed.
QByteArray encodeHandOver(const QStringList& paths);
std::optional<QStringList> decodeHandOver(const QByteArray& bytes, bool* malformed = nullptr);

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // A running Tonebench may be busy (a long conversion, a big import):
    // this long a start waits for its answer, and for a Tonebench that is
    // starting up to listen.
    static constexpr int kAnswerWaitMs = 10000;

    enum class Start {
        First,      // this is the user's Tonebench: it holds the lock and listens
        HandedOver, // the running Tonebench took the files; this start ends
        Failed,     // the running Tonebench could not be reached; this start ends
    };

    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // Settles this start. `files` (regular files only) go to a running
    // Tonebench; `message` says why a start failed.
    Start start(const QStringList& files, QString* message = nullptr);

Q_SIGNALS:
    // Files another start handed over, regular files only.
    void filesReceived(const QStringList& files);

private:
    bool listen(const QString& socketName);
    void acceptConnection();
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

} // namespace tb
