// The guitar editor page: amplifier and cabinet, reverb, noise gate, input
// gain and live EQ, configuration, FX delay, pre FX, FX modulation and FX
// control, then the WAH group, the FX "Auto" box and the unknown-ID label.
// Controls are made in the design's creation order (stacking order).
#include "editor/hash_mark.h"
#include "editor/invert_slider.h"
#include "editor/photo_canvas.h"
#include "layout/control_factory.h"
#include "layout/layout_batches.h"
#include "layout/looks.h"
#include "layout/qt_traps.h"
#include "platform/pictures.h"
#include "shell/main_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <functional>

namespace tb::layout {

namespace {

// Page number passed to mainWND::page; the library page uses 2.
constexpr int kGuitarPage = 0;

// Reports the pointer entering a control (the popup's MouseEnter).
class EnterWatcher : public QObject {
public:
    // The parent owns the filter, so it is deleted with that object; the popup below passes
    // itself.
    EnterWatcher(QObject* parent, std::function<void()> onEnter) : QObject(parent), onEnter_(std::move(onEnter)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Only Enter is reported, and only when a callback was given.
        if (e->type() == QEvent::Enter && onEnter_)
            onEnter_();
        // Always defers to the base filter, which returns false, so the control still gets its
        // Enter event.
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> onEnter_;
};

// Captions and value labels: black, grey while their control is switched off.
void pageLabel(QLabel* l)
{
    plainLabel(l);
    // The grey goes on top of plainLabel's palette, so it must come after that call; only the
    // Disabled group changes.
    QPalette p = l->palette();
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x99, 0x99, 0x99));
    l->setPalette(p);
}

// The page's creation steps, one per kind of control.
class GuitarPage {
public:
    // Holds references only: the window must outlive this helper, and every step hands one of the
    // window's control slots to the factory.
    explicit GuitarPage(mainWND& w) : w_(w), f_(w.factory()), page_(w.page(kGuitarPage)) {}

    QGroupBox* box(int index, int l, int t, int wd, int h, const char* caption)
    {
        // Group boxes all share the GroupBox1 name and a 12 px caption; the index tells them
        // apart.
        QGroupBox* b = f_.create(w_.GroupBox1[index],
                                 ControlSpec{.name = "GroupBox1", .index = index, .parent = page_, .left = l,
                                             .top = t, .width = wd, .height = h,
                                             .text = QString::fromLatin1(caption), .fontPx = 12});
        // Each numbered box is bound to the window's box menu under the same index.
        w_.bindGroupBox1Menu(index);
        return b;
    }
    void slider(int i, QWidget* parent, int l, int t)
    {
        // Every slider is 16 by 140; the setup clears ticks, byPassUpdate and midiCtrlID so each
        // one starts from the same state.
        f_.create<invertSlider>(w_.vSlider[i], ControlSpec{.name = "vSlider", .index = i, .parent = parent,
                                                           .left = l, .top = t, .width = 16, .height = 140},
                                [](invertSlider* s) {
                                    s->setTickPosition(QSlider::NoTicks);
                                    s->byPassUpdate = false;
                                    s->midiCtrlID = 0;
                                });
    }
    void ruler(int n, QWidget* parent, int l, int t)
    {
        // Rulers are 10 by 122; callers place each one 17 right and 9 below its slider, e.g.
        // slider at (51, 160) and ruler at (68, 169).
        hashMark* h = f_.create<hashMark>(w_.hatchMark[n],
                                          ControlSpec{.name = "hatchMark", .index = n, .parent = parent, .left = l,
                                                      .top = t, .width = 10, .height = 122},
                                          [](hashMark* r) {
                                              // Off until the handler queued below runs, so
                                              // nothing is drawn while the pages are still being
                                              // built.
                                              r->drawVert = false;
                                              // Not a Tab stop.
                                              r->setFocusPolicy(Qt::NoFocus);
                                          });
        // hatchMark_Open: the scale draws once the window has made its controls.
        w_.controlOpenHandlers.push_back([h] {
            h->drawVert = true;
            h->update();
        });
    }
    void caption(int n, QWidget* parent, int l, int t, int wd, const char* text, int px = 10,
                 Qt::Alignment a = Qt::AlignCenter)
    {
        // Captions are 20 high, 10 px and centred unless the caller says otherwise, and pageLabel
        // greys them when disabled.
        f_.create(w_.StaticText2[n], ControlSpec{.name = "StaticText2", .index = n, .parent = parent, .left = l,
                                                 .top = t, .width = wd, .height = 20,
                                                 .text = QString::fromLatin1(text), .fontPx = px, .align = a},
                  pageLabel);
    }
    QFrame* frame(int n, QWidget* parent, int l, int t, int wd = 48)
    {
        // Returns the frame so the caller can parent value labels to it; the default width of 48
        // holds one 33-wide value.
        return f_.create(w_.ImageWell1[n], ControlSpec{.name = "ImageWell1", .index = n, .parent = parent,
                                                       .left = l, .top = t, .width = wd, .height = 26},
                         valueFrame);
    }
    void value(int i, QFrame* frame, int l, int t, int wd = 33, const char* text = "0")
    {
        // Coordinates follow the callers' frame offsets: frame 1 at (91, 124) gets value 1 at (98,
        // 130), 7 right and 6 down.
        f_.create(w_.slideVal[i], ControlSpec{.name = "slideVal", .index = i, .parent = frame, .left = l, .top = t,
                                              .width = wd, .height = 20, .text = QString::fromLatin1(text),
                                              .fontPx = 11, .align = Qt::AlignCenter},
                  pageLabel);
    }
    // A type popup; its Change goes to handler.
    void popup(QComboBox*& slot, const char* name, QWidget* parent, int l, int t, int wd, const QString& rows,
               void (mainWND::*handler)(QComboBox*))
    {
        // rows becomes the popup's text, newline-separated row names where given and empty for
        // most popups here; the Change binding follows the NoOp design step.
        f_.create(slot, ControlSpec{.name = name, .parent = parent, .left = l, .top = t, .width = wd, .height = 20,
                                    .text = rows, .fontPx = 11},
                  NoOp{}, [this, handler](QComboBox* c) { bindChange(c, &w_, handler); });
    }
    void checkBox(QCheckBox*& slot, const char* name, QWidget* parent, int l, int t, int wd, const char* text,
                  void (mainWND::*handler)(QAbstractButton*))
    {
        // Boxes start unchecked; a null handler leaves the box without an action binding.
        f_.create(slot, ControlSpec{.name = name, .parent = parent, .left = l, .top = t, .width = wd, .height = 20,
                                    .text = QString::fromLatin1(text), .fontPx = 11},
                  [](QCheckBox* c) { c->setChecked(false); },
                  [this, handler](QCheckBox* c) {
                      if (handler)
                          bindAction(c, &w_, handler);
                  });
    }
    // Public so the section functions below can reach the window, factory and page directly.
    mainWND& w_;
    ControlFactory& f_;
    QWidget* page_;
};

void ampAndCabinet(GuitarPage& p)
{
    mainWND& w = p.w_;
    // The doubled ampersand shows a single '&'; one alone would mark a keyboard mnemonic in Qt.
    QGroupBox* b = p.box(0, 9, 32, 378, 292, "Amplifier && Cabinet");
    p.slider(0, b, 51, 160);
    p.ruler(0, b, 68, 169);
    p.slider(1, b, 106, 160);
    p.ruler(1, b, 123, 169);
    p.caption(1, b, 93, 303, 38, "Volume");
    // Volume's value gets its own 48-wide frame, unlike the three tone values.
    p.value(1, p.frame(1, b, 91, 124), 98, 130);
    p.slider(2, b, 161, 160);
    p.ruler(2, b, 178, 169);
    p.caption(2, b, 148, 303, 38, "Bass");
    // Bass, Mid and Treble share one wide frame.
    QFrame* tone = p.frame(2, b, 146, 124, 158);
    p.value(2, tone, 153, 130);
    p.value(3, tone, 208, 130);
    p.value(4, tone, 263, 130);
    p.slider(3, b, 216, 160);
    p.ruler(3, b, 233, 169);
    p.caption(3, b, 203, 303, 38, "Mid");
    p.slider(4, b, 271, 160);
    p.ruler(4, b, 288, 169);
    p.caption(4, b, 258, 303, 38, "Treble");
    p.slider(5, b, 326, 160);
    p.ruler(5, b, 343, 169);
    p.caption(5, b, 303, 303, 57, "Presence");
    p.popup(w.ampPU, "ampPU", b, 52, 64, 160, {}, &mainWND::ampPU_Change);
    // Built directly, not through popup(), with width 161 and no row text; the Change binding is
    // the same.
    p.f_.create(w.cabPU, ControlSpec{.name = "cabPU", .parent = b, .left = 52, .top = 89, .width = 161, .height = 20,
                                     .fontPx = 11},
                NoOp{}, [&w](QComboBox* c) { bindChange(c, &w, &mainWND::cabPU_Change); });
    p.caption(6, b, 17, 65, 30, "Amp:", 10, Qt::AlignRight);
    p.caption(7, b, 17, 91, 30, "Cab:", 10, Qt::AlignRight);
    p.checkBox(w.autoCabCB, "autoCabCB", b, 217, 88, 52, "Auto", &mainWND::autoCabCB_Action);
    p.checkBox(w.driveSendCB, "driveSendCB", b, 217, 64, 52, "Drive", &mainWND::driveSendCB_Action);
    // Gain and Presence values come after the popups and check boxes, keeping the design's
    // stacking order.
    p.value(0, p.frame(0, b, 36, 124), 43, 130);
    p.value(5, p.frame(5, b, 311, 124), 318, 130);
    p.caption(0, b, 38, 303, 38, "Gain");
    QFrame* photoFrame = p.f_.create(w.ImageWell3[0], ControlSpec{.name = "ImageWell3", .index = 0, .parent = b,
                                                                  .left = 270, .top = 53, .width = 110,
                                                                  .height = 66},
                                     valueFrame);
    // The canvas is a child of the photo frame; painting is forwarded to the window, captured by
    // reference, so the window must outlive the canvas.
    p.f_.create<PhotoCanvas>(w.ampCanvas, ControlSpec{.name = "ampCanvas", .parent = photoFrame, .left = 277,
                                                      .top = 60, .width = 96, .height = 52},
                             NoOp{}, [&w](PhotoCanvas* c) { c->paintHook = [&w](QPainter& g) { w.ampCanvas_Paint(g); }; });
}

void reverbAndNoiseGate(GuitarPage& p)
{
    mainWND& w = p.w_;
    QGroupBox* r = p.box(2, 397, 32, 144, 292, "Reverb");
    p.slider(6, r, 463, 160);
    p.ruler(6, r, 480, 169);
    p.caption(9, r, 448, 303, 46, "Mix");
    p.value(6, p.frame(6, r, 446, 124), 454, 130);
    p.popup(w.reverbTypePU, "reverbTypePU", r, 410, 62, 120, {}, &mainWND::reverbTypePU_Change);
    p.checkBox(w.reverbSendCB, "reverbSendCB", r, 432, 89, 86, "Reverb ON", &mainWND::reverbSendCB_Action);

    // Noise Gate starts at 100 and is 224 high, so it ends at 324 like the 292-high boxes that
    // start at 32.
    QGroupBox* g = p.box(4, 551, 100, 112, 224, "Noise Gate");
    // The gate's frame and label come before its slider; wide for the
    // threshold texts.
    p.value(7, p.frame(7, g, 561, 124, 94), 562, 130, 88, "Off");
    p.slider(7, g, 602, 160);
    p.ruler(7, g, 619, 169);
    p.caption(11, g, 571, 303, 74, "Threshold");
}

void liveEqAndConfiguration(GuitarPage& p)
{
    mainWND& w = p.w_;
    QGroupBox* b = p.box(3, 672, 100, 251, 224, "Input Gain && Live EQ");
    // Each entry names one band's control indexes; its value label reuses the slider's index.
    struct G { int slider, ruler, caption, frame, left; const char* text; };
    // Gain stands leftmost but is made last.
    const G groups[] = {{8, 8, 12, 8, 764, "Bass"}, {9, 9, 13, 9, 819, "Mid"}, {10, 10, 14, 10, 874, "Treble"}};
    for (const G& g : groups) {
        p.slider(g.slider, b, g.left, 160);
        p.ruler(g.ruler, b, g.left + 17, 169);
        p.caption(g.caption, b, g.left - 15, 303, 46, g.text);
        p.value(g.slider, p.frame(g.frame, b, g.left - 17, 124), g.left - 9, 130);
    }
    // Gain uses slider 25, caption 32 and frame 26, with caption 21 and frame 16 left of its
    // slider, against 15 and 17 in the loop.
    p.slider(25, b, 702, 160);
    p.ruler(25, b, 719, 169);
    p.caption(32, b, 681, 303, 54, "Gain");
    p.value(25, p.frame(26, b, 686, 124), 693, 130);

    // Configuration ends at 94 (32 plus 62), just above the Live EQ box at 100.
    QGroupBox* c = p.box(5, 774, 32, 149, 62, "Configuration");
    p.popup(w.configModePU, "configModePU", c, 803, 62, 115, {}, &mainWND::configModePU_Change);
    // Info button 1; its click passes the same 1 to infoButton_Action.
    p.f_.create(w.infoButton[1], ControlSpec{.name = "infoButton", .index = 1, .parent = c, .left = 780, .top = 63,
                                             .width = 18, .height = 18, .fontPx = 12, .face = Face::System},
                [](QPushButton* b) {
                    // The icon is set before the design; none when the picture is missing.
                    if (const QPixmap* icon = tb::infoBtn()) {
                        // Only when the picture loaded; otherwise the button keeps no icon.
                        b->setIcon(QIcon(*icon));
                        b->setIconSize(QSize(14, 14));
                    }
                },
                [&w](QPushButton* b) {
                    QObject::connect(b, &QPushButton::clicked, &w, [&w] { w.infoButton_Action(1); });
                });
}

void fxDelay(GuitarPage& p)
{
    mainWND& w = p.w_;
    QGroupBox* b = p.box(6, 9, 335, 250, 266, "FX Delay");
    // Rows are newline-separated, and their order sets each row's index in the popup.
    p.popup(w.delayPU, "delayPU", b, 51, 367, 160,
            QStringLiteral("Simple Delay\nEcho (R/L with filter)\nL/R/C Ping Pong"), &mainWND::delayPU_Change);
    p.caption(15, b, 13, 369, 34, "Type:", 10, Qt::AlignRight);
    struct G { int slider, caption, frame, left, captionTop; const char* text; };
    // Feedback's caption sits one pixel lower (578) than the others (577).
    const G groups[] = {{11, 16, 11, 43, 577, "Time (ms)"}, {12, 17, 13, 98, 577, "Spread"},
                        {13, 18, 14, 153, 578, "Feedback"}, {14, 19, 15, 208, 577, "Mix"}};
    for (const G& g : groups) {
        // Time at 43 gives slider 43, ruler 60, caption 22, frame 27 and value 34; the ruler
        // reuses the slider's index.
        p.slider(g.slider, b, g.left, 434);
        p.ruler(g.slider, b, g.left + 17, 443);
        p.caption(g.caption, b, g.left - 21, g.captionTop, 54, g.text);
        p.value(g.slider, p.frame(g.frame, b, g.left - 16, 398), g.left - 9, 404);
    }
}

void preFx(GuitarPage& p)
{
    mainWND& w = p.w_;
    QGroupBox* b = p.box(7, 413, 335, 252, 266, "Pre FX");
    p.caption(20, b, 427, 369, 34, "Type:", 10, Qt::AlignRight);
    p.popup(w.prefxPU, "prefxPU", b, 465, 366, 107, QStringLiteral("None\nCompressor\nAuto Wah"),
            &mainWND::prefxPU_Change);
    const char* texts[] = {"Speed", "Depth", "Offset", "Freq Limit"};
    for (int k = 0; k < 4; ++k) {
        // k runs 0 to 3: Speed is slider 17 at 450 and Freq Limit slider 20 at 615; captions are i
        // + 6 (23 to 26) and frames i + 1 (18 to 21).
        const int i = 17 + k, left = 450 + 55 * k;
        p.slider(i, b, left, 433);
        p.ruler(i, b, left + 17, 442);
        p.caption(i + 6, b, left - 21, 576, 54, texts[k]);
        p.value(i, p.frame(i + 1, b, left - 16, 397), left - 9, 404);
    }
}

void fxModulationAndControl(GuitarPage& p)
{
    mainWND& w = p.w_;
    QGroupBox* b = p.box(8, 672, 335, 251, 266, "FX Modulation");
    p.caption(27, b, 682, 369, 34, "Type:", 10, Qt::AlignRight);
    p.popup(w.postfxPU, "postfxPU", b, 720, 366, 165,
            QStringLiteral("Rotary\nPhaser\nTremolo\nMono Chorus\nStereo Chorus\nMono Flanger\nStereo Flanger"),
            &mainWND::postfxPU_Change);
    // Speed's and Feedback's rulers are added after Mix, so these four groups are not built by one
    // loop.
    p.slider(21, b, 708, 434);
    p.caption(28, b, 687, 577, 54, "Speed");
    p.value(21, p.frame(22, b, 692, 398), 699, 404);
    p.slider(22, b, 763, 434);
    p.ruler(22, b, 780, 443);
    p.caption(29, b, 742, 577, 54, "Depth");
    p.value(22, p.frame(23, b, 746, 398), 754, 404);
    p.slider(23, b, 818, 434);
    p.caption(30, b, 797, 577, 54, "Feedback");
    p.value(23, p.frame(24, b, 802, 398), 808, 404);
    p.slider(24, b, 873, 434);
    p.ruler(24, b, 890, 443);
    p.caption(31, b, 852, 577, 54, "Mix");
    p.value(24, p.frame(25, b, 857, 398), 864, 404);
    // Speed's ruler is element 55: element 21 belongs to the bass page.
    p.ruler(23, b, 835, 443);
    p.ruler(55, b, 725, 443);

    QGroupBox* c = p.box(9, 551, 32, 215, 62, "FX Control");
    // Built directly so its open step can install the Enter watcher beside the Change binding.
    p.f_.create(w.controlAssignPU, ControlSpec{.name = "controlAssignPU", .parent = c, .left = 559, .top = 62,
                                               .width = 152, .height = 20, .fontPx = 11},
                NoOp{}, [&w](QComboBox* popup) {
                    bindChange(popup, &w, &mainWND::controlAssignPU_Change);
                    // The watcher is parented to the popup and goes with it; w is captured by
                    // reference and must outlive the popup.
                    popup->installEventFilter(new EnterWatcher(popup, [&w] { w.controlAssignPU_MouseEnter(); }));
                });
    p.checkBox(w.fxONOFFCB, "fxONOFFCB", c, 716, 52, 39, "On", &mainWND::fxONOFFCB_Action);
}

// The page's own controls beside the groups: the FX "Auto" box (on the page,
// above the FX Control box), the WAH group and the unknown-ID label.
void wahAndExtras(GuitarPage& p)
{
    mainWND& w = p.w_;
    // Placed on the page itself, not in a group box; only unchecked here, with no action bound in
    // this call.
    p.f_.create(w.autoPreFX, ControlSpec{.name = "autoPreFX", .parent = p.page_, .left = 716, .top = 74, .width = 53,
                                         .height = 20, .text = QStringLiteral("Auto"), .fontPx = 11},
                [](QCheckBox* c) { c->setChecked(false); });
    // Created directly rather than with box(), so it has no GroupBox1 index and no box-menu
    // binding.
    QGroupBox* b = p.f_.create(w.WAHgroupbox, ControlSpec{.name = "WAHgroupbox", .parent = p.page_, .left = 266,
                                                          .top = 335, .width = 140, .height = 266,
                                                          .text = QStringLiteral("WAH"), .fontPx = 12});
    p.popup(w.wahstylePU, "wahstylePU", b, 303, 367, 87, {}, &mainWND::wahstylePU_Change);
    p.caption(21, b, 272, 577, 54, "Wah Pos");
    p.caption(22, b, 338, 577, 54, "Wah Char");
    p.slider(15, b, 303, 434);
    p.slider(16, b, 357, 434);
    p.ruler(15, b, 320, 443);
    p.ruler(16, b, 374, 443);
    p.value(15, p.frame(16, b, 287, 398), 294, 404);
    p.value(16, p.frame(17, b, 341, 398), 349, 404);
    // Unlike the other Type captions (indexes 15, 20 and 27, at 10 px), this one is 11 px and 28
    // wide.
    p.caption(80, b, 270, 369, 28, "Type:", 11, Qt::AlignRight);
    // Starts hidden and empty in the system font; NoTextInteraction keeps its text from being
    // selected.
    p.f_.create(w.spcMesssage, ControlSpec{.name = "spcMesssage", .parent = p.page_, .left = 178, .top = 23,
                                           .width = 184, .height = 20, .face = Face::System,
                                           .align = Qt::AlignCenter, .visible = false},
                [](QLabel* l) { l->setTextInteractionFlags(Qt::NoTextInteraction); });
}

// The slider class reads the guitar popups' rows for its value texts.
void bindGuitarSliderHooks()
{
    invertSliderHooks& h = invertSlider::hooks();
    // Turns a pointer to a popup member into a callback that returns that popup's current row.
    auto row = [](QComboBox* mainWND::*popup) {
        return [popup] {
            const mainWND* m = mainWND::existing();
            // Yields 0 when no window exists yet or the popup has not been made, so a slider may
            // ask before creation ends.
            return m && m->*popup ? (m->*popup)->currentIndex() : 0;
        };
    };
    h.wahstyleRow = row(&mainWND::wahstylePU);
    h.prefxRow = row(&mainWND::prefxPU);
    h.postfxRow = row(&mainWND::postfxPU);
    // A slider moved by the user goes to the amplifier; one set by the
    // program (received values, rules) does not.
    h.sendLiveMidiCtrl = [](int id, int value) {
        // With no window the value is dropped.
        if (mainWND* m = mainWND::existing())
            m->sendUserCtrl(id, value);
    };
}

} // namespace

void createGuitarPage(mainWND& w)
{
    // Installed before the first slider is made, so the hooks are already set whenever a slider
    // exists.
    bindGuitarSliderHooks();
    GuitarPage p(w);
    ampAndCabinet(p);
    reverbAndNoiseGate(p);
    liveEqAndConfiguration(p);
    fxDelay(p);
    preFx(p);
    fxModulationAndControl(p);
    wahAndExtras(p);
}

} // namespace tb::layout
