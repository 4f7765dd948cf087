#pragma once
// The guitar editor page's rules as plain tables: slider bindings, what an
// effect type enables, the configuration modes of each device and their
// enabling, the device a received model ID stands for, the delay time from
// its two halves, and the FX control warnings.
#include "midi/sysex.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tb {

// --- slider bindings ------------------------------------------------------
struct SliderBinding {
    int index;   // vSlider / vbSlider element
    int id;      // parameter ID (midiCtrlID)
    int maximum;
};
// vSlider(0) to vSlider(27), in index order.
std::span<const SliderBinding> guitarSliderBindings();

// --- devices --------------------------------------------------------------
// Device index: element of the fxDeviceRB radios (kDeviceVamp2 ... in midi/sysex.h).

struct DeviceInfo {
    int family;            // vampType
    bool vamp3;            // gVAMP3
    const char* modeList;  // configuration modes separated by ';'
};
const DeviceInfo& deviceInfo(int deviceIndex); // deviceIndex 0..5
std::vector<std::string> configModes(int deviceIndex);

// The device radio a received model ID asks for, given the radio selected
// now: the V-AMP 3 for 1Ch; for 11h the selected V-AMP 2, V-AMP Pro or
// V-AMPIRE, else V-AMPIRE; for 13h the selected bass radio, else Bass V-AMP.
// nullopt for any other ID.
std::optional<int> deviceForModelId(uint8_t modelId, int selectedIndex);

// Enabling of the Live EQ set and the cabinet set by configuration-mode row.
// The V-AMP 2 has its own rules; every other guitar device follows the
// V-AMP Pro rules by row position. nullopt for a row outside 0..4.
struct ConfigEnabling {
    bool liveEQ;
    bool cabinet;
    bool operator==(const ConfigEnabling&) const = default;
};
std::optional<ConfigEnabling> configEnabling(int deviceIndex, int row);

// --- effect sections --------------------------------------------------------
// Pre FX type (prefxPU row): captions of sliders 17 and 18 (nullptr: keep),
// the maximum of vSlider(17), and the enabled state of vSlider(15) to
// vSlider(20) (nullopt: untouched). nullopt for a row without a rule.
struct PreFxRule {
    const char* caption17;
    const char* caption18;
    int maximum17;
    std::array<std::optional<bool>, 6> enabled; // sliders 15..20
};
std::optional<PreFxRule> preFxRule(int row);

// Modulation type (postfxPU row): enabled state of vSlider(21) to vSlider(23).
std::optional<std::array<bool, 3>> postFxEnabling(int row);

// The delay-time slider value (0..193, 10 ms steps) from the received
// halves; a pair beyond the slider's range gives 193.
inline constexpr int kDelayMaximum = 193;
int delaySliderValue(int hi, int lo);

// --- FX control assignment -------------------------------------------------
inline constexpr int kFxAssignmentCount = 16;
// The warning due when `chosen` is picked with these effect rows: the lines
// name the settings the rule tests; nullopt when a tested setting matches or
// the row has no rule.
std::optional<std::string> fxWarningMessage(int chosen, int delayRow, int preFxRow, int postFxRow);

} // namespace tb
