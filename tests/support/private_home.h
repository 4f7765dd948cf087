#pragma once
// Each test case starts from its own private home: fresh, empty XDG config,
// data, cache and runtime folders and HOME, and the globals at their start
// values. gui_test_main.cpp installs it for every case of a GUI test program;
// a fixture may also hold one.
#include "shell/globals.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace tbtest {

class PrivateHome {
public:
    PrivateHome()
    {
        for (const char* name : kVariables)
            saved_.emplace_back(name, qgetenv(name));
        const QString root = dir_.path();
        for (const char* sub : {"config", "data", "cache", "runtime", "home"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(root + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
        qputenv("XDG_CACHE_HOME", (root + "/cache").toUtf8());
        qputenv("XDG_RUNTIME_DIR", (root + "/runtime").toUtf8());
        qputenv("HOME", (root + "/home").toUtf8());
        tb::resetGlobals();
    }
    ~PrivateHome()
    {
        for (const auto& [name, value] : saved_) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    QString path() const { return dir_.path(); }

private:
    static constexpr const char* kVariables[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                                 "XDG_RUNTIME_DIR", "HOME"};
    QTemporaryDir dir_;
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

// Gives every test case of the program a PrivateHome of its own.
class PrivateHomePerCase : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { home_ = std::make_unique<PrivateHome>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { home_.reset(); }
    std::unique_ptr<PrivateHome> home_;
};

} // namespace tbtest
