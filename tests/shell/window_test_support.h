#pragma once
// Building and closing the real main window in a test, and answering the
// message boxes it shows on the way.
#include "platform/paths.h"
#include "shell/globals.h"
#include "shell/main_wnd.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QRadioButton>
#include <QStringList>
#include <QTimer>

namespace tbtest {

// Answers every message box that becomes modal while it lives, keeping its text.
class ModalCatcher {
public:
    ModalCatcher()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        timer_.start();
    }
    QStringList texts;

private:
    QTimer timer_;
};

inline QString prefsPath()
{
    return tb::preferencesFolder() + QLatin1Char('/') + QString::fromStdString(tb::gPrefsFileName);
}

// The start of a run: globals at their design values, the given file name.
inline void freshRun()
{
    tb::resetGlobals();
    tb::gPrefsFileName = "Tonebench Preferences";
}

// Closes w as the user would and lets Qt delete it.
inline void closeWindow(mainWND* w)
{
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The one selected device radio, -1 for none, -2 for more than one.
inline int selectedRadio(const mainWND* w)
{
    int found = -1;
    for (int i = 0; i < 6; ++i) {
        if (w->fxDeviceRB[i] && w->fxDeviceRB[i]->isChecked())
            found = found == -1 ? i : -2;
    }
    return found;
}

} // namespace tbtest
