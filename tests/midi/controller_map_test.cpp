// The controller maps' rules that depend on more than the parameter ID: the
// delay pair, the pre FX scaling, the bass delay types and the 7-bit limit.
#include "midi/controller_map.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using CCs = std::vector<std::pair<int, int>>;

CCs plain(const std::vector<tb::ControlChange>& v)
{
    CCs out;
    for (const auto& c : v)
        out.emplace_back(c.cc, c.value);
    return out;
}

TEST(LiveSendMap, DelayTimeGoesOutAsAPairThatGivesBackTheSameTime)
{
    for (int v = 0; v <= tb::kMaxDelayTime; ++v) {
        const CCs guitar = plain(tb::liveSendGuitar(tb::kIdDelayTime, v, tb::kPreFxNone));
        ASSERT_EQ(guitar.size(), 2u) << v;
        EXPECT_EQ(guitar[0].first, 50);
        EXPECT_EQ(guitar[1].first, 51);
        EXPECT_EQ(tb::delayTimeFromPair(guitar[0].second, guitar[1].second), v);
        for (int postFx : {tb::kPostFxBVChorusDelay, tb::kPostFxBVStereoDelay}) {
            const CCs bass = plain(tb::liveSendBass(tb::kIdPostFxParam6BV, v, postFx));
            ASSERT_EQ(bass.size(), 2u) << v;
            EXPECT_EQ(bass[0].first, 45);
            EXPECT_EQ(bass[1].first, 46);
            EXPECT_EQ(tb::delayTimeFromPair(bass[0].second, bass[1].second), v);
        }
    }
}

TEST(LiveSendMap, RulesThatDependOnTheShownTypeAndTheValue)
{
    struct Case {
        bool bass;
        int id, value, popupRow;
        CCs expected;
    } cases[] = {
        {false, 17, 5, tb::kPreFxCompressor, {{45, 110}}},
        {false, 17, 9, tb::kPreFxAutoWah, {{45, 90}}},
        {false, 17, 5, tb::kPreFxNone, {}},
        {false, 17, 6, tb::kPreFxCompressor, {{45, 127}}}, // 132 is no data byte
        {false, 44, 1, 0, {{50, 0}, {51, 78}}},
        {false, 44, 100, 0, {{50, 61}, {51, 4}}},
        {false, 44, 193, 0, {{50, 117}, {51, 102}}},
        {false, 44, 400, 0, {{50, 117}, {51, 102}}}, // beyond the slider: its end
        {false, 43, -1, 0, {}},
        {false, 43, 0, 0, {{84, 0}}},
        {false, 11, -1, 0, {}},
        {false, 0, 200, 0, {{12, 127}}},
        {false, 100, 0, 0, {{83, 25}}},
        {false, 100, 30, 0, {{83, 55}}},
        {true, 66, 50, tb::kPostFxBVChorusDelay, {{45, 30}, {46, 66}}},
        {true, 66, 193, tb::kPostFxBVStereoDelay, {{45, 117}, {46, 102}}},
        {true, 66, 50, 3, {{45, 50}}},
        {true, 66, 150, 0, {{45, 127}}},
        {true, 43, -1, 0, {}},
        {true, 100, 30, 0, {{83, 55}}},
        {true, 17, 5, 0, {}}, // no bass row
    };
    for (const Case& c : cases) {
        const auto got = c.bass ? tb::liveSendBass(c.id, c.value, c.popupRow)
                                : tb::liveSendGuitar(c.id, c.value, c.popupRow);
        EXPECT_EQ(plain(got), c.expected) << (c.bass ? "bass " : "guitar ") << c.id << " = " << c.value;
    }
}

} // namespace
