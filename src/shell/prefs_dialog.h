#pragma once
// The preferences dialog: a modal copy of the setup page's device, port,
// channel and option controls, and the amplifier's tuner controls, which act
// at once.
#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class hashMark;
class invertSlider;

class prefsWND : public QDialog {
    Q_OBJECT
public:
    explicit prefsWND(QWidget* parent);

    // The caption of the button that ended the dialog: "OK" or "Cancel"
    // (Escape and the window's close box count as "Cancel").
    QString buttonPressed;
    // setupSliders bound the tuner sliders to the amplifier's values.
    bool slidersBound = false;

    std::array<QGroupBox*, 5> GroupBox1{};
    std::array<QLabel*, 5> StaticText1{};
    std::array<QFrame*, 2> ImageWell1{};
    std::array<QLabel*, 2> pSlideVal{};
    std::array<invertSlider*, 2> pSlider{};
    std::array<hashMark*, 2> hatchMark{};
    std::array<QRadioButton*, 6> fxDeviceRB{};
    QPushButton* tunerBTN = nullptr;
    QComboBox* midiInPortPU = nullptr;
    QComboBox* midiOutPortPU = nullptr;
    QComboBox* midiCHPU = nullptr;
    QCheckBox* printAMPTypeCB = nullptr;
    QCheckBox* firmwareCB = nullptr;
    QCheckBox* fxControlWarnCB = nullptr;
    QCheckBox* autoUPDCB = nullptr;
    QPushButton* cancelBTN = nullptr;
    QPushButton* okBTN = nullptr;

    void tunerBTN_Open();
    void tunerBTN_Action();
    void okBTN_Action();
    void cancelBTN_Action();
    void Event_Open();
    void setupSliders();

protected:
    void reject() override;
};
