#pragma once
// The build's own settings the shell reads: the version and the publisher's
// addresses (CMake cache variables of the top-level CMakeLists.txt).
#include <QString>

namespace tb {

// The short version, "1.0.0": shown by About, compared by the update check.
inline QString shortVersion() { return QStringLiteral(TONEBENCH_VERSION); }
inline QString versionPageAddress() { return QStringLiteral(TONEBENCH_VERSION_PAGE_URL); }
inline QString webSiteAddress() { return QStringLiteral(TONEBENCH_WEB_SITE_URL); }
inline QString supportEmailAddress() { return QStringLiteral(TONEBENCH_SUPPORT_EMAIL); }

} // namespace tb
