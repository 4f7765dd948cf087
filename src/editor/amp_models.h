#pragma once
// The amp and cabinet models of each device family and the look-ups between
// amp numbers and names.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

struct AmpModel {
    const char* name;
    int number;         // 0-32, the row's position
    int defaultCabinet; // cabinet that goes with the amp when "Auto" is on
};

enum class AmpTableKind { Vamp2, Vamp3, Bass };

// V-AMP 2 table for V-AMP 2, V-AMP Pro and V-AMPIRE; V-AMP 3 table; bass table.
std::span<const AmpModel> ampTable(AmpTableKind kind);
// The guitar table in use: V-AMP 3 when vamp3 (gVAMP3), else V-AMP 2.
inline AmpTableKind guitarAmpTable(bool vamp3) { return vamp3 ? AmpTableKind::Vamp3 : AmpTableKind::Vamp2; }

// Cabinet names in cabinet-number order (16 guitar, 24 bass): row = number.
std::span<const char* const> cabinetTable(bool bass);

inline constexpr const char* kNoAmpName = "No Idea";
inline constexpr const char* kNoAmpNameBV = "No BV Idea";
inline constexpr const char* kAmpNumberNotFoundMessage = "Can't find matching Amp Number";

// Name of an amp number; "No Idea" / "No BV Idea" when the table lacks it.
std::string getAmpNameFromNumber(int number, bool vamp3);
std::string getAmpNameFromNumberBV(int number);
// Amp number of a name (exact text). nullopt when no row has it: the caller
// shows kAmpNumberNotFoundMessage and writes nothing.
std::optional<int> getNumberFromAmpName(std::string_view name, bool vamp3);
std::optional<int> getNumberFromAmpNameBV(std::string_view name);
// Default cabinet of an amp number, or nullopt.
std::optional<int> defaultCabinet(AmpTableKind kind, int number);

// The amp names sorted for the amp popups (case-insensitive, then exact).
std::vector<std::string> sortedAmpNames(AmpTableKind kind);

} // namespace tb
