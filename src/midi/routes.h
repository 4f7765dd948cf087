#pragma once
// Where a received dump goes, and what the status timer does when it fires.
// The values are the ones the program has always stored in routePresetWhere,
// routeFullPresetList and timerAction; code names them instead of writing the
// integers.
#include <cstdint>

namespace tb {

// routePresetWhere: the next preset dump.
inline constexpr int32_t RouteNowhere = 0;     // at start: ignored
inline constexpr int32_t RouteTaken = -1;      // the editor took the last dump: ignored
inline constexpr int32_t RouteToLibrary = 1;   // saved into the library, then the next is fetched
inline constexpr int32_t RouteToEditor = 2;    // applied to the editor page of the family
inline constexpr int32_t RouteToFile = 49;     // saved to a file the user chooses

// routeFullPresetList: the next all-presets dump (RouteNowhere: ignored).
inline constexpr int32_t RouteToPresetList = 2; // rebuilds the amp preset list
inline constexpr int32_t RouteToBackup = 4;     // written to a backup file

// timerAction: what msgTimer does when it fires.
inline constexpr int32_t TimerHideStatus = 0;   // hides the status message
inline constexpr int32_t TimerStartRestore = 1; // starts the bank restore

} // namespace tb
