// Copy and paste of control groups through the group boxes' contextual menu,
// watched on the controls and on the wire to a simulated amplifier.
#include "amp_window.h"

#include "editor/amp_models.h"
#include "editor/copy_groups.h"
#include "editor/copy_groups_table.h"
#include "midi/sysex.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace {

using tb::copypaste::Control;
using tb::copypaste::CopyGroup;
using tbtest::CCs;

class CopyPaste : public tbtest::AmpWindow {
protected:
    // The window linked up to the device's amp.
    void openLinked(int device)
    {
        open(device);
        linkUp();
        if (device == tb::kDeviceBassVamp)
            w->vampType = 1;
        // No dialog in the way of a pasted FX assignment; Auto off so an amp
        // brings no cabinet of its own.
        const tb::CodeChange code(w->changeOrigin);
        if (w->fxControlWarnCB)
            w->fxControlWarnCB->setChecked(false);
        if (w->firmwareCB)
            w->firmwareCB->setChecked(false);
        if (w->autoCabCB)
            w->autoCabCB->setChecked(false);
        if (w->autoCabBVCB)
            w->autoCabBVCB->setChecked(false);
    }
    QComboBox* popup(Control c) const
    {
        const std::map<Control, QComboBox*> popups = {
            {Control::ampPU, w->ampPU},           {Control::cabPU, w->cabPU},
            {Control::reverbTypePU, w->reverbTypePU}, {Control::controlAssignPU, w->controlAssignPU},
            {Control::delayPU, w->delayPU},       {Control::prefxPU, w->prefxPU},
            {Control::postfxPU, w->postfxPU},     {Control::ampBVPU, w->ampBVPU},
            {Control::cabBVPU, w->cabBVPU},       {Control::stompBoxPU, w->stompBoxPU},
            {Control::postFXBVPU, w->postFXBVPU}, {Control::preFXBVPU, w->preFXBVPU},
        };
        const auto it = popups.find(c);
        return it == popups.end() ? nullptr : it->second;
    }
    QCheckBox* check(Control c) const
    {
        return c == Control::driveSendCB    ? w->driveSendCB
               : c == Control::reverbSendCB ? w->reverbSendCB
               : c == Control::fxONOFFCB    ? w->fxONOFFCB
                                            : nullptr;
    }
    invertSlider* slider(const CopyGroup& g, int i) const
    {
        return g.bass ? w->vbSlider[std::size_t(i)] : w->vSlider[std::size_t(i)];
    }
    // Sets every control of the group as the program would: sound A or B.
    void setSound(const CopyGroup& g, bool a)
    {
        const tb::CodeChange code(w->changeOrigin);
        for (const auto& c : g.controls) {
            if (c.control == Control::Slider) {
                invertSlider* s = slider(g, c.slider);
                ASSERT_NE(s, nullptr);
                s->setVal(a ? s->minimum() + std::max(1, (s->maximum() - s->minimum()) / 2) : s->minimum());
            } else if (QCheckBox* b = check(c.control)) {
                b->setChecked(a);
            } else {
                QComboBox* p = popup(c.control);
                ASSERT_NE(p, nullptr);
                ASSERT_GT(p->count(), 2);
                p->setCurrentIndex(a ? 1 : 2);
            }
        }
    }
    // What the group's controls show.
    std::vector<int> shown(const CopyGroup& g) const
    {
        std::vector<int> out;
        for (const auto& c : g.controls) {
            if (c.control == Control::Slider)
                out.push_back(slider(g, c.slider)->getVal());
            else if (QCheckBox* b = check(c.control))
                out.push_back(b->isChecked() ? 1 : 0);
            else
                out.push_back(popup(c.control)->currentIndex());
        }
        return out;
    }
    // The box's menu for a click at x; its item captions.
    QStringList menuAt(int box, int x)
    {
        QMenu menu;
        const bool shows = w->GroupBox1_ConstructContextualMenu(w->GroupBox1[std::size_t(box)], &menu, x, 5);
        QStringList items;
        for (QAction* a : menu.actions())
            items << a->text();
        EXPECT_EQ(shows, !items.isEmpty());
        return items;
    }
    // Chooses the item captioned `caption` of the box's menu at x.
    void choose(int box, int x, const QString& caption)
    {
        QMenu menu;
        QGroupBox* b = w->GroupBox1[std::size_t(box)];
        ASSERT_TRUE(w->GroupBox1_ConstructContextualMenu(b, &menu, x, 5));
        for (QAction* a : menu.actions())
            if (a->text() == caption) {
                EXPECT_FALSE(w->GroupBox1_ContextualMenuAction(b, a));
                return;
            }
        ADD_FAILURE() << "no item " << caption.toStdString();
    }
    // x of a click on the group's own half of its box.
    int clickX(const CopyGroup& g) const
    {
        const int width = w->GroupBox1[std::size_t(g.box)]->width();
        return (g.number == 2 || g.number == 4) ? width - 2 : 2;
    }
    // Every group of a page: copy sound A, paste it over sound B.
    void copyPasteEachGroup(bool bass)
    {
        for (const CopyGroup& g : tbtest::theCopyGroups()) {
            if (g.bass != bass)
                continue;
            SCOPED_TRACE(g.copyCaption);
            setSound(g, true);
            const std::vector<int> a = shown(g);
            choose(g.box, clickX(g), QString::fromLatin1(g.copyCaption));
            EXPECT_EQ(w->cmArrayGroupID, g.number);
            // What the user sends changing each control from B to A, in order.
            setSound(g, false);
            ASSERT_NE(shown(g), a);
            const CCs byHand = wire([&] { userSets(g, a); });
            ASSERT_EQ(shown(g), a);
            setSound(g, false);
            const CCs sent = wire([&] { choose(g.box, clickX(g), QString::fromLatin1(g.pasteCaption)); });
            EXPECT_EQ(shown(g), a);
            EXPECT_FALSE(sent.empty());
            // Every change reached the amplifier once, as from the user's hand.
            EXPECT_EQ(sent, byHand);
        }
    }
    // The user sets the group's controls to `values`, one after the other.
    void userSets(const CopyGroup& g, const std::vector<int>& values)
    {
        for (std::size_t i = 0; i < g.controls.size(); ++i) {
            const auto& c = g.controls[i];
            if (c.control == Control::Slider)
                slider(g, c.slider)->setValue(values[i]);
            else if (QCheckBox* b = check(c.control))
                b->setChecked(values[i] == 1);
            else
                popup(c.control)->setCurrentIndex(values[i]);
        }
    }

};

TEST_F(CopyPaste, EveryGuitarGroupPastesWhatWasCopiedAndSendsItOnce)
{
    openLinked(tb::kDeviceVampire);
    copyPasteEachGroup(false);
}

TEST_F(CopyPaste, EveryBassGroupPastesWhatWasCopiedAndSendsItOnce)
{
    openLinked(tb::kDeviceBassVamp);
    copyPasteEachGroup(true);
}

// Copy items of every box, Paste only in the box (or half) of the group held.
TEST_F(CopyPaste, TheMenuOffersPasteOnlyForTheGroupHeld)
{
    openLinked(tb::kDeviceBassVamp);
    const int half12 = w->GroupBox1[12]->width() / 2;
    EXPECT_EQ(menuAt(12, 1), QStringList{"Copy Compressor"});
    EXPECT_EQ(menuAt(13, w->GroupBox1[13]->width() - 1), QStringList{"Copy Denosier"});
    EXPECT_EQ(menuAt(1, 1), QStringList{"Copy FX"});
    for (int box : {3, 5, 10, 15, 17})
        EXPECT_TRUE(menuAt(box, 1).isEmpty()) << box;

    choose(12, 1, "Copy Compressor");
    EXPECT_EQ(menuAt(12, half12 - 1), (QStringList{"Copy Compressor", "Paste Compressor"}));
    EXPECT_EQ(menuAt(12, half12 + 1), QStringList{"Copy XOVER"});

    choose(6, 1, "Copy FX Delay");
    EXPECT_EQ(menuAt(6, 1), (QStringList{"Copy FX Delay", "Paste FX Delay"}));
    choose(14, 1, "Copy Stompbox Settings");
    EXPECT_EQ(menuAt(6, 1), QStringList{"Copy FX Delay"});
    EXPECT_EQ(menuAt(14, 1), (QStringList{"Copy Stompbox Settings", "Paste Stompbox Settings"}));
    EXPECT_EQ(menuAt(12, 1), QStringList{"Copy Compressor"});

    // A text of no caption does nothing.
    QAction stray(QStringLiteral("Paste Compressor"));
    w->GroupBox1_ContextualMenuAction(w->GroupBox1[14], &stray);
    EXPECT_EQ(w->cmArrayGroupID, 5);
}

// The clipboard keeps the amp's number: after the amp list is rebuilt for
// another table, a paste selects the same amp, not the same row.
TEST_F(CopyPaste, APastedAmpIsTheSameAmpInARebuiltList)
{
    openLinked(tb::kDeviceVampire);
    int copiedAmp = -1;
    int copiedRow = -1;
    for (int row = 0; row < w->ampPU->count() && copiedAmp < 0; ++row) {
        const auto number = tb::getNumberFromAmpName(w->ampPU->itemText(row).toStdString(), false);
        if (!number)
            continue;
        const QString v3 = QString::fromStdString(tb::getAmpNameFromNumber(*number, true));
        std::vector<std::string> names = tb::sortedAmpNames(tb::AmpTableKind::Vamp3);
        const auto at = std::find(names.begin(), names.end(), v3.toStdString());
        if (at != names.end() && int(at - names.begin()) != row) {
            copiedAmp = *number;
            copiedRow = row;
        }
    }
    ASSERT_GE(copiedAmp, 0);
    {
        const tb::CodeChange code(w->changeOrigin);
        w->ampPU->setCurrentIndex(copiedRow);
    }
    choose(0, 2, "Copy Amp/Cab Settings");
    tb::gVAMP3 = true;
    {
        const tb::CodeChange code(w->changeOrigin);
        w->buildAmpListPU();
    }
    choose(0, 2, "Paste Amp/Cab Settings");
    EXPECT_EQ(tb::getNumberFromAmpName(w->ampPU->currentText().toStdString(), true), copiedAmp);
    EXPECT_NE(w->ampPU->currentIndex(), copiedRow);
}

// With "Auto" the amp brings its default cabinet; the pasted cabinet follows
// and is the one that stays, on the page and in the amplifier.
TEST_F(CopyPaste, ThePastedCabinetFollowsTheAmpsDefault)
{
    constexpr int kCabinetCC = 23;
    openLinked(tb::kDeviceVampire);
    const CopyGroup& g = tbtest::theCopyGroups()[8];
    ASSERT_EQ(g.number, 9);
    setSound(g, true);
    const int pastedCab = w->cabPU->currentIndex();
    const auto number = tb::getNumberFromAmpName(w->ampPU->currentText().toStdString(), false);
    ASSERT_TRUE(number);
    const int defaultCab = tb::defaultCabinet(tb::AmpTableKind::Vamp2, *number).value_or(-1);
    ASSERT_NE(defaultCab, pastedCab);
    choose(0, 2, "Copy Amp/Cab Settings");
    setSound(g, false);
    {
        const tb::CodeChange code(w->changeOrigin);
        w->autoCabCB->setChecked(true);
    }
    const CCs sent = wire([&] { choose(0, 2, "Paste Amp/Cab Settings"); });
    EXPECT_EQ(w->cabPU->currentIndex(), pastedCab);
    CCs cabs;
    for (const auto& cc : sent)
        if (cc.first == kCabinetCC)
            cabs.push_back(cc);
    EXPECT_EQ(cabs, (CCs{{kCabinetCC, defaultCab}, {kCabinetCC, pastedCab}}));
}

} // namespace

namespace {

// A right-click on a box opens its menu; choosing Copy fills the clipboard.
TEST_F(CopyPaste, ARightClickOpensTheBoxsMenu)
{
    openLinked(tb::kDeviceVampire);
    QStringList items;
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions())
            items << a->text();
        if (!menu->actions().isEmpty()) {
            menu->setActiveAction(menu->actions().front());
            QTest::keyClick(menu, Qt::Key_Return);
        }
        if (menu->isVisible())
            menu->close();
    });
    QGroupBox* box = w->GroupBox1[6];
    Q_EMIT box->customContextMenuRequested(QPoint(3, 3));
    EXPECT_EQ(items, QStringList{"Copy FX Delay"});
    EXPECT_EQ(w->cmArrayGroupID, 13);
    EXPECT_EQ(box->contextMenuPolicy(), Qt::CustomContextMenu);
}

} // namespace
