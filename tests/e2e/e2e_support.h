#pragma once
// What the end-to-end tests read off the running window: the MIDI layer's
// alert boxes and the steps the window logged.
#include "shell/lifecycle_log.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>

#include <string>
#include <vector>

namespace tbtest {

// The MIDI layer's alert boxes now showing.
inline QList<QMessageBox*> alertBoxes()
{
    QList<QMessageBox*> out;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(t); box && box->objectName() == "midiAlert" && box->isVisible())
            out << box;
    return out;
}

inline QStringList alerts()
{
    QStringList out;
    for (QMessageBox* b : alertBoxes())
        out << b->text();
    return out;
}

inline void closeAlerts()
{
    for (QMessageBox* b : alertBoxes())
        b->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The logged steps that start with prefix, in order.
inline std::vector<std::string> steps(const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& s : tb::loggedSteps())
        if (s.rfind(prefix, 0) == 0)
            out.push_back(s);
    return out;
}

} // namespace tbtest
