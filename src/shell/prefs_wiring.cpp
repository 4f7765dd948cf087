// The preferences file between disk and the setup page: its name at start-up,
// the read into the setup page's controls and the globals at Open, the write
// from them at close.
#include "platform/paths.h"
#include "shell/globals.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"
#include "shell/prefs_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRadioButton>

#include <filesystem>
#include <string>

namespace {

std::filesystem::path prefsDir()
{
    return std::filesystem::path(QFile::encodeName(tb::preferencesFolder()).toStdString());
}

QString prefsPathText()
{
    return tb::preferencesFolder() + QLatin1Char('/') + QString::fromStdString(tb::gPrefsFileName);
}

void warn(mainWND* w, const QString& text)
{
    QMessageBox::warning(w, QStringLiteral("Tonebench"), text);
}

// Sets a device radio as the file says. Selecting runs the radio's Action even
// when it was already the selected one, as the device family must follow it;
// false deselects it (only a click cannot).
void setRadio(mainWND* w, int index, bool on)
{
    QRadioButton* rb = w->fxDeviceRB[index];
    if (!rb)
        return;
    if (on) {
        if (rb->isChecked())
            Q_EMIT rb->toggled(true);
        else
            rb->setChecked(true);
    } else if (rb->isChecked()) {
        rb->setChecked(false);
    }
}

bool radioSelected(const mainWND* w, int index)
{
    return w->fxDeviceRB[index] && w->fxDeviceRB[index]->isChecked();
}

void setBox(QCheckBox* box, bool on)
{
    if (box)
        box->setChecked(on);
}

// The family the selected radio stands for: radios 3 and 4 the bass family,
// the others the guitar family, 5 the V-AMP 3. The device selection of the
// tone editor does this (and more) when it runs; until it is bound to the
// radios, the preferences must not leave the family unset.
void deviceFamilyFromRadios(mainWND* w)
{
    for (int i = 0; i < 6; ++i) {
        if (!radioSelected(w, i))
            continue;
        w->vampType = (i == 3 || i == 4) ? 1 : 2;
        tb::gVAMP3 = (i == 5);
        return;
    }
}

// The selected row's text, or what was saved when the popup is missing or
// has no selected row yet, so a port is never forgotten for want of a list.
std::string rowText(const QComboBox* popup, const std::string& saved)
{
    if (!popup || popup->currentIndex() < 0)
        return saved;
    return popup->currentText().toStdString();
}

// A port popup's row text when it names a real port; while the popup shows
// only its placeholder ("No sources found"), the label saved before stays, so
// a start without the interface plugged in keeps the user's choice.
std::string portRowText(const QComboBox* popup, int portCount, const std::string& saved)
{
    if (!popup || popup->currentIndex() < 0 || popup->currentIndex() >= portCount)
        return saved;
    return popup->currentText().toStdString();
}

} // namespace

void gSetPrefsFileName()
{
    tb::logStep("gSetPrefsFileName");
    const QString exe = QCoreApplication::applicationFilePath();
    tb::gAppName = exe.toStdString();
    tb::gPrefsFileName = tb::prefsFileName(tb::gAppName, QFileInfo(exe).fileName().toStdString());
}

void gReadPrefs()
{
    tb::logStep("gReadPrefs");
    mainWND* w = mainWND::existing();
    if (!w)
        return;
    const tb::PrefsLoad load = tb::readPrefsFile(prefsDir(), tb::gPrefsFileName);
    if (!load.found) {
        // First run, or a file that cannot be opened: design values, V-AMPIRE.
        setRadio(w, tb::kDeviceVampire, true);
        deviceFamilyFromRadios(w);
        if (!load.message.empty())
            warn(w, QStringLiteral("The preferences could not be read; Tonebench starts with its defaults.\n%1")
                        .arg(QString::fromStdString(load.message)));
        return;
    }
    const tb::PrefsParse& p = load.parse;
    const tb::PrefsData& d = p.data;
    if (p.fieldRead(1))
        tb::gMidiIN = d.midiIn;
    if (p.fieldRead(2))
        tb::gMidiOUT = d.midiOut;
    if (p.fieldRead(3))
        tb::gMidiPortChannel = d.midiChannel;
    bool radioNoted = false;
    for (int i = 0; i < 5; ++i) {
        if (!p.fieldRead(4 + i))
            break;
        setRadio(w, i, d.deviceRadio[i]);
        radioNoted = radioNoted || radioSelected(w, i);
    }
    // Fields 9 to 11 are reserved.
    if (p.fieldRead(12))
        setBox(w->printAMPTypeCB, d.printAmpTypes);
    if (p.fieldRead(13))
        tb::gWinPLeft = d.winLeft;
    if (p.fieldRead(14))
        tb::gWinPTop = d.winTop;
    if (p.fieldRead(15))
        setBox(w->firmwareCB, d.earlyFirmware);
    if (p.fieldRead(16))
        setBox(w->fxControlWarnCB, d.fxControlWarn);
    if (p.fieldRead(17))
        setBox(w->autoUPDCB, d.autoUpdate);
    if (p.fieldRead(18))
        setRadio(w, 5, d.vamp3Radio);
    if (radioSelected(w, 5)) {
        tb::gVAMP3 = true;
        radioNoted = true;
    }
    if (!radioNoted)
        setRadio(w, tb::kDeviceVampire, true);
    deviceFamilyFromRadios(w);

    if (!p.complete())
        warn(w, QStringLiteral("The preferences file \"%1\" is damaged or incomplete. "
                               "The settings it did not hold start from their defaults.")
                    .arg(prefsPathText()));
}

void gWritePrefs()
{
    tb::logStep("gWritePrefs");
    mainWND* w = mainWND::existing();
    if (!w || tb::gPrefsFileName.empty())
        return;
    tb::PrefsData d;
    d.midiIn = portRowText(w->midiInPortPU, int(w->midiSources.size()), tb::gMidiIN);
    d.midiOut = portRowText(w->controlAs<QComboBox>(QStringLiteral("midiOutPortPU")),
                            int(w->midiDestinations.size()), tb::gMidiOUT);
    d.midiChannel = rowText(w->midiCHPU, tb::gMidiPortChannel);
    for (int i = 0; i < 5; ++i)
        d.deviceRadio[i] = radioSelected(w, i);
    d.vamp3Radio = radioSelected(w, 5);
    d.printAmpTypes = w->printAMPTypeCB && w->printAMPTypeCB->isChecked();
    d.winLeft = tb::gWinPLeft;
    d.winTop = tb::gWinPTop;
    d.earlyFirmware = w->firmwareCB && w->firmwareCB->isChecked();
    d.fxControlWarn = w->fxControlWarnCB && w->fxControlWarnCB->isChecked();
    d.autoUpdate = w->autoUPDCB && w->autoUPDCB->isChecked();

    // The previous file survives a failed write; the window closes anyway.
    const tb::PrefsWriteResult r = tb::writePrefsFile(prefsDir(), tb::gPrefsFileName, d);
    if (!r.ok)
        warn(w, QStringLiteral("The preferences could not be saved.\n%1").arg(QString::fromStdString(r.message)));
}
