/*
 * Tests for the control factory. Each create call fills the pointer slot it is handed, takes a
 * rectangle given in window coordinates whatever the parent chain, applies the kind's defaults and
 * a pixel font, and registers the control under its name and index. Two optional lambdas follow
 * the spec: the first sets initial state, the second binds a handler. The tests expect no handler
 * to run until construction ends, and a second control with the same name and index to be refused.
 * The last test checks the real main window's page panel and setup controls.
 */
#include "layout/control_factory.h"
#include "layout/qt_traps.h"
#include "shell/globals.h"
#include "shell/main_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include <array>

namespace {

using tb::layout::ControlSpec;

// Stand-ins for the editor's slider and tick ruler: widgets built with a parent.
struct Slider : QSlider { explicit Slider(QWidget* p) : QSlider(p) {} };
// The test below checks that create can build this subclass into a plain QWidget slot.
struct Ruler : QWidget { explicit Ruler(QWidget* p) : QWidget(p) {} };

// Counts calls so tests can tell whether a bound handler ran during construction or only
// afterwards.
struct Handlers : QObject {
    int changes = 0, actions = 0;
    void popup(QComboBox*) { ++changes; }
    void panel(QStackedWidget*) { ++changes; }
    void action(QAbstractButton*) { ++actions; }
};

class Factory : public ::testing::Test {
protected:
    // The fixed window size keeps window coordinates and the mapping back through nested parents
    // stable.
    void SetUp() override { window.setFixedSize(932, 652); }
    QWidget window;
    tb::layout::ControlRegistry registry;
    // Every control built in a test goes into this registry, so the lookups below can check
    // registration.
    tb::layout::ControlFactory f{&window, registry};
    QWidget* at(const QWidget* w) { return const_cast<QWidget*>(w); }
    // Maps a control's origin through all its parents to window coordinates, the frame the specs
    // use.
    QPoint inWindow(const QWidget* w) { return w->mapTo(&window, QPoint(0, 0)); }
};

TEST_F(Factory, WindowCoordinatesHoldThroughNestedParents)
{
    QStackedWidget* panel = nullptr;
    // The init lambda adds four pages, so widget(1) exists for the nested panel below.
    f.create(panel, {.name = "PagePanel2", .left = 0, .top = 0, .width = 932, .height = 612},
             [](QStackedWidget* p) { for (int i = 0; i < 4; ++i) p->addWidget(new QWidget(p)); });
    QWidget* bassPage = panel->widget(1);
    QStackedWidget* inner = nullptr;
    f.create(inner, {.name = "PagePanel3", .parent = bassPage, .left = 660, .top = 332, .width = 262, .height = 276},
             [](QStackedWidget* p) { p->addWidget(new QWidget(p)); });
    std::array<QGroupBox*, 18> boxes{};
    // Only slot 16 of the array is filled; create writes the new control into the slot it is
    // given.
    f.create(boxes[16], {.name = "GroupBox1", .index = 16, .parent = inner->widget(0), .left = 668, .top = 340,
                         .width = 240, .height = 260, .text = "Wah"});
    std::array<QFrame*, 54> frames{};
    f.create(frames[45], {.name = "ImageWell1", .index = 45, .parent = boxes[16], .left = 700, .top = 370,
                          .width = 48, .height = 26});
    std::array<QLabel*, 34> values{};
    f.create(values[26], {.name = "vbSlideVal", .index = 26, .parent = frames[45], .left = 707, .top = 376,
                          .width = 33, .height = 20, .text = "0", .fontPx = 11, .align = Qt::AlignCenter});
    std::array<Slider*, 34> sliders{};
    f.create(sliders[26], {.name = "vbSlider", .index = 26, .parent = boxes[16], .left = 716, .top = 406,
                           .width = 16, .height = 140});
    std::array<QWidget*, 62> rulers{};
    // The explicit template argument picks the class to build, even though the slot is a QWidget
    // pointer.
    f.create<Ruler>(rulers[52], {.name = "hatchMark", .index = 52, .parent = boxes[16], .left = 733, .top = 415,
                                 .width = 10, .height = 122});

    EXPECT_EQ(inWindow(inner), QPoint(660, 332));
    EXPECT_EQ(inWindow(boxes[16]), QPoint(668, 340));
    // Local position is window position minus the parent's: 668 - 660 = 8 and 340 - 332 = 8.
    EXPECT_EQ(boxes[16]->pos(), QPoint(8, 8));
    EXPECT_EQ(inWindow(frames[45]), QPoint(700, 370));
    EXPECT_EQ(inWindow(values[26]), QPoint(707, 376));
    // The frame sits at (700, 370), so the label's local position is (707 - 700, 376 - 370) = (7,
    // 6).
    EXPECT_EQ(values[26]->pos(), QPoint(7, 6));
    EXPECT_EQ(inWindow(sliders[26]), QPoint(716, 406));
    EXPECT_EQ(inWindow(rulers[52]), QPoint(733, 415));
    EXPECT_EQ(rulers[52]->size(), QSize(10, 122));
    EXPECT_NE(dynamic_cast<Ruler*>(rulers[52]), nullptr);

    // Kind defaults and pixel fonts.
    EXPECT_EQ(sliders[26]->orientation(), Qt::Vertical);
    // A slider left without init code still gets the factory's vertical orientation, range end and
    // tracking.
    EXPECT_EQ(sliders[26]->maximum(), 100);
    EXPECT_TRUE(sliders[26]->hasTracking());
    EXPECT_EQ(values[26]->font().pixelSize(), 11);
    // Registry lookups return the same pointers that create wrote into the array slots.
    EXPECT_EQ(registry.find("vbSlideVal", 26), values[26]);
    EXPECT_EQ(registry.find("hatchMark", 52), rulers[52]);
}

TEST_F(Factory, NoHandlerRunsDuringConstruction)
{
    Handlers h;
    QComboBox* popup = nullptr;
    QStackedWidget* panel = nullptr;
    QCheckBox* box = nullptr;
    std::array<QRadioButton*, 6> radios{};
    // The init lambda sets the popup's row before the bind lambda connects its handler, so the
    // test expects no Change yet.
    f.create(popup, {.name = "delayPU", .text = "Echo\nDelay\nPing Pong"},
             [](QComboBox* c) { c->setCurrentIndex(2); },
             [&](QComboBox* c) { tb::layout::bindChange(c, &h, &Handlers::popup); });
    f.create(panel, {.name = "panel"}, [](QStackedWidget* p) {
                 p->addWidget(new QWidget(p));
                 p->addWidget(new QWidget(p));
                 p->setCurrentIndex(1);
             },
             [&](QStackedWidget* p) { tb::layout::bindChange(p, &h, &Handlers::panel); });
    f.create(box, {.name = "fxONOFFCB", .text = "ON"}, [](QCheckBox* c) { c->setChecked(true); },
             [&](QCheckBox* c) { tb::layout::bindAction(c, &h, &Handlers::action); });
    for (int i = 0; i < 2; ++i)
        f.create(radios[i], {.name = "fxDeviceRB", .index = i, .text = "V-AMP"},
                 [i](QRadioButton* r) { r->setChecked(i == 1); },
                 [&](QRadioButton* r) { tb::layout::bindAction(r, &h, &Handlers::action); });
    // Each init lambda changed state (row 2, page 1, checked, radio 1), yet no handler may have
    // run.
    EXPECT_EQ(h.changes, 0);
    EXPECT_EQ(h.actions, 0);

    // Afterwards a value set in code runs the handler as a user's change does.
    popup->setCurrentIndex(0);
    // Row 2 to 0 and page 1 to 0 bring the change count from 0 to 2.
    panel->setCurrentIndex(0);
    EXPECT_EQ(h.changes, 2);
    tb::layout::setListIndex(popup, 0);  // same row: still runs Change
    EXPECT_EQ(h.changes, 3);
    // Unchecking the box gives actions 1; checking radio 0 gives 2, although it also unchecks
    // radio 1.
    box->setChecked(false);
    radios[0]->setChecked(true);  // one radio selected: one Action
    EXPECT_EQ(h.actions, 2);
    // The rows are replaced and row 1 selected without running Change, so the count stays at 3.
    tb::layout::fillRowsQuietly(popup, {"a", "b"}, 1);
    EXPECT_EQ(h.changes, 3);
    EXPECT_EQ(popup->currentIndex(), 1);
}

TEST_F(Factory, EachControlIsCreatedOnce)
{
    std::array<QLabel*, 81> labels{};
    // In a label a doubled "&" shows as one, so the text read back has a single "&".
    f.create(labels[3], {.name = "StaticText2", .index = 3, .text = "Amplifier && Cabinet"});
    EXPECT_EQ(labels[3]->text(), QStringLiteral("Amplifier & Cabinet"));
    EXPECT_EQ(labels[3]->objectName(), QStringLiteral("StaticText2(3)"));
    // A second create with a name and index already registered throws, whichever slot is passed.
    EXPECT_THROW(f.create(labels[3], {.name = "StaticText2", .index = 3}), std::logic_error);
    QLabel* other = nullptr;
    EXPECT_THROW(f.create(other, {.name = "StaticText2", .index = 3}), std::logic_error);
    // After the refused create the slot stays null and the registry still holds only the first
    // label.
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(registry.find("StaticText2", 3), labels[3]);
    EXPECT_EQ(registry.indexes("StaticText2"), std::vector<int>{3});

    QGroupBox* box = nullptr;
    f.create(box, {.name = "GroupBox1", .index = 0, .text = "Amplifier && Cabinet", .fontPx = 12});
    // The title keeps both ampersands as given.
    EXPECT_EQ(box->title(), QStringLiteral("Amplifier && Cabinet"));  // QGroupBox shows one "&"
    EXPECT_EQ(box->font().pixelSize(), 12);
}

TEST(MainWindowPanel, PagePanelAndSetupControls)
{
    // Builds the real window from reset globals, without setting a MIDI client factory.
    tb::resetGlobals();
    mainWND w;
    ASSERT_NE(w.PagePanel2, nullptr);
    EXPECT_EQ(w.PagePanel2->geometry(), QRect(0, 0, 932, 612));
    EXPECT_EQ(w.PagePanel2->count(), 4);
    EXPECT_EQ(w.PagePanel2->currentIndex(), 0);
    EXPECT_EQ(w.control("PagePanel2"), w.PagePanel2);
    EXPECT_EQ(w.controlAs<QComboBox>("midiInPortPU"), w.midiInPortPU);

    // The MIDI input popup lives on page 3 but is placed in content coordinates at (119, 60).
    EXPECT_EQ(w.midiInPortPU->parentWidget(), w.page(3));
    EXPECT_EQ(w.midiInPortPU->mapTo(w.content(), QPoint(0, 0)), QPoint(119, 60));
    EXPECT_EQ(w.midiInPortPU->size(), QSize(271, 20));
    EXPECT_GE(w.midiInPortPU->count(), 1);  // Open lists the sources, or says there are none
    EXPECT_EQ(w.connectBTN->mapTo(w.content(), QPoint(0, 0)), QPoint(119, 126));
    EXPECT_EQ(w.connectBTN->text(), QStringLiteral("Connect"));
    // The Connect button is created hidden and takes no keyboard focus.
    EXPECT_TRUE(w.connectBTN->isHidden());
    EXPECT_EQ(w.connectBTN->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(w.connectBTN->font().pixelSize(), 11);
    // Created first, so every later control lies above the panel.
    EXPECT_EQ(w.content()->children().value(0), w.PagePanel2);
}

} // namespace
