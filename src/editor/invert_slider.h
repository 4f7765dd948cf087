// The parameter slider of the editor pages, the setup page and the preferences
// dialog: a vertical slider that knows its parameter ID, writes its value into
// a value label in that parameter's notation and sends each change live.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// What a slider reads from, and does to, the main window when its value changes.
// All sliders share one set (there is one main window); unset members read as
// 0 / false and do nothing. The senders are bound once the controller maps exist.
struct invertSliderHooks {
    std::function<int()> vampType;          // 1 bass family, 2 guitar family, else nothing
    std::function<bool()> prefsWndOpen;     // gPrefsWNDOpen
    std::function<int()> wahstyleRow;       // wahstylePU
    std::function<int()> prefxRow;          // prefxPU
    std::function<int()> postfxRow;         // postfxPU
    std::function<int()> postFXBVRow;       // postFXBVPU
    std::function<void(int value)> setDenoiserCtrls;     // bass ID 51
    std::function<void(bool enabled)> setBalanceEnabled;  // vbSlider(14) and vbSlideVal(14)
    std::function<void(int midiCtrlID, int value)> sendLiveMidiCtrl;
    std::function<void(int midiCtrlID, int value)> sendLiveMidiCtrlBV;
};

class invertSlider : public QSlider {
    Q_OBJECT
public:
    explicit invertSlider(QWidget* parent = nullptr);

    // While true, a change only refreshes the value label; nothing is sent.
    bool byPassUpdate = false;
    // The value label; while unset no text is written, but changes are still sent.
    QPointer<QLabel> resultField;
    // The parameter this slider edits.
    std::int32_t midiCtrlID = 0;

    // Runs the change handling before returning when the value differs.
    void setVal(int value);
    int getVal() const;

    // Label by the guitar-family rules, then the send rule.
    void handleVAMP();
    // The same for the bass family.
    void handleVAMPBV();

    static invertSliderHooks& hooks();

    // Popup rows the label rules depend on.
    struct Rows {
        int wahstyle = 0;
        int prefx = 0;
        int postfx = 0;
        int postFXBV = 0;
    };
    // The label text for value v of parameter id in family 2 (guitar) or 1
    // (bass); nullopt where the label keeps its text. Side effects (the wah
    // raise, the denoiser and balance controls) are not part of it.
    static std::optional<QString> labelText(int family, int id, int v, const Rows& rows);

private:
    void valueChangedHandler();
    void sendByRule(bool bassSender);
    static Rows currentRows();
};
