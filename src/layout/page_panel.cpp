// The main window's page panel and the first controls of the setup page.
#include "layout/control_factory.h"
#include "layout/qt_traps.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>

using tb::layout::ControlSpec;
using tb::layout::Face;

// Builds every control in three passes.
void mainWND::CreateControls()
{
    tb::logStep("CreateControls");
    // Creation order is z-order: the page panel first, every page after it.
    createPagePanel();
    createLayoutBatches();
    createTimers();
}

void mainWND::createPagePanel()
{
    auto& f = factory();
    // The third argument sets up the new widget and the fourth connects its signal to the window's
    // handler.
    f.create(PagePanel2, ControlSpec{.name = "PagePanel2", .parent = content(), .left = 0, .top = 0,
                                     .width = kWidth, .height = 612},
             [](QStackedWidget* p) {
                 // Four pages without tabs or frame; the guitar editor shows first.
                 static const char* names[kPageCount] = {"guitarPage", "bassPage", "libraryPage", "setupPage"};
                 p->setFrameShape(QFrame::NoFrame);
                 for (const char* n : names) {
                     auto* page = new QWidget(p);
                     page->setObjectName(QString::fromLatin1(n));
                     // Pages are added in names order, so index 0 is guitarPage and index 3, the
                     // page(3) used below, is setupPage.
                     p->addWidget(page);
                 }
                 p->setCurrentIndex(0);
             },
             [this](QStackedWidget* p) { tb::layout::bindChange(p, this, &mainWND::PagePanel2_Change); });

    // The popup gets no text and no setup step; its Change runs on every new selected row,
    // including rows set in code.
    f.create(midiInPortPU, ControlSpec{.name = "midiInPortPU", .parent = page(3), .left = 119, .top = 60,
                                       .width = 271, .height = 20, .face = Face::System},
             tb::layout::NoOp{},
             [this](QComboBox* c) { tb::layout::bindChange(c, this, &mainWND::midiInPortPU_Change); });

    // connectBTN starts hidden; as a plain, non-checkable button its Action runs on clicked.
    f.create(connectBTN, ControlSpec{.name = "connectBTN", .parent = page(3), .left = 119, .top = 126,
                                     .width = 60, .height = 22, .text = QStringLiteral("Connect"), .fontPx = 11,
                                     .visible = false},
             tb::layout::NoOp{},
             [this](QPushButton* b) { tb::layout::bindAction(b, this, &mainWND::connectBTN_Action); });
}
