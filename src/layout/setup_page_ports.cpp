// Setup page: the device radio buttons, the port captions and the output
// port popup, and the two diagnostic lines at the bottom of the page.
#include "layout/control_factory.h"
#include "layout/device_radio.h"
#include "layout/layout_batches.h"
#include "layout/qt_traps.h"
#include "shell/main_wnd.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace tb::layout {

// Builds the port half of the setup page on page(3); unlike the captions elsewhere, these labels
// get no plainLabel setup step.
void createSetupPagePorts(mainWND& w)
{
    auto& f = w.factory();
    QWidget* page = w.page(3);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;

    // label and radio capture f, w and page by reference, so they are used only inside this
    // function.
    auto label = [&](int index, int l, int t, int wd, int h, const char* text, int px, Qt::Alignment a) {
        f.create(w.StaticText2[index], ControlSpec{.name = "StaticText2", .index = index, .parent = page, .left = l,
                                                   .top = t, .width = wd, .height = h,
                                                   .text = QString::fromLatin1(text), .fontPx = px, .align = a});
    };
    // The six device radios share the page as parent and so form one group.
    auto radio = [&](int index, int top, const char* text, bool selected) {
        // Each radio's setup sets its checked state; V-AMPIRE is the only one of this function's
        // four radios created checked, and radios 4 and 5 start unchecked.
        f.create<DeviceRadio>(w.fxDeviceRB[index],
                 ControlSpec{.name = "fxDeviceRB", .index = index, .parent = page, .left = 693, .top = top,
                             .width = 100, .height = 20, .text = QString::fromLatin1(text), .fontPx = 11},
                 [selected](QRadioButton* r) { r->setChecked(selected); },
                 [&w, index](QRadioButton* r) {
                     // Switching radios emits toggled twice, once for the radio turned off and
                     // once for the one turned on; only the newly selected index runs
                     // fxDeviceRB_Action.
                     QObject::connect(r, &QAbstractButton::toggled, &w, [&w, index](bool on) {
                         if (on)
                             w.fxDeviceRB_Action(index);
                     });
                 });
    };

    label(8, 270, 128, 46, 20, "Channel:", 10, right);
    radio(0, 78, "V-AMP 2", false);
    radio(1, 114, "V-AMP Pro", false);
    radio(2, 146, "V-AMPIRE", true);
    label(35, 62, 62, 52, 20, "In Port:", 11, right);
    label(36, 55, 94, 59, 20, "Out Port:", 11, right);
    // The output popup's Change runs on every new selected row, from code or the user.
    f.create(w.midiOutPortPU,
             ControlSpec{.name = "midiOutPortPU", .parent = page, .left = 119, .top = 94, .width = 271,
                         .height = 20, .face = Face::System},
             NoOp{}, [&w](QComboBox* c) { bindChange(c, &w, &mainWND::midiOutPortPU_Change); });
    label(60, 175, 549, 626, 20, "Sim:", 10, right);
    radio(3, 178, "Bass V-AMP", false);
    label(37, 33, 557, 66, 20, "Buffer Size:", 11, right);
    // The buffer size value starts at "0" and sits right after its caption: 33 + 66 = 99, leaving
    // 2 pixels before 101.
    label(38, 101, 557, 66, 20, "0", 11, left);
}

} // namespace tb::layout
