#pragma once
// Checks the main window's controls against their design rows: place in
// window coordinates, parent, text, font, alignment, state, the event bound,
// and the creation order among the controls of one table.
#include "shell/main_wnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tb::test {

enum class Font {
    None,    // no text to check
    Lucida,  // "Lucida Grande" at the row's size
    System,  // the desktop's font; at its own size when the row gives none
};

constexpr int kAny = -2;  // a state the row does not check

struct Designed {
    const char* name;
    int index;                  // -1 for a single control
    const char* parent;         // "Name" or "Name(i)" of a control, or a page key of parents()
    QRect rect;                 // window coordinates
    const char* text;           // caption, label text or popup rows joined by '\n'; nullptr: not checked
    int px;                     // text size; 0: the font's own size
    Font font;
    Qt::Alignment align;        // horizontal alignment of a label or text field; {}: not checked
    bool visible;               // not hidden (visible to its parent)
    int enabled;                // 0 or 1; kAny where the window's Open decides
    int checked;                // 0 or 1 for check boxes and radios; kAny otherwise
    const char* signal;         // SIGNAL() the window binds its handler to; nullptr: none
    const char* unboundSignal;  // a signal the design leaves unbound; nullptr: not checked
};

inline std::string label(const Designed& d)
{
    return d.index < 0 ? d.name : std::string(d.name) + "(" + std::to_string(d.index) + ")";
}

// Receivers of a signal, without adding one. receivers() is protected: a
// pointer to it taken through a subclass may be called on any QObject.
struct SignalPeek : QObject {
    static int count(const QObject* o, const char* signal)
    {
        int (QObject::*receivers)(const char*) const = &SignalPeek::receivers;
        return (o->*receivers)(signal);
    }
};
inline int receiversOf(const QObject* o, const char* signal)
{
    return SignalPeek::count(o, signal);
}

inline QWidget* byRef(const mainWND& w, const std::map<std::string, QWidget*>& keys, const char* ref)
{
    if (const auto it = keys.find(ref); it != keys.end())
        return it->second;
    static const QRegularExpression element(QStringLiteral(R"(^(\w+)\((\d+)\)$)"));
    const QString r = QString::fromUtf8(ref);
    if (const auto m = element.match(r); m.hasMatch())
        return w.control(m.captured(1), m.captured(2).toInt());
    return w.control(r);
}

inline QString shownText(const QWidget* c)
{
    if (auto* l = qobject_cast<const QLabel*>(c))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(c))
        return b->text();
    if (auto* e = qobject_cast<const QLineEdit*>(c))
        return e->text();
    if (auto* p = qobject_cast<const QComboBox*>(c)) {
        QStringList rows;
        for (int i = 0; i < p->count(); ++i)
            rows << p->itemText(i);
        return rows.join(QLatin1Char('\n'));
    }
    return {};
}

inline Qt::Alignment shownAlignment(const QWidget* c)
{
    if (auto* l = qobject_cast<const QLabel*>(c))
        return l->alignment() & Qt::AlignHorizontal_Mask;
    if (auto* e = qobject_cast<const QLineEdit*>(c))
        return e->alignment() & Qt::AlignHorizontal_Mask;
    return {};
}

// One table: every row's design, then the table's order among siblings.
inline void expectDesigned(const mainWND& w, const std::vector<Designed>& rows,
                           const std::map<std::string, QWidget*>& keys)
{
    const QFont appFont = QApplication::font();
    for (const Designed& d : rows) {
        SCOPED_TRACE(label(d));
        QWidget* c = w.control(QString::fromLatin1(d.name), d.index);
        ASSERT_NE(c, nullptr);
        QWidget* parent = byRef(w, keys, d.parent);
        ASSERT_NE(parent, nullptr) << d.parent;
        EXPECT_EQ(c->parentWidget(), parent);
        EXPECT_EQ(QRect(c->mapTo(w.content(), QPoint(0, 0)), c->size()), d.rect);
        if (d.text)
            EXPECT_EQ(shownText(c), QString::fromUtf8(d.text));
        switch (d.font) {
        case Font::None:
            break;
        case Font::Lucida:
            EXPECT_EQ(c->font().families().value(0), QStringLiteral("Lucida Grande"));
            EXPECT_EQ(c->font().pixelSize(), d.px);
            break;
        case Font::System:
            EXPECT_NE(c->font().families().value(0), QStringLiteral("Lucida Grande"));
            EXPECT_EQ(c->font().family(), appFont.family());
            if (d.px)
                EXPECT_EQ(c->font().pixelSize(), d.px);
            else
                EXPECT_EQ(c->font().pointSizeF(), appFont.pointSizeF());
            break;
        }
        if (d.align)
            EXPECT_EQ(shownAlignment(c), d.align);
        EXPECT_EQ(c->isVisibleTo(parent), d.visible);
        if (d.enabled != kAny)
            EXPECT_EQ(c->isEnabled(), d.enabled == 1);
        if (d.checked != kAny) {
            auto* b = qobject_cast<QAbstractButton*>(c);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->isChecked(), d.checked == 1);
        }
        if (d.signal)
            EXPECT_GT(receiversOf(c, d.signal), 0) << d.signal;
        if (d.unboundSignal)
            EXPECT_EQ(receiversOf(c, d.unboundSignal), 0) << d.unboundSignal;
    }
    // Creation order is stacking order: siblings of one table in table order.
    std::map<const QObject*, qsizetype> last;
    for (const Designed& d : rows) {
        SCOPED_TRACE(label(d));
        QWidget* c = w.control(QString::fromLatin1(d.name), d.index);
        ASSERT_NE(c, nullptr);
        const QObject* parent = c->parent();
        const qsizetype at = parent->children().indexOf(c);
        if (const auto it = last.find(parent); it != last.end())
            EXPECT_GT(at, it->second) << "created out of order";
        last[parent] = at;
    }
}

} // namespace tb::test
