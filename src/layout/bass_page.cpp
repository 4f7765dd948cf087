// The bass editor page: amplifier and cabinet, compressor / crossover,
// denoiser, stompbox, configuration, the two page titles, post FX, the FX
// switch, the stompbox photo and the inner Wah / Live EQ panel. Controls are
// made in the window's creation order, which is also their stacking order.
#include "editor/hash_mark.h"
#include "editor/invert_slider.h"
#include "editor/modes_chart.h"
#include "layout/control_factory.h"
#include "layout/layout_batches.h"
#include "layout/looks.h"
#include "layout/paint_canvas.h"
#include "layout/qt_traps.h"
#include "platform/pictures.h"
#include "shell/main_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>

namespace tb::layout {

namespace {

// Page indices passed to mainWND::page(); this builder mostly fills the bass page, but titles()
// also places a title and two rules on the guitar page.
constexpr int kGuitarPage = 0;
constexpr int kBassPage = 1;

// Slider tops of the two rows of the page; the other members follow them.
constexpr int kUpperRow = 160;
// Tops of the lower row; lowerGroup derives the rest from it: ruler +9, caption +143, frame −36
// and value −30, so sliders at 438 give frames at 402, values at 408, rulers at 447 and captions
// at 581.
constexpr int kLowerRow = 438;

// Default text of every value label that is not given its own, such as "Off".
const QString kZero = QStringLiteral("0");

// Titles, rules and the section divider: white with a black one-pixel border,
// which at 2 pixels across shows as a solid black line.
void ruleLook(QFrame* f)
{
    // A one-pixel plain box border; at a height or width of 2 the two opposite edges meet and no
    // white shows between them.
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    f->setLineWidth(1);
    // Without auto-fill the Window colour set below is not painted, and the parent's background
    // shows inside the border.
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    f->setPalette(p);
}

// Each helper forwards to ControlFactory::create, which throws if a slot already holds a control,
// so build() may run only once for a window; geometry is given in window coordinates and the
// factory converts it to the parent's.
class BassPageBuilder {
public:
    // The factory comes from the window, so controls register in the window's registry and map
    // against its content area.
    explicit BassPageBuilder(mainWND& w) : w_(w), f_(w.factory()) {}

    // The order of these calls is creation order and therefore stacking order; stompPhoto comes
    // last so its canvas lies above the Stompbox box, a sibling on the same page.
    void build()
    {
        ampAndCabinet();
        compressorAndCrossover();
        denoiser();
        stompbox();
        titles();
        configuration();
        postFX();
        wahAndLiveEQ();
        fxSwitch();
        stompPhoto();
    }

private:
    // --- one member of a slider group -----------------------------------
    void slider(int i, QWidget* parent, int left, int top)
    {
        // The design lambda runs after the factory's slider defaults (vertical, range 0–100, value
        // 0), so only ticks and the two fields are set here, and no events are bound.
        f_.create<invertSlider>(w_.vbSlider[i],
                                ControlSpec{.name = "vbSlider", .index = i, .parent = parent, .left = left,
                                            .top = top, .width = 16, .height = 140},
                                [](invertSlider* s) {
                                    s->setTickPosition(QSlider::NoTicks);
                                    s->byPassUpdate = false;
                                    s->midiCtrlID = 0;
                                });
    }
    void ruler(int i, QWidget* parent, int left, int top)
    {
        // The scale starts with drawVert off; the handler queued below turns it on when the
        // window's open handlers run, and captures the created control itself rather than reading
        // the slot again.
        hashMark* h = f_.create<hashMark>(w_.hatchMark[i],
                                          ControlSpec{.name = "hatchMark", .index = i, .parent = parent,
                                                      .left = left, .top = top, .width = 10, .height = 122},
                                          [](hashMark* m) {
                                              m->drawVert = false;
                                              m->setFocusPolicy(Qt::NoFocus);
                                          });
        // hatchMark_Open: the scale draws once every control of the window exists.
        w_.controlOpenHandlers.push_back([h] {
            h->drawVert = true;
            h->update();
        });
    }
    // A centred 20-pixel label in a 10-pixel font; as a QLabel it gets "&&" reduced to one "&" by
    // labelText.
    void caption(int i, QWidget* parent, int left, int top, int width, const char* text)
    {
        f_.create(w_.StaticText2[i],
                  ControlSpec{.name = "StaticText2", .index = i, .parent = parent, .left = left, .top = top,
                              .width = width, .height = 20, .text = QString::fromUtf8(text), .fontPx = 10,
                              .align = Qt::AlignCenter},
                  plainLabel);
    }
    // A label right-aligned before a popup ("Amp:", "FX:", "Wah:").
    void tag(int i, QWidget* parent, int left, int top, const char* text)
    {
        // Fixed at 30 wide, so tag(45, b, 10, 64, "Amp:") spans 10 to 40 and ends two pixels
        // before the popup placed at 42.
        f_.create(w_.StaticText2[i],
                  ControlSpec{.name = "StaticText2", .index = i, .parent = parent, .left = left, .top = top,
                              .width = 30, .height = 20, .text = QString::fromUtf8(text), .fontPx = 10,
                              .align = Qt::AlignRight | Qt::AlignVCenter},
                  plainLabel);
    }
    void frame(int i, QWidget* parent, int left, int top, int width)
    {
        // A 26-pixel high value frame; value labels are created as its children.
        f_.create(w_.ImageWell1[i],
                  ControlSpec{.name = "ImageWell1", .index = i, .parent = parent, .left = left, .top = top,
                              .width = width, .height = 26},
                  valueFrame);
    }
    // The parent is ImageWell1[frameIndex], so that frame must already exist; an empty slot gives
    // a null parent and the factory would put the label on the window. The value index always
    // equals its slider's index.
    void value(int i, int frameIndex, int left, int top, int width = 33, const QString& text = kZero)
    {
        f_.create(w_.vbSlideVal[i],
                  ControlSpec{.name = "vbSlideVal", .index = i, .parent = w_.ImageWell1[frameIndex], .left = left,
                              .top = top, .width = width, .height = 20, .text = text, .fontPx = 11,
                              .align = Qt::AlignCenter},
                  plainLabel);
    }
    QGroupBox* box(int i, QWidget* parent, int left, int top, int width, int height, const char* text)
    {
        // Each group box gets its menu bound right after creation; the box is returned so the
        // group's members can be its children.
        QGroupBox* b = f_.create(w_.GroupBox1[i],
                                 ControlSpec{.name = "GroupBox1", .index = i, .parent = parent, .left = left,
                                             .top = top, .width = width, .height = height,
                                             .text = QString::fromUtf8(text), .fontPx = 12});
        w_.bindGroupBox1Menu(i);
        return b;
    }
    // The rows are joined with newlines and split back by the factory, which then selects row 0;
    // an empty list leaves the popup with no rows and nothing selected.
    QComboBox* popup(QComboBox*& slot, const char* name, QWidget* parent, int left, int top, int width,
                     const QStringList& rows, void (mainWND::*change)(QComboBox*))
    {
        // A local reference, so the lambda captures the window itself rather than this builder,
        // which is a temporary gone once build() returns.
        mainWND& w = w_;
        return f_.create(slot,
                         ControlSpec{.name = name, .parent = parent, .left = left, .top = top, .width = width,
                                     .height = 20, .text = rows.join(QLatin1Char('\n')), .fontPx = 11},
                         NoOp{}, [&w, change](QComboBox* c) { bindChange(c, &w, change); });
    }
    void rule(int i, QWidget* parent, int left, int top, int width, int height)
    {
        // With ruleLook, a width or height of 2 makes a solid black line; width and height decide
        // whether it runs across or down.
        f_.create(w_.Rectangle1[i],
                  ControlSpec{.name = "Rectangle1", .index = i, .parent = parent, .left = left, .top = top,
                              .width = width, .height = height},
                  ruleLook);
    }
    // The paint hook is set in the bind step, after focus is turned off, so drawing is wired only
    // once the canvas is fully set up.
    PaintCanvas* canvas(QWidget*& slot, const char* name, QWidget* parent, int left, int top, int width, int height,
                        void (mainWND::*paint)(QWidget*, QPainter&))
    {
        // Captured for the same reason as in popup: the paint closure outlives the builder.
        mainWND& w = w_;
        return f_.create<PaintCanvas>(slot,
                                      ControlSpec{.name = name, .parent = parent, .left = left, .top = top,
                                                  .width = width, .height = height},
                                      [](PaintCanvas* c) { c->setFocusPolicy(Qt::NoFocus); },
                                      [&w, paint](PaintCanvas* c) {
                                          // Calls the window's paint member through the
                                          // member-function pointer on every paint of this canvas.
                                          c->onPaint = [&w, paint](QWidget* cv, QPainter& g) { (w.*paint)(cv, g); };
                                      });
    }
    // A slider group of the lower row in the usual offsets.
    struct LowerGroup {
        // Indices into four different control arrays; the slider index is reused for the value
        // label.
        int slider, ruler, caption, frame;
        // All left edges are in window coordinates; the caller gives each one, since the offsets
        // from left differ between groups.
        int left, rulerLeft, frameLeft, valueLeft, captionLeft, captionWidth;
        const char* text;
    };
    // Worked for the first stompbox group: slider 15 at 45/438, ruler 41 at 62/447, caption 56 at
    // 25/581, frame 34 at 27/402 and value 15 at 34/408 inside that frame.
    void lowerGroup(QWidget* parent, const LowerGroup& g)
    {
        slider(g.slider, parent, g.left, kLowerRow);
        ruler(g.ruler, parent, g.rulerLeft, kLowerRow + 9);
        caption(g.caption, parent, g.captionLeft, kLowerRow + 143, g.captionWidth, g.text);
        frame(g.frame, parent, g.frameLeft, kLowerRow - 36, 48);
        value(g.slider, g.frame, g.valueLeft, kLowerRow - 30);
    }

    // --- the groups ------------------------------------------------------------
    void ampAndCabinet()
    {
        // The upper-row groups are spelled out by hand because several sliders share one frame and
        // the captions are not in slider order.
        QWidget* b = box(11, page(), 8, 32, 456, 292, "Amplifier && Cabinet");
        // With kUpperRow 160: captions at 303, rulers at 169, frames at 124 and values at 131, one
        // pixel lower than lowerGroup's values.
        const int cap = kUpperRow + 143, rul = kUpperRow + 9, fr = kUpperRow - 36, val = kUpperRow - 29;
        caption(39, b, 19, cap, 38, "Gain");
        slider(1, b, 87, kUpperRow);
        ruler(27, b, 104, rul);
        caption(40, b, 74, cap, 38, "Volume");
        caption(41, b, 129, cap, 38, "Bass");
        // Bass to Treble share one frame, their values side by side.
        frame(12, b, 127, fr, 273);
        // The five values lie 55 pixels apart at 134 to 354, each 33 wide, so they fit the frame
        // that spans 127 to 400 without touching.
        value(6, 12, 354, val);
        value(5, 12, 299, val);
        value(2, 12, 134, val);
        value(4, 12, 244, val);
        value(3, 12, 189, val);
        caption(42, b, 184, cap, 38, "Deep");
        caption(43, b, 239, cap, 38, "Mid");
        caption(44, b, 399, cap, 57, "Presence");
        frame(27, b, 407, fr, 48);
        value(7, 27, 414, val);
        // Empty row lists, so these popups start without rows or a selection.
        popup(w_.ampBVPU, "ampBVPU", b, 42, 64, 160, {}, &mainWND::ampBVPU_Change);
        popup(w_.cabBVPU, "cabBVPU", b, 42, 89, 262, {}, &mainWND::cabBVPU_Change);
        tag(45, b, 10, 64, "Amp:");
        tag(46, b, 10, 89, "Cab:");
        mainWND& w = w_;
        // Unchecked in the design step, before the action is bound, so setting it fires no
        // handler.
        f_.create(w_.autoCabBVCB,
                  ControlSpec{.name = "autoCabBVCB", .parent = b, .left = 310, .top = 89, .width = 52, .height = 20,
                              .text = QStringLiteral("Auto"), .fontPx = 11},
                  [](QCheckBox* c) { c->setChecked(false); },
                  [&w](QCheckBox* c) { bindAction(c, &w, &mainWND::autoCabBVCB_Action); });
        caption(47, b, 281, cap, 64, "Mid Shift");
        caption(48, b, 336, cap, 64, "Treble");
        slider(7, b, 422, kUpperRow);
        slider(2, b, 142, kUpperRow);
        frame(4, b, 72, fr, 48);
        value(1, 4, 78, val);
        frame(3, b, 17, fr, 48);
        value(0, 3, 24, val);
        slider(4, b, 252, kUpperRow);
        ruler(28, b, 159, rul);
        ruler(30, b, 269, rul);
        slider(3, b, 197, kUpperRow);
        ruler(29, b, 214, rul);
        slider(5, b, 307, kUpperRow);
        ruler(31, b, 324, rul);
        slider(6, b, 362, kUpperRow);
        ruler(32, b, 379, rul);
        ruler(33, b, 439, rul);
        slider(0, b, 32, kUpperRow);
        ruler(26, b, 49, rul);
        // Only element 1 of ImageWell3 is made on this page; it frames the amp canvas.
        f_.create(w_.ImageWell3[1],
                  ControlSpec{.name = "ImageWell3", .index = 1, .parent = b, .left = 364, .top = 53, .width = 95,
                              .height = 66},
                  valueFrame);
        // Window position 370/60 inside a well at 364/53 puts the canvas at 6/7 within the well,
        // after the factory's origin mapping.
        canvas(w_.ampBVCanvas, "ampBVCanvas", w_.ImageWell3[1], 370, 60, 83, 52, &mainWND::ampBVCanvas_Paint);
    }

    void compressorAndCrossover()
    {
        // One box for two sections; the spaces and bar in the title line up with the divider made
        // by rule(4).
        QWidget* b = box(12, page(), 469, 96, 222, 227, "Compressor       |  X-Over");
        const int cap = kUpperRow + 143, rul = kUpperRow + 9, fr = kUpperRow - 36, val = kUpperRow - 29;
        caption(49, b, 476, cap, 44, "Density");
        frame(28, b, 475, fr, 100);
        value(8, 28, 484, val);
        value(9, 28, 535, val);
        caption(50, b, 527, cap, 44, "Attack");
        slider(13, b, 600, kUpperRow);
        ruler(39, b, 617, rul);
        caption(54, b, 580, cap, 54, "Frequency");
        frame(33, b, 582, fr, 100);
        // The crossover frequency shows "Off" until a value arrives.
        value(13, 33, 592, val, 33, QStringLiteral("Off"));
        value(14, 33, 642, val);
        slider(14, b, 649, kUpperRow);
        ruler(40, b, 666, rul);
        caption(55, b, 633, cap, 44, "Balance");
        // A vertical divider at x 578, between the compressor frame ending at 575 and the
        // crossover frame starting at 582.
        rule(4, b, 578, 167, 2, 125);
        slider(9, b, 543, kUpperRow);
        ruler(35, b, 560, rul);
        slider(8, b, 492, kUpperRow);
        ruler(34, b, 509, rul);
    }

    void denoiser()
    {
        // One pixel lower than the compressor box, the value labels one higher.
        QWidget* b = box(13, page(), 697, 96, 226, 228, "Denoiser");
        // With top 161: captions at 304 and rulers at 170, while values at 130 sit one above the
        // other upper-row values at 131.
        const int top = kUpperRow + 1, cap = top + 143, rul = top + 9, fr = kUpperRow - 36, val = kUpperRow - 30;
        slider(10, b, 750, top);
        ruler(36, b, 767, rul);
        caption(51, b, 730, cap, 52, "Denoiser");
        frame(30, b, 707, fr, 94);
        // Wider than the others: 88 pixels inside the 94-wide frame at 707, so it spans 711 to
        // 799.
        value(10, 30, 711, val, 88, QStringLiteral("Off"));
        caption(52, b, 805, cap, 52, "Sensitivity");
        frame(31, b, 810, fr, 48);
        value(11, 31, 817, val);
        caption(53, b, 864, cap, 44, "Range");
        frame(32, b, 865, fr, 48);
        value(12, 32, 871, val);
        slider(12, b, 880, top);
        slider(11, b, 825, top);
        ruler(37, b, 842, rul);
        ruler(38, b, 897, rul);
    }

    void stompbox()
    {
        QWidget* b = box(14, page(), 17, 335, 232, 266, "Stompbox");
        static constexpr const char* kCaptions[] = {"Drive", "Tone", "Boost", "Split"};
        // Four evenly spaced groups, 55 apart; for k = 3: slider 18 at 210, ruler 44 at 227,
        // caption 59 at 190, frame 37 at 192, value 18 at 199.
        for (int k = 0; k < 4; ++k) {
            const int i = 15 + k, left = 45 + 55 * k;
            lowerGroup(b, {.slider = i, .ruler = 41 + k, .caption = i + 41, .frame = i + 19, .left = left,
                           .rulerLeft = left + 17, .frameLeft = left - 18, .valueLeft = left - 11,
                           .captionLeft = left - 20, .captionWidth = 52, .text = kCaptions[k]});
        }
        // Rows are the stompbox models; the factory selects row 0, "Bypass".
        QComboBox* p = popup(w_.stompBoxPU, "stompBoxPU", b, 32, 367, 136,
                             {QStringLiteral("Bypass"), QStringLiteral("Big Bass Boost"), QStringLiteral("Big Fuzz"),
                              QStringLiteral("El Raton"), QStringLiteral("Booster Line Driver")},
                             &mainWND::stompBoxPU_Change);
        mainWND& w = w_;
        // Deferred like the rulers' handlers: the popup's open step runs from the window's open
        // handlers, not during build.
        w_.controlOpenHandlers.push_back([&w, p] { w.stompBoxPU_Open(p); });
    }

    void titles()
    {
        // The selected device's name is written in at run time.
        auto title = [this](QLabel*& slot, const char* name, int pageIndex, int left, int width) {
            f_.create(slot,
                      ControlSpec{.name = name, .parent = w_.page(pageIndex), .left = left, .top = 7, .width = width,
                                  .height = 20, .text = QStringLiteral("_"), .fontPx = 16, .align = Qt::AlignCenter},
                      plainLabel);
        };
        // Between rules ending at 399 and starting at 532; the title spans 408 to 530.
        title(w_.StaticText5, "StaticText5", kGuitarPage, 408, 122);
        // The guitar page must already exist, since its rules are made from here.
        rule(0, w_.page(kGuitarPage), 7, 16, 392, 2);
        rule(1, w_.page(kGuitarPage), 532, 16, 392, 2);
        // Spans 396 to 535, so each of its ends reaches 3 pixels under a rule; the rules are
        // created afterwards and lie on top.
        title(w_.StaticText6, "StaticText6", kBassPage, 396, 139);
        rule(2, page(), 7, 16, 392, 2);
        rule(3, page(), 532, 16, 392, 2);
    }

    void configuration()
    {
        // Group box 10 keeps the configuration popup, the Live EQ button and the info button.
        QWidget* b = box(10, page(), 697, 32, 225, 59, "Configuration");
        popup(w_.configModePUBV, "configModePUBV", b, 729, 62, 115, {}, &mainWND::configModePUBV_Change);
        mainWND& w = w_;
        f_.create(w_.eqBtn,
                  ControlSpec{.name = "eqBtn", .parent = b, .left = 867, .top = 61, .width = 49, .height = 20,
                              .text = QStringLiteral("Live EQ"), .fontPx = 11},
                  NoOp{}, [&w](QPushButton* c) { bindAction(c, &w, &mainWND::eqBtn_Action); });
        // The icon is set only when tb::infoBtn returns one; otherwise the button shows neither
        // icon nor text.
        f_.create(w_.infoButton[0],
                  ControlSpec{.name = "infoButton", .index = 0, .parent = b, .left = 705, .top = 63, .width = 18,
                              .height = 18, .fontPx = 12},
                  [](QPushButton* c) {
                      if (const QPixmap* icon = tb::infoBtn()) {
                          c->setIcon(*icon);
                          c->setIconSize(QSize(16, 16));
                      }
                  },
                  [&w](QPushButton* c) {
                      // The window is the connection context, so the click handler is dropped
                      // together with the window.
                      QObject::connect(c, &QAbstractButton::clicked, &w,
                                       [&w] { tb::showModesChart(&w, tb::ModesChart::Bass); });
                  });
    }

    void postFX()
    {
        QWidget* b = box(1, page(), 259, 335, 395, 266, "Post FX");
        // Each group of this row uses its own values; for example, VCF Freq puts its value at left
        // −12 where the others use −11.
        lowerGroup(b, {.slider = 19, .ruler = 45, .caption = 61, .frame = 38, .left = 284, .rulerLeft = 301,
                       .frameLeft = 266, .valueLeft = 273, .captionLeft = 262, .captionWidth = 56, .text = "VCF Mix"});
        lowerGroup(b, {.slider = 20, .ruler = 46, .caption = 62, .frame = 39, .left = 339, .rulerLeft = 356,
                       .frameLeft = 321, .valueLeft = 328, .captionLeft = 319, .captionWidth = 52, .text = "Flg Mix"});
        lowerGroup(b, {.slider = 21, .ruler = 47, .caption = 63, .frame = 40, .left = 394, .rulerLeft = 411,
                       .frameLeft = 376, .valueLeft = 383, .captionLeft = 374, .captionWidth = 52,
                       .text = "Spd/Depth"});
        // The Flg Feedb group is built by hand with the same offsets lowerGroup would use: ruler
        // +17, frame −18, value −11, caption −20.
        slider(22, b, 449, kLowerRow);
        ruler(48, b, 466, kLowerRow + 9);
        caption(64, b, 429, kLowerRow + 143, 52, "Flg Feedb");
        frame(41, b, 431, kLowerRow - 36, 48);
        value(22, 41, 438, kLowerRow - 30);
        lowerGroup(b, {.slider = 23, .ruler = 49, .caption = 65, .frame = 42, .left = 504, .rulerLeft = 521,
                       .frameLeft = 486, .valueLeft = 492, .captionLeft = 484, .captionWidth = 52, .text = "VCF Freq"});
        lowerGroup(b, {.slider = 24, .ruler = 50, .caption = 66, .frame = 43, .left = 559, .rulerLeft = 576,
                       .frameLeft = 541, .valueLeft = 548, .captionLeft = 539, .captionWidth = 52, .text = "VCF Q"});
        lowerGroup(b, {.slider = 25, .ruler = 51, .caption = 67, .frame = 44, .left = 614, .rulerLeft = 631,
                       .frameLeft = 596, .valueLeft = 603, .captionLeft = 594, .captionWidth = 52, .text = "VCF Spd"});
        tag(68, b, 270, 367, "FX:");
        // Sixteen rows split from one comma list; the factory selects row 0, "VCF+Flanger", and
        // postFXBVRow in the slider hooks reads this popup's current row.
        popup(w_.postFXBVPU, "postFXBVPU", b, 304, 367, 164,
              QString("VCF+Flanger,Chorus+Delay,Stereo Delay,Delay/Loop,Reverb,Ambience,Voice Box,UltraBass,"
                      "Rotary Cab,Phaser,Flanger,Chorus,Stereo Chorus,Synth,MIDI Bass Synth,- Bypass -")
                  .split(QLatin1Char(',')),
              &mainWND::postFXBVPU_Change);
    }

    void wahAndLiveEQ()
    {
        // A frameless stack with two inner pages made in the design step; they are not made
        // through the factory, so they are not registered by name.
        f_.create(w_.PagePanel3,
                  ControlSpec{.name = "PagePanel3", .parent = page(), .left = 660, .top = 332, .width = 262,
                              .height = 276},
                  [](QStackedWidget* p) {
                      p->setFrameShape(QFrame::NoFrame);
                      // The order of these names decides the indices: 0 is the Wah page, 1 the
                      // Live EQ page.
                      for (const char* n : {"wahPage", "liveEQPage"}) {
                          auto* inner = new QWidget(p);
                          inner->setObjectName(QString::fromLatin1(n));
                          p->addWidget(inner);
                      }
                      // The Wah page is the one shown first.
                      p->setCurrentIndex(0);
                  });
        // Read only after create returns, once the design lambda has added both pages.
        QWidget* wahPage = w_.PagePanel3->widget(0);
        QWidget* eqPage = w_.PagePanel3->widget(1);

        // Still window coordinates: the factory subtracts the inner page's window origin, which it
        // reaches through the stack.
        QWidget* eq = box(15, eqPage, 665, 377, 251, 224, "Input Gain && Live EQ");
        lowerGroup(eq, {.slider = 31, .ruler = 56, .caption = 74, .frame = 29, .left = 758, .rulerLeft = 774,
                        .frameLeft = 740, .valueLeft = 748, .captionLeft = 742, .captionWidth = 46, .text = "Bass"});
        lowerGroup(eq, {.slider = 32, .ruler = 57, .caption = 75, .frame = 49, .left = 812, .rulerLeft = 829,
                        .frameLeft = 795, .valueLeft = 803, .captionLeft = 797, .captionWidth = 46, .text = "Mid"});
        lowerGroup(eq, {.slider = 33, .ruler = 58, .caption = 76, .frame = 50, .left = 867, .rulerLeft = 884,
                        .frameLeft = 850, .valueLeft = 858, .captionLeft = 852, .captionWidth = 46, .text = "Treble"});
        // The leftmost group, Gain on slider 30, is created last of the four.
        lowerGroup(eq, {.slider = 30, .ruler = 59, .caption = 77, .frame = 51, .left = 695, .rulerLeft = 712,
                        .frameLeft = 679, .valueLeft = 686, .captionLeft = 674, .captionWidth = 54, .text = "Gain"});

        // The Wah box on page 0 is made after the EQ box on page 1; they never show together.
        QWidget* wah = box(16, wahPage, 666, 335, 251, 266, "Wah");
        QComboBox* p = popup(w_.preFXBVPU, "preFXBVPU", wah, 707, 367, 92,
                             {QStringLiteral("MIDI-Wah"), QStringLiteral("P-Funk'n"), QStringLiteral("Auto Wah")},
                             &mainWND::preFXBVPU_Change);
        mainWND& w = w_;
        // The preFX popup's open step is also deferred to the window's open handlers.
        w_.controlOpenHandlers.push_back([&w, p] { w.preFXBVPU_Open(p); });
        // Same lower-row offsets as lowerGroup: frames at 402, values at 408, rulers at 447,
        // captions at 581.
        const int fr = kLowerRow - 36, val = kLowerRow - 30, rul = kLowerRow + 9, cap = kLowerRow + 143;
        slider(29, wah, 694, kLowerRow);
        frame(48, wah, 676, fr, 48);
        value(29, 48, 684, val);
        tag(72, wah, 671, 367, "Wah:");
        ruler(21, wah, 711, rul);
        frame(45, wah, 740, fr, 48);
        value(26, 45, 747, val);
        slider(26, wah, 758, kLowerRow);
        ruler(52, wah, 775, rul);
        slider(27, wah, 813, kLowerRow);
        ruler(53, wah, 830, rul);
        frame(46, wah, 795, fr, 48);
        value(27, 46, 803, val);
        frame(47, wah, 850, fr, 48);
        value(28, 47, 857, val);
        slider(28, wah, 868, kLowerRow);
        ruler(54, wah, 885, rul);
        caption(73, wah, 674, cap, 52, "Wah Pos");
        caption(69, wah, 738, cap, 52, "Depth");
        caption(70, wah, 793, cap, 52, "Speed");
        caption(71, wah, 848, cap, 52, "Base");
    }

    void fxSwitch()
    {
        // A small box holding only the pre-effect on/off switch.
        QWidget* b = box(17, page(), 612, 32, 79, 62, "FX");
        mainWND& w = w_;
        // Unchecked before its action is bound, so the initial state runs no handler.
        f_.create(w_.preFXBVCB,
                  ControlSpec{.name = "preFXBVCB", .parent = b, .left = 628, .top = 61, .width = 53, .height = 20,
                              .text = QStringLiteral("ON"), .fontPx = 11},
                  [](QCheckBox* c) { c->setChecked(false); },
                  [&w](QCheckBox* c) { bindAction(c, &w, &mainWND::preFXBVCB_Action); });
    }

    void stompPhoto()
    {
        // Over the Stompbox box's upper right corner, but a child of the page:
        // disabling the box leaves the photo as it is.
        canvas(w_.stompCanvas, "stompCanvas", page(), 181, 356, 60, 42, &mainWND::stompCanvas_Paint);
    }

    // Every group except the guitar-page title and rules goes onto the bass page.
    QWidget* page() const { return w_.page(kBassPage); }

    // Held only while build() runs; closures that outlive it capture the window, never the
    // builder.
    mainWND& w_;
    ControlFactory& f_;
};

// The slider class asks the window for the post effect row (the delay time
// display) and has it enable the denoiser and crossover companions.
void bindBassSliderHooks()
{
    // The hooks are shared by every invertSlider; each one looks the window up on every call, so
    // it does nothing while no window exists.
    invertSliderHooks& h = invertSlider::hooks();
    h.postFXBVRow = [] {
        const mainWND* m = mainWND::existing();
        // Gives row 0 when there is no window or the post FX popup has not been made yet.
        return m && m->postFXBVPU ? m->postFXBVPU->currentIndex() : 0;
    };
    // The int the slider passes is ignored; the window recomputes the denoiser controls itself.
    h.setDenoiserCtrls = [](int) {
        if (mainWND* m = mainWND::existing())
            m->setDenoiserCtrls();
    };
    h.setBalanceEnabled = [](bool on) {
        mainWND* m = mainWND::existing();
        if (!m)
            return;
        // Slider 14 and its value are the crossover Balance pair; each is checked for null, since
        // a hook can run before the page exists.
        for (QWidget* c : {static_cast<QWidget*>(m->vbSlider[14]), static_cast<QWidget*>(m->vbSlideVal[14])})
            if (c)
                c->setEnabled(on);
    };
    // A slider the program moves (received value, preset, paste under a code
    // change) shows its value but sends nothing.
    h.sendLiveMidiCtrlBV = [](int id, int value) {
        mainWND* m = mainWND::existing();
        if (m && m->changeOrigin.byUser())
            m->sendLiveMidiCtrlBV(id, value);
    };
}

} // namespace

void createBassPage(mainWND& w)
{
    // The hooks are set before any control exists, so any slider created by the build already
    // finds them in place.
    bindBassSliderHooks();
    // A temporary builder: it is destroyed when build() returns, which is why its closures hold
    // the window instead.
    BassPageBuilder(w).build();
}

} // namespace tb::layout
