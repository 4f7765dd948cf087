// Tone files that come from outside the library: opened from the desktop
// (command line or a second start) and sent to the amplifier's edit buffer,
// or dropped on the tone list and imported.
#include "library/library_paths.h"
#include "library/tone_import.h"
#include "midi/link_status.h"
#include "midi/my_midi_port.h"
#include "midi/sysex.h"
#include "platform/library_gate.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QBuffer>
#include <QFileInfo>
#include <QStackedWidget>

#include <optional>

namespace {

constexpr int kGuitarPage = 0;
constexpr int kBassPage = 1;

// The tone of a file handed over by the desktop, checked before anything
// changes: a regular file holding one preset dump of a known amplifier. A
// refusal is reported and gives nullopt.
std::optional<tb::Bytes> readDesktopTone(mainWND& w, const QString& path)
{
    tb::Bytes bytes;
    const tb::GateResult read = tb::readRegularFile(std::filesystem::path(tb::fsName(path)), bytes, tb::sysex::kBassDumpLength);
    if (read && tb::parseToneFile(bytes))
        return bytes;
    tb::showMidiAlert(&w, QStringLiteral("The file \"") + QFileInfo(path).fileName() +
                              QStringLiteral("\" is not a V-AMP tone file; it was not opened."));
    return std::nullopt;
}

int pageOf(const tb::Bytes& tone)
{
    return tb::familyFromModelId(tone[5]) == tb::kVampTypeBass ? kBassPage : kGuitarPage;
}

} // namespace

void mainWND::openSyxFinderToBoard(const QString& path)
{
    tb::logStep("openSyxFinderToBoard " + path.toStdString());
    const auto tone = readDesktopTone(*this, path);
    if (!tone)
        return;
    if (PagePanel2)
        PagePanel2->setCurrentIndex(pageOf(*tone)); // runs PagePanel2_Change
    // A later file replaces the waiting one.
    gotOpenFIleOpenEvent = true;
    finderItemToSend = path;
    finderToneBytes = QByteArray(reinterpret_cast<const char*>(tone->data()), qsizetype(tone->size()));
}

void mainWND::openSyxFinderAfterLaunch(const QString& path)
{
    tb::logStep("openSyxFinderAfterLaunch " + path.toStdString());
    const auto tone = readDesktopTone(*this, path);
    if (!tone)
        return;
    // A tone of the family that is not active is left alone.
    const int family = tb::familyFromModelId((*tone)[5]);
    if (family != vampType)
        return;
    if (PagePanel2)
        PagePanel2->setCurrentIndex(pageOf(*tone));
    if (family == tb::kVampTypeBass)
        presetToBoardBV(*tone);
    else
        presetToBoard(*tone);
    if (!linkActive)
        return;
    QByteArray bytes(reinterpret_cast<const char*>(tone->data()), qsizetype(tone->size()));
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    sendFileAsPreset(stream, tb::kEditBuffer);
}

void mainWND::sendWaitingFinderTone()
{
    if (!gotOpenFIleOpenEvent)
        return;
    gotOpenFIleOpenEvent = false;
    QByteArray bytes = std::exchange(finderToneBytes, QByteArray());
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    // Sent only to an amplifier of the tone's family; otherwise the user is told.
    sendFileAsPreset(stream, tb::kEditBuffer);
}

void mainWND::handleLibraryAddLBDrop(const QString& path)
{
    tb::importDroppedFile(std::filesystem::path(tb::fsName(path)), [this](tb::ByteView tone) { savePresetToHD(tone); });
}

void mainWND::handleLBDropFolder(const QString& path)
{
    // The folder is listed whole first: the import may write into it.
    tb::importDroppedFolder(std::filesystem::path(tb::fsName(path)), [this](tb::ByteView tone) { savePresetToHD(tone); });
}
