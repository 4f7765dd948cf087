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
} // namespace tb
