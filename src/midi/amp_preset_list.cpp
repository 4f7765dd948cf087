// The amp preset list on the library page: built from the amplifier's
// all-presets dump, with the CRC table that recognises the edit buffer later.
#include "midi/my_midi_port.h"
#include "midi/link_status.h"
#include "midi/preset_record.h"

#include "library/list_box.h"
#include "shell/globals.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

namespace {

// Each byte becomes one Latin-1 character, so name bytes above 127 still show as characters.
QString latin1(const std::string& s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

} // namespace

// Scans the rows in order for the one whose column-0 tag equals presetNumber. A null list or no
// match gives -1. A tag that is not a number never matches, even when presetNumber is 0.
int tb::rowOfPreset(const ListBox* list, int presetNumber)
{
    for (int r = 0; list && r < list->rowCount(); ++r) {
        bool ok = false;
        if (list->cellTag(r, 0).toInt(&ok) == presetNumber && ok)
            return r;
    }
    return -1;
}

// Handles the all-presets dump. The list is emptied first. For a guitar or bass it is then rebuilt
// from the dump together with crcValues, the controls that need a list are enabled and
// firstReadTimer starts. A refused dump returns before the library listing, the pending file and
// gInitialized are touched. Otherwise the listing is rebuilt unless bypassSyxFileListing is set,
// and that flag is cleared after one use.
void mainWND::buildVAMPListSysex(std::span<const uint8_t> message)
{
    tb::logStep("buildVAMPListSysex " + std::to_string(message.size()));
    if (allPresetsTimer)
        allPresetsTimer->stop();
    if (vampListBox)
        vampListBox->removeAllRows();
    if (vampType == tb::kVampTypeGuitar || vampType == tb::kVampTypeBass) {
        // A dump that does not hold every record it announces is not listed.
        const auto list = tb::buildPresetList(message, vampType, tb::gVAMP3);
        if (!list) {
            tb::showMidiAlert(this, QString::fromLatin1(tb::kEntirePatchError));
            return;
        }
        // Replaced only by an accepted dump; a refused one leaves the previous table in place.
        crcValues = list->crcValues;
        if (vampListBox) {
            for (const tb::PresetRow& p : list->rows) {
                const int row =
                    vampListBox->addRow({latin1(p.bank), latin1(p.letter), latin1(p.name), latin1(p.amp)});
                vampListBox->setCellTag(row, 0, p.presetNumber);
            }
            vampListBox->scrollToTop();
        }
        tb::showStatusWheel(*this, false);
        for (const char* name : {"sendPresetBB", "getPresetBB", "tunerBTN"})
            tb::setControlEnabled(*this, name, true);
        if (vampType == tb::kVampTypeGuitar)
            tb::setControlEnabled(*this, "readCabBTN", true);
        firstReadTimer->start();
    }
    if (!bypassSyxFileListing)
        buildSyxFileListing();
    bypassSyxFileListing = false;
    if (gotOpenFIleOpenEvent) {
        QFile file(finderItemToSend);
        if (!file.open(QIODevice::ReadOnly)) {
            // Tried again with the next list.
            tb::showMidiAlert(this, QString::fromLatin1(tb::kEntirePatchError));
            return;
        }
        sendFileAsPreset(file, tb::kEditBuffer);
        gotOpenFIleOpenEvent = false;
    }
    // Set only when a list has been handled to the end; each early return above leaves it as it
    // was.
    tb::gInitialized = true;
}

void mainWND::updateVAMPList(int presetNumber)
{
    const int row = tb::rowOfPreset(vampListBox, presetNumber);
    if (row < 0)
        return;
    // Column 2 takes the editor's name field and column 3 takes the amp popup of the current
    // family; a missing control leaves its cell unchanged.
    if (auto* name = controlAs<QLineEdit>(QStringLiteral("presetNameEF")))
        vampListBox->setCell(row, 2, name->text());
    const QString ampPopup = vampType == tb::kVampTypeBass ? QStringLiteral("ampBVPU") : QStringLiteral("ampPU");
    if (auto* amp = controlAs<QComboBox>(ampPopup))
        vampListBox->setCell(row, 3, amp->currentText());
}

QString mainWND::findVAMPPresetByNumber(int presetNumber) const
{
    const int row = tb::rowOfPreset(vampListBox, presetNumber);
    if (row < 0)
        return QStringLiteral("No Idea");
    const QString name = vampListBox->cell(row, 2);
    auto* withAmp = controlAs<QCheckBox>(QStringLiteral("printAMPTypeCB"));
    // With printAMPTypeCB checked, the result is name;amp. For example, a row named Clean with amp
    // X gives "Clean;X".
    if (withAmp && withAmp->isChecked())
        return name + QLatin1Char(';') + vampListBox->cell(row, 3);
    return name;
}

int mainWND::findVAMPPresetByName(const QString& name) const
{
    if (!vampListBox || vampListBox->rowCount() < 2)
        return -1;
    int found = -1;
    for (int r = 0; r < vampListBox->rowCount(); ++r) {
        if (vampListBox->cell(r, 2) != name)
            continue;
        if (found >= 0)
            return -1; // a name held twice names no preset
        found = vampListBox->cellTag(r, 0).toInt();
    }
    return found;
}
