#pragma once
// The duplicate-file dialog: a tone's file name is already used in the
// library; the user chooses Skip, Rename (to the suggested free name) or
// Overwrite. One open instance at a time, created on first use and destroyed
// by Close, so every clash starts with a fresh dialog.
#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

class dupSysExFile : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSkip = 0;
    static constexpr int kRename = 1;
    static constexpr int kOverwrite = 2;

    // The current instance, created hidden (as a window of parent) when there
    // is none or the current one has been answered.
    static dupSysExFile* instance(QWidget* parent = nullptr);
    static bool exists();
    // The current instance, or none; never creates one.
    static dupSysExFile* current();
    // The dialog shown and not answered yet; none when no clash waits on the user.
    static dupSysExFile* awaitingAnswer();

    QWidget* Canvas1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    // Shows the suggestion; read-only, but the user can select and copy it.
    QLineEdit* suggestedNameEF = nullptr;
    std::array<QPushButton*, 3> optionBTN{};

    // Caption and index of the button that ended the dialog; empty and 0
    // until one is pressed.
    QString btnPressed;
    int32_t btnOption = 0;

    void optionBTN_Action(int index);
    // Ends this instance; the next use creates a new one.
    void Close();
    // A button or a close without one answers the dialog.
    void done(int result) override;

protected:
    // Return presses no button; Escape and the window manager close the
    // dialog without a button, which the caller takes as Skip.
    void keyPressEvent(QKeyEvent* event) override;

private:
    explicit dupSysExFile(QWidget* parent);
    ~dupSysExFile() override;

    bool answered_ = false;
};
