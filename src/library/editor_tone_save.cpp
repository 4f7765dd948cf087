// File > Save Tone As on an editor page: the editor's sound as a tone file,
// by default in the library folder, listed at once.
#include "library/library_paths.h"
#include "library/tone_files.h"

#include "midi/my_midi_port.h"
#include "platform/library_gate.h"
#include "shell/globals.h"
#include "shell/main_wnd.h"

#include <QDir>
#include <QFileDialog>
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
    QString path;
    if (chooseEditorToneFile) {
        path = chooseEditorToneFile(suggested);
    } else {
        QFileDialog dialog(this, QStringLiteral("Creating Syx File"), QDir(tb::libraryFolder()).filePath(suggested),
                           QStringLiteral("Tone files (*.syx)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("syx"));
        dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Save Editor to Tone Library"));
        dialog.selectFile(suggested);
        dialog.setWindowModality(Qt::WindowModal);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().first();
    }
    if (path.isEmpty())
        return;
    saveEditorToHD(path);
}

bool mainWND::saveEditorToHD(const QString& path)
{
    const std::vector<uint8_t> record = editorPresetRecord ? editorPresetRecord() : std::vector<uint8_t>{};
    const std::vector<uint8_t> bytes =
        tb::editorToneFile(vampType, tb::gVAMP3, midiChannel, calcPresetNumber(), record);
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
