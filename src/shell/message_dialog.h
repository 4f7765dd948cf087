#pragma once
// The program's two-button question box. One instance at a time: created on
// first reference, destroyed by Close, so each use starts fresh.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class DLOGWND : public QDialog {
    Q_OBJECT
public:
    // The current instance, created (as a child window of parent) when there
    // is none.
    static DLOGWND* instance(QWidget* parent = nullptr);
    static bool exists();

    QLabel* dlogMSG = nullptr;
    QPushButton* okBtn = nullptr;
    QPushButton* cancelBtn = nullptr;
    // Caption of the button that last ended the dialog; empty in a new instance.
    QString btnPressed;

    void okBtn_Action();
    void cancelBtn_Action();
    // Ends this instance; the next reference creates a new one.
    void Close();

protected:
    // Escape and the window manager's close end the dialog as "Cancel".
    void reject() override;

private:
    explicit DLOGWND(QWidget* parent);
    ~DLOGWND() override;
};

// Fills the dialog with message and the confirming caption and, with modal,
// shows it modally within parent until a button ends it. The caller then reads
// DLOGWND::instance()->btnPressed and calls Close().
void gCenterDLOGWND(QWidget* parent, const QString& message, const QString& okCaption, bool modal);
