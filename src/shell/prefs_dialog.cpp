// The preferences dialog and the main window's handlePrefsWND, which runs it
// and applies its result to the setup page.
#include "shell/prefs_dialog.h"

#include "editor/hash_mark.h"
#include "editor/invert_slider.h"
#include "layout/fonts.h"
#include "layout/qt_traps.h"
#include "midi/sysex.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/main_wnd.h"
#include "shell/prefs_apply.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <algorithm>

namespace {

using tb::layout::Face;
using tb::layout::uiFont;

// These become midiCtrlID of dialog sliders 0 and 1 in setupSliders.
constexpr int kTunerFreqId = 100;
constexpr int kBypassVolId = 101;

// Names and places a freshly made widget and returns it typed as T, so construction fits in one
// expression.
template <class T> T* place(T* w, const char* name, int x, int y, int width, int height)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(x, y, width, height);
    return w;
}

QLabel* label(QWidget* parent, const char* text, int x, int y, int w, int h, int px, Qt::Alignment a)
{
    // Every label is named "StaticText1"; callers that need a distinct name set it afterwards, as
    // the slider value labels do.
    auto* l = place(new QLabel(QString::fromLatin1(text), parent), "StaticText1", x, y, w, h);
    l->setFont(uiFont(Face::LucidaGrande, px));
    l->setAlignment(a | Qt::AlignVCenter);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h)
{
    auto* c = place(new QCheckBox(QString::fromLatin1(text), parent), name, x, y, w, h);
    c->setFont(uiFont(Face::LucidaGrande, 11));
    // The caption fits its box in the fonts this desktop has, within the dialog.
    const int fits = std::min(c->sizeHint().width(), parent->width() - x - 4);
    if (fits > w)
        c->resize(fits, h);
    return c;
}

// The highest selected radio; 0 when none is.
template <class Radios> int checkedRadio(const Radios& radios)
{
    // Keeps the last checked index; skips null entries. None checked gives 0, the same as index 0
    // being checked.
    int found = 0;
    for (int i = 0; i < int(radios.size()); ++i)
        if (radios[i] && radios[i]->isChecked())
            found = i;
    return found;
}

void copyRows(const QComboBox* from, QComboBox* to)
{
    // Copies only the row texts plus the source's current index.
    QStringList rows;
    for (int i = 0; i < from->count(); ++i)
        rows << from->itemText(i);
    tb::layout::fillRowsQuietly(to, rows, from->currentIndex());
}

} // namespace

prefsWND::prefsWND(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("prefsWND"));
    setWindowTitle(QStringLiteral("Preferences"));
    // Fixed 693 by 331; every control below is placed in absolute pixels.
    setFixedSize(693, 331);
    const Qt::Alignment centre = Qt::AlignHCenter;
    const Qt::Alignment right = Qt::AlignRight;

    // Creation order is stacking order: each group box lies under its controls.
    GroupBox1[4] = place(new QGroupBox(QStringLiteral("Tuner"), this), "GroupBox1", 373, 23, 138, 256);
    // With no focus and no auto-default, Return still reaches OK, the default button.
    tunerBTN = place(new QPushButton(QStringLiteral("Tuner"), this), "tunerBTN", 420, 253, 44, 22);
    tunerBTN->setFocusPolicy(Qt::NoFocus);
    tunerBTN->setAutoDefault(false);
    tunerBTN->setFont(uiFont(Face::LucidaGrande, 11));
    hatchMark[1] = place(new hashMark(this), "hatchMark", 482, 95, 10, 122);
    hatchMark[0] = place(new hashMark(this), "hatchMark", 419, 95, 10, 122);
    StaticText1[3] = label(this, "Bypass Vol", 444, 229, 54, 20, 10, centre);
    StaticText1[0] = label(this, "Tuner Freq", 381, 229, 54, 20, 10, centre);
    pSlider[1] = place(new invertSlider(this), "pSlider", 465, 86, 16, 140);
    pSlider[0] = place(new invertSlider(this), "pSlider", 402, 86, 16, 140);
    // When linked, setupSliders raises slider 0's maximum to 30 and slider 1's to 127; unlinked,
    // slider 1 keeps 0 to 100.
    pSlider[0]->setRange(0, 30);
    pSlider[1]->setRange(0, 100);
    // Runs index 1 before 0, so index 1's frame and value label are created, and stacked, first.
    for (int i : {1, 0}) {
        const int x = i == 0 ? 386 : 449;
        ImageWell1[i] = place(new QFrame(this), "ImageWell1", x, 50, 48, 26);
        ImageWell1[i]->setFrameShape(QFrame::Box);
        pSlideVal[i] = label(this, "0", i == 0 ? 391 : 455, 53, 33, 20, 11, centre);
        // Renamed because label() names every label "StaticText1".
        pSlideVal[i]->setObjectName(QStringLiteral("pSlideVal"));
    }

    GroupBox1[0] = place(new QGroupBox(QStringLiteral("V-AMP Type"), this), "GroupBox1", 524, 23, 149, 225);
    const char* devices[] = {"V-AMP 2", "V-Amp Pro", "V-AMPIRE", "Bass V-AMP", "Bass V-AMP Pro", "V-AMP 3"};
    const int tops[] = {49, 82, 115, 149, 182, 216};
    // Radio index is the device number that checkedRadio returns and decidePrefsApply works on.
    for (int i = 0; i < 6; ++i) {
        fxDeviceRB[i] = place(new QRadioButton(QString::fromLatin1(devices[i]), this), "fxDeviceRB", 545, tops[i],
                              i < 4 ? 100 : 117, 20);
        fxDeviceRB[i]->setFont(uiFont(Face::LucidaGrande, 11));
    }
    // A default only: handlePrefsWND overwrites all six radios from the main window before showing
    // the dialog.
    fxDeviceRB[2]->setChecked(true);

    GroupBox1[1] = place(new QGroupBox(QStringLiteral("MIDI Setup"), this), "GroupBox1", 20, 23, 342, 116);
    StaticText1[1] = label(this, "Channel:", 235, 107, 46, 20, 10, right);
    midiInPortPU = place(new QComboBox(this), "midiInPortPU", 84, 49, 271, 20);
    midiCHPU = place(new QComboBox(this), "midiCHPU", 286, 105, 69, 20);
    // Row index is channel minus one: row 0 is "1" and row 15 is "16".
    for (int ch = 1; ch <= 16; ++ch)
        midiCHPU->addItem(QString::number(ch));
    midiCHPU->setCurrentIndex(0);
    StaticText1[2] = label(this, "In Port:", 27, 51, 52, 20, 11, right);
    StaticText1[4] = label(this, "Out Port:", 20, 77, 59, 20, 11, right);
    midiOutPortPU = place(new QComboBox(this), "midiOutPortPU", 84, 77, 271, 20);

    GroupBox1[2] = place(new QGroupBox(QStringLiteral("Printing"), this), "GroupBox1", 20, 151, 342, 46);
    printAMPTypeCB = checkBox(this, "printAMPTypeCB", "Print Preset Name AND Amp type", 37, 171, 312, 20);

    cancelBTN = place(new QPushButton(QStringLiteral("Cancel"), this), "cancelBTN", 37, 291, 80, 20);
    okBTN = place(new QPushButton(QStringLiteral("OK"), this), "okBTN", 583, 291, 80, 20);
    okBTN->setDefault(true);
    cancelBTN->setAutoDefault(false);

    GroupBox1[3] = place(new QGroupBox(QStringLiteral("V-AMP (not Bass V-AMP)"), this), "GroupBox1", 20, 211, 342, 68);
    firmwareCB = checkBox(this, "firmwareCB", "Firmware Version 2.2.0 or older", 37, 233, 203, 20);
    fxControlWarnCB = checkBox(this, "fxControlWarnCB", "Enable FX Control warnings", 37, 253, 203, 20);
    autoUPDCB = checkBox(this, "autoUPDCB", "Auto check for updates", 523, 252, 145, 27);

    connect(tunerBTN, &QPushButton::clicked, this, &prefsWND::tunerBTN_Action);
    connect(okBTN, &QPushButton::clicked, this, &prefsWND::okBTN_Action);
    connect(cancelBTN, &QPushButton::clicked, this, &prefsWND::cancelBTN_Action);

    // Both run inside the constructor, before handlePrefsWND copies anything in, and read the main
    // window's link state at that moment.
    tunerBTN_Open();
    Event_Open();
}

void prefsWND::tunerBTN_Open()
{
    const mainWND* w = mainWND::existing();
    if (!w || !w->linkActive)
        tunerBTN->setEnabled(false);
}

void prefsWND::tunerBTN_Action()
{
    mainWND* w = mainWND::existing();
    // The link is checked again at click time, since it can drop while the dialog is open.
    if (w && w->linkActive)
        w->sendTunerProgramChange();
}

void prefsWND::okBTN_Action()
{
    // handlePrefsWND treats only "OK" as confirming; any other caption, or none, counts as Cancel.
    buttonPressed = okBTN->text();
    hide();
}

void prefsWND::cancelBTN_Action()
{
    buttonPressed = cancelBTN->text();
    hide();
}

void prefsWND::reject()
{
    // Escape and the title bar's close button end the dialog as Cancel.
    buttonPressed = cancelBTN->text();
    QDialog::reject();
}

void prefsWND::Event_Open()
{
    setupSliders();
}

void prefsWND::setupSliders()
{
    const mainWND* w = mainWND::existing();
    // Unlinked, nothing is bound and slidersBound stays false, so handlePrefsWND copies no tuner
    // values back.
    if (!w || !w->linkActive)
        return;
    for (int i = 0; i < 2; ++i) {
        invertSlider* s = pSlider[i];
        // Held true for the setup and cleared afterwards, the same bracket handlePrefsWND uses
        // when writing values back.
        s->byPassUpdate = true;
        s->resultField = pSlideVal[i];
        s->midiCtrlID = i == 0 ? kTunerFreqId : kBypassVolId;
        s->setMaximum(i == 0 ? 30 : 127);
        // The main window's twins are vSlider[26] and vSlider[27]; a missing twin counts as 0.
        const invertSlider* twin = w->vSlider[26 + i];
        const int v = twin ? twin->getVal() : 0;
        // setVal runs the change handling only for a new value; the label
        // shows the value either way.
        if (s->getVal() == v && s->resultField)
            s->resultField->setText(QString::number(i == 0 ? 425 + v : v));
        // Example: both values 0, so setVal changes nothing and the label was already set above,
        // reading "425" for slider 0 and "0" for slider 1.
        s->setVal(v);
        s->byPassUpdate = false;
    }
    // Set only on the linked path.
    slidersBound = true;
}

void mainWND::handlePrefsWND()
{
    // One dialog at a time: the help window's menu stays usable while it shows.
    if (tb::gPrefsWNDOpen)
        return;
    // 1. While the dialog runs, the sliders send only the tuner settings.
    tb::gPrefsWNDOpen = true;
    // Resets the flag on every way out of the function, and only after d has been deleted.
    struct Done {
        ~Done() { tb::gPrefsWNDOpen = false; }
    } done;

    // 2.
    auto* d = new prefsWND(this);
    gCenterAllWindow(d, this, false);

    // 3. Device radios.
    for (int i = 0; i < 6; ++i)
        d->fxDeviceRB[i]->setChecked(fxDeviceRB[i] && fxDeviceRB[i]->isChecked());
    // Read from the main window's own radios, so it is the device before the dialog runs.
    const int oldDevice = checkedRadio(fxDeviceRB);
    // 4 to 6. Ports and channel; their rows are the setup page's.
    if (midiInPortPU)
        copyRows(midiInPortPU, d->midiInPortPU);
    if (midiOutPortPU)
        copyRows(midiOutPortPU, d->midiOutPortPU);
    // Only the index is copied, since both channel popups hold the same 16 rows.
    if (midiCHPU)
        d->midiCHPU->setCurrentIndex(midiCHPU->currentIndex());
    // 7. Options.
    const std::pair<QCheckBox*, QCheckBox*> boxes[] = {{printAMPTypeCB, d->printAMPTypeCB},
                                                       {firmwareCB, d->firmwareCB},
                                                       {fxControlWarnCB, d->fxControlWarnCB},
                                                       {autoUPDCB, d->autoUPDCB}};
    // A box missing from the main window leaves the dialog's copy unchecked.
    for (const auto& [mine, theirs] : boxes)
        theirs->setChecked(mine && mine->isChecked());

    // 8.
    d->setWindowModality(Qt::WindowModal);
    // Returns once a button hides the dialog or reject runs; buttonPressed, not the result code,
    // decides OK.
    d->exec();

    // Example: old device 2, dialog device 4 and Cancel give newDevice 2, with no radio selected
    // and no page change.
    const tb::PrefsApply a = tb::decidePrefsApply(
        {.oldDevice = oldDevice,
         .dialogDevice = checkedRadio(d->fxDeviceRB),
         .ok = d->buttonPressed == QLatin1String("OK"),
         .page = PagePanel2 ? PagePanel2->currentIndex() : 0});
    {
        // A device change made here is the program's: the editor rebuilds its
        // lists and keeps its rows, and sends nothing to the amplifier.
        tb::CodeChange guard(changeOrigin);
        // 9. The device path fills the mode popups and, where the new device
        // needs them, the amp popup and the library: once, not again below.
        if (a.selectRadios && fxDeviceRB[a.newDevice] && d->fxDeviceRB[a.newDevice]->isChecked())
            fxDeviceRB[a.newDevice]->setChecked(true);  // runs fxDeviceRB_Action
        // 10. Options go back with OK and with Cancel.
        for (const auto& [mine, theirs] : boxes)
            if (mine)
                mine->setChecked(theirs->isChecked());
        // 11. So do ports and channel, each only when it changed.
        const std::pair<QComboBox*, QComboBox*> popups[] = {
            {midiInPortPU, d->midiInPortPU}, {midiOutPortPU, d->midiOutPortPU}, {midiCHPU, d->midiCHPU}};
        // Example: main channel row 0, dialog row 3: the main popup is set to 3 (channel 4). Equal
        // rows are left alone, so nothing is reconnected.
        for (const auto& [mine, theirs] : popups)
            if (mine && tb::popupTakesDialogRow(theirs->currentIndex(), mine->currentIndex()))
                mine->setCurrentIndex(theirs->currentIndex());  // runs its Change
        // 12.
        vampType = a.vampType;
        // Set after the device path and the popups have run.
        tb::gVAMP3 = a.vamp3;
        // 14.
        if (a.page >= 0 && PagePanel2) {
            // Only a page of the wrong family moves, and only then is the preset name cleared.
            PagePanel2->setCurrentIndex(a.page);
            if (a.clearPresetName && presetNameEF)
                presetNameEF->clear();
        }
        // 16. The tuner values come back without being sent again; sliders
        // the dialog never bound hold nothing of the amplifier's.
        if (linkActive && d->slidersBound) {
            // Example: dialog slider 0 at 12 and main at 10: the main slider is set to 12 with
            // byPassUpdate held true. Equal values are skipped.
            for (int i = 0; i < 2; ++i) {
                invertSlider* mine = vSlider[26 + i];
                if (!mine || mine->getVal() == d->pSlider[i]->getVal())
                    continue;
                mine->byPassUpdate = true;
                mine->setVal(d->pSlider[i]->getVal());
                mine->byPassUpdate = false;
            }
        }
    }
    // 17, 18 (Done).
    delete d;
}
