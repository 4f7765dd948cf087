/*
 * Drives start-up and routes document paths to the main window. Paths that arrive before the main
 * window is open are queued in pending_ and replayed by deliverPendingDocuments. Open runs first
 * because it prepares the folders and the preferences file name that the main window reads.
 */
#include "shell/app.h"

#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QApplication>
#include <QFileInfo>

App::App(QObject* parent)
    : QObject(parent)
{
    tb::logStep("App");
}

void App::start(const QStringList& documents)
{
    Open();
    for (const QString& d : documents)
        OpenDocument(d);
    mainWND* w = mainWND::instance();
    w->show();
    deliverPendingDocuments();
}

void App::Open()
{
    tb::logStep("App.Open");
    QApplication::setQuitOnLastWindowClosed(true);
    gSetupSupportFolders();
    // The main window's Open reads the preferences by this name.
    gSetPrefsFileName();
}

void App::OpenDocument(const QString& path)
{
    if (!tb::gMainWNDOpen) {
        // Command-line files arrive before the main window is open; keep them.
        pending_.append(path);
        tb::logStep("OpenDocument.kept");
        return;
    }
    mainWND* w = mainWND::instance();
    if (tb::gInitialized)
        w->openSyxFinderAfterLaunch(path);
    else
        w->openSyxFinderToBoard(path);
}

void App::deliverPendingDocuments()
{
    if (!tb::gMainWNDOpen)
        return;
    // pending_ is emptied before the replay, so the loop walks a copy even if OpenDocument queues
    // a path again.
    const QStringList docs = std::exchange(pending_, {});
    for (const QString& d : docs)
        OpenDocument(d);
}

void App::openHandedOver(const QStringList& files)
{
    for (const QString& f : files)
        OpenDocument(f);
    if (mainWND* w = mainWND::existing()) {
        w->show();
        w->raise();
        w->activateWindow();
    }
}

QStringList App::documentsFromArguments(const QStringList& arguments)
{
    QStringList out;
    bool optionsEnded = false;
    // Index 0 is the program itself. Before a lone "--", any argument starting with '-' is an
    // option; after it, every argument is a file. For example, {"tb","-v","--","-x.syx"} yields
    // only the absolute path of -x.syx.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (!optionsEnded && a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && a.startsWith(QLatin1Char('-')))
            continue;
        out.append(QFileInfo(a).absoluteFilePath());
    }
    return out;
}
