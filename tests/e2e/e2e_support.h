#pragma once
// What the end-to-end tests read off the running window: the MIDI layer's
// alert boxes.
#include <QApplication>
#include <QMessageBox>
#include <QStringList>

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

} // namespace tbtest
