// File > Save Tone As on an editor page: the editor's sound as a tone file,
// by default in the library folder, listed at once.
#include "library/file_dialogs.h"
#include "library/library_paths.h"
#include "library/tone_files.h"

#include "midi/editor_record.h"
#include "midi/my_midi_port.h"
#include "platform/file_types.h"
#include "platform/library_gate.h"
#include "shell/globals.h"
#include "shell/main_wnd.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

void mainWND::handleEditorToLibrary()
{
    // With no device chosen there is no tone layout to write.
    if (vampType != tb::kVampTypeGuitar && vampType != tb::kVampTypeBass) {
        tb::showMidiAlert(this, QStringLiteral("Choose a device before saving a tone."));
        return;
    }
    const QString name = presetNameEF ? presetNameEF->text() : QString();
    const QString suggested = QString::fromStdString(tb::safeFileLeaf(name.toStdString())) + QStringLiteral(".syx");
    const QString path = chooseEditorToneFile
                             ? chooseEditorToneFile(suggested)
                             : tb::askSaveFile(this, QStringLiteral("Creating Syx File"),
                                               QStringLiteral("Save Editor to Tone Library"),
                                               QDir(tb::libraryFolder()).filePath(suggested), tb::FileTypes1::Syx());
    if (path.isEmpty())
        return;
    saveEditorToHD(path);
}

bool mainWND::saveEditorToHD(const QString& path)
{
    // The family decides what is written, not the page shown. An amp name
    // without a number is reported there and nothing is written.
    tb::EditorValues values;
    if (!readEditorValues(vampType, values))
        return false;
    const std::vector<uint8_t> bytes = tb::editorToneFile(vampType, tb::gVAMP3, midiChannel, calcPresetNumber(), values);
    const QFileInfo target(path);
    if (bytes.empty()) {
        tb::showMidiAlert(this, QStringLiteral("The editor's tone could not be saved as \"%1\".").arg(target.fileName()));
        return false;
    }
    // A file of the library folder goes through the library's gate; any other
    // place the user chose is written atomically as well.
    const QString folder = QDir(tb::libraryFolder()).canonicalPath();
    const std::string leaf = tb::fsName(target.fileName());
    const tb::GateResult r = !folder.isEmpty() && target.absoluteDir().canonicalPath() == folder
                                 ? tb::writeLibraryFile(tb::libraryPath(), leaf, bytes)
                                 : tb::writeFileAtomically(std::filesystem::path(tb::fsName(target.absoluteFilePath())), bytes);
    if (!r) {
        tb::showMidiAlert(this, QString::fromStdString(tb::gateMessage(r, leaf)));
        return false;
    }
    buildSyxFileListing();
    return true;
}
