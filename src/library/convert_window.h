#pragma once
// The "Sysex Converter" window: V-AMP 2 tones to V-AMP 3 and back, saved into
// the library.
#include <QStringList>
#include <QWidget>

#include <functional>

class QProgressBar;
class QPushButton;
class QLabel;
class mainWND;

class convertWND : public QWidget {
    Q_OBJECT
public:
    explicit convertWND(mainWND* owner);

    // Shows the one converter window centred over the main window, creating
    // it when none is open.
    static convertWND* showConverter(mainWND* owner);
    static convertWND* existing();

    // Asks for tone files and converts each that qualifies; true towards the
    // V-AMP 3. A second call while one runs does nothing.
    void SysexConvert(bool toVamp3);

    // The open dialog; tests put their own chooser here.
    using FileChooser = std::function<QStringList(QWidget* parent)>;
    static void setFileChooser(FileChooser chooser);

    QPushButton* exitBTN = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* V2toV3 = nullptr;
    QPushButton* V3toV2 = nullptr;
    QLabel* StaticText1 = nullptr;

    void exitBTN_Action();
    void V2toV3_Action() { SysexConvert(true); }
    void V3toV2_Action() { SysexConvert(false); }

private:
    mainWND* owner_;
    bool converting_ = false;
};
