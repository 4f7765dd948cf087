#pragma once
// The application object: start-up and documents handed to the program.
// A QObject beside the QApplication rather than a subclass of it, so tests,
// which own their QApplication, can drive the same start-up.
#include <QObject>
#include <QStringList>

class App : public QObject {
    Q_OBJECT
public:
    explicit App(QObject* parent = nullptr);

    // The whole start-up: Open, the documents named on the command line, the
    // main window (built, opened and placed), then those documents.
    void start(const QStringList& documents);

    // Makes the program quit with its last window, creates the library
    // folder, chooses the preferences file name.
    void Open();

    // A tone file handed to the program. Until the main window has finished
    // its Open the file is kept, and handled when Open ends.
    void OpenDocument(const QString& path);
    // Hands the kept documents over; run once the main window is open.
    void deliverPendingDocuments();
    // Files a second start handed over: each opened as a document, and the
    // main window brought to the front.
    void openHandedOver(const QStringList& files);
    const QStringList& pendingDocuments() const { return pending_; }

    // The file arguments of a command line (options left out).
    static QStringList documentsFromArguments(const QStringList& arguments);

private:
    QStringList pending_;
};
