#pragma once
// The program's fixed pictures, each loaded once from the Resources folder.
#include <QPixmap>
#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace tb {

class PictureSet {
public:
    enum Id {
        HDIcon64, TonebenchSplash, Vamp2128, vampPro256, LX1200H256x116, Bass_vamp128x86,
        Bass_VAMP_PRO256x53, VAmp3, PresetSheetMasterBlank, infoBtn, BassVAMPMode, VAMPmode,
        back, Vamp128iconimage, LineStatusNone, LineStatusInactive, LineStatusActive,
        Count
    };
    struct Entry {
        const char* accessor;
        const char* file; // exact file name inside the Resources folder
        bool transparent; // white pixels become transparent
    };
    static const std::array<Entry, Count>& table();

    // resourcesFolder is asked on every load attempt, so a folder that appears
    // later is found.
    explicit PictureSet(std::function<QString()> resourcesFolder);

    // The cached picture, loading it on first use; nullptr when the file is
    // missing or unreadable (tried again on the next call). The same object is
    // returned for the rest of the run once it loaded.
    const QPixmap* get(Id id);

    // The program's own set, reading tb::resourceFolder("Resources").
    static PictureSet& shared();

private:
    std::function<QString()> folder_;
    std::array<std::unique_ptr<QPixmap>, Count> cache_;
};

// One accessor per picture, as the rest of the program calls them.
const QPixmap* HDIcon64();
const QPixmap* TonebenchSplash();
const QPixmap* Vamp2128();
const QPixmap* vampPro256();
const QPixmap* LX1200H256x116();
const QPixmap* Bass_vamp128x86();
const QPixmap* Bass_VAMP_PRO256x53();
const QPixmap* VAmp3();
const QPixmap* PresetSheetMasterBlank();
const QPixmap* infoBtn();
const QPixmap* BassVAMPMode();
const QPixmap* VAMPmode();
const QPixmap* back();
const QPixmap* Vamp128iconimage();
const QPixmap* LineStatusNone();
const QPixmap* LineStatusInactive();
const QPixmap* LineStatusActive();

} // namespace tb
