#pragma once
// The help viewer: the program's help pages from the "Help" folder, starting at
// index.html, with a Back button that returns to the first page shown.
#include <QMainWindow>
#include <QString>
#include <QTextBrowser>
#include <QUrl>

#include <functional>

class MenuBar1;
class QPushButton;

// Home address and Back button of one viewer: the first address asked for is
// home; Back is usable exactly while another address is shown.
struct HelpHome {
    QUrl defaultURL;
    bool firstRun = false;
    // Records home on the first load; returns whether Back is usable now.
    bool load(const QUrl& address);
};

// The window title for a page title: the start page's own name stands for
// the help as a whole.
QString helpWindowTitle(const QString& pageTitle);

// A QTextBrowser that says before each load where it goes, and hands
// addresses outside the help to the desktop.
class HelpViewer : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);
    // Called before each load inside the help (the start page and Back too).
    std::function<void(const QUrl&)> cancelLoad;
    // Whether the address is a page of the help, shown here; anything else
    // opens in the desktop's browser or mail program.
    static bool isHelpPage(const QUrl& address);

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
};

class helpWND : public QMainWindow {
    Q_OBJECT
public:
    // The current instance, created (a window of parent) when there is none.
    static helpWND* instance(QWidget* parent = nullptr);
    ~helpWND() override;
    static bool exists();
    // The folder the start page is read from: the program's "Help" folder
    // unless a test set another ("" restores it).
    static QString helpFolder();
    static void setHelpFolder(const QString& folder);

    HelpViewer* HTMLViewer1 = nullptr;
    QPushButton* backButton = nullptr;
    QWidget* Canvas1 = nullptr;      // the click shield
    MenuBar1* menuBar1 = nullptr;
    HelpHome home;

    QUrl defaultURL() const { return home.defaultURL; }

    void HTMLViewer1_Open();
    void HTMLViewer1_CancelLoad(const QUrl& address);
    void HTMLViewer1_TitleChanged(const QString& title);
    void backButton_Action();
    void Event_Activate();
    void Event_Deactivate();
    void _FilePreferences_Action();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit helpWND(QWidget* parent);
    // Shield rule: parked beside the viewer, or covering it.
    void placeShield(bool covering);
    QWidget* content_ = nullptr;
};
