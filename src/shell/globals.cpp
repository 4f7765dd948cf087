/*
 * Defines the shared globals at their start values, and resetGlobals restores exactly those
 * values. A global added to the header needs a line in both places.
 */
#include "shell/globals.h"

namespace tb {
bool gMainWNDOpen = false;
bool gInitialized = false;
bool gPrefsWNDOpen = false;
bool gVAMP3 = false;
int32_t gWinPLeft = 0;
int32_t gWinPTop = 0;
std::string gPrefsFileName;
std::string gAppName;
std::string gMidiIN;
std::string gMidiOUT;
std::string gMidiPortChannel;
std::string gAmpModel;
std::string gAmpModelBV;

void resetGlobals()
{
    gMainWNDOpen = false;
    gInitialized = false;
    gPrefsWNDOpen = false;
    gVAMP3 = false;
    gWinPLeft = 0;
    gWinPTop = 0;
    gPrefsFileName.clear();
    gAppName.clear();
    gMidiIN.clear();
    gMidiOUT.clear();
    gMidiPortChannel.clear();
    gAmpModel.clear();
    gAmpModelBV.clear();
}
} // namespace tb
