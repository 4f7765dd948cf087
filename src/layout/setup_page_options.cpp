// Setup page: the option check boxes, the two tuner slider groups, the device
// radios and the MIDI channel popup.
#include "editor/hash_mark.h"
#include "editor/invert_slider.h"
#include "layout/control_factory.h"
#include "layout/device_radio.h"
#include "layout/layout_batches.h"
#include "layout/looks.h"
#include "layout/qt_traps.h"
#include "shell/globals.h"
#include "shell/main_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>

namespace tb::layout {

namespace {

// The setup page: page 4 of PagePanel2.
constexpr int kSetupPage = 3;

// Device radios 4 and 5; 0 to 3 come with the device and port controls. All
// six share one parent, the setup page, and so form one exclusive group.
struct Radio {
    int index;
    int top;
    int width;
    const char* caption;
};
constexpr Radio kRadios[] = {{4, 208, 110, "Bass V-AMP Pro"}, {5, 238, 110, "V-AMP 3"}};

void createRadio(mainWND& w, int index)
{
    const Radio& r = kRadios[index - 4];
    w.factory().create<DeviceRadio>(w.fxDeviceRB[index],
                       ControlSpec{.name = "fxDeviceRB", .index = index, .parent = w.page(kSetupPage),
                                   .left = 693, .top = r.top, .width = r.width, .height = 20,
                                   .text = QString::fromLatin1(r.caption), .fontPx = 11},
                       [](DeviceRadio* b) { b->setChecked(false); },
                       [&w, index](DeviceRadio* b) {
                           QObject::connect(b, &QAbstractButton::toggled, &w, [&w, index](bool on) {
                               if (on)
                                   w.fxDeviceRB_Action(index);
                           });
                       });
}

// A slider group of the setup page: slider at (left, top), its tick ruler,
// caption, value frame and value label.
struct SliderGroup {
    int slider;       // vSlider element
    int ruler;        // hatchMark element
    int caption;      // StaticText2 element
    int frame;        // ImageWell1 element
    int maximum;
    int left;
    int labelLeft;    // 8 pixels inside the frame for Tuner Freq, 6 for Bypass Vol
    bool labelInFrame;
    const char* text;
};

void createSliderGroup(mainWND& w, const SliderGroup& g)
{
    auto& f = w.factory();
    QWidget* page = w.page(kSetupPage);
    const int top = 369;
    f.create<invertSlider>(w.vSlider[g.slider],
                           ControlSpec{.name = "vSlider", .index = g.slider, .parent = page, .left = g.left,
                                       .top = top, .width = 16, .height = 140},
                           [&g](invertSlider* s) {
                               s->setRange(0, g.maximum);
                               s->setValue(0);
                               s->setSingleStep(1);
                               s->setTracking(true);
                               s->setTickPosition(QSlider::NoTicks);
                               s->byPassUpdate = false;
                               s->midiCtrlID = 0;
                           });
    hashMark* ruler = f.create<hashMark>(w.hatchMark[g.ruler],
                                         ControlSpec{.name = "hatchMark", .index = g.ruler, .parent = page,
                                                     .left = g.left + 17, .top = top + 9, .width = 10,
                                                     .height = 122},
                                         [](hashMark* h) {
                                             h->drawVert = false;
                                             h->setFocusPolicy(Qt::NoFocus);
                                         });
    // hatchMark_Open: the ruler draws once the window has made every control.
    w.controlOpenHandlers.push_back([ruler] {
        ruler->drawVert = true;
        ruler->update();
    });
    // The Tuner Freq group makes caption, frame, label; Bypass Vol caption,
    // frame and, after the update option, its label (see createSetupPageOptions).
    f.create(w.StaticText2[g.caption],
             ControlSpec{.name = "StaticText2", .index = g.caption, .parent = page, .left = g.left - 21,
                         .top = top + 143, .width = 54, .height = 20, .text = QString::fromLatin1(g.text),
                         .fontPx = 10, .align = Qt::AlignCenter},
             plainLabel);
    f.create(w.ImageWell1[g.frame],
             ControlSpec{.name = "ImageWell1", .index = g.frame, .parent = page, .left = g.left - 16,
                         .top = top - 36, .width = 48, .height = 26},
             valueFrame);
    if (g.labelInFrame)
        f.create(w.slideVal[g.slider],
                 ControlSpec{.name = "slideVal", .index = g.slider, .parent = w.ImageWell1[g.frame],
                             .left = g.labelLeft, .top = top - 33, .width = 33, .height = 20,
                             .text = QStringLiteral("0"), .fontPx = 11, .align = Qt::AlignCenter},
                 plainLabel);
}

void createOptionBox(mainWND& w, QCheckBox*& slot, const char* name, int left, int top, int width, int height,
                     const char* caption, int px)
{
    // Options hold state only; their readers look at them when they need them.
    w.factory().create(slot, ControlSpec{.name = name, .parent = w.page(kSetupPage), .left = left, .top = top,
                                         .width = width, .height = height,
                                         .text = QString::fromLatin1(caption), .fontPx = px},
                       [](QCheckBox* c) { c->setChecked(false); });
}

// The slider class asks the main window for the device family and whether the
// preferences dialog is showing. The window may be rebuilt (tests), so the
// hooks look it up on every call.
void bindSliderHooks()
{
    invertSliderHooks& h = invertSlider::hooks();
    h.vampType = [] {
        const mainWND* m = mainWND::existing();
        return m ? m->vampType : 0;
    };
    h.prefsWndOpen = [] { return tb::gPrefsWNDOpen; };
}

} // namespace

void createSetupPageOptions(mainWND& w)
{
    auto& f = w.factory();
    QWidget* page = w.page(kSetupPage);
    bindSliderHooks();

    createOptionBox(w, w.printAMPTypeCB, "printAMPTypeCB", 122, 208, 177, 20, "Print AmpCabs", 10);
    createRadio(w, 4);
    createOptionBox(w, w.firmwareCB, "firmwareCB", 124, 232, 175, 20, "Early Firmware", 10);
    createOptionBox(w, w.fxControlWarnCB, "fxControlWarnCB", 122, 258, 170, 20, "FX Control Warning", 10);

    createSliderGroup(w, {.slider = 26, .ruler = 60, .caption = 78, .frame = 52, .maximum = 30, .left = 120,
                          .labelLeft = 112, .labelInFrame = true, .text = "Tuner Freq"});
    createSliderGroup(w, {.slider = 27, .ruler = 61, .caption = 79, .frame = 53, .maximum = 100, .left = 175,
                          .labelLeft = 165, .labelInFrame = false, .text = "Bypass Vol"});

    createOptionBox(w, w.autoUPDCB, "autoUPDCB", 124, 284, 145, 27, "Auto check for updates", 11);

    // Bypass Vol's value label is a child of the page, not of its frame; made
    // after the frame, it lies on top of it.
    f.create(w.slideVal[27],
             ControlSpec{.name = "slideVal", .index = 27, .parent = page, .left = 165, .top = 336, .width = 33,
                         .height = 20, .text = QStringLiteral("0"), .fontPx = 11, .align = Qt::AlignCenter},
             plainLabel);

    // Row r reads r + 1: the channel is the row index, and the preferences
    // file stores the row's text.
    QStringList rows;
    for (int ch = 1; ch <= 16; ++ch)
        rows << QString::number(ch);
    f.create(w.midiCHPU,
             ControlSpec{.name = "midiCHPU", .parent = page, .left = 321, .top = 126, .width = 69, .height = 20,
                         .text = rows.join(QLatin1Char('\n')), .face = Face::System},
             [](QComboBox*) {}, [&w](QComboBox* popup) { tb::layout::bindChange(popup, &w, &mainWND::midiCHPU_Change); });

    createRadio(w, 5);
}

} // namespace tb::layout
