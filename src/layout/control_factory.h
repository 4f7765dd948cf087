#pragma once
// The one creation scheme of the main window's controls:
//   1. construct the control with its parent,
//   2. register it by name (and element index),
//   3. set its font (pixel sizes),
//   4. apply the design properties: geometry converted from window to parent
//      coordinates, text, alignment, visibility, enabled state, kind defaults,
//      then the caller's kind-specific values,
//   5. bind its events last, so nothing set in 4 runs a handler.
// Creation order is z-order: later siblings lie on top.
#include "layout/control_registry.h"
#include "layout/fonts.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <stdexcept>
#include <string>
#include <type_traits>

namespace tb::layout {

// A control as the layout tables give it. Geometry is in window (content
// area) coordinates, also for controls inside group boxes, value frames and
// inner page panels; the parent is named separately.
struct ControlSpec {
    const char* name = "";
    int index = -1;           // element index; -1 for a single control
    QWidget* parent = nullptr;
    int left = 0, top = 0, width = 0, height = 0;
    QString text = {};        // caption, label text, or popup rows joined by '\n'
    int fontPx = 0;           // 0: no font of its own
    Face face = Face::LucidaGrande;
    Qt::Alignment align = {};
    bool visible = true;
    bool enabled = true;
};

struct NoOp {
    template <class T> void operator()(T*) const {}
};

// What a label shows for a caption: "&&" stands for one "&" in the tables,
// which buttons and group boxes already do but QLabel does not.
inline QString labelText(const QString& caption)
{
    QString t = caption;
    t.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return t;
}

// Creation properties every control of a kind shares on the main window.
template <class W> void applyKindDefaults(W* c)
{
    if constexpr (std::is_base_of_v<QLabel, W>) {
        c->setTextFormat(Qt::PlainText);
        c->setWordWrap(false);
    }
    if constexpr (std::is_base_of_v<QPushButton, W>) {
        // Bevel buttons: plain push buttons that never take the focus.
        c->setAutoDefault(false);
        c->setDefault(false);
        c->setFocusPolicy(Qt::NoFocus);
    }
    if constexpr (std::is_base_of_v<QAbstractSlider, W>) {
        c->setOrientation(Qt::Vertical);
        c->setRange(0, 100);
        c->setValue(0);
        c->setSingleStep(1);
        c->setTracking(true);
    }
}

template <class W> void applyText(W* c, const QString& t)
{
    if constexpr (std::is_base_of_v<QGroupBox, W>)
        c->setTitle(t);
    else if constexpr (std::is_base_of_v<QAbstractButton, W>)
        c->setText(t);
    else if constexpr (std::is_base_of_v<QLabel, W>)
        c->setText(labelText(t));
    else if constexpr (std::is_base_of_v<QComboBox, W>) {
        if (!t.isEmpty()) {
            c->addItems(t.split(QLatin1Char('\n')));
            c->setCurrentIndex(0);
        }
    } else if constexpr (std::is_base_of_v<QLineEdit, W>)
        c->setText(t);
}

template <class W> void applyAlignment(W* c, Qt::Alignment a)
{
    if (!a)
        return;
    if constexpr (std::is_base_of_v<QLabel, W> || std::is_base_of_v<QLineEdit, W>)
        c->setAlignment(a);
    else if constexpr (std::is_base_of_v<QGroupBox, W>)
        c->setAlignment(a);
}

class ControlFactory {
public:
    // window: the widget whose content area the layout coordinates refer to.
    ControlFactory(QWidget* window, ControlRegistry& registry) : window_(window), registry_(registry) {}

    QWidget* window() const { return window_; }
    ControlRegistry& registry() const { return registry_; }

    // Top-left of parent in window coordinates, through every nesting level.
    QPoint windowOrigin(const QWidget* parent) const
    {
        if (!parent || parent == window_)
            return {0, 0};
        return parent->mapTo(window_, QPoint(0, 0));
    }

    // Creates one control of kind W (by default the slot's own type) into
    // slot, a member pointer or an element of a control array. design(W*)
    // sets the kind's own values; bind(W*) connects the events, last.
    template <class W = void, class SlotT, class Design = NoOp, class Bind = NoOp>
    auto* create(SlotT*& slot, const ControlSpec& s, Design&& design = {}, Bind&& bind = {})
    {
        using Widget = std::conditional_t<std::is_void_v<W>, SlotT, W>;
        static_assert(std::is_base_of_v<QWidget, Widget>, "controls are widgets");
        static_assert(std::is_convertible_v<Widget*, SlotT*>, "the slot must hold this kind");
        if (slot)
            throw std::logic_error(std::string("control created twice: ") + s.name);
        QWidget* parent = s.parent ? s.parent : window_;

        // 1. construct
        auto* c = new Widget(parent);
        // 2. register
        const QString name = QString::fromUtf8(s.name);
        try {
            registry_.add(name, s.index, c);
        } catch (...) {
            delete c;
            throw;
        }
        slot = c;
        c->setObjectName(s.index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(s.index));
        // 3. font
        if (s.fontPx > 0)
            c->setFont(uiFont(s.face, s.fontPx));
        // 4. design properties
        const QPoint o = windowOrigin(parent);
        c->setGeometry(s.left - o.x(), s.top - o.y(), s.width, s.height);
        applyKindDefaults(c);
        applyText(c, s.text);
        applyAlignment(c, s.align);
        if (!s.visible)
            c->setVisible(false);
        if (!s.enabled)
            c->setEnabled(false);
        design(c);
        // 5. events
        bind(c);
        return c;
    }

private:
    QWidget* window_;
    ControlRegistry& registry_;
};

} // namespace tb::layout
