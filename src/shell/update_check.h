#pragma once
// The update check: fetching the version page, comparing its version with the
// program's own, and the window that shows the outcome.
#include <QByteArray>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QStringList>
#include <QUrl>

#include <optional>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;

// The version page's address and the rules for the addresses it gives.
namespace tb {
// The address the checks read: the build's setting unless a test set another.
QUrl updatePageAddress();
void setUpdatePageAddress(const QUrl& address);  // empty: the build's setting
// The page is read over https; plain http only from this computer (tests).
bool pageAddressAllowed(const QUrl& address);
// A download address is offered only over https from the page's own host.
bool downloadAddressAllowed(const QUrl& download, const QUrl& page);
// The texts of the children of the page's dictionary, in order; nullopt when
// it is not well-formed XML with a dict root.
std::optional<QStringList> dictChildTexts(const QString& dict);
} // namespace tb

class autoUPD : public QObject {
    Q_OBJECT
public:
    explicit autoUPD(QObject* parent = nullptr);
    ~autoUPD() override;

    QString softwareURL;          // download address of a newer version
    QPointer<QLabel> static0;     // main status line
    QPointer<QLabel> static1;     // second line: the page's version, or why the check failed
    QPointer<QPushButton> dloadBTN;
    bool needsUpdate = false;

    enum class Outcome { Pending, Newer, Current, Failed };
    Outcome outcome = Outcome::Pending;
    int timeoutMs = 0;            // kVersionPageTimeoutMs; tests shorten it

    // From the first "<dict>" to the first "</dict>" after it; empty for none.
    QString extractPLIST(const QString& page) const;
    // Attaches the labels and button (each may be none) and starts the fetch.
    void initSocket(QLabel* s0, QLabel* s1, QPushButton* button);
    void parseXML(const QString& dict);
    // A page arrived with this HTTP status.
    void Event_PageReceived(int status, const QByteArray& body);

Q_SIGNALS:
    // A fetch ended: parsed, or failed.
    void checked();

private:
    void fail(const QString& why);
    void replyFinished();
    QNetworkAccessManager* net_ = nullptr;
    QPointer<QNetworkReply> reply_;
    QByteArray body_;
    QTimer timeout_;
    bool timedOut_ = false;
    bool tooLarge_ = false;
    QUrl page_;
};

class versionCHKWND : public QDialog {
    Q_OBJECT
public:
    explicit versionCHKWND(QWidget* parent);

    autoUPD* TCPSocket1 = nullptr;
    QPushButton* okBTN = nullptr;
    QLabel* topStat = nullptr;
    QLabel* Canvas1 = nullptr;
    QLabel* botStat = nullptr;
    QPushButton* downloadBTN = nullptr;

    void Event_Open();
    void okBTN_Action();
    void downloadBTN_Action();
};
