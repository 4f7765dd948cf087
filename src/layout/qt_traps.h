#pragma once
// Binding helpers for the places where Qt's signals differ from what the
// window's handlers expect: a value set in code runs the handler just as a
// user's change does.
#include <QAbstractButton>
#include <QComboBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStringList>

namespace tb::layout {

// A popup's Change: runs on every new selected row, from code or the user.
template <class Receiver, class Fn> void bindChange(QComboBox* c, Receiver* r, Fn fn)
{
    QObject::connect(c, &QComboBox::currentIndexChanged, r, [r, c, fn](int) { (r->*fn)(c); });
}

// A page panel's Change.
template <class Receiver, class Fn> void bindChange(QStackedWidget* c, Receiver* r, Fn fn)
{
    QObject::connect(c, &QStackedWidget::currentChanged, r, [r, c, fn](int) { (r->*fn)(c); });
}

// A button's Action. Check boxes run it on every change of state (toggled, not
// clicked, so a state set in code counts too); radio buttons when they become
// selected; plain buttons when clicked.
template <class Receiver, class Fn> void bindAction(QAbstractButton* c, Receiver* r, Fn fn)
{
    if (qobject_cast<QRadioButton*>(c))
        QObject::connect(c, &QAbstractButton::toggled, r, [r, c, fn](bool on) { if (on) (r->*fn)(c); });
    else if (c->isCheckable())
        QObject::connect(c, &QAbstractButton::toggled, r, [r, c, fn](bool) { (r->*fn)(c); });
    else
        QObject::connect(c, &QAbstractButton::clicked, r, [r, c, fn](bool) { (r->*fn)(c); });
}

// Sets a popup's selected row and runs its Change even when the row is the
// one already selected (QComboBox stays silent then).
inline void setListIndex(QComboBox* c, int index)
{
    if (c->currentIndex() == index)
        Q_EMIT c->currentIndexChanged(index);
    else
        c->setCurrentIndex(index);
}

// Replaces a popup's rows without running its Change (QComboBox selects row 0
// on the first addItem and says so); the selected row is index afterwards.
inline void fillRowsQuietly(QComboBox* c, const QStringList& rows, int index = 0)
{
    const QSignalBlocker block(c);
    c->clear();
    c->addItems(rows);
    c->setCurrentIndex(rows.isEmpty() ? -1 : index);
}

} // namespace tb::layout
