#pragma once
// Library tests: a private data folder per test case, fixture tone files, and
// answers to the modal boxes the library shows.
#include "library/dup_sysex_file.h"
#include "platform/paths.h"
#include "shell/main_wnd.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace tbtest {

using Bytes = std::vector<uint8_t>;

// A tone file: the model's length, the name at the model's place, amp at 16.
inline Bytes toneBytes(uint8_t model, const std::string& name, uint8_t amp = 3, uint8_t device = 1,
                       uint8_t preset = 3)
{
    const bool bass = model == 0x13;
    Bytes b(bass ? 66 : 58, 0x00);
    b[0] = 0xF0;
    b[1] = 0x00;
    b[2] = 0x20;
    b[3] = 0x32;
    b[4] = device;
    b[5] = model;
    b[6] = 0x20;
    b[7] = preset;
    b[8] = bass ? 0x38 : 0x30;
    b[16] = amp;
    std::string padded = name;
    padded.resize(16, ' ');
    std::copy(padded.begin(), padded.end(), b.begin() + (bass ? 49 : 41));
    b.back() = 0xF7;
    return b;
}

inline QString libraryFile(const QString& name) { return QDir(tb::libraryFolder()).filePath(name); }

inline void writeLibraryFile(const QString& name, const Bytes& bytes)
{
    QFile f(libraryFile(name));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

inline Bytes readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    return Bytes(b.begin(), b.end());
}

// Every file below the data folder, relative to it.
inline QStringList everyDataFile()
{
    QStringList out;
    const QDir root(tb::supportFolder());
    std::function<void(const QString&)> walk = [&](const QString& dir) {
        for (const QFileInfo& fi : QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (fi.isDir() && !fi.isSymLink())
                walk(fi.filePath());
            else
                out << root.relativeFilePath(fi.filePath());
        }
    };
    walk(root.path());
    out.sort();
    return out;
}

// The library folder inside the test case's private home (made at start-up
// by the application, which the tests do not run).
class LibraryFolder {
public:
    LibraryFolder() { QDir().mkpath(tb::libraryFolder()); }
};

// Answers modal boxes as they come: the duplicate-file dialog with the next
// of `dupAnswers` (0-2 a button, -1 closes the window), message boxes with
// `boxAnswer`. Records what each showed.
class ModalAnswers {
public:
    ModalAnswers()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }
    std::vector<int> dupAnswers;
    QMessageBox::StandardButton boxAnswer = QMessageBox::Ok;
    QStringList suggestions;
    QStringList boxTexts;

private:
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dup = qobject_cast<dupSysExFile*>(modal)) {
            suggestions << dup->suggestedNameEF->text();
            const int a = dupAnswers.empty() ? 0 : dupAnswers.front();
            if (!dupAnswers.empty())
                dupAnswers.erase(dupAnswers.begin());
            if (a < 0)
                dup->close();
            else
                dup->optionBTN[std::size_t(a)]->click();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->objectName() != "midiAlert") {
            boxTexts << box->text();
            box->done(boxAnswer);
        }
    }
    QTimer timer_;
};

} // namespace tbtest
