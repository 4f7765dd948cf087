// The controller maps' rules that depend on more than the parameter ID: the
// delay pair, the pre FX scaling, the bass delay types and the 7-bit limit.
#include "midi/controller_map.h"

#include "editor/bass_sections.h"
#include "editor/guitar_rules.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include <vector>

namespace {

using CCs = std::vector<std::pair<int, int>>;

// Reduces ControlChange values to (cc, value) pairs so that EXPECT_EQ can compare and print them.
CCs plain(const std::vector<tb::ControlChange>& v)
{
    CCs out;
    for (const auto& c : v)
        out.emplace_back(c.cc, c.value);
    return out;
}

TEST(LiveSendMap, DelayTimeGoesOutAsAPairThatGivesBackTheSameTime)
{
    // Every delay time from 0 to kMaxDelayTime must go out as a two-CC pair that delayTimeFromPair
    // turns back into the same time.
    for (int v = 0; v <= tb::kMaxDelayTime; ++v) {
        const CCs guitar = plain(tb::liveSendGuitar(tb::kIdDelayTime, v, tb::kPreFxNone));
        ASSERT_EQ(guitar.size(), 2u) << v;
        EXPECT_EQ(guitar[0].first, 50);
        EXPECT_EQ(guitar[1].first, 51);
        EXPECT_EQ(tb::delayTimeFromPair(guitar[0].second, guitar[1].second), v);
        // Bass ID 66 goes out as a pair only when the post FX type is one of these two delays.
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
    // ID 17 depends on the pre FX row: Compressor sends 5 as 110 and would send 6 as 132, which is
    // clamped to 127. Auto Wah sends 9 as 90, and None sends nothing. Delay time 1 gives (0, 78),
    // 100 gives (61, 4), and 400 is clamped to 193's pair. A value of -1 sends nothing. ID 100
    // adds 25: 0 gives 25 and 30 gives 55. Bass 66 with a non-delay type sends a single raw CC 45,
    // clamped at 127.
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
    // popupRow carries the pre FX row for guitar and the post FX type for bass, in the same
    // argument position.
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

// Builds the expected Slider action; every other field keeps its default, so the comparison also
// checks that they stay unset.
EditorAction sliderAt(const char* name, int index, int value)
{
    return {.kind = ActionKind::Slider, .control = name, .index = index, .value = value};
}

// Feeds (cc, value) pairs through parseCtrlChange's dispatch; the actions of the last one.
struct Feed {
    // By default the page is guitar with no pre FX. ReceiveControlChange takes both values as they
    // are on every call.
    int vampType = tb::kVampTypeGuitar;
    int preFx = tb::kPreFxNone;
    // The state lasts across calls, so pairs, the name position and the default read steps carry
    // over from one feed to the next.
    tb::ReceiveState state;
    // Only the actions of the last control change are returned; the actions from the first half of
    // a pair are thrown away.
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
    // Compressor maps both 110 and 127 back to 5, and with no pre FX, 7 stays raw. Delay pair
    // (117, 102) gives 193, matching the send side, but a high part alone shows nothing. CC 61
    // sets the amp and keeps the cabinet. The tuner (CC 83) shows only in the default read, 25
    // lower, while gain is ignored there. For bass, the pair's second value is shown raw, and CC
    // 61 and CC 81 do nothing outside the read.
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
        // A new Feed for each case keeps state from one case out of the next.
        Feed feed{.vampType = c.vampType, .preFx = c.preFx};
        feed.state.defaultRead = c.defaultRead;
        EXPECT_EQ(feed(c.ccs), c.expected) << c.what;
    }
}

// After the pair (61, 4) is received, a lone low part 4 reuses the stored high part 61 and again
// gives 100.
TEST(ReceiveMap, DelayLowPartUsesTheLastHighPart)
{
    Feed feed;
    feed({{50, 61}, {51, 4}});
    EXPECT_EQ(feed({{51, 4}}), (std::vector<EditorAction>{sliderAt("vSlider", 11, 100)}));
}

// In the default read, the first CC 81 asks for the controller dump and moves initReadStep to 1.
// The second ends the read, and after that the normal receive table applies.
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

// Outside the read, CC 81 is used for the name. In these cases, values up to 31 act as positions
// and 32 and above as characters. Only writing place 15 shows the name, with trailing spaces
// dropped ("Hi There").
TEST(ReceiveMap, NameCharactersShowWhenPlaceFifteenIsWritten)
{
    Feed feed;
    const std::string name = "Hi There";
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(feed({{81, i}, {81, i < int(name.size()) ? name[std::size_t(i)] : 32}}).empty()) << i;
    // Position 31 lies outside the 16 places, so the next character is dropped.
    EXPECT_TRUE(feed({{81, 31}}).empty()) << "31 is a position";
    EXPECT_TRUE(feed({{81, 'X'}}).empty()) << "past the name: nothing written";
    // Place 15 is still 0, which shows that nothing has shown the name yet.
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

namespace {

using tb::ActionKind;
using tb::BypassFlag;

// Where a control change takes effect: outside the default read, in it, both.
enum class Takes { Receive, DefaultRead, Both, Nowhere };

// One send row and what the receiving side makes of that control change.
struct MapRow {
    // The parameter ID given to liveSendGuitar or liveSendBass.
    int id;
    int cc;              // the control change it sends (the first of a pair)
    ActionKind kind;     // what receiving it does
    const char* control; // the control it sets (the one that sends it), or the setter
    // Stays -1 for anything that is not a slider; roundTrip checks it against the received action
    // either way.
    int index = -1;      // slider element
    BypassFlag flag = BypassFlag::None;
    Takes takes = Takes::Receive;
    // Check boxes send 127, the amp rows 7, the config popup 3, the delay time 150 and the tuner
    // 10; any other row sends 5.
    int value = 5;       // the control's value sent
    bool keepCabinet = false;
};

// Short names keep each table row on one line.
constexpr ActionKind Sl = ActionKind::Slider, Pu = ActionKind::Popup, Cb = ActionKind::CheckBox;

// The guitar family's send table, every row, and the receive and default-read
// rows of the control change each sends.
const MapRow kGuitarMap[] = {
    {0, 12, Sl, "vSlider", 0},
    {1, 13, Sl, "vSlider", 4},
    {2, 14, Sl, "vSlider", 3},
    {3, 15, Sl, "vSlider", 2},
    {4, 16, Sl, "vSlider", 1},
    {5, 17, Sl, "vSlider", 5},
    {6, 18, Sl, "vSlider", 6},
    {7, 19, ActionKind::AmpModel, "setAmpModel", -1, BypassFlag::None, Takes::Receive, 7},
    {9, 21, Cb, "fxONOFFCB", -1, BypassFlag::FXOnOff, Takes::Receive, 127},
    {10, 22, Cb, "reverbSendCB", -1, BypassFlag::ReverbSend, Takes::Receive, 127},
    {11, 23, ActionKind::Cabinet, "setCabPU", -1, BypassFlag::CabChange},
    {12, 24, Pu, "reverbTypePU", -1, BypassFlag::ReverbChange},
    {13, 25, Sl, "vSlider", 7},
    {14, 26, Cb, "driveSendCB", -1, BypassFlag::DriveSend, Takes::Receive, 127},
    {15, 27, Sl, "vSlider", 15},
    {16, 44, Pu, "prefxPU", -1, BypassFlag::PreEffectType},
    {17, 45, Sl, "vSlider", 17}, // sent and received with "Compressor" shown
    {18, 46, Sl, "vSlider", 18},
    {19, 47, Sl, "vSlider", 19},
    {20, 48, Sl, "vSlider", 20},
    {21, 49, Pu, "delayPU", -1, BypassFlag::DelayChange},
    {24, 52, Sl, "vSlider", 12},
    {25, 53, Sl, "vSlider", 13},
    {26, 54, Sl, "vSlider", 14},
    {27, 55, Pu, "postfxPU", -1, BypassFlag::PostFX},
    {28, 56, Sl, "vSlider", 21},
    {29, 57, Sl, "vSlider", 22},
    {30, 58, Sl, "vSlider", 23},
    {31, 59, Sl, "vSlider", 24},
    {33, 61, ActionKind::AmpModel, "setAmpModel", -1, BypassFlag::None, Takes::Receive, 7, true},
    {40, 87, Sl, "vSlider", 8, BypassFlag::None, Takes::Both},
    {41, 86, Sl, "vSlider", 9, BypassFlag::None, Takes::Both},
    {42, 85, Sl, "vSlider", 10, BypassFlag::None, Takes::Both},
    {43, 84, Pu, "configModePU", -1, BypassFlag::ConfigChange, Takes::Both, 3},
    {44, 50, Sl, "vSlider", 11, BypassFlag::None, Takes::Receive, 150}, // then CC 51
    {45, 90, Sl, "vSlider", 16},
    {46, 89, Sl, "vSlider", 25, BypassFlag::None, Takes::Both},
    {47, 60, Pu, "controlAssignPU", -1, BypassFlag::ControlAssignment},
    // "Auto" sends the assignment as CC 20; received, it asks for the controller dump.
    {90, 20, ActionKind::ControllerDumpRequest, ""},
    {100, 83, Sl, "vSlider", 26, BypassFlag::None, Takes::DefaultRead, 10},
    {101, 82, Sl, "vSlider", 27, BypassFlag::None, Takes::DefaultRead},
};

// The bass family's send table, every row.
const MapRow kBassMap[] = {
    {0, 12, Sl, "vbSlider", 0},
    {1, 13, Sl, "vbSlider", 6},
    {2, 14, Sl, "vbSlider", 4},
    {3, 15, Sl, "vbSlider", 2},
    {4, 16, Sl, "vbSlider", 1},
    {5, 17, Sl, "vbSlider", 7},
    {7, 19, ActionKind::AmpModel, "setAmpModelBV", -1, BypassFlag::None, Takes::Receive, 7},
    {11, 23, ActionKind::Cabinet, "setCabBVPU", -1, BypassFlag::CabChange},
    // The amp alone goes out, but the bass page takes no CC 61.
    {33, 61, ActionKind::AmpModel, "", -1, BypassFlag::None, Takes::Nowhere, 7},
    {43, 84, Pu, "configModePUBV", -1, BypassFlag::ConfigChange, Takes::Both, 3},
    {47, 22, Sl, "vbSlider", 3},
    {48, 24, Sl, "vbSlider", 5},
    {49, 18, Sl, "vbSlider", 8},
    {50, 26, Sl, "vbSlider", 9},
    {51, 25, Sl, "vbSlider", 10},
    {52, 30, Sl, "vbSlider", 11},
    {53, 31, Sl, "vbSlider", 12},
    {54, 28, Sl, "vbSlider", 13},
    {55, 29, Sl, "vbSlider", 14},
    {56, 35, Sl, "vbSlider", 16},
    {57, 36, Sl, "vbSlider", 17},
    {58, 37, Sl, "vbSlider", 18},
    {59, 33, Pu, "stompBoxPU", -1, BypassFlag::PedalChange},
    {60, 39, Pu, "postFXBVPU", -1, BypassFlag::PostFXBVPU},
    {61, 40, Sl, "vbSlider", 19},
    {62, 41, Sl, "vbSlider", 20},
    {63, 42, Sl, "vbSlider", 21},
    {64, 43, Sl, "vbSlider", 22},
    {65, 44, Sl, "vbSlider", 23},
    {66, 45, Sl, "vbSlider", 24}, // with a post FX type that is no delay
    {67, 46, Sl, "vbSlider", 25},
    {68, 21, Cb, "preFXBVCB", -1, BypassFlag::PreFxBVOFFON, Takes::Receive, 127},
    {69, 48, Pu, "preFXBVPU", -1, BypassFlag::PreFXBVPU},
    {70, 49, Sl, "vbSlider", 26},
    {71, 50, Sl, "vbSlider", 27},
    {72, 51, Sl, "vbSlider", 28},
    {75, 27, Sl, "vbSlider", 29},
    {80, 89, Sl, "vbSlider", 30, BypassFlag::None, Takes::DefaultRead},
    {81, 87, Sl, "vbSlider", 31, BypassFlag::None, Takes::DefaultRead},
    {82, 86, Sl, "vbSlider", 32, BypassFlag::None, Takes::DefaultRead},
    {83, 85, Sl, "vbSlider", 33, BypassFlag::None, Takes::DefaultRead},
    {85, 34, Sl, "vbSlider", 15},
    // No bass control sends it; received, it asks for the controller dump.
    {90, 20, ActionKind::ControllerDumpRequest, ""},
    {100, 83, Sl, "vSlider", 26, BypassFlag::None, Takes::DefaultRead, 10},
    {101, 82, Sl, "vSlider", 27, BypassFlag::None, Takes::DefaultRead},
};

// The parameter ID a slider of the page is bound to.
int boundId(std::string_view sliders, int index)
{
    // Bass bindings are indexed by slider element, and at() throws on an index past the end.
    // Guitar bindings are searched by their index field, and -1 means none was found.
    if (sliders == "vbSlider")
        return tb::bass::sliderBindings().at(std::size_t(index)).id;
    for (const tb::SliderBinding& b : tb::guitarSliderBindings())
        if (b.index == index)
            return b.id;
    return -1;
}

// Sends each row's value, feeds what went out back through the receiving
// map, outside the default read and in it, and expects the control that sent
// it to get the value back. A swapped row on either side fails.
void roundTrip(int vampType, std::span<const MapRow> rows)
{
    for (const MapRow& r : rows) {
        SCOPED_TRACE(std::string(vampType == tb::kVampTypeBass ? "bass" : "guitar") + " ID " + std::to_string(r.id));
        // The slider named in the row must be bound to the same ID that the row sends.
        if (r.kind == Sl)
            EXPECT_EQ(boundId(r.control, r.index), r.id) << r.control << "(" << r.index << ") sends another ID";
        // Compressor is shown so that ID 17 is not dropped, and post FX type 3 makes bass ID 66 go
        // out as a single CC 45.
        const int preFx = tb::kPreFxCompressor;
        const int postFxBV = 3; // not a delay type
        const auto sent = vampType == tb::kVampTypeBass ? tb::liveSendBass(r.id, r.value, postFxBV)
                                                        : tb::liveSendGuitar(r.id, r.value, preFx);
        // Every row must send something; front() below needs it.
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front().cc, r.cc);
        // Each row is checked twice, with new state each time: once outside the default read and
        // once in it.
        for (bool defaultRead : {false, true}) {
            SCOPED_TRACE(defaultRead ? "in the default read" : "outside the default read");
            tb::ReceiveState state;
            state.defaultRead = defaultRead;
            std::vector<tb::EditorAction> got;
            // The whole send is fed in order, and only the last actions are kept, so the delay row
            // is checked after its low part.
            for (const tb::ControlChange& c : sent)
                got = tb::receiveControlChange(vampType, c.cc, c.value, preFx, state);
            // Both means the row is received in either mode. Receive and DefaultRead apply to one
            // mode only, and Nowhere applies to neither, so nothing may come back.
            const bool takes = r.takes == Takes::Both || (defaultRead ? r.takes == Takes::DefaultRead
                                                                      : r.takes == Takes::Receive);
            if (!takes) {
                EXPECT_TRUE(got.empty());
                continue;
            }
            ASSERT_EQ(got.size(), 1u);
            const tb::EditorAction& a = got.front();
            EXPECT_EQ(a.kind, r.kind);
            EXPECT_STREQ(a.control, r.control);
            EXPECT_EQ(a.index, r.index);
            EXPECT_EQ(a.flag, r.flag);
            EXPECT_EQ(a.keepCabinet, r.keepCabinet);
            // The value of a controller dump request is not compared.
            if (r.kind != ActionKind::ControllerDumpRequest)
                EXPECT_EQ(a.value, r.value);
        }
    }
}

TEST(ControllerMaps, EveryGuitarSendRowComesBackToTheControlThatSentIt)
{
    // Runs every guitar row through the send and receive maps.
    roundTrip(tb::kVampTypeGuitar, kGuitarMap);
}

TEST(ControllerMaps, EveryBassSendRowComesBackToTheControlThatSentIt)
{
    // Runs every bass row, including the CC 61 row that must come back empty.
    roundTrip(tb::kVampTypeBass, kBassMap);
}

} // namespace
