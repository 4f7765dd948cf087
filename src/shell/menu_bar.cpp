/*
 * Builds a window's menu bar from the menu_model tables and keeps its items' enabled state
 * current. The constructor builds four menus in a fixed order; every item starts disabled except
 * Quit. Each time a menu is about to show, a key event reaches ShortcutOverride or the window is
 * activated, an enabling pass runs: first the window's own enablingPass callback, then the
 * text-editing items. Commands reach handlers the window registers by name with bind, text-editing
 * items act on the focused line or text edit, and Quit closes all windows.
 */
#include "shell/menu_bar.h"

#include "shell/menu_model.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>

namespace {

// Qt uses these roles to place the item where the platform expects it; every other kind keeps
// NoRole and stays in the menu it was added to.
QAction::MenuRole roleOf(tb::menu::Kind k)
{
    switch (k) {
    case tb::menu::Kind::About: return QAction::AboutRole;
    case tb::menu::Kind::Preferences: return QAction::PreferencesRole;
    case tb::menu::Kind::Quit: return QAction::QuitRole;
    default: return QAction::NoRole;
    }
}

} // namespace

// Watches the application's events for the moments the window's pass must run.
class MenuBar1::PassTrigger : public QObject {
public:
    explicit PassTrigger(MenuBar1* bar) : QObject(bar), bar_(bar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        // ShortcutOverride counts from any widget, but WindowActivate only when the watched object
        // is the window itself.
        if (t == QEvent::ShortcutOverride || (t == QEvent::WindowActivate && watched == bar_->window_)) {
            auto* w = qobject_cast<QWidget*>(watched);
            // The filter sees the whole application, so events from other windows are ignored
            // here.
            if (w && w->window() == bar_->window_)
                bar_->runEnablingPass();
        }
        // Returning false lets every event continue to its target.
        return false;
    }

private:
    MenuBar1* bar_;
};

MenuBar1::MenuBar1(QWidget* window)
    : QMenuBar(window)
    , window_(window)
{
    setObjectName(QStringLiteral("MenuBar1"));
    // The order of these calls sets the left-to-right order of the menus.
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    // Shortcuts are matched after the focused widget has seen ShortcutOverride:
    // that is the moment to bring the items up to date.
    trigger_ = new PassTrigger(this);
    qApp->installEventFilter(trigger_);
}

MenuBar1::~MenuBar1()
{
    // The filter was installed on the application, which outlives the bar, so it must be removed
    // here.
    qApp->removeEventFilter(trigger_);
}

void MenuBar1::Untitled0() { buildMenu("FileMenu"); }
void MenuBar1::Untitled1() { buildMenu("EditMenu"); }
void MenuBar1::Untitled2() { buildMenu("WindowMenu"); }
void MenuBar1::Untitled3() { buildMenu("HelpMenu"); }

// Looks up the menu's title by name in menus(); if the name appears more than once, the last match
// is the one kept. Items are then added in the order items() lists them.
QMenu* MenuBar1::buildMenu(const char* menuName)
{
    QMenu* m = nullptr;
    for (const tb::menu::Menu& d : tb::menu::menus())
        if (std::string(d.name) == menuName)
            m = addMenu(QString::fromLatin1(d.title));
    m->setObjectName(QString::fromLatin1(menuName));
    menus_[menuName] = m;
    connect(m, &QMenu::aboutToShow, this, &MenuBar1::runEnablingPass);
    for (const tb::menu::Item& i : tb::menu::items()) {
        if (std::string(i.menu) != menuName)
            continue;
        QAction* a = i.kind == tb::menu::Kind::Separator ? m->addSeparator()
                                                         : m->addAction(QString::fromLatin1(i.title));
        a->setObjectName(QString::fromLatin1(i.name));
        a->setMenuRole(roleOf(i.kind));
        // An empty shortcut string leaves the action without shortcuts.
        if (*i.shortcut)
            a->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(i.shortcut)));
        // Disabled until the first enabling pass says otherwise.
        a->setEnabled(i.kind == tb::menu::Kind::Quit);
        items_[i.name] = a;
        // Copied so the lambdas below own the name rather than pointing into the table.
        const std::string name = i.name;
        if (i.textEditing)
            connect(a, &QAction::triggered, this, [this, name] { runTextEditing(name); });
        else if (i.kind == tb::menu::Kind::Quit)
            connect(a, &QAction::triggered, qApp, &QApplication::closeAllWindows, Qt::QueuedConnection);
        else if (i.kind != tb::menu::Kind::Separator)
            connect(a, &QAction::triggered, this, [this, name] {
                // A command goes to the handler the window bound; none, nothing.
                if (auto it = handlers_.find(name); it != handlers_.end() && it->second)
                    it->second();
            });
    }
    return m;
}

QAction* MenuBar1::item(const QString& name) const
{
    auto it = items_.find(name.toStdString());
    return it == items_.end() ? nullptr : it->second;
}

QMenu* MenuBar1::menu(const QString& name) const
{
    auto it = menus_.find(name.toStdString());
    return it == menus_.end() ? nullptr : it->second;
}

// An empty handler is ignored, so an earlier binding stays; a second bind with the same name
// replaces the first.
void MenuBar1::bind(const char* name, std::function<void()> handler)
{
    if (handler)
        handlers_[name] = std::move(handler);
}

// Returns the names that have a handler, sorted by the set.
std::set<std::string> MenuBar1::boundNames() const
{
    std::set<std::string> out;
    for (const auto& [name, h] : handlers_)
        out.insert(name);
    return out;
}

void MenuBar1::runEnablingPass()
{
    if (enablingPass)
        enablingPass();
    enableTextEditing();
}

// A textTarget callback overrides the focus lookup; otherwise only a focused QLineEdit or
// QTextEdit in this window counts.
QWidget* MenuBar1::currentTextTarget() const
{
    if (textTarget)
        return textTarget();
    QWidget* f = QApplication::focusWidget();
    if (!f || f->window() != window_)
        return nullptr;
    if (qobject_cast<QLineEdit*>(f) || qobject_cast<QTextEdit*>(f))
        return f;
    return nullptr;
}

void MenuBar1::enableTextEditing()
{
    QWidget* t = currentTextTarget();
    bool undo = false, cut = false, copy = false, paste = false, all = false;
    // For example, a password field with selected text gives copy false (echo mode is not Normal),
    // so cut is false too, while paste stays on if the field is not read-only.
    if (auto* e = qobject_cast<QLineEdit*>(t); e && e->isEnabled()) {
        const bool editable = !e->isReadOnly();
        undo = editable && e->isUndoAvailable();
        copy = e->hasSelectedText() && e->echoMode() == QLineEdit::Normal;
        cut = copy && editable;
        paste = editable;
        all = !e->text().isEmpty();
    } else if (auto* d = qobject_cast<QTextEdit*>(t); d && d->isEnabled()) {
        const bool editable = !d->isReadOnly();
        undo = editable && d->document()->isUndoAvailable();
        copy = d->textCursor().hasSelection();
        cut = copy && editable;
        paste = editable;
        all = !d->document()->isEmpty();
    }
    const std::pair<const char*, bool> states[] = {
        {"EditUndo", undo}, {"EditCut", cut}, {"EditCopy", copy}, {"EditPaste", paste}, {"EditSelectAll", all}};
    // at() throws if one of these names is missing from the item table.
    for (const auto& [name, on] : states)
        if (QAction* a = items_.at(name))
            a->setEnabled(on);
}

// If the target is neither kind of editor, the command does nothing.
void MenuBar1::runTextEditing(const std::string& name)
{
    QWidget* t = currentTextTarget();
    if (auto* e = qobject_cast<QLineEdit*>(t)) {
        if (name == "EditUndo") e->undo();
        else if (name == "EditCut") e->cut();
        else if (name == "EditCopy") e->copy();
        else if (name == "EditPaste") e->paste();
        else if (name == "EditSelectAll") e->selectAll();
    } else if (auto* d = qobject_cast<QTextEdit*>(t)) {
        if (name == "EditUndo") d->undo();
        else if (name == "EditCut") d->cut();
        else if (name == "EditCopy") d->copy();
        else if (name == "EditPaste") d->paste();
        else if (name == "EditSelectAll") d->selectAll();
    }
}
