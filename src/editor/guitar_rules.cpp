/*
 * Holds the guitar page's fixed tables and the small lookups over them: slider-to-parameter
 * bindings, each device's family, flag and configuration modes, what configuration and effect rows
 * enable, and the FX control assignment warnings. The public lookups take row or device indexes as
 * read from popups and radios, and they clamp or return nullopt for input outside their tables.
 * fxWarningMessage walks warningRules, indexed by the controlAssignPU row, and names each needed
 * setting through sectionName and typeName. The only state is the function-local rule table, built
 * on first use.
 */
#include "editor/guitar_rules.h"

#include "midi/preset_record.h"

#include <algorithm>

namespace tb {

namespace {

// Rows are {slider index, parameter ID, maximum} in index order, so row i describes slider i.
// Slider 7 (ID 13) stops at 15, the last noise gate label; slider 11 stops at kDelayMaximum and
// slider 26 (ID 100) at 30.
constexpr SliderBinding kGuitarBindings[] = {
    {0, 0, 127},   {1, 4, 127},   {2, 3, 127},   {3, 2, 127},   {4, 1, 127},   {5, 5, 127},   {6, 6, 127},
    {7, 13, 15},   {8, 40, 127},  {9, 41, 127},  {10, 42, 127}, {11, 44, kDelayMaximum},   {12, 24, 127},
    {13, 25, 127}, {14, 26, 127}, {15, 15, 127}, {16, 45, 127}, {17, 17, 127}, {18, 18, 127}, {19, 19, 127},
    {20, 20, 127}, {21, 28, 127}, {22, 29, 127}, {23, 30, 127}, {24, 31, 127}, {25, 46, 127}, {26, 100, 30},
    {27, 101, 127},
};

// Modes are separated by ';' and split by configModes; kModesA and kModesB give five modes,
// kModesC six.
constexpr const char* kModesA = "Studio 1 (S1);Studio 2 (S2);Live 1 (L1);Live 2 (L2);Live 3 (L3)";
constexpr const char* kModesB = "Studio 1 (S1);Studio 2 (S2);Studio 3 (S3);Live 1 (L1);Live 2 (L2)";
constexpr const char* kModesC =
    "Studio 1 (S1);Studio 2 (S2);Studio 3 (S3);Live 1 (L1);Live 2 (L2);Live 3 (L3)";

// One {family, vamp3 flag, mode list} entry per device index 0 to 5; index 5 alone has the flag
// set.
constexpr DeviceInfo kDevices[kDeviceCount] = {
    {kVampTypeGuitar, false, kModesA}, {kVampTypeGuitar, false, kModesB}, {kVampTypeGuitar, false, kModesB},
    {kVampTypeBass, false, kModesC},   {kVampTypeBass, false, kModesC},   {kVampTypeGuitar, true, kModesA},
};

// Rows 0..4: {live EQ, cabinet}.
constexpr ConfigEnabling kVamp2Enabling[] = {{false, true}, {false, true}, {true, true}, {true, false}, {true, true}};
// Example: row 2 enables both sets on kDeviceVamp2 and neither on any other device.
constexpr ConfigEnabling kOtherEnabling[] = {{false, true}, {false, true}, {false, false}, {true, true}, {true, false}};

// FX control warnings: the settings each assignment needs.
enum class Section { Delay, PreFx, PostFx };
// A setting the assignment needs: the row the named section's popup must show.
struct Need {
    Section section;
    int row;
};
struct WarningRule {
    std::vector<Need> needs;
};

const std::vector<WarningRule>& warningRules()
{
    using S = Section;
    // The entries are indexed by controlAssignPU row, and each lists the section rows the
    // assignment works with.
    static const std::vector<WarningRule> rules = {
        {{{S::Delay, 1}}},                                   // 0 Echo (R/L with filter)
        {{{S::Delay, 0}}},                                   // 1 Simple Delay
        {{{S::Delay, 2}}},                                   // 2 L/R/C Ping Pong
        {{{S::Delay, 0}, {S::PostFx, 1}}},                   // 3 Phaser/Delay
        {{{S::Delay, 1}, {S::PostFx, 6}}},                   // 4 Flanger/Delay 1
        {{{S::Delay, 2}, {S::PostFx, 6}}},                   // 5 Flanger/Delay 2
        {{{S::Delay, 1}, {S::PostFx, 4}}},                   // 6 Chorus/Delay 1
        {{{S::Delay, 2}, {S::PostFx, 4}}},                   // 7 Chorus/Delay 2
        {{{S::Delay, 1}, {S::PreFx, 1}, {S::PostFx, 6}}},    // 8 Chorus/Compressor
        {{{S::PreFx, 1}}},                                   // 9 Compressor
        {{{S::PreFx, 2}}},                                   // 10 Auto Wah
        {{{S::PostFx, 1}}},                                  // 11 Phaser
        {{{S::PostFx, 4}}},                                  // 12 Chorus
        {{{S::PostFx, 6}}},                                  // 13 Flanger
        {{{S::PostFx, 2}}},                                  // 14 Tremolo
        {{{S::PostFx, 0}}},                                  // 15 Rotary
    };
    return rules;
}

const char* sectionName(Section s)
{
    switch (s) {
    case Section::Delay: return "FX Delay";
    case Section::PreFx: return "Pre FX";
    case Section::PostFx: return "FX Modulation";
    }
    return "";
}

// Names are kept in popup row order, so a Need's row indexes them directly; for example PostFx row
// 6 names "Stereo Flanger".
const char* typeName(Section s, int row)
{
    static constexpr const char* kDelay[] = {"Simple Delay", "Echo (R/L with Filter)", "L/R/C Ping Pong"};
    static constexpr const char* kPre[] = {"None", "Compressor", "Auto Wah"};
    static constexpr const char* kPost[] = {"Rotary",        "Phaser",       "Tremolo",       "Mono Chorus",
                                            "Stereo Chorus", "Mono Flanger", "Stereo Flanger"};
    switch (s) {
    case Section::Delay: return kDelay[row];
    case Section::PreFx: return kPre[row];
    case Section::PostFx: return kPost[row];
    }
    return "";
}

} // namespace

std::span<const SliderBinding> guitarSliderBindings() { return kGuitarBindings; }

// Out-of-range indexes are clamped, so -1 reads device 0 and 9 reads device 5.
const DeviceInfo& deviceInfo(int deviceIndex) { return kDevices[std::clamp(deviceIndex, 0, kDeviceCount - 1)]; }

std::vector<std::string> configModes(int deviceIndex)
{
    std::vector<std::string> out;
    std::string list = deviceInfo(deviceIndex).modeList;
    std::size_t start = 0;
    while (true) {
        // Every field, the last one included, becomes a string, so kModesA yields five strings.
        const std::size_t end = list.find(';', start);
        out.push_back(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return out;
}

// A model ID keeps the selected radio when that radio belongs to its family and otherwise falls
// back to the family's default device.
std::optional<int> deviceForModelId(uint8_t modelId, int selectedIndex)
{
    switch (modelId) {
    case sysex::kModelVamp3:
        return kDeviceVamp3;
    case sysex::kModelVamp2:
        if (selectedIndex == kDeviceVamp2 || selectedIndex == kDeviceVampPro || selectedIndex == kDeviceVampire)
            return selectedIndex;
        return kDeviceVampire;
    case sysex::kModelBass:
        if (selectedIndex == kDeviceBassVamp || selectedIndex == kDeviceBassVampPro)
            return selectedIndex;
        return kDeviceBassVamp;
    default:
        return std::nullopt;
    }
}

std::optional<ConfigEnabling> configEnabling(int deviceIndex, int row)
{
    if (row < 0 || row > 4)
        return std::nullopt;
    // Only kDeviceVamp2 uses its own table; every other index, bass ones included, reads
    // kOtherEnabling.
    return deviceIndex == kDeviceVamp2 ? kVamp2Enabling[row] : kOtherEnabling[row];
}

std::optional<PreFxRule> preFxRule(int row)
{
    switch (row) {
    case 0:
        return PreFxRule{nullptr, nullptr, 127, {std::nullopt, std::nullopt, false, false, false, false}};
    case 1:
        // A maximum of 5 covers the six compressor labels, and 9 in the next row covers the ten
        // auto wah labels.
        return PreFxRule{"Ratio", "Attack", 5, {std::nullopt, std::nullopt, true, true, false, false}};
    case 2:
        return PreFxRule{"Speed (ms)", "Depth", 9, {true, true, true, true, true, true}};
    default:
        return std::nullopt;
    }
}

std::optional<std::array<bool, 3>> postFxEnabling(int row)
{
    switch (row) {
    case 0: case 3: case 4:
        return std::array<bool, 3>{true, true, false};
    case 1: case 5: case 6:
        return std::array<bool, 3>{true, true, true};
    case 2:
        return std::array<bool, 3>{true, false, false};
    default:
        return std::nullopt;
    }
}

int delaySliderValue(int hi, int lo)
{
    // Whatever delayTimeFromPair gives is clamped into 0 to kDelayMaximum.
    return std::clamp(delayTimeFromPair(hi, lo), 0, kDelayMaximum);
}

std::optional<std::string> fxWarningMessage(int chosen, int delayRow, int preFxRow, int postFxRow)
{
    if (chosen < 0 || chosen >= kFxAssignmentCount)
        return std::nullopt;
    const WarningRule& rule = warningRules()[std::size_t(chosen)];
    std::string message;
    for (const Need& n : rule.needs) {
        // Each need is compared with the popup row of its own section.
        const int shown = n.section == Section::Delay ? delayRow : n.section == Section::PreFx ? preFxRow : postFxRow;
        if (shown == n.row)
            return std::nullopt; // one matching setting lets the assignment through
        if (!message.empty())
            message += '\n';
        // Example: chosen 9 (Compressor) with pre FX row 0 gives "Pre FX is not set to
        // Compressor."; the lines are joined by newlines and one full stop ends the message.
        message += std::string(sectionName(n.section)) + " is not set to " + typeName(n.section, n.row);
    }
    return message + ".";
}

} // namespace tb
