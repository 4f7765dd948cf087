// Copy and paste of control groups through the group boxes' contextual menu.
#include "editor/amp_models.h"
#include "editor/copy_groups.h"
#include "editor/invert_slider.h"
#include "shell/main_wnd.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>

#include <algorithm>

namespace {

using tb::copypaste::Control;

// The null check keeps a null box from matching an empty array slot. The result is the box's
// GroupBox1 index, or -1.
int boxIndex(const std::array<QGroupBox*, 18>& boxes, const QGroupBox* box)
{
    const auto it = std::find(boxes.begin(), boxes.end(), box);
    return (box && it != boxes.end()) ? int(it - boxes.begin()) : -1;
}

} // namespace

void mainWND::bindGroupBox1Menu(int index)
{
    QGroupBox* box = GroupBox1[std::size_t(index)];
    if (!box)
        return;
    // Custom policy on every box: a box without a group shows no menu rather
    // than its parent's.
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    // A new menu is built per request. It runs only when a group claims the click, and the chosen
    // action is handled only when the user picks one, since exec returns null on dismissal.
    connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) {
        // Stack-owned and parented to the box, so it is gone once the lambda returns.
        QMenu menu(box);
        if (!GroupBox1_ConstructContextualMenu(box, &menu, at.x(), at.y()))
            return;
        if (QAction* chosen = menu.exec(box->mapToGlobal(at)))
            GroupBox1_ContextualMenuAction(box, chosen);
    });
}

// y is unnamed because the split between groups depends on x only.
bool mainWND::GroupBox1_ConstructContextualMenu(QGroupBox* box, QMenu* base, int x, int)
{
    const int index = boxIndex(GroupBox1, box);
    if (index < 0 || !base)
        return false;
    // The position is in the box's own coordinates. For example, in box 12 of width 300, x = 160
    // gives group 2, XOVER.
    const auto number = tb::copypaste::copyGroupAt(index, double(x), double(box->width()));
    const tb::copypaste::CopyGroup* group = number ? tb::copypaste::copyGroup(*number) : nullptr;
    if (!group)
        return false;
    base->addAction(QString::fromLatin1(group->copyCaption));
    // Paste is offered only when the clipboard last held this very group; copyPasteGroup sets
    // cmArrayGroupID after both copy and paste.
    if (cmArrayGroupID == group->number)
        base->addAction(QString::fromLatin1(group->pasteCaption));
    return true;
}

// The action carries only its text, so its group is found by comparing captions. The function
// returns false in every case.
bool mainWND::GroupBox1_ContextualMenuAction(QGroupBox* box, QAction* item)
{
    const int index = boxIndex(GroupBox1, box);
    if (index < 0 || !item)
        return false;
    const QString text = item->text();
    // Every group of the box is tried, so the right half's caption matches even though the box
    // holds two groups.
    for (int number : tb::copypaste::copyGroupsOfBox(index)) {
        const tb::copypaste::CopyGroup* group = tb::copypaste::copyGroup(number);
        if (text == QLatin1String(group->copyCaption)) {
            copyPasteGroup(number, true);
            break;
        }
        if (text == QLatin1String(group->pasteCaption)) {
            copyPasteGroup(number, false);
            break;
        }
    }
    return false;
}

// Copy reads each listed control into its cmArray position; paste writes those positions back into
// the same controls.
void mainWND::copyPasteGroup(int32_t number, bool copy)
{
    const tb::copypaste::CopyGroup* group = tb::copypaste::copyGroup(number);
    if (!group)
        return;
    // Slider and checkbox entries give nullptr here.
    const auto popupOf = [this](Control c) -> QComboBox* {
        switch (c) {
        case Control::ampPU: return ampPU;
        case Control::cabPU: return cabPU;
        case Control::reverbTypePU: return reverbTypePU;
        case Control::controlAssignPU: return controlAssignPU;
        case Control::delayPU: return delayPU;
        case Control::prefxPU: return prefxPU;
        case Control::postfxPU: return postfxPU;
        case Control::ampBVPU: return ampBVPU;
        case Control::cabBVPU: return cabBVPU;
        case Control::stompBoxPU: return stompBoxPU;
        case Control::postFXBVPU: return postFXBVPU;
        case Control::preFXBVPU: return preFXBVPU;
        default: return nullptr;
        }
    };
    // Only the three checkboxes resolve; everything else gives nullptr.
    const auto checkOf = [this](Control c) -> QCheckBox* {
        switch (c) {
        case Control::driveSendCB: return driveSendCB;
        case Control::reverbSendCB: return reverbSendCB;
        case Control::fxONOFFCB: return fxONOFFCB;
        default: return nullptr;
        }
    };
    // Amps travel as amp numbers through the table the popup was filled from.
    const auto ampNumber = [this](Control c, const QString& text) -> std::optional<int> {
        const std::string name = text.toStdString();
        // The guitar popup is read through the table kind it was built for, ampListVamp3, not the
        // current device.
        return c == Control::ampPU ? tb::getNumberFromAmpName(name, ampListVamp3) : tb::getNumberFromAmpNameBV(name);
    };
    const auto ampName = [this](Control c, int amp) {
        return QString::fromStdString(c == Control::ampPU ? tb::getAmpNameFromNumber(amp, ampListVamp3)
                                                          : tb::getAmpNameFromNumberBV(amp));
    };

    for (const tb::copypaste::GroupControl& gc : group->controls) {
        int32_t& slot = cmArray[std::size_t(gc.position)];
        if (gc.control == Control::Slider) {
            // The group's bass flag picks between the bass and guitar slider arrays.
            invertSlider* slider = group->bass ? vbSlider[std::size_t(gc.slider)] : vSlider[std::size_t(gc.slider)];
            // A missing slider is skipped; on copy, its slot keeps whatever it held.
            if (!slider)
                continue;
            if (copy)
                slot = slider->getVal();
            else
                slider->setVal(slot);
        } else if (QCheckBox* check = checkOf(gc.control)) {
            // Stored as 1 or 0, and only exactly 1 checks the box on paste.
            if (copy)
                slot = check->isChecked() ? 1 : 0;
            else
                check->setChecked(slot == 1);
        } else if (QComboBox* popup = popupOf(gc.control)) {
            const bool amp = gc.control == Control::ampPU || gc.control == Control::ampBVPU;
            if (copy) {
                // A shown name with no amp number is stored as -1, which paste then ignores.
                slot = amp ? ampNumber(gc.control, popup->currentText()).value_or(-1) : popup->currentIndex();
            } else if (amp) {
                // An amp the current table lacks leaves the popup as it is.
                const int row = slot < 0 ? -1 : popup->findText(ampName(gc.control, slot), Qt::MatchExactly);
                if (row >= 0)
                    popup->setCurrentIndex(row);
            } else {
                // Other popups travel by row index, unchanged.
                popup->setCurrentIndex(slot);
            }
        }
    }
    // No CodeChange is held here, so handlers that test byUser() treat pasted values as the user's
    // changes.
    cmArrayGroupID = number;
}
