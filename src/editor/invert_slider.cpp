/*
 * Gives a vertical slider a text label and a send for every value change: valueChanged runs
 * valueChangedHandler, which picks the guitar path (family 2) or the bass path (family 1) from the
 * vampType hook. Each path writes labelText into resultField, using popup rows read through the
 * hooks, and then sendByRule sends midiCtrlID with the value unless byPassUpdate is set. The hooks
 * are one process-wide set shared by every slider; unset hooks read as 0 or are skipped.
 */
#include "editor/invert_slider.h"

#include <QStringList>

namespace {

// Sixteen labels for values 0 to 15, used for ID 13 on the guitar path and ID 51 on the bass path.
const QStringList& noiseGateList()
{
    static const QStringList l = QString(
        "Off,-90dB/250ms,-87dB/250ms,-84dB/250ms,-81dB/250ms,-78dB/250ms,-75dB/250ms,"
        "-72dB/250ms,-69dB/290ms,-66dB/330ms,-63dB/330ms,-60dB/380ms,-57dB/380ms,"
        "-54dB/460ms,-51dB/570ms,-48dB/570ms").split(',');
    return l;
}

const QStringList& compressorList()
{
    static const QStringList l = QString("1.2:1,1.4:1,2:1,2.5:1,3:1,4.5:1").split(',');
    return l;
}

const QStringList& autoWahList()
{
    static const QStringList l = QString("10,20,50,100,200,300,400,500,750,1000").split(',');
    return l;
}

// Value 0 shows "Off" before this list is read, so the list's first entry is never shown for it;
// value 1 shows "0hz".
const QStringList& crossoverList()
{
    static const QStringList l = QString(
        "Off,0,50,50,50,50,50,60,70,80,90,100,110,120,130,140,150,160,170,180,190,200,200,"
        "220,220,240,240,260,260,280,280,300,300,320,320,340,340,360,360,380,380,399,400,"
        "420,420,440,440,460,460,480,480,500,500,520,520,540,540,560,560,580,580,600,600,"
        "630,630,630,630,660,660,660,690,690,690,720,720,720,750,750,750,780,780,780,810,"
        "810,810,840,840,840,870,870,870,900,900,900,930,930,930,960,960,960,990").split(',');
    return l;
}

// Field v + 1 of a list counted from 1; past either end the label is empty.
QString field(const QStringList& list, int v)
{
    return v >= 0 && v < list.size() ? list.at(v) : QString();
}

// v - 64 with the sign always shown; the centre shows "0".
QString centred(int v)
{
    // Examples: 64 gives "0", 70 gives "+6" and 60 gives "-4".
    const int d = v - 64;
    return d > 0 ? QStringLiteral("+%1").arg(d) : QString::number(d);
}

int call(const std::function<int()>& f)
{
    // An unset hook reads as 0, so an unset vampType makes valueChangedHandler neither label nor
    // send.
    return f ? f() : 0;
}

}  // namespace

invertSlider::invertSlider(QWidget* parent) : QSlider(Qt::Vertical, parent)
{
    setRange(0, 100);
    setValue(0);
    setSingleStep(1);
    setTracking(true);
    setTickPosition(QSlider::NoTicks);
    // valueChanged, not sliderMoved: values set in code run the same handling.
    connect(this, &QSlider::valueChanged, this, [this] { valueChangedHandler(); });
}

invertSliderHooks& invertSlider::hooks()
{
    // One function-local static, so every slider reads the same popups and calls the same senders.
    static invertSliderHooks h;
    return h;
}

void invertSlider::setVal(int value)
{
    setValue(value);
}

int invertSlider::getVal() const
{
    return value();
}

invertSlider::Rows invertSlider::currentRows()
{
    const invertSliderHooks& h = hooks();
    return Rows{call(h.wahstyleRow), call(h.prefxRow), call(h.postfxRow), call(h.postFXBVRow)};
}

void invertSlider::valueChangedHandler()
{
    // Any value other than 1 or 2 leaves the label as it is and sends nothing.
    switch (call(hooks().vampType)) {
    case 1:
        handleVAMPBV();
        break;
    case 2:
        handleVAMP();
        break;
    default:
        break;
    }
}

std::optional<QString> invertSlider::labelText(int family, int id, int v, const Rows& rows)
{
    if (family != 1 && family != 2)
        return std::nullopt;
    // ID 100 shows v + 425 on both paths, so 15 shows "440".
    if (id == 100)
        return QString::number(v + 425);
    if (family == 2) {
        switch (id) {
        case 13:
            return field(noiseGateList(), v);
        case 44:
            return QString::number(v * 10);
        case 15:
            if (rows.wahstyle == 0)
                return v == 0 ? QStringLiteral("Off") : QString::number(v);
            if (rows.wahstyle == 1)
                return QString::number(v);
            // Other wah style rows return nullopt, which leaves the label unchanged.
            return std::nullopt;
        case 17:
            switch (rows.prefx) {
            case 0: return QString::number(v);
            case 1: return field(compressorList(), v);
            case 2: return field(autoWahList(), v);
            default: return std::nullopt;
            }
        case 19:
            return rows.prefx == 2 ? centred(v) : QString::number(v);
        case 30:
            if (rows.postfx == 1 || rows.postfx == 5 || rows.postfx == 6)
                return centred(v);
            return QString::number(v);
        default:
            return QString::number(v);
        }
    }
    {
        // Bass path.
        switch (id) {
        case 75:
            return v == 0 ? QStringLiteral("Off") : QString::number(v);
        case 51:
            return field(noiseGateList(), v);
        case 54: {
            if (v == 0)
                return QStringLiteral("Off");
            const QString f = field(crossoverList(), v);
            // A value past the end of the list stays empty; otherwise "hz" is appended, so 12
            // shows "110hz".
            return f.isEmpty() ? f : f + QStringLiteral("hz");
        }
        case 66:
            // Modulation rows 1 and 2 show ten times the value, and the other rows show it
            // unscaled.
            if (rows.postFXBV == 1 || rows.postFXBV == 2)
                return QString::number(v * 10);
            return QString::number(v);
        default:
            return QString::number(v);
        }
    }
}

void invertSlider::handleVAMP()
{
    if (resultField) {
        const Rows rows = currentRows();
        // "Wah ON" has no off position: 0 is raised to 1, whose own handling
        // runs (and sends) before this one goes on.
        if (midiCtrlID == 15 && rows.wahstyle == 1 && getVal() == 0)
            setVal(1);
        if (const auto text = labelText(2, midiCtrlID, getVal(), rows); text && resultField)
            resultField->setText(*text);
    }
    // The send runs even when the slider has no label field.
    sendByRule(false);
}

void invertSlider::handleVAMPBV()
{
    if (resultField) {
        const int v = getVal();
        if (const auto text = labelText(1, midiCtrlID, v, currentRows()))
            resultField->setText(*text);
        const invertSliderHooks& h = hooks();
        // The denoiser and balance hooks run only when the slider has a label field: ID 51 passes
        // its value, and ID 54 passes whether the value is above 0.
        if (midiCtrlID == 51 && h.setDenoiserCtrls)
            h.setDenoiserCtrls(v);
        if (midiCtrlID == 54 && h.setBalanceEnabled)
            h.setBalanceEnabled(v > 0);
    }
    sendByRule(true);
}

void invertSlider::sendByRule(bool bassSender)
{
    if (byPassUpdate)
        return;
    const invertSliderHooks& h = hooks();
    // While the preferences dialog runs only the tuner settings go out, and
    // always through the bass sender (both senders map them alike).
    if (h.prefsWndOpen && h.prefsWndOpen()) {
        if ((midiCtrlID == 100 || midiCtrlID == 101) && h.sendLiveMidiCtrlBV)
            h.sendLiveMidiCtrlBV(midiCtrlID, getVal());
        return;
    }
    // The bass path uses the bass sender and the guitar path the other sender; a missing sender
    // means nothing goes out.
    const auto& sender = bassSender ? h.sendLiveMidiCtrlBV : h.sendLiveMidiCtrl;
    if (sender)
        sender(midiCtrlID, getVal());
}
