/*
 * Wraps Qt's file dialogs for the tone file exchange. Each one builds a window-modal QFileDialog,
 * filtered by a FileType, runs it, and returns the first selected path. On cancel, or when nothing
 * is selected, it returns an empty string.
 */
#include "library/file_dialogs.h"

#include "platform/file_types.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace tb {

namespace {

// Builds a filter of the form "NAME files (pattern)", with the type's name upper-cased ahead of
// its pattern.
QString filterFor(const FileType& type)
{
    const QString pattern = QString::fromStdString(type.pattern());
    return QString::fromLatin1(type.name.data(), qsizetype(type.name.size())).toUpper() + QStringLiteral(" files (") +
           pattern + QLatin1Char(')');
}

} // namespace

QString startFolder(const QString& lastFolder)
{
    // Falls back to the home folder when the remembered folder is empty or is no longer a
    // directory.
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir())
        return lastFolder;
    return QDir::homePath();
}

QString askSaveFile(QWidget* parent, const QString& title, const QString& prompt, const QString& suggestedPath,
                    const FileType& type)
{
    QFileDialog dialog(parent, title, suggestedPath, filterFor(type));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setLabelText(QFileDialog::FileName, prompt);
    // The extension's first character (its dot) is dropped: ".syx" becomes the default suffix
    // "syx".
    if (!type.extension.empty())
        dialog.setDefaultSuffix(QString::fromLatin1(type.extension.substr(1).data(),
                                                    qsizetype(type.extension.size() - 1)));
    // Only the leaf is selected, because the constructor's path argument already supplies the
    // starting folder.
    dialog.selectFile(QFileInfo(suggestedPath).fileName());
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString askOpenFile(QWidget* parent, const QString& title, const QString& startFolder, const FileType& type)
{
    QFileDialog dialog(parent, title, startFolder, filterFor(type));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace tb
