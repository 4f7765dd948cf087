/*
 * Keeps constant tables of amp models and cabinet names for the Vamp2, Vamp3 and bass tables, and
 * answers look-ups over them by linear scan. Each amp row carries its name, its number 0–32 and a
 * default cabinet number that indexes the family's cabinet list. ampTable chooses the table, and
 * the name, number, default-cabinet and sorted-name functions all read through it, so a change to
 * a table reaches every look-up. An unknown number gives a fallback name or nullopt; an unknown
 * name gives nullopt.
 */
#include "editor/amp_models.h"

#include <algorithm>
#include <cctype>

namespace tb {
namespace {

// Rows are listed in number order 0 through 32, so a row's index equals its number; the last row
// is the bypass amp, whose default cabinet 0 is the cabinet bypass.
constexpr AmpModel kVamp2Amps[] = {
    {"American Blues", 0, 2},     {"Modern Class A", 1, 9},      {"Tweed Combo", 2, 1},
    {"Classic Clean", 3, 8},      {"Brit Blues", 4, 12},         {"Brit Class A", 5, 11},
    {"Brit Classic", 6, 12},      {"Brit Hi Gain", 7, 12},       {"Rectified Hi Gain", 8, 15},
    {"Modern Hi Gain", 9, 15},    {"Fuzz Box", 10, 14},          {"Ultimate V-AMP", 11, 15},
    {"Drive V-AMP", 12, 15},      {"Crunch V-AMP", 13, 15},      {"Clean V-AMP", 14, 15},
    {"Tube Preamp", 15, 0},       {"and Deluxe", 16, 5},         {"Custom Class A", 17, 12},
    {"Small Combo", 18, 1},       {"Black Twin", 19, 8},         {"and Custom", 20, 12},
    {"non top boost", 21, 11},    {"Classic 50", 22, 10},        {"Brit Class A 15", 23, 6},
    {"Rectified Head", 24, 15},   {"Savage Beast", 25, 15},      {"Custom Hi Gain", 26, 15},
    {"Ultimate Plus", 27, 15},    {"California Drive", 28, 5},   {"Custom Drive", 29, 5},
    {"California Clean", 30, 15}, {"Custom Clean", 31, 5},       {"- AMP BYPASS -", 32, 0},
};

constexpr AmpModel kVamp3Amps[] = {
    {"Tube Preamp", 0, 0},       {"Classic Clean", 1, 8},      {"Clean V-Amp", 2, 15},
    {"Black Twin", 3, 8},        {"American", 4, 2},           {"Deluxe Blues", 5, 5},
    {"Brit Blues", 6, 12},       {"Custom Blues", 7, 12},      {"Numetal Gain", 8, 15},
    {"Savage Beast", 9, 15},     {"Brit Hi Gain", 10, 12},     {"Ultrazonic", 11, 15},
    {"Rock 59SL", 12, 15},       {"Hi Brit 100", 13, 15},      {"Amber 120", 14, 12},
    {"Brit Classic", 15, 15},    {"Small Combo", 16, 1},       {"Tweed Combo", 17, 1},
    {"Calif Clean", 18, 15},     {"Custom Clean", 19, 5},      {"Fuzz Box", 20, 14},
    {"V-Amp Drive", 21, 15},     {"V-Crunch", 22, 15},         {"Brit Classic 50W", 23, 10},
    {"Numetal HD", 24, 15},      {"Custom Hi Gain", 25, 15},   {"Modern Hi Gain", 26, 15},
    {"Ultimate Plus", 27, 15},   {"Brit Class A", 28, 11},     {"Custom Class A", 29, 12},
    {"Class A Norm", 30, 11},    {"Brit Class A 15W", 31, 6},  {"- AMP BYPASS -", 32, 0},
};

constexpr AmpModel kBassAmps[] = {
    {"British 60's", 0, 6},       {"British 70's", 1, 6},        {"British 80's", 2, 2},
    {"British Pop", 3, 9},        {"Thunderbird", 4, 16},        {"Mosound", 5, 7},
    {"Rock Classic", 6, 1},       {"Rock 2", 7, 1},              {"Silver Panel", 8, 11},
    {"White Panel", 9, 3},        {"Red Panel", 10, 3},          {"Gold Panel", 11, 4},
    {"Californian", 12, 10},      {"Jazz Tone", 13, 8},          {"Bottom End", 14, 14},
    {"Tube Preamp", 15, 0},       {"British Class A", 16, 18},   {"Modern Hi Gain", 17, 23},
    {"NuMetal Gain", 18, 20},     {"Custom Hi Gain", 19, 21},    {"Ultimate Plus", 20, 23},
    {"Crunch V-AMP", 21, 21},     {"Drive V-AMP", 22, 20},       {"British High Gain", 23, 21},
    {"Piezo Sim.", 24, 0},        {"Mic Sim.", 25, 0},           {"Magnetic EQ", 26, 0},
    {"Piezo EQ", 27, 0},          {"Black Twin", 28, 18},        {"Organ Classic", 29, 12},
    {"British Classic", 30, 21},  {"Classic Clean", 31, 19},     {"- AMP BYPASS -", 32, 0},
};

// Sixteen guitar cabinets, index = cabinet number; the Vamp2 and Vamp3 defaults run 0–15 and stay
// inside it.
constexpr const char* kGuitarCabinets[] = {
    "- CAB BYPASS -",        "1 x 8\" Vintage Tweed", "4 x 10\" Vintage Bass", "4 x 10\" V-AMP Custom",
    "1 x 12\" Mid Combo",    "1 x 12\" Blackface",    "1 x 12\" Brit '60",     "1 x 12\" Deluxe '52",
    "2 x 12\" Twin Combo",   "2 x 12\" US Class A",   "2 x 12\" V-AMP Custom", "2 x 12\" Brit '67",
    "4 x 12\" Vintage 30",   "4 x 12\" Standard '78", "4 x 12\" Off Axis",     "4 x 12\" V-AMP Custom",
};

// 24 bass cabinets; the bass amp defaults reach 23, the last index.
constexpr const char* kBassCabinets[] = {
    "- CAB BYPASS -",
    "Ampeg SVT 8 x 10\" '97",
    "Trace Elliot 4 x 10\"",
    "SWR Goliath 4 x 10\"",
    "Ampeg 4 x 10\"",
    "Gallien Krueger B120",
    "68 Marshall 4 x 12\"",
    "Ampeg B15 1 x 115\" Closed Back Combo",
    "Polytone A101 1 x 15\" Closed Back Combo",
    "Vox AC100 2 x 15\"",
    "Mesa/Boogie 2 x 15\"",
    "Fender Bassman 2 x 15\" with JBL's",
    "Leslie 760 Cabinet 1 x 15\" HF-Driver",
    "SWR 1 x 18\"",
    "Ampeg SVT 18E 1 x 18\"",
    "Sunn Coliseum 1 x 18\" + 1 x 12\"",
    "1 x 8\" Tweed",
    "1 x 12\" Mid",
    "2 x 12\" Twin Combo",
    "2 x 12\" V-AMP Custom",
    "4 x 12\" Vintage 30",
    "4 x 12\" '78 Standard",
    "4 x 12\" Off Axis",
    "4 x 12\" V-AMP Custom",
};

// The first row whose number matches wins; a number outside 0–32 finds none.
std::optional<std::string> nameOf(AmpTableKind kind, int number)
{
    for (const AmpModel& m : ampTable(kind))
        if (m.number == number)
            return std::string(m.name);
    return std::nullopt;
}

// Exact, case-sensitive comparison: "tube preamp" finds nothing, while "Tube Preamp" gives 15 in
// the Vamp2 and bass tables and 0 in Vamp3.
std::optional<int> numberOf(AmpTableKind kind, std::string_view name)
{
    for (const AmpModel& m : ampTable(kind))
        if (name == m.name)
            return m.number;
    return std::nullopt;
}

} // namespace

// Any kind value other than Vamp3 or Bass falls to the Vamp2 table.
std::span<const AmpModel> ampTable(AmpTableKind kind)
{
    switch (kind) {
    case AmpTableKind::Vamp3:
        return kVamp3Amps;
    case AmpTableKind::Bass:
        return kBassAmps;
    case AmpTableKind::Vamp2:
    default:
        return kVamp2Amps;
    }
}

std::span<const char* const> cabinetTable(bool bass)
{
    if (bass)
        return kBassCabinets;
    return kGuitarCabinets;
}

// E.g. number 33 finds no row and gives "No Idea".
std::string getAmpNameFromNumber(int number, bool vamp3)
{
    return nameOf(guitarAmpTable(vamp3), number).value_or(kNoAmpName);
}

std::string getAmpNameFromNumberBV(int number)
{
    return nameOf(AmpTableKind::Bass, number).value_or(kNoAmpNameBV);
}

std::optional<int> getNumberFromAmpName(std::string_view name, bool vamp3)
{
    return numberOf(guitarAmpTable(vamp3), name);
}

std::optional<int> getNumberFromAmpNameBV(std::string_view name) { return numberOf(AmpTableKind::Bass, name); }

// E.g. bass amp 4 gives cabinet 16; amp 32 gives 0.
std::optional<int> defaultCabinet(AmpTableKind kind, int number)
{
    for (const AmpModel& m : ampTable(kind))
        if (m.number == number)
            return m.defaultCabinet;
    return std::nullopt;
}

std::vector<std::string> sortedAmpNames(AmpTableKind kind)
{
    std::vector<std::string> names;
    for (const AmpModel& m : ampTable(kind))
        names.emplace_back(m.name);
    auto lower = [](const std::string& s) {
        std::string r = s;
        for (char& c : r)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return r;
    };
    // Lowercased copies are compared first, so "and Deluxe" sorts among the A names instead of
    // after every capitalised name; equal lowercased names fall back to plain comparison so the
    // order is fixed. '-' sorts before letters, so "- AMP BYPASS -" comes first.
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        const std::string la = lower(a), lb = lower(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}

} // namespace tb
