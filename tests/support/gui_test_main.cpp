// gtest main for tests that need a QApplication. Runs offscreen unless a
// platform is set, and never touches the user's real folders: each test process
// gets private XDG config and data folders.
#include "shell/update_check.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
    QApplication app(argc, argv);
    // A window opened with automatic update checks on asks this computer's
    // discard port, where nothing answers, never the publisher's server.
    tb::setUpdatePageAddress(QUrl(QStringLiteral("http://127.0.0.1:9/softversion.html")));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
