// The bottom band below the page panel: the preset strip on its own two-page
// panel and the status row around it.
#include "layout/control_factory.h"
#include "layout/layout_batches.h"
#include "layout/looks.h"
#include "layout/progress_wheel.h"
#include "layout/qt_traps.h"
#include "layout/up_down_arrows.h"
#include "platform/pictures.h"
#include "shell/main_wnd.h"

#include <QFrame>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace tb::layout {

namespace {

// Longest preset name the amplifier stores.
constexpr int kPresetNameChars = 16;

} // namespace

// Builds the bottom band in creation order. The status label comes first, then PagePanel1, then
// the preset controls parented to its page 0, then the status-row buttons and indicators parented
// to the window content.
void createPresetStrip(mainWND& w)
{
    auto& f = w.factory();
    QWidget* win = w.content();

    // The label starts with the polling message and is styled by plainLabel.
    f.create(w.productNameST,
             ControlSpec{.name = "productNameST", .parent = win, .left = 52, .top = 625, .width = 191, .height = 20,
                         .text = QStringLiteral("Polling MIDI devices..."), .fontPx = 10,
                         .align = Qt::AlignLeft | Qt::AlignVCenter},
             plainLabel);

    // Page 0 holds the strip, page 1 is empty: PagePanel2_Change picks one.
    f.create(w.PagePanel1,
             ControlSpec{.name = "PagePanel1", .parent = win, .left = 252, .top = 614, .width = 480, .height = 38},
             [](QStackedWidget* p) {
                 p->setFrameShape(QFrame::NoFrame);
                 // Page order sets the indices: 0 is the strip, 1 is empty.
                 for (const char* n : {"presetStripPage", "emptyStripPage"}) {
                     auto* page = new QWidget(p);
                     page->setObjectName(QString::fromLatin1(n));
                     p->addWidget(page);
                 }
                 p->setCurrentIndex(0);
             });
    // This reads widget(0) only after the panel above has its pages; every preset control below
    // takes this page as its parent.
    QWidget* strip = w.PagePanel1->widget(0);

    // StaticText2 is one array shared across pages: this band uses element 10, and the setup page
    // uses elements such as 8, 35 to 38, 60, 78 and 79, each filled by one create call.
    f.create(w.StaticText2[10],
             ControlSpec{.name = "StaticText2", .index = 10, .parent = strip, .left = 254, .top = 625, .width = 45,
                         .height = 20, .text = QStringLiteral("Preset:"), .fontPx = 10,
                         .align = Qt::AlignRight | Qt::AlignVCenter},
             plainLabel);
    // Get and Send act on the amplifier; they are enabled once its preset list
    // has been read.
    f.create(w.getPresetBB, ControlSpec{.name = "getPresetBB", .parent = strip, .left = 669, .top = 622,
                                        .width = 45, .height = 22, .text = QStringLiteral("Get"), .fontPx = 11,
                                        .enabled = false},
             NoOp{}, [&w](QPushButton* b) { bindAction(b, &w, &mainWND::getPresetBB_Action); });
    f.create(w.sendPresetBB, ControlSpec{.name = "sendPresetBB", .parent = strip, .left = 471, .top = 622,
                                         .width = 45, .height = 22, .text = QStringLiteral("Send"), .fontPx = 11,
                                         .enabled = false},
             NoOp{}, [&w](QPushButton* b) { bindAction(b, &w, &mainWND::sendPresetBB_Action); });
    // Bank and letter, each a label in a sunken frame.
    f.create(w.ImageWell2[0], ControlSpec{.name = "ImageWell2", .index = 0, .parent = strip, .left = 526,
                                          .top = 619, .width = 46, .height = 26},
             valueFrame);
    // The label is a child of the bank frame made just before it; its spec places it 10 pixels
    // right of and 4 pixels below the frame's position, close to centred given the 19 spare pixels
    // across and 6 down.
    f.create(w.StaticText1[0],
             ControlSpec{.name = "StaticText1", .index = 0, .parent = w.ImageWell2[0], .left = 536, .top = 623,
                         .width = 27, .height = 20, .text = QStringLiteral("1"), .fontPx = 11,
                         .align = Qt::AlignCenter},
             plainLabel);
    f.create(w.ImageWell2[1], ControlSpec{.name = "ImageWell2", .index = 1, .parent = strip, .left = 598,
                                          .top = 619, .width = 46, .height = 26},
             valueFrame);
    // The letter label starts at "A" inside the second frame, with the same 10 and 4 pixel offsets
    // from that frame.
    f.create(w.StaticText1[1],
             ControlSpec{.name = "StaticText1", .index = 1, .parent = w.ImageWell2[1], .left = 608, .top = 623,
                         .width = 27, .height = 20, .text = QStringLiteral("A"), .fontPx = 11,
                         .align = Qt::AlignCenter},
             plainLabel);
    // Both arrows share their handlers, which read the pressed control's index.
    auto bindArrows = [&w](int index) {
        // The binder copies index by value, so each arrow reports its own element; a reference to
        // bindArrows' parameter would dangle once bindArrows returns.
        return [&w, index](UpDownArrows* a) {
            // With w as the context object, these connections end when the window is destroyed.
            QObject::connect(a, &UpDownArrows::up, &w, [&w, index] { w.UpDownArrows1_Up(index); });
            QObject::connect(a, &UpDownArrows::down, &w, [&w, index] { w.UpDownArrows1_Down(index); });
        };
    };
    // Each arrow sits 4 pixels right of its frame: 526 + 46 = 572, so 576 here, and 598 + 46 =
    // 644, so 648 below.
    f.create<UpDownArrows>(w.UpDownArrows1[0],
                           ControlSpec{.name = "UpDownArrows1", .index = 0, .parent = strip, .left = 576,
                                       .top = 621, .width = 13, .height = 23},
                           NoOp{}, bindArrows(0));
    f.create<UpDownArrows>(w.UpDownArrows1[1],
                           ControlSpec{.name = "UpDownArrows1", .index = 1, .parent = strip, .left = 648,
                                       .top = 622, .width = 13, .height = 23},
                           NoOp{}, bindArrows(1));
    f.create(w.presetNameEF,
             ControlSpec{.name = "presetNameEF", .parent = strip, .left = 304, .top = 622, .width = 148,
                         .height = 22, .fontPx = 12, .align = Qt::AlignLeft | Qt::AlignVCenter},
             [](QLineEdit* e) {
                 // setMaxLength and the regex's {0,16} bound both use kPresetNameChars, so the two
                 // limits stay equal; the validator is parented to the field and goes with it.
                 e->setMaxLength(kPresetNameChars);
                 // The name travels in a 7-bit SysEx field and becomes a file
                 // name: printable ASCII only (blank to "~"), nothing the typing
                 // could turn into a path.
                 e->setValidator(new QRegularExpressionValidator(
                     QRegularExpression(QStringLiteral("[\\x20-\\x7E]{0,%1}").arg(kPresetNameChars)), e));
                 e->setFrame(true);
                 QPalette p = e->palette();
                 // Base is the text-entry background, set white here rather than left to the
                 // style.
                 p.setColor(QPalette::Base, Qt::white);
                 e->setPalette(p);
             });

    // Never seen: hidden, disabled and beyond the window's right edge.
    f.create(w.readCabBTN, ControlSpec{.name = "readCabBTN", .parent = win, .left = 954, .top = 623, .width = 45,
                                       .height = 22, .text = QStringLiteral("Read"), .fontPx = 11,
                                       .visible = false, .enabled = false},
             NoOp{}, [&w](QPushButton* b) { bindAction(b, &w, &mainWND::readCabBTN_Action); });
    // Created hidden and disabled, the wheel's timer stays stopped, since follow starts it only
    // when the wheel is enabled and visible; it has no setup or binding step.
    f.create<ProgressWheel>(w.ProgressWheel1, ControlSpec{.name = "ProgressWheel1", .parent = win, .left = 7,
                                                          .top = 626, .width = 16, .height = 16,
                                                          .visible = false, .enabled = false});
    f.create(w.powerCanvas,
             ControlSpec{.name = "powerCanvas", .parent = win, .left = 29, .top = 626, .width = 16, .height = 16},
             [](QLabel* c) {
                 // The power indicator is a QLabel showing a pixmap, not a button, and never takes
                 // focus.
                 c->setFocusPolicy(Qt::NoFocus);
                 c->setAlignment(Qt::AlignCenter);
                 // If LineStatusNone returns null, the label is left without a picture.
                 if (const QPixmap* none = tb::LineStatusNone())
                     c->setPixmap(*none);
             });
    // Library and Tuner start disabled, like Get and Send; as plain buttons their Action runs on
    // clicked.
    f.create(w.libraryBTN,
             ControlSpec{.name = "libraryBTN", .parent = win, .left = 790, .top = 622, .width = 60, .height = 22,
                         .text = QStringLiteral("Library"), .fontPx = 11, .enabled = false},
             NoOp{}, [&w](QPushButton* b) { bindAction(b, &w, &mainWND::libraryBTN_Action); });
    f.create(w.tunerBTN,
             ControlSpec{.name = "tunerBTN", .parent = win, .left = 878, .top = 622, .width = 44, .height = 22,
                         .text = QStringLiteral("Tuner"), .fontPx = 11, .enabled = false},
             NoOp{}, [&w](QPushButton* b) { bindAction(b, &w, &mainWND::tunerBTN_Action); });
}

} // namespace tb::layout
