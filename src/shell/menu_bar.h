#pragma once
// A window's menu bar, built from the one menu tree. Each window that shows
// the menu bar (the main window, the help viewer) has its own, binds its own
// handlers by item name and runs its own enabling pass.
#include <QMenuBar>
#include <QString>

#include <functional>
#include <map>
#include <set>
#include <string>

class QAction;
class QMenu;

class MenuBar1 : public QMenuBar {
    Q_OBJECT
public:
    // Builds the four menus (Untitled0 to Untitled3) for window.
    explicit MenuBar1(QWidget* window);
    ~MenuBar1() override;

    QAction* item(const QString& name) const;
    QMenu* menu(const QString& name) const;

    // Binds a handler to an item by name; the item runs it when chosen.
    void bind(const char* name, std::function<void()> handler);
    bool isBound(const std::string& name) const { return handlers_.count(name) != 0; }
    std::set<std::string> boundNames() const;

    // The window's enabling pass: run before a menu opens, before a shortcut of
    // the window is matched and when the window becomes active.
    std::function<void()> enablingPass;
    // The text field Undo, Cut, Copy, Paste and Select All act on (the
    // window's focused text field when unset); none disables them.
    std::function<QWidget*()> textTarget;

    // Enables the text-editing items by what the target can do now.
    void enableTextEditing();
    // Runs the enabling pass now.
    void runEnablingPass();

private:
    class PassTrigger;
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    QMenu* buildMenu(const char* menuName);
    void runTextEditing(const std::string& name);
    QWidget* currentTextTarget() const;

    QWidget* window_;
    PassTrigger* trigger_ = nullptr;
    std::map<std::string, QAction*> items_;
    std::map<std::string, QMenu*> menus_;
    std::map<std::string, std::function<void()>> handlers_;
};
