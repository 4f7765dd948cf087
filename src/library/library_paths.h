#pragma once
// The library folder and file names between Qt and the library gate. File
// names travel as the file system's bytes (UTF-8 on Linux).
#include "platform/paths.h"

#include <QFile>
#include <QString>

#include <filesystem>
#include <string>

namespace tb {

inline std::string fsName(const QString& name) { return QFile::encodeName(name).toStdString(); }
inline QString qtName(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }
// Located afresh on every call: no folder reference is kept.
inline std::filesystem::path libraryPath() { return std::filesystem::path(fsName(libraryFolder())); }

} // namespace tb
