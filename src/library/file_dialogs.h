#pragma once
// The standard save and open dialogs of the file exchange, shown as sheets of
// a window, and the folder they start in.
#include <QString>

class QWidget;

namespace tb {

struct FileType;

// The folder a dialog starts in: the last one the user chose a file in, or
// the home folder.
QString startFolder(const QString& lastFolder);

// A save dialog: the chosen path, or empty for Cancel. `suggestedPath` names
// the starting folder and the suggested file name; the type's extension is
// added when the user leaves it out.
QString askSaveFile(QWidget* parent, const QString& title, const QString& prompt, const QString& suggestedPath,
                    const FileType& type);
// An open dialog for one existing file of the type.
QString askOpenFile(QWidget* parent, const QString& title, const QString& startFolder, const FileType& type);

} // namespace tb
