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

namespace {

using tb::ActionKind;
using tb::BypassFlag;
using tb::EditorAction;

EditorAction sliderAt(const char* name, int index, int value)
{
    return {.kind = ActionKind::Slider, .control = name, .index = index, .value = value};
}

// Feeds (cc, value) pairs through parseCtrlChange's dispatch; the actions of the last one.
struct Feed {
    int vampType = tb::kVampTypeGuitar;
    int preFx = tb::kPreFxNone;
    tb::ReceiveState state;
    std::vector<EditorAction> operator()(std::initializer_list<std::pair<int, int>> ccs)
    {
        std::vector<EditorAction> last;
        for (auto [cc, v] : ccs)
            last = tb::receiveControlChange(vampType, cc, v, preFx, state);
        return last;
    }
};

TEST(ReceiveMap, ValuesLandInTheirControlsWithTheirConversions)
{
    struct Case {
        const char* what;
        int vampType, preFx;
        bool defaultRead;
        std::initializer_list<std::pair<int, int>> ccs;
        std::vector<EditorAction> expected;
    } cases[] = {
        {"gain", 2, 0, false, {{12, 64}}, {sliderAt("vSlider", 0, 64)}},
        {"compressor 110", 2, 1, false, {{45, 110}}, {sliderAt("vSlider", 17, 5)}},
        {"compressor 127", 2, 1, false, {{45, 127}}, {sliderAt("vSlider", 17, 5)}},
        {"auto wah 90", 2, 2, false, {{45, 90}}, {sliderAt("vSlider", 17, 9)}},
        {"no pre fx 7", 2, 0, false, {{45, 7}}, {sliderAt("vSlider", 17, 7)}},
        {"delay pair", 2, 0, false, {{50, 117}, {51, 102}}, {sliderAt("vSlider", 11, 193)}},
        {"delay high alone", 2, 0, false, {{50, 61}}, {}},
        {"cabinet", 2, 0, false, {{23, 4}},
         {{.kind = ActionKind::Cabinet, .control = "setCabPU", .value = 4, .flag = BypassFlag::CabChange}}},
        {"amp with cabinet", 2, 0, false, {{19, 3}}, {{.kind = ActionKind::AmpModel, .control = "setAmpModel", .value = 3}}},
        {"amp alone", 2, 0, false, {{61, 3}},
         {{.kind = ActionKind::AmpModel, .control = "setAmpModel", .value = 3, .keepCabinet = true}}},
        {"check box", 2, 0, false, {{21, 127}},
         {{.kind = ActionKind::CheckBox, .control = "fxONOFFCB", .value = 127, .flag = BypassFlag::FXOnOff}}},
        {"popup", 2, 0, false, {{44, 2}},
         {{.kind = ActionKind::Popup, .control = "prefxPU", .value = 2, .flag = BypassFlag::PreEffectType}}},
        {"cc 20", 2, 0, false, {{20, 0}}, {{.kind = ActionKind::ControllerDumpRequest, .value = 0}}},
        {"tuner outside the read", 2, 0, false, {{83, 40}}, {}},
        {"unlisted", 2, 0, false, {{30, 40}}, {}},
        {"gain in the read", 2, 0, true, {{12, 64}}, {}},
        {"tuner in the read", 2, 0, true, {{83, 25}}, {sliderAt("vSlider", 26, 0)}},
        {"live eq in the read", 2, 0, true, {{87, 50}}, {sliderAt("vSlider", 8, 50)}},
        {"bass density", 1, 0, false, {{18, 9}}, {sliderAt("vbSlider", 8, 9)}},
        {"bass pair is raw", 1, 0, false, {{45, 30}, {46, 66}}, {sliderAt("vbSlider", 25, 66)}},
        {"bass amp", 1, 0, false, {{19, 5}}, {{.kind = ActionKind::AmpModel, .control = "setAmpModelBV", .value = 5}}},
        {"bass cc 61", 1, 0, false, {{61, 5}}, {}},
        {"bass cc 81", 1, 0, false, {{81, 5}, {81, 65}}, {}},
        {"bass live eq after the read", 1, 0, false, {{85, 70}}, {}},
        {"bass live eq in the read", 1, 0, true, {{85, 70}}, {sliderAt("vbSlider", 33, 70)}},
        {"bass tuner in the read", 1, 0, true, {{83, 55}}, {sliderAt("vSlider", 26, 30)}},
        {"bass config in the read", 1, 0, true, {{84, 2}},
         {{.kind = ActionKind::Popup, .control = "configModePUBV", .value = 2, .flag = BypassFlag::ConfigChange}}},
        {"bass gain in the read", 1, 0, true, {{12, 64}}, {}},
    };
    for (const Case& c : cases) {
        Feed feed{.vampType = c.vampType, .preFx = c.preFx};
        feed.state.defaultRead = c.defaultRead;
        EXPECT_EQ(feed(c.ccs), c.expected) << c.what;
    }
}

TEST(ReceiveMap, DelayLowPartUsesTheLastHighPart)
{
    Feed feed;
    feed({{50, 61}, {51, 4}});
    EXPECT_EQ(feed({{51, 4}}), (std::vector<EditorAction>{sliderAt("vSlider", 11, 100)}));
}

TEST(ReceiveMap, DefaultReadEndsAfterTwoPasses)
{
    for (int vampType : {tb::kVampTypeGuitar, tb::kVampTypeBass}) {
        Feed feed{.vampType = vampType};
        feed.state.defaultRead = true;
        const auto first = feed({{81, 0}});
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].kind, ActionKind::ControllerDumpRequest);
        EXPECT_TRUE(feed.state.defaultRead);
        EXPECT_EQ(feed.state.initReadStep, 1);
        const auto second = feed({{81, 0}});
        ASSERT_EQ(second.size(), 1u);
        EXPECT_EQ(second[0].kind, ActionKind::DefaultReadEnd);
        EXPECT_FALSE(feed.state.defaultRead);
        // Afterwards the receive table applies.
        EXPECT_EQ(feed({{12, 9}}),
                  (std::vector<EditorAction>{sliderAt(vampType == 1 ? "vbSlider" : "vSlider", 0, 9)}));
    }
}

TEST(ReceiveMap, NameCharactersShowWhenPlaceFifteenIsWritten)
{
    Feed feed;
    const std::string name = "Hi There";
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(feed({{81, i}, {81, i < int(name.size()) ? name[std::size_t(i)] : 32}}).empty()) << i;
    EXPECT_TRUE(feed({{81, 31}}).empty()) << "31 is a position";
    EXPECT_TRUE(feed({{81, 'X'}}).empty()) << "past the name: nothing written";
    EXPECT_EQ(feed.state.name[15], 0);
    const auto shown = feed({{81, 15}, {81, 32}});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, ActionKind::PresetName);
    EXPECT_EQ(shown[0].text, name);
    // The position does not advance: a second character overwrites place 15.
    const auto again = feed({{81, '!'}});
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].text, "Hi There       !");
}

} // namespace
