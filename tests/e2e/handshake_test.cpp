// Finding the amplifier, the first read into the amp preset list, the preset
// strip and tone files sent to a preset: the real main window against the
// simulated amplifier on the loopback backend.
#include "amp_window.h"
#include "midi/routes.h"
#include "midi/my_midi_port.h"
#include "midi/preset_record.h"
#include "midi/sysex.h"

#include "editor/amp_models.h"
#include "library/drop_rules.h"
#include "library/library_paths.h"
#include "library/tone_files.h"
#include "platform/paths.h"
#include "platform/pictures.h"

#include "layout/progress_wheel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <filesystem>

namespace {

using tbtest::alerts;
using tbtest::AmpWindow;
using tbtest::Bytes;
using tbtest::closeAlerts;

const Bytes kIdentifyRequest{0xF0, 0x00, 0x20, 0x32, 0x7F, 0x7F, 0x01, 0xF7};
const Bytes kAllPresetsRequest{0xF0, 0x00, 0x20, 0x32, 0x7F, 0x7F, 0x61, 0xF7};
Bytes singleRequest(int n) { return {0xF0, 0x00, 0x20, 0x32, 0x7F, 0x7F, 0x60, uint8_t(n), 0xF7}; }

class Handshake : public AmpWindow {
protected:
    // The name the editor page shows.
    QString editorName() const { return w->presetNameEF->text(); }
};

// A record's name as the editor's name field shows it.
QString shownName(const tb::PresetRecord& r) { return QString::fromStdString(tb::trimPresetName(r.name)); }

// Where the library keeps the tone of a record.
std::filesystem::path libraryFileOf(const tb::PresetRecord& r) { return tb::libraryPath() / tb::presetFileName(r.name); }

// The amp preset list shows every preset of the simulator, by tag.
void expectListOf(const mainWND& w, const tb::SimulatedAmp& amp)
{
    ASSERT_EQ(w.vampListBox->rowCount(), tb::kPresetCount);
    const bool bass = amp.vampType() == tb::kVampTypeBass;
    for (int r = 0; r < tb::kPresetCount; ++r) {
        const tb::PresetRecord& p = amp.preset(r);
        const int ampNumber = p.params[tb::kRecordAmpByte];
        const std::string ampName = bass ? tb::getAmpNameFromNumberBV(ampNumber)
                                         : tb::getAmpNameFromNumber(ampNumber, amp.deviceIndex() == tb::kDeviceVamp3);
        ASSERT_EQ(w.vampListBox->cellTag(r, 0).toInt(), r);
        ASSERT_EQ(w.vampListBox->cell(r, 0), QString::number(r / 5 + 1)) << r;
        ASSERT_EQ(w.vampListBox->cell(r, 1), QString(QChar('A' + r % 5))) << r;
        ASSERT_EQ(w.vampListBox->cell(r, 2), QString::fromStdString(p.name)) << r;
        ASSERT_EQ(w.vampListBox->cell(r, 3), QString::fromStdString(ampName)) << r;
    }
}

TEST_F(Handshake, StartUpFindsTheAmplifierAndReadsItsPresets)
{
    struct Case {
        const char* name;
        int device;
        uint8_t deviceId;
        tb::SimulatedAmp::Options options;
        int page;       // editor page shown once the link is up
        int channelRow; // midiCHPU row afterwards
    };
    const Case cases[] = {
        {"V-AMPIRE", tb::kDeviceVampire, 0, {}, 0, 0},
        // Small packets with clock bytes in between change nothing.
        {"Bass V-AMP, packets and clock bytes", tb::kDeviceBassVamp, 3, {.packetSize = 7, .interleaveClock = true}, 1, 3},
        {"V-AMP 3, device ID 7Fh", tb::kDeviceVamp3, 0x7F, {.packetSize = 100}, 0, 0},
    };
    bool waitedOnTheRealTimer = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tb::SimulatedAmp amp(c.device, c.deviceId);
        amp.setOptions(c.options);
        openOn(amp);
        EXPECT_EQ(status(), "Polling MIDI devices...");
        EXPECT_FALSE(w->getPresetBB->isEnabled());
        ASSERT_TRUE(w->connectTimer->isActive());
        EXPECT_EQ(w->connectTimer->interval(), 2000);
        EXPECT_EQ(w->connectTries, 5);
        EXPECT_TRUE(sent().empty()); // the first request waits one period

        if (!waitedOnTheRealTimer) {
            // Once on the real timer: its tick sends the request that is answered.
            QTRY_VERIFY_WITH_TIMEOUT(w->linkActive, 6000);
            waitedOnTheRealTimer = true;
        } else {
            w->connectTimer_Action();
        }
        // Small packets go one per turn of the event loop: the list's dump
        // takes a while longer than one drain allows.
        QTRY_VERIFY_WITH_TIMEOUT(w->vampListBox->rowCount() == tb::kPresetCount, 10000);
        drain();
        EXPECT_FALSE(w->connectTimer->isActive());
        EXPECT_EQ(sentCount(kIdentifyRequest), 1);
        EXPECT_EQ(sentCount(kAllPresetsRequest), 1);
        EXPECT_TRUE(w->linkActive);
        EXPECT_EQ(w->vampType, amp.vampType());
        EXPECT_EQ(tb::gVAMP3, c.device == tb::kDeviceVamp3);
        EXPECT_EQ(status(), QString::fromStdString(amp.identifyText()));
        EXPECT_EQ(w->PagePanel2->currentIndex(), c.page);
        EXPECT_EQ(w->midiCHPU->currentIndex(), c.channelRow);
        EXPECT_EQ(w->midiChannel, c.channelRow);
        expectListOf(*w, amp);
        for (int i = 0; i < tb::kPresetCount; ++i)
            ASSERT_EQ(w->crcValues[std::size_t(i)], tb::presetCrc(tb::encodePresetRecord(amp.preset(i))));
        EXPECT_TRUE(w->getPresetBB->isEnabled());
        EXPECT_TRUE(w->sendPresetBB->isEnabled());
        EXPECT_TRUE(w->tunerBTN->isEnabled());
        EXPECT_EQ(w->readCabBTN->isEnabled(), amp.vampType() == tb::kVampTypeGuitar);
        EXPECT_FALSE(w->ProgressWheel1->isVisible());
        const QPixmap* identified = tb::LineStatusInactive();
        ASSERT_NE(identified, nullptr);
        EXPECT_EQ(w->powerCanvas->pixmap().cacheKey(), identified->cacheKey());
        EXPECT_TRUE(tb::gInitialized);
        EXPECT_TRUE(alerts().isEmpty());

        // The first read goes on one period later with the controller dump request.
        EXPECT_TRUE(w->firstReadTimer->isActive());
        w->firstReadTimer_Action();
        EXPECT_FALSE(w->firstReadTimer->isActive());
        EXPECT_TRUE(w->defaultRead);
        EXPECT_EQ(sent().back(), tb::buildControlChange(c.channelRow, 80, 80));
        delete w;
        w = nullptr;
        tb::gInitialized = false;
    }
}

TEST_F(Handshake, WithoutAReplyFiveRequestsThenNoDevicesFound)
{
    tb::SimulatedAmp amp(tb::kDeviceVamp2);
    amp.setOptions({.silent = true});
    openOn(amp);
    for (int tick = 1; tick <= 5; ++tick) {
        EXPECT_TRUE(w->connectTimer->isActive()) << tick;
        w->connectTimer_Action();
        EXPECT_EQ(sentCount(kIdentifyRequest), tick);
        EXPECT_EQ(status() == "No devices found", tick == 5) << tick;
    }
    EXPECT_FALSE(w->connectTimer->isActive());
    EXPECT_FALSE(w->tunerBTN->isEnabled());
    EXPECT_FALSE(w->linkActive);
    EXPECT_TRUE(alerts().isEmpty());

    // The fifth request answered late still brings the link up.
    amp.setOptions({});
    loop->inject(pair.source, amp.identifyReply());
    drain();
    EXPECT_TRUE(w->linkActive);
    EXPECT_EQ(status(), QString::fromStdString(amp.identifyText()));
    EXPECT_EQ(w->vampListBox->rowCount(), tb::kPresetCount);
}

TEST_F(Handshake, ALostAllPresetsDumpStopsTheWheelAfterFiveSeconds)
{
    tb::SimulatedAmp amp(tb::kDeviceVampire);
    amp.setOptions({.silent = true}); // the identify reply below gets no dump after it
    openOn(amp);
    w->parseSysEx(amp.identifyReply());
    ASSERT_TRUE(w->linkActive);
    EXPECT_EQ(sentCount(kAllPresetsRequest), 1);
    EXPECT_FALSE(w->ProgressWheel1->isHidden());
    ASSERT_NE(w->allPresetsTimer, nullptr);
    EXPECT_TRUE(w->allPresetsTimer->isActive());
    EXPECT_EQ(w->allPresetsTimer->interval(), 5000);

    w->allPresetsTimer->start(1); // the 5 s, shortened
    QTRY_VERIFY_WITH_TIMEOUT(w->ProgressWheel1->isHidden(), 2000);
    EXPECT_FALSE(w->allPresetsTimer->isActive());
    EXPECT_EQ(alerts(), QStringList{tb::kEntirePatchError});
    closeAlerts();
    EXPECT_EQ(w->vampListBox->rowCount(), 0);

    // The dump arriving late still fills the list.
    w->parseSysEx(amp.allPresetsDump());
    expectListOf(*w, amp);

    // A dump in time stops the wait; a port change stops it too.
    w->parseSysEx(amp.identifyReply());
    ASSERT_TRUE(w->allPresetsTimer->isActive());
    w->parseSysEx(amp.allPresetsDump());
    EXPECT_FALSE(w->allPresetsTimer->isActive());
    w->parseSysEx(amp.identifyReply());
    ASSERT_TRUE(w->allPresetsTimer->isActive());
    w->midiOutPortPU_Change(w->midiOutPortPU);
    EXPECT_FALSE(w->allPresetsTimer->isActive());
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(Handshake, AReplyThatIsNotBehringerEndsTheHandshakeSilently)
{
    auto device = std::make_shared<tb::FunctionLoopbackDevice>([](std::span<const uint8_t> in) {
        std::vector<tb::LoopbackPacket> out;
        if (Bytes(in.begin(), in.end()) == kIdentifyRequest)
            out.push_back({tb::buildIdentifyReply(0, 0x11, "Acme V-AMP clone"), 0});
        return out;
    });
    openOn(device);
    w->connectTimer_Action();
    drain();
    EXPECT_FALSE(w->connectTimer->isActive());
    EXPECT_FALSE(w->linkActive);
    EXPECT_EQ(status(), "Polling MIDI devices...");
    EXPECT_EQ(sentCount(kAllPresetsRequest), 0);
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(Handshake, ProgramChangesFromTheAmplifier)
{
    tb::SimulatedAmp amp(tb::kDeviceVampire);
    openOn(amp);
    linkUp();
    struct Case {
        Bytes message;
        const char* strip; // nullptr: unchanged
    };
    const Case cases[] = {
        {{0xC0, 12}, "3C"},
        {{0xC5, 124}, "25E"}, // any channel
        {{0xC0, 0}, "1A"},
        {{0xC0, 125}, nullptr},
        {{0xC0, 127}, nullptr}, // the tuner
        {{0xC0}, nullptr},      // no program number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.message));
        w->showPresetFromNumber(7);
        w->routePresetWhere = tb::RouteNowhere;
        w->presetNameEF->setText("before");
        loop->clearSent();
        w->parseProgramChange(c.message);
        if (!c.strip) {
            EXPECT_EQ(strip(), "2C");
            drain();
            EXPECT_EQ(editorName(), "before");
            EXPECT_TRUE(sent().empty());
            EXPECT_EQ(w->routePresetWhere, tb::RouteNowhere);
            continue;
        }
        EXPECT_EQ(strip(), c.strip);
        EXPECT_EQ(sent(), std::vector<Bytes>{singleRequest(c.message[1])});
        drain();
        // The dump went to the editor, which used the route up.
        EXPECT_EQ(editorName(), shownName(amp.preset(c.message[1])));
        EXPECT_EQ(w->routePresetWhere, tb::RouteTaken);
    }

    // The same from the wire: the input port hands the program change over.
    loop->clearSent();
    loop->inject(pair.source, {0xC0, 12});
    drain();
    EXPECT_EQ(strip(), "3C");
    EXPECT_EQ(sentCount(singleRequest(12)), 1);
}

TEST_F(Handshake, GetRequestsThePresetItSwitchedTo)
{
    tb::SimulatedAmp amp(tb::kDeviceVampire);
    openOn(amp);

    // Link down: nothing goes out, no timer runs.
    w->getPresetBB_Action(w->getPresetBB);
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(w->slowMIDITimer->isActive());

    linkUp();
    w->showPresetFromNumber(7);
    w->presetNameEF->setText("before");
    loop->clearSent();
    w->getPresetBB->click();
    EXPECT_EQ(sent(), std::vector<Bytes>{tb::buildProgramChange(0, 7)});
    EXPECT_EQ(w->routePresetWhere, tb::RouteToEditor);
    ASSERT_TRUE(w->slowMIDITimer->isActive());
    // The strip moves during the delay; the request still asks for preset 7.
    w->UpDownArrows1_Up(0);
    EXPECT_EQ(strip(), "3C");
    QTRY_VERIFY_WITH_TIMEOUT(!w->slowMIDITimer->isActive(), 2000);
    EXPECT_EQ(sent(), (std::vector<Bytes>{tb::buildProgramChange(0, 7), singleRequest(7)}));
    drain();
    EXPECT_EQ(amp.currentPreset(), 7);
    EXPECT_EQ(editorName(), shownName(amp.preset(7)));
}

TEST_F(Handshake, StripArithmeticAndArrows)
{
    openOn(std::make_shared<tb::FunctionLoopbackDevice>([](auto) { return std::vector<tb::LoopbackPacket>{}; }));
    for (auto [n, shown] : {std::pair{0, "1A"}, {124, "25E"}, {7, "2C"}, {12, "3C"}}) {
        w->showPresetFromNumber(n);
        EXPECT_EQ(strip(), shown);
        EXPECT_EQ(w->calcPresetNumber(), n);
    }
    struct Step {
        int start;
        bool up;
        int index;
        const char* after;
    };
    const Step steps[] = {
        {124, true, 0, "25E"}, {0, false, 0, "1A"}, {124, true, 1, "25E"}, {0, false, 1, "1A"},
        {4, true, 1, "1E"},    {5, false, 1, "2A"}, {7, true, 0, "3C"},    {7, false, 1, "2B"},
    };
    for (const Step& s : steps) {
        w->showPresetFromNumber(s.start);
        s.up ? w->UpDownArrows1_Up(s.index) : w->UpDownArrows1_Down(s.index);
        EXPECT_EQ(strip(), s.after) << s.start << (s.up ? " up " : " down ") << s.index;
    }
    // The arrows send nothing.
    EXPECT_TRUE(sent().empty());
}

TEST_F(Handshake, DumpsAreCheckedAndRoutesUsedOnce)
{
    tb::SimulatedAmp amp(tb::kDeviceVampire);
    openOn(amp);
    linkUp();
    ASSERT_EQ(w->routeFullPresetList, tb::RouteNowhere); // the list's dump used its route
    // A dump on the Save As route asks for a file, given here.
    QTemporaryDir chosenDir;
    const QString chosen = chosenDir.filePath("chosen.syx");
    int asked = 0;
    w->chooseToneSaveFile = [&](const QString&) {
        ++asked;
        return chosen;
    };
    const std::filesystem::path saved3 = libraryFileOf(amp.preset(3));
    const std::filesystem::path saved4 = libraryFileOf(amp.preset(4));
    w->presetNumber = 3; // the preset a fetch on the library route has asked for

    // An all-presets dump nobody asked for changes nothing.
    Bytes all = amp.allPresetsDump();
    w->vampListBox->setCell(0, 2, "kept");
    w->parseSysEx(all);
    EXPECT_EQ(w->vampListBox->cell(0, 2), "kept");

    // A truncated all-presets dump is not listed and does not finish the first stage.
    const bool wasInitialized = tb::gInitialized;
    tb::gInitialized = false;
    w->getPresetBB->setEnabled(false);
    w->routeFullPresetList = tb::RouteToPresetList;
    Bytes cut(all.begin(), all.begin() + 3000);
    cut.push_back(0xF7);
    w->parseSysEx(cut);
    EXPECT_EQ(w->vampListBox->rowCount(), 0);
    EXPECT_FALSE(w->getPresetBB->isEnabled());
    EXPECT_FALSE(w->firstReadTimer->isActive());
    EXPECT_FALSE(tb::gInitialized);
    EXPECT_EQ(alerts(), QStringList{tb::kEntirePatchError});
    closeAlerts();
    tb::gInitialized = wasInitialized;

    // A truncated preset dump reaches no receiver, and uses up its route.
    for (int route : {tb::RouteToEditor, tb::RouteToLibrary, tb::RouteToFile}) {
        SCOPED_TRACE(route);
        w->presetNameEF->setText("before");
        w->routePresetWhere = route;
        Bytes dump = amp.presetDump(3);
        dump.erase(dump.begin() + 20, dump.begin() + 30);
        w->parseSysEx(dump);
        EXPECT_EQ(editorName(), "before");
        EXPECT_FALSE(std::filesystem::exists(saved3));
        EXPECT_EQ(asked, 0);
        EXPECT_FALSE(QFile::exists(chosen));
        EXPECT_EQ(alerts(), QStringList{tb::kEntirePatchError});
        closeAlerts();
        EXPECT_LE(w->routePresetWhere, tb::RouteNowhere);
    }
    // A whole one goes where its route says, once: the first of two dumps
    // is shown in the editor, saved to the library or written to the chosen file.
    struct Route {
        int route;
        bool editor, library, file;
    };
    const Route routes[] = {{tb::RouteToEditor, true, false, false},
                            {tb::RouteToLibrary, false, true, false},
                            {tb::RouteToFile, false, false, true},
                            {tb::RouteNowhere, false, false, false},
                            {tb::RouteTaken, false, false, false}};
    for (const Route& r : routes) {
        SCOPED_TRACE(r.route);
        w->presetNameEF->setText("before");
        QFile::remove(chosen);
        w->routePresetWhere = r.route;
        w->parseSysEx(amp.presetDump(3));
        w->parseSysEx(amp.presetDump(4));
        EXPECT_EQ(editorName(), r.editor ? shownName(amp.preset(3)) : QString("before"));
        EXPECT_EQ(std::filesystem::exists(saved3), r.library);
        EXPECT_FALSE(std::filesystem::exists(saved4));
        std::filesystem::remove(saved3);
        ASSERT_EQ(QFile::exists(chosen), r.file);
        if (r.file) {
            QFile f(chosen);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray got = f.readAll();
            EXPECT_EQ(Bytes(got.begin(), got.end()), amp.presetDump(3));
        }
    }
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(alerts().isEmpty());

    // Other makers are ignored; a device text is shown as printable text.
    w->presetNameEF->setText("before");
    w->routePresetWhere = tb::RouteToEditor;
    Bytes foreign = amp.presetDump(3);
    foreign[2] = 0x21;
    w->parseSysEx(foreign);
    EXPECT_EQ(editorName(), "before");
    EXPECT_EQ(w->routePresetWhere, tb::RouteToEditor);
    Bytes text = tb::buildDeviceText(0, 0x11, "Hello");
    text.insert(text.begin() + 9, 0x07);
    w->parseSysEx(text);
    EXPECT_EQ(alerts(), QStringList{"He llo"});
}

TEST_F(Handshake, ModelIdSetsTheFamilyOrWarnsAndTheDumpStillGoesOn)
{
    tb::SimulatedAmp amp(tb::kDeviceVampire);
    openOn(amp);
    linkUp();
    // The family, the V-AMP 3 flag, the guitar page's unknown-ID warning and
    // the routing.

    struct Case {
        const char* name;
        Bytes message;
        int vampType;        // afterwards
        bool vamp3;          // afterwards
        bool warned;         // "Unknown ID# 12" shows afterwards
    };
    Bytes unknown = amp.presetDump(5); // F0 00 20 32 00 12 20 05 30 ...
    unknown[5] = 0x12;
    Bytes unknownByte7 = unknown; // byte 7 equal to the identify request's: no warning
    unknownByte7[7] = 0x01;
    Bytes v3 = amp.presetDump(5);
    v3[5] = 0x1C;
    const Bytes echo = kIdentifyRequest; // the program's own request, model ID 7Fh
    const Case cases[] = {
        {"unknown model ID", unknown, tb::kVampTypeGuitar, false, true},
        {"own request echoed: the warning stays", echo, tb::kVampTypeGuitar, false, true},
        {"V-AMP 3", v3, tb::kVampTypeGuitar, true, false},
        {"unknown model, byte 7 is 01h", unknownByte7, tb::kVampTypeGuitar, true, false},
        {"V-AMP 2 family", amp.presetDump(5), tb::kVampTypeGuitar, false, false},
    };
    ASSERT_TRUE(w->spcMesssage->isHidden());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->routePresetWhere = tb::RouteToEditor;
        w->presetNameEF->setText("before");
        w->parseSysEx(c.message);
        EXPECT_EQ(w->vampType, c.vampType);
        EXPECT_EQ(tb::gVAMP3, c.vamp3);
        EXPECT_EQ(!w->spcMesssage->isHidden(), c.warned);
        if (c.warned)
            EXPECT_EQ(w->spcMesssage->text(), "Unknown ID# 12");
        // A preset dump is still routed by its function code, and shown.
        EXPECT_EQ(editorName(), c.message[6] == 0x20 ? shownName(amp.preset(5)) : QString("before"));
    }

    // A dump for the editor brings its family's page to the front and lights the link icon.
    tb::SimulatedAmp bass(tb::kDeviceBassVamp);
    const struct {
        Bytes dump;
        int startPage;
        int page;
        QString name;
    } routes[] = {{bass.presetDump(3), 0, 1, shownName(bass.preset(3))}, {amp.presetDump(4), 1, 0, shownName(amp.preset(4))}};
    for (const auto& r : routes) {
        SCOPED_TRACE(r.page);
        w->PagePanel2->setCurrentIndex(r.startPage);
        w->routePresetWhere = tb::RouteToEditor;
        w->presetNameEF->setText("before");
        w->parseSysEx(r.dump);
        EXPECT_EQ(w->PagePanel2->currentIndex(), r.page);
        EXPECT_EQ(editorName(), r.name);
        const QPixmap* active = tb::LineStatusActive();
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(w->powerCanvas->pixmap().cacheKey(), active->cacheKey());
    }
    EXPECT_EQ(w->vampType, tb::kVampTypeGuitar);
}

class ToneSend : public Handshake {
protected:
    void SetUp() override
    {
        Handshake::SetUp();
        ASSERT_TRUE(QDir().mkpath(tb::libraryFolder()));
    }
    static void writeFile(const QString& name, const Bytes& bytes)
    {
        QFile f(tb::libraryFolder() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
    // A tone saved from preset 3 of an amplifier on channel 2.
    static Bytes tone(int vampType, const std::string& name)
    {
        tb::PresetRecord rec = tb::SimulatedAmp::factoryPreset(vampType, 40);
        rec.name = name;
        rec.name.resize(tb::kPresetNameLength, ' ');
        return tb::buildPresetDump(0x01, vampType == tb::kVampTypeBass ? 0x13 : 0x11, 3, tb::encodePresetRecord(rec));
    }
    void dropOn(const QString& fileName, int presetNumber)
    {
        int row = -1;
        for (int r = 0; r < w->vampListBox->rowCount(); ++r)
            if (w->vampListBox->cellTag(r, 0).toInt() == presetNumber)
                row = r;
        w->libraryDropDecided(tb::DropSite::AmpPresetList, tb::DropAction::SendToneToPreset, fileName.toUtf8(), {},
                              row);
    }
    Bytes lastSysex() const
    {
        const std::vector<Bytes> s = sentSysex();
        return s.empty() ? Bytes{} : s.back();
    }
};

TEST_F(ToneSend, ADroppedToneGoesToThePresetAndItsRow)
{
    tb::SimulatedAmp amp(tb::kDeviceVampire);
    openOn(amp);
    linkUp();
    const Bytes file = tone(tb::kVampTypeGuitar, "My Tone");
    writeFile("My Tone.syx", file);
    const int tone = w->libraryLB->addRow({"My Tone", "Tone Amp"});
    w->libraryLB->setCellTag(tone, 0, "My Tone.syx");

    dropOn("My Tone.syx", 12);
    drain();
    Bytes expected = file;
    expected[4] = 0x7F;
    expected[5] = 0x7F;
    expected[7] = 12;
    EXPECT_EQ(lastSysex(), expected);
    EXPECT_EQ(amp.received().back(), expected);
    EXPECT_EQ(amp.preset(12).name, "My Tone         ");
    EXPECT_EQ(w->vampListBox->cell(12, 2), "My Tone");
    EXPECT_EQ(w->vampListBox->cell(12, 3), "Tone Amp");
    EXPECT_FALSE(w->StaticText4->isVisible());
    EXPECT_TRUE(alerts().isEmpty());

    // To the edit buffer: byte 7 is 7Fh and the list stays.
    const QString row3 = w->vampListBox->cell(3, 2);
    EXPECT_TRUE(w->openSyxFileToSend("My Tone.syx", 127));
    expected[7] = 0x7F;
    EXPECT_EQ(lastSysex(), expected);
    EXPECT_EQ(w->vampListBox->cell(3, 2), row3);

    // The file on disk is what it was.
    QFile f(tb::libraryFolder() + "/My Tone.syx");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray disk = f.readAll();
    EXPECT_EQ(Bytes(disk.begin(), disk.end()), file);

    // A tone the library list does not show: its file name and its own amp.
    writeFile("Other.syx", file);
    dropOn("Other.syx", 20);
    EXPECT_EQ(w->vampListBox->cell(20, 2), "Other");
    EXPECT_EQ(w->vampListBox->cell(20, 3),
              QString::fromStdString(tb::getAmpNameFromNumber(file[9 + tb::kRecordAmpByte], false)));
}

TEST_F(ToneSend, OnlyAToneOfTheLibraryAndOfThisFamilyIsSent)
{
    tb::SimulatedAmp amp(tb::kDeviceVampire);
    openOn(amp);
    linkUp();
    const Bytes good = tone(tb::kVampTypeGuitar, "Good");
    writeFile("Short.syx", Bytes(good.begin(), good.begin() + 7));
    writeFile("Long.syx", Bytes(100, 0x10));
    writeFile("Bass.syx", tone(tb::kVampTypeBass, "Bass"));
    Bytes bent = good;
    bent[20] = 0x90; // a status byte inside the record
    writeFile("Bent.syx", bent);
    const QString outside = QDir(tb::libraryFolder()).absoluteFilePath("../Outside.syx");
    {
        QFile f(outside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(good.data()), qint64(good.size()));
    }
    ASSERT_TRUE(QFile::link(outside, tb::libraryFolder() + "/Link.syx"));
    // A FIFO (sending must not wait for a writer) and a folder named like tones.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tb::libraryFolder() + "/Pipe.syx").constData(), 0644), 0);
    ASSERT_TRUE(QDir(tb::libraryFolder()).mkdir("Folder.syx"));

    for (const char* name : {"Short.syx", "Long.syx", "Bass.syx", "Bent.syx", "Missing.syx", "../Outside.syx",
                             "Link.syx", "Pipe.syx", "Folder.syx", "", ".", "..", "a/b.syx"}) {
        SCOPED_TRACE(name);
        loop->clearSent();
        const QString before = w->vampListBox->cell(12, 2);
        w->handleProgressMessage(true, "Sending tone...");
        dropOn(QString::fromUtf8(name), 12);
        EXPECT_TRUE(sent().empty());
        EXPECT_EQ(w->vampListBox->cell(12, 2), before);
        EXPECT_FALSE(w->StaticText4->isVisible());
        EXPECT_EQ(alerts().size(), 1);
        closeAlerts();
    }

    // A send the MIDI service refuses leaves the row as it was.
    writeFile("Good.syx", good);
    loop->setSysexMode(tb::LoopbackMidiClient::SysexMode::Refuse);
    const QString before = w->vampListBox->cell(12, 2);
    EXPECT_FALSE(w->openSyxFileToSend("Good.syx", 12));
    EXPECT_EQ(w->vampListBox->cell(12, 2), before);
    EXPECT_EQ(alerts(), QStringList{"Unable to send tone file\nError : -3"});
}

TEST_F(ToneSend, SendUpdatesTheRowOnlyWhenTheWriteWentOut)
{
    tb::SimulatedAmp amp(tb::kDeviceVampire);
    openOn(amp);
    linkUp();
    w->showPresetFromNumber(7);
    w->presetNameEF->setText("Edited");
    ASSERT_TRUE(w->sendPresetBB->isEnabled());

    // Refused by the MIDI service: the amplifier and the row keep the old preset.
    const QString before = w->vampListBox->cell(7, 2);
    loop->setSysexMode(tb::LoopbackMidiClient::SysexMode::Refuse);
    w->sendPresetBB->click();
    closeAlerts();
    drain();
    EXPECT_EQ(w->vampListBox->cell(7, 2), before);
    EXPECT_NE(tb::trimPresetName(amp.preset(7).name), "Edited");

    // Written: the amplifier holds it and the row shows it.
    loop->setSysexMode(tb::LoopbackMidiClient::SysexMode::Complete);
    w->sendPresetBB->click();
    drain();
    EXPECT_EQ(tb::trimPresetName(amp.preset(7).name), "Edited");
    EXPECT_EQ(w->vampListBox->cell(7, 2).trimmed(), "Edited");
}

TEST_F(Handshake, PresetListServices)
{
    tb::SimulatedAmp amp(tb::kDeviceVampire);
    openOn(amp);
    EXPECT_EQ(w->findVAMPPresetByNumber(3), "No Idea");
    linkUp();
    const QString name3 = QString::fromStdString(amp.preset(3).name);
    EXPECT_EQ(w->findVAMPPresetByNumber(3), name3);
    w->printAMPTypeCB->setChecked(true);
    EXPECT_EQ(w->findVAMPPresetByNumber(3), name3 + ";" + w->vampListBox->cell(3, 3));
    EXPECT_EQ(w->findVAMPPresetByNumber(125), "No Idea");
    EXPECT_EQ(w->findVAMPPresetByName(name3), 3);
    w->vampListBox->setCell(9, 2, name3);
    EXPECT_EQ(w->findVAMPPresetByName(name3), -1); // held twice
    EXPECT_EQ(w->findVAMPPresetByName("nobody"), -1);
    // Rows are found by their tag, in any order.
    w->vampListBox->sortRows(2, Qt::DescendingOrder);
    EXPECT_EQ(w->findVAMPPresetByName(QString::fromStdString(amp.preset(60).name)), 60);
}

} // namespace
