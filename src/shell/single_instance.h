#pragma once
// One Tonebench per user: a second start hands the files named on its command
// line to the running one and ends. The two talk over a local socket that
// only the user can reach.
#include <QObject>
#include <QStringList>

#include <optional>

class QLocalServer;

namespace tb {

// The socket: "tonebench.socket" in the user's private runtime folder
// ($XDG_RUNTIME_DIR), or a name with the user's ID in the temporary folder
// when there is none.
QString instanceSocketName();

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
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // The second start: hands `files` (regular files only) to a running
    // instance. True when one took them; the caller then ends. False when
    // none runs (or it did not answer in time).
    static bool handOver(const QString& socketName, const QStringList& files, int timeoutMs = 3000);

    // The first start listens; a stale socket of an ended run is replaced.
    bool listen(const QString& socketName);

Q_SIGNALS:
    // Files another start handed over, regular files only.
    void filesReceived(const QStringList& files);

private:
    void acceptConnection();
    QLocalServer* server_ = nullptr;
};

} // namespace tb
