#pragma once
// Module-wide state shared outside the main window. Everything starts at its
// type's default and lives for the whole run; only the main thread touches it.
#include <cstdint>
#include <string>

namespace tb {

extern bool gMainWNDOpen;       // the main window finished Open and has not closed
extern bool gInitialized;       // the first amp preset list has been read; never cleared
extern bool gPrefsWNDOpen;      // the preferences dialog is showing
extern bool gVAMP3;             // the selected guitar-family device is a V-AMP 3
extern int32_t gWinPLeft;       // saved left edge of the main window
extern int32_t gWinPTop;        // saved top edge of the main window
extern std::string gPrefsFileName;
extern std::string gAppName;    // full path of the executable
extern std::string gMidiIN;     // saved input port label
extern std::string gMidiOUT;    // saved output port label
extern std::string gMidiPortChannel; // saved channel text, "1" to "16"
extern std::string gAmpModel;   // guitar amp table as comma-separated triples
extern std::string gAmpModelBV; // bass amp table as comma-separated triples

// Puts every global above back to its start value, as a new run finds it.
// Every test fixture calls it, so no case sees what an earlier one left.
void resetGlobals();

} // namespace tb
