/*
 * Maps each of the bass page's 34 sliders to a parameter ID and maximum. It splits a post effect
 * row's comma-separated caption list into seven captions and answers per-row questions: the Del
 * Time maximum, whether the wah or stompbox sliders work, the mid control's caption, and which
 * copy group a click in a bass box falls in. Every function is stateless. The tables are
 * function-local constants, so callers may call in any order. postFXCaptions turns a row outside 0
 * to 15 into seven empty captions.
 */
#include "editor/bass_sections.h"

#include <string_view>

namespace tb::bass {

// Element i binds slider i. For example, element 3 binds ID 47 with maximum 127, and element 10,
// the first denoiser slider, binds ID 51 with maximum 15.
const std::array<SliderBinding, kSliderCount>& sliderBindings()
{
    // The amp sliders are not in ID order: Volume 4, Bass 3, Mid 2, Treble 1.
    static constexpr std::array<SliderBinding, kSliderCount> k{{
        {0, 127},  {4, 127},  {3, 127},  {47, 127}, {2, 127},  {48, 127}, {1, 127},  {5, 127},   // amp & cabinet
        {49, 127}, {50, 127},                                                                   // compressor
        {51, 15},  {52, 127}, {53, 127},                                                        // denoiser
        {54, 99},  {55, 127},                                                                   // crossover
        {85, 127}, {56, 127}, {57, 127}, {58, 127},                                             // stompbox
        {61, 127}, {62, 127}, {63, 127}, {64, 127}, {65, 127}, {66, 127}, {67, 127},            // post FX
        {70, 127}, {71, 127}, {72, 127}, {75, 127},                                             // wah
        {80, 127}, {81, 127}, {82, 127}, {83, 127},                                             // input gain, live EQ
    }};
    // The reference is to a static constant, so it stays valid for the whole program.
    return k;
}

std::array<std::string, kPostFXSliderCount> postFXCaptions(int row)
{
    // The captions as users know them, "VFC Q" typo included.
    static constexpr std::string_view kLists[kPostFXRowCount] = {
        "VCF Mix,Flg Mix,Spd/Depth,Flg Feedb,VCF Freq,VFC Q,VCF Spd",
        "Delay Mix,Chor Mix,Feedb,Feedb LP,Spd/Depth,Del Time,",
        "Delay Mix,Chor Mix,,Feedb LP,,Del Time,",
        "Delay Mix,Feedb,,,,,Del Time",
        "Reverb Mix,Decay,Damping,Diffusion,,,,",
        "Ambience,Decay,Damping,,,,,",
        "Mix,Vowel,Pedal,,,,Speed",
        "Sub Mix,Sense,,,,,,",
        "Mix,Balance,Split Freq,,,,Speed",
        "Mix,Feedb,Feedb LP,Spread,,,Speed",
        "Mix,Spd/Depth,Intensity,,,,,",
        "Mix,Spd/Depth,Intensity,,,,,",
        "Mix,Spd/Depth,Intensity,,,,,",
        "Synth Mix,Variation,,Interval,Key,,,",
        "Synth Mix,Variation,,,Reverb,,,",
        ",,,,,,",
    };
    // Value-initialised, so any slider the list does not reach keeps an empty caption, which
    // disables it.
    std::array<std::string, kPostFXSliderCount> out{};
    if (row < 0 || row >= kPostFXRowCount)
        return out;
    std::string_view list = kLists[row];
    // Each pass takes the text up to the next comma. For row 0, the seventh field "VCF Spd" has no
    // comma after it: substr with npos takes the rest, and the loop breaks. Row 4 has eight
    // fields, seven commas, so the loop stops after seven and the last empty field is never read.
    for (int n = 0; n < kPostFXSliderCount; ++n) {
        const auto comma = list.find(',');
        out[n] = std::string(list.substr(0, comma));
        // With no comma left, the last field has been taken; later elements stay empty.
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return out;
}

// Row 0 gives 127, rows 1 and 2 give 193, and any other row, negative ones included, gives
// nullopt.
std::optional<int> delTimeMaximum(int row)
{
    if (row == 0)
        return 127;
    if (row == 1 || row == 2)
        return 193;
    return std::nullopt;
}

bool wahSlidersEnabled(int row) { return row == 1 || row == 2; }

bool stompSlidersEnabled(int row) { return row != 0; }

const char* midShiftCaption(int ampNumber)
{
    // Matches 6, 10, 14 and each number from 24 through 31; for example, 23 and 32 give "Shape".
    const bool midShift = ampNumber == 6 || ampNumber == 10 || ampNumber == 14 || (ampNumber >= 24 && ampNumber <= 31);
    return midShift ? "Mid Shift" : "Shape";
}

std::optional<int> copyGroupAt(int box, double x, double width)
{
    // Split at half the width: for a width of 200, x = 99.9 is left and x = 100 is right.
    const bool left = x < width / 2.0;
    switch (box) {
    case 1:
        return 6;   // Post FX
    case 11:
        return 8;   // amp and cabinet
    case 12:
        return left ? 1 : 2;  // compressor | crossover
    case 13:
        return left ? 3 : 4;  // expander | denoiser
    case 14:
        return 5;   // stompbox
    case 16:
        return 7;   // wah
    // Also every box number not listed, so the caller's own table is consulted next.
    default:
        return std::nullopt;  // configuration, live EQ, FX switch
    }
}

} // namespace tb::bass
