#pragma once
// Where the next received dump goes, and what the status timer does when it
// fires. The caller sets a route before it sends the request.
namespace tb {

// routePresetWhere
inline constexpr int kRoutePresetLibrary = 1;   // saved to the library, then the next fetch
inline constexpr int kRoutePresetEditor = 2;    // shown in the editor of the current family
inline constexpr int kRoutePresetToFile = 49;   // saved to a file the user chooses

// routeFullPresetList
inline constexpr int kRouteListAmpPresets = 2;  // becomes the amp preset list
inline constexpr int kRouteListBackup = 4;      // written to a bank backup file

// timerAction of msgTimer
inline constexpr int kTimerHideMessage = 0;
inline constexpr int kTimerStartRestore = 1;

} // namespace tb
