#pragma once
// The folders Tonebench uses on Linux. Every caller takes them from here.
#include <QString>

namespace tb {

// The XDG data folder (~/.local/share): the "Application Support" of the program.
QString supportFolder();
// The library folder: <XDG data>/Tonebench. Tone files, the group file, backups.
QString libraryFolder();
// The XDG config folder (~/.config), where the preferences file lies.
QString preferencesFolder();
// "Resources", "Help", "Amp Images" or "Bass Amp Images": beside the executable
// in the build tree, <prefix>/share/tonebench/<name> when installed. Empty when
// neither exists.
QString resourceFolder(const QString& name);

} // namespace tb
