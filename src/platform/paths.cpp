/*
 * Resolves the program's folders from Qt's standard writable locations. It finds a named resource
 * folder by passing the executable's folder and the install data folder to findResourceFolder.
 */
#include "platform/paths.h"

#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#ifndef TONEBENCH_INSTALL_DATADIR
// Default install data folder, used only when the build defines none.
#define TONEBENCH_INSTALL_DATADIR "/usr/local/share/tonebench"
#endif

namespace tb {

QString supportFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString libraryFolder()
{
    return QDir(supportFolder()).filePath(QString::fromUtf8(kLibraryFolderName.data(), int(kLibraryFolderName.size())));
}

QString preferencesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString resourceFolder(const QString& name)
{
    const std::filesystem::path found = findResourceFolder(
        QCoreApplication::applicationDirPath().toStdString(), TONEBENCH_INSTALL_DATADIR, name.toStdString());
    return QString::fromStdString(found.string());
}

} // namespace tb
