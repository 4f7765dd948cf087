/*
 * Loads the program's fixed pictures lazily. A table maps each Id to a file name and a
 * transparency flag. get() reads the file from the folder the set's callback names, may turn pure
 * white pixels transparent, and caches the pixmap per Id. The shared set asks resourceFolder for
 * "Resources" on each attempt, and one free accessor per Id forwards to it. A failed load caches
 * nothing, so the next call tries again.
 */
#include "platform/pictures.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace tb {

const std::array<PictureSet::Entry, PictureSet::Count>& PictureSet::table()
{
    // Rows follow the order of the Id enum, since get() indexes this table by Id value.
    static const std::array<Entry, Count> t{{
        {"HDIcon64", "HD Icon 64.png", true},
        {"TonebenchSplash", "Tonebench Splash.png", true},
        {"Vamp2128", "Vamp2128.png", true},
        {"vampPro256", "vampPro256.png", true},
        {"LX1200H256x116", "LX1200H256x116.png", true},
        {"Bass_vamp128x86", "Bass_vamp128x86.png", true},
        {"Bass_VAMP_PRO256x53", "Bass_VAMP_PRO256x53.jpg", true},
        {"VAmp3", "V-Amp3.png", true},
        {"PresetSheetMasterBlank", "Preset Sheet Master Blank.png", false},
        {"infoBtn", "infoBtn.png", false},
        {"BassVAMPMode", "BassVAMPMode.png", false},
        {"VAMPmode", "VAMPmode.png", false},
        {"back", "back.jpg", false},
        {"Vamp128iconimage", "Vamp128iconimage", true},
        {"LineStatusNone", "LineStatusNone.png", false},
        {"LineStatusInactive", "LineStatusInactive.png", false},
        {"LineStatusActive", "LineStatusActive.png", false},
    }};
    return t;
}

PictureSet::PictureSet(std::function<QString()> resourcesFolder)
    : folder_(std::move(resourcesFolder))
{
}

namespace {
// Converts to 32-bit ARGB and sets every pixel whose red, green and blue are all 255 to fully
// transparent black, whatever its alpha. For example, 0xFFFFFFFF becomes 0, while 0xFFFEFFFF
// stays.
QImage whiteToTransparent(QImage img)
{
    img = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0x00FFFFFFu) == 0x00FFFFFFu)
                line[x] = 0;
    }
    return img;
}
} // namespace

const QPixmap* PictureSet::get(Id id)
{
    // Guards against out-of-range casts to Id, since the table and the cache are indexed directly.
    if (id < 0 || id >= Count)
        return nullptr;
    if (!cache_[id]) {
        // A missing callback or an empty answer counts as no folder and returns null without
        // caching.
        const QString folder = folder_ ? folder_() : QString();
        if (folder.isEmpty())
            return nullptr;
        const Entry& e = table()[id];
        const QString path = QDir(folder).filePath(QString::fromUtf8(e.file));
        // A missing file returns null before any decode is tried.
        if (!QFileInfo(path).isFile())
            return nullptr;
        // The format is taken from the content: one file has no extension.
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        QImage img = reader.read();
        if (img.isNull())
            return nullptr;
        if (e.transparent)
            img = whiteToTransparent(std::move(img));
        // Only a successful load fills the slot, so the returned pointer stays valid for the life
        // of the set.
        cache_[id] = std::make_unique<QPixmap>(QPixmap::fromImage(img));
    }
    return cache_[id].get();
}

PictureSet& PictureSet::shared()
{
    // Function-local static, built on the first call, so resourceFolder is first consulted when
    // the first picture is asked for.
    static PictureSet set([] { return resourceFolder(QStringLiteral("Resources")); });
    return set;
}

const QPixmap* HDIcon64() { return PictureSet::shared().get(PictureSet::HDIcon64); }
const QPixmap* TonebenchSplash() { return PictureSet::shared().get(PictureSet::TonebenchSplash); }
const QPixmap* Vamp2128() { return PictureSet::shared().get(PictureSet::Vamp2128); }
const QPixmap* vampPro256() { return PictureSet::shared().get(PictureSet::vampPro256); }
const QPixmap* LX1200H256x116() { return PictureSet::shared().get(PictureSet::LX1200H256x116); }
const QPixmap* Bass_vamp128x86() { return PictureSet::shared().get(PictureSet::Bass_vamp128x86); }
const QPixmap* Bass_VAMP_PRO256x53() { return PictureSet::shared().get(PictureSet::Bass_VAMP_PRO256x53); }
const QPixmap* VAmp3() { return PictureSet::shared().get(PictureSet::VAmp3); }
const QPixmap* PresetSheetMasterBlank() { return PictureSet::shared().get(PictureSet::PresetSheetMasterBlank); }
const QPixmap* infoBtn() { return PictureSet::shared().get(PictureSet::infoBtn); }
const QPixmap* BassVAMPMode() { return PictureSet::shared().get(PictureSet::BassVAMPMode); }
const QPixmap* VAMPmode() { return PictureSet::shared().get(PictureSet::VAMPmode); }
const QPixmap* back() { return PictureSet::shared().get(PictureSet::back); }
const QPixmap* Vamp128iconimage() { return PictureSet::shared().get(PictureSet::Vamp128iconimage); }
const QPixmap* LineStatusNone() { return PictureSet::shared().get(PictureSet::LineStatusNone); }
const QPixmap* LineStatusInactive() { return PictureSet::shared().get(PictureSet::LineStatusInactive); }
const QPixmap* LineStatusActive() { return PictureSet::shared().get(PictureSet::LineStatusActive); }

} // namespace tb
