#pragma once
// The main window: the program's one document window. Its properties are the
// state the whole program shares; its member functions are defined in the
// folder of their subsystem.
#include "editor/change_origin.h"
#include "layout/control_registry.h"
#include "platform/midi/midi_endpoint.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QMainWindow>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QFrame;
class QIODevice;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QPainter;
class QRect;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimer;

class invertSlider;
class hashMark;
class autoUPD;
class MenuBar1;
class QAction;
class ListBox;
class IconCanvas;
class ProgressWheel;
class QUrl;
namespace tb {
struct EditorAction;
struct EditorValues;
enum class DropSite;
enum class DropAction;
}

class MyMidiPort;
namespace tb {
class MidiClient;
struct MidiOutputPort;
}

namespace tb::layout {
class ControlFactory;
}

class mainWND : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 932;
    static constexpr int kHeight = 652;
    static constexpr int kPageCount = 4;

    // The single main window: created on the first call, the same window after.
    static mainWND* instance();
    // The main window if it exists, without creating it.
    static mainWND* existing();

    // Builds the window (Layout, CreateControls, the controls' Open handlers),
    // runs Open, then moves to the saved position.
    explicit mainWND(QWidget* parent = nullptr);
    ~mainWND() override;

    // The content area: the widget every layout coordinate refers to.
    QWidget* content() const { return content_; }
    // Page n (0 guitar, 1 bass, 2 library, 3 setup) of PagePanel2.
    QWidget* page(int n) const;
    // Any control by name and element index (-1 for a single control).
    QWidget* control(const QString& name, int index = -1) const { return registry_.find(name, index); }
    template <class T> T* controlAs(const QString& name, int index = -1) const
    {
        return dynamic_cast<T*>(control(name, index));
    }
    tb::layout::ControlRegistry& registry() { return registry_; }
    // The factory every layout batch creates its controls with.
    tb::layout::ControlFactory& factory() { return *factory_; }

    // ==== Shell: life cycle, the window's own controls, timers, menus, preferences ===============

    // --- life cycle ---------------------------------------------------------
    void Layout();
    void CreateControls();
    void Open();
    // Always false: the window always closes.
    bool CancelClose(bool appQuitting);
    void Close();

    // --- steps of the life cycle that other subsystems provide --------------
    void attachMenuBar();                   // MenuBar1 and AddMenuHandlers
    void createLayoutBatches();             // every page's controls after PagePanel2
    void openControls();                    // the controls' own Open handlers
    // Open handlers of controls, registered by the layout batches in creation
    // order; openControls runs them before the window's Open.
    std::vector<std::function<void()>> controlOpenHandlers;
    void setupConfigPU();
    void openMidiClientListen();
    void openMidiClientOut();
    void setupMidiSources();
    void setupMidiDestinations();
    void setSlidersNResults();
    void setSlidersNResultsBV();
    void buildAmpListPU();
    void buildAmpListBVPU();
    void buildCabPU();
    void buildCabBVPU();
    void buildWahPU();
    void buildReverbPU();
    void buildControlAssignPU();
    void setPreFXControls();
    void buildSyxFileListing();
    void setAllfxControls(bool on);
    void setAllFxControlsBV(bool on);
    void userToneListFileLoad();
    void userToneListFileSave();
    bool networkConnected();
    void startUpdateCheck();                // TCPSocket1.initSocket with nothing attached
    void closeMidiClient();
    void openSyxFinderAfterLaunch(const QString& path);
    void openSyxFinderToBoard(const QString& path);

    // --- single controls ----------------------------------------------------
    QStackedWidget* PagePanel2 = nullptr;
    QComboBox* midiInPortPU = nullptr;
    QPushButton* connectBTN = nullptr;
    // Created by later layout batches; Open uses them once they exist.
    QPushButton* hexBtn = nullptr;
    QCheckBox* fxONOFFCB = nullptr;
    QCheckBox* preFXBVCB = nullptr;
    QCheckBox* autoUPDCB = nullptr;

    // --- control arrays: element numbers are fixed, contiguous from 0 --------
    std::array<QGroupBox*, 18> GroupBox1{};
    std::array<invertSlider*, 28> vSlider{};
    std::array<hashMark*, 62> hatchMark{};
    std::array<QLabel*, 81> StaticText2{};
    std::array<QFrame*, 54> ImageWell1{};   // value frames
    std::array<QLabel*, 28> slideVal{};
    std::array<QFrame*, 2> ImageWell3{};    // amplifier photo frames
    std::array<QPushButton*, 2> infoButton{};
    std::array<QWidget*, 2> Canvas1{};
    std::array<QRadioButton*, 6> fxDeviceRB{};
    std::array<invertSlider*, 34> vbSlider{};
    std::array<QLabel*, 34> vbSlideVal{};
    std::array<QFrame*, 5> Rectangle1{};
    std::array<QFrame*, 2> ImageWell2{};
    std::array<QLabel*, 2> StaticText1{};
    std::array<QWidget*, 2> UpDownArrows1{};

    // --- event handlers of this window's own controls -----------------------
    void PagePanel2_Change(QStackedWidget* panel);
    void midiInPortPU_Change(QComboBox* popup);
    void connectBTN_Action(QAbstractButton* button);

    // Timer handlers.
    void connectTimer_Action();
    void firstReadTimer_Action();
    void singlePresetRequest_Action();
    void slowMIDITimer_Action();
    void msgTimer_Action();
    void timeAutoUPD_Action();
    void dragTimer_Action();
    void presetTimer_Action();

    // --- timers (created stopped; Open switches every one off) --------------
    QTimer* connectTimer = nullptr;        // 2000 ms
    QTimer* firstReadTimer = nullptr;      // 1000 ms
    QTimer* singlePresetRequest = nullptr; // 500 ms
    QTimer* slowMIDITimer = nullptr;       // 50 ms
    QTimer* msgTimer = nullptr;            // 3000 ms
    QTimer* timeAutoUPD = nullptr;         // 3000 ms
    QTimer* dragTimer = nullptr;           // 1 ms
    QTimer* presetTimer = nullptr;         // 1 ms
    std::array<QTimer*, 8> timers() const;

    // The update-check fetcher, created with the last layout batch.
    autoUPD* TCPSocket1 = nullptr;

    // --- menus, preferences dialog, help, About and the update check --------
    MenuBar1* menuBar1 = nullptr;
    // A menu item by its object name; nullptr before the menu bar exists.
    QAction* menuItem(const QString& name) const;
    // "Save Tone as...": the amp preset list's focus handlers change its title.
    QAction* FileSaveTone() const { return menuItem(QStringLiteral("FileSaveTone")); }
    // Binds the window's command handlers to the menu items by name.
    void AddMenuHandlers();
    // The enabling pass: runs before a menu opens or a shortcut is matched,
    // and whenever the page, a selection, the focus or the name field changes.
    void Event_EnableMenuItems();
    void _FileAboutTonebench_Action();
    void _FileImportTones_Action();
    void _FileSaveTone_Action();
    void _EditClear_Action();
    void _FilePreferences_Action();
    void _FileBackupVAMPPresets_Action();
    void _FileRestoreVAMPPresets_Action();
    void _EditGetPreset_Action();
    void _EditSendPreset_Action();
    void _WindowShowEditor_Action();
    void _WindowShowLibrary_Action();
    void _HelpTonebenchHelp_Action();
    void _HelpTonebenchWebSite_Action();
    void _HelpeMailSupport_Action();
    void _HelpCheckforupdate_Action();

    // Runs the preferences dialog and applies its result to the setup page.
    void handlePrefsWND();

    // The start-up check's timer has fired; a newer version found later is
    // still shown.
    bool autoUpdTimerFired = false;
    bool autoUpdShown = false;
    // The update window, modal within the main window, closed when it returns.
    void showVersionCheck();

    // --- setup page options, status row, page switching ---------------------
    QCheckBox* printAMPTypeCB = nullptr;
    QCheckBox* firmwareCB = nullptr;
    QCheckBox* fxControlWarnCB = nullptr;
    QComboBox* midiCHPU = nullptr;
    QLabel* productNameST = nullptr;
    QPushButton* readCabBTN = nullptr;
    ProgressWheel* ProgressWheel1 = nullptr;
    QLabel* powerCanvas = nullptr;          // link status icon: its pixmap is the backdrop
    QPushButton* libraryBTN = nullptr;
    QPushButton* tunerBTN = nullptr;
    void libraryBTN_Action(QAbstractButton* button);
    void tunerBTN_Action(QAbstractButton* button);
    // Shows text with the turning wheel on the library page, or hides both.
    void handleProgressMessage(bool show, const QString& text);

    // ==== MIDI link: ports, handshake, first read, requests, senders, controller maps ============

    // --- MIDI objects and link state ---------------------------------------
    std::shared_ptr<tb::MidiClient> midiClient;
    std::shared_ptr<MyMidiPort> midiPort;          // none when the client did not register
    std::shared_ptr<tb::MidiOutputPort> outport;
    QList<tb::MidiEndpoint> midiSources;           // element i is row i of midiInPortPU
    QList<tb::MidiEndpoint> midiDestinations;      // element i is row i of midiOutPortPU
    std::optional<tb::MidiEndpoint> currentDest;
    int32_t oldMidiSourceOffset = 0;
    bool bypassMidiConnect = false;
    int32_t midiChannel = 0;
    bool linkActive = false;
    int32_t connectTries = 0;

    // --- transfer and first-read state -------------------------------------
    int32_t routePresetWhere = 0;
    int32_t routeFullPresetList = 0;
    int32_t presetNumber = 0;
    QString presetFetch;
    int32_t presetFetchCount = 0;
    std::array<int32_t, 128> crcValues{};
    QByteArray presetName;          // null until Open allocates its 16 bytes
    int32_t presetNamePOS = 0;
    int32_t delayTimeHi = 0;
    bool defaultRead = false;
    int32_t initReadStep = 0;
    bool orvelsDefaultRead = false;
    bool gotOpenFIleOpenEvent = false;
    QString finderItemToSend;       // path of the waiting tone file; empty for none
    bool bypassSyxFileListing = false;
    int32_t timerAction = 0;

    // --- MIDI link: client, ports, input and senders -------------------------
    // The backend the next window's openMidiClientListen creates. Tests choose
    // the loopback here before the window is built; an empty function restores
    // the default (RtMidi).
    using MidiClientFactory = std::function<std::unique_ptr<tb::MidiClient>()>;
    static void setMidiClientFactory(MidiClientFactory factory);

    std::optional<tb::MidiEndpoint> connectedSource; // the source connected to midiPort
    QComboBox* midiOutPortPU = nullptr;
    void setMidiSelectINDefault();
    void setMidiSelectOUTDefault();
    void setMidiChannelDefault();
    void midiOutPortPU_Change(QComboBox* popup);
    void midiCHPU_Change(QComboBox* popup);
    void fxDeviceRB_Action(int index);
    // Drops a partly collected input message.
    void emptyMidiBuffer();

    // Live edits: the control change(s) of an editor parameter ID, sent only
    // while the link is up. Guitar and bass maps.
    void sendLiveMidiCtrl(int id, int value);
    void sendLiveMidiCtrlBV(int id, int value);

    // Amp and stompbox photos of the editor pages; amp number 32 (bypass)
    // clears the photo.
    void setAmpPhoto(int ampNumber);
    void setAmpPhotoBV(int ampNumber);
    void setStompBoxPhoto();

    // Received messages, each exactly its own bytes, status byte first.
    void parseSysEx(std::span<const uint8_t> message);
    void parseCtrlChange(std::span<const uint8_t> message);
    void parseProgramChange(std::span<const uint8_t> message);

    // Senders. Control and program changes go out only while the link is up;
    // each returns true when the message went out.
    bool sendCtrlChange(int controller, int value);
    bool sendProgramChange(int program);
    bool sendTunerProgramChange(); // the Tuner button: program 127
    bool sendIdentifyDevice();
    bool requestSinglePreset(int presetNumber);
    bool getVampirePresetsALL();
    // The one SysEx send-and-wait: sends message to currentDest, waits at most
    // tb::kSysexWaitBound, and on failure shows stepText, a line end, "Error : " and
    // the code. False on failure, so the caller can undo what it set.
    bool sendSysexStep(std::vector<uint8_t> message, const QString& stepText);

    // --- first read: the all-presets dump is awaited at most 5 s -------------
    // Started when the identify reply's all-presets request has gone out and
    // again by every byte of the dump that arrives meanwhile (nothing else
    // counts); stopped by the dump and by a port change. When it fires the
    // wheel stops and "Unable to receive entire Sysex Patch" is shown; a dump
    // that still comes later fills the list.
    QTimer* allPresetsTimer = nullptr;
    void allPresetsTimer_Action();

    // --- handshake and preset list ---------------------------------------------
    // Receivers of dumps that other subsystems build; each gets one message of
    // exactly its own length, checked by the dispatcher.
    void presetToBoard(std::span<const uint8_t> message);
    void presetToBoardBV(std::span<const uint8_t> message);
    void savePresetToHD(std::span<const uint8_t> message);
    void fetchMorePresets();
    void loadPresetToHD(std::span<const uint8_t> message);
    void handleVAMPBackup(std::span<const uint8_t> message);
    // The editor's preset writers: true when the dump went out.
    bool sendBoardToVAMPPreset(int presetNumber);
    bool sendBoardToVampPresetBV(int presetNumber);

    // Amp preset list.
    void buildVAMPListSysex(std::span<const uint8_t> message);
    void updateVAMPList(int presetNumber);
    QString findVAMPPresetByNumber(int presetNumber) const;
    int findVAMPPresetByName(const QString& name) const;

    // Preset strip.
    QStackedWidget* PagePanel1 = nullptr;   // page 0 the preset strip, page 1 empty
    QPushButton* getPresetBB = nullptr;
    QPushButton* sendPresetBB = nullptr;
    QLineEdit* presetNameEF = nullptr;
    int calcPresetNumber() const;
    void showPresetFromNumber(int presetNumber);
    void UpDownArrows1_Up(int index);
    void UpDownArrows1_Down(int index);
    void getPresetBB_Action(QAbstractButton* button);
    void sendPresetBB_Action(QAbstractButton* button);
    void readCabBTN_Action(QAbstractButton* button);
    // The preset Get switched the amplifier to; slowMIDITimer requests it.
    int getPresetPending = -1;
    // Every request whose dump goes to the editor: route 2, the request, and
    // the editor's watch on the answer; false (route reset) when it did not go out.
    bool requestPresetForEditor(int presetNumber);

    // Tone files sent to a preset (0-124) or the edit buffer (127). Each
    // returns true when the tone went out.
    bool sendFileAsPreset(QIODevice& stream, int presetNumber);
    bool openSyxFileToSend(const QString& fileName, int presetNumber);
    // Carries out a library tone dropped on the amp preset list; other drops
    // go to the hook that was set before.
    void installToneDropHandler();

    // --- controller maps and preset dumps in and out of the editor ----------
    // parseCtrlChange hands control changes here by family and by default read;
    // each runs the map and puts its actions into the controls.
    void parseCtrlChangeBV(std::span<const uint8_t> message);
    void parseCtrlDefaultRead(std::span<const uint8_t> message);
    void parseCtrlDefaultReadBV(std::span<const uint8_t> message);
    // One action of the maps put into its control as the program's change:
    // nothing is sent back. Slider values are clamped to the slider's range; a
    // popup row that does not exist is ignored.
    void applyEditorAction(const tb::EditorAction& action);
    // What the editor's controls hold, as the record writers read them. False
    // (after the message) when the amp popup's name has no number.
    bool readEditorValues(int family, tb::EditorValues& values);
    // Binds the parameter sliders' live sends to the maps.
    void bindLiveSendHooks();
    // An answer the editor waits for (the default read, a preset dump for the
    // editor): no answer within `ms` (kEditorAnswerMs) ends the wait, resets
    // the route and says so in the status row.
    void watchEditorAnswer(int ms = kEditorAnswerMs);
    void editorAnswerTimeout();
    // The awaited preset dump came (taken or refused): the watch ends unless
    // the default read still waits.
    void editorAnswerArrived();
    QTimer* editorAnswerWatch = nullptr;
    static constexpr int kEditorAnswerMs = 5000;
    // The default read ends at the latest this long after its request, even
    // while control changes keep coming.
    static constexpr int kDefaultReadLimitMs = 10000;
    QDeadlineTimer defaultReadDeadline;

    // ==== Tone editor: guitar and bass pages, copy and paste =====================================

    // --- device and editor state -------------------------------------------
    int32_t vampType = 0;
    QPixmap colorImage;             // null for none
    QPixmap ampPicture;
    QPixmap ampPictureBV;
    QPixmap stompBoxPicture;
    std::array<int32_t, 11> cmArray{};
    int32_t cmArrayGroupID = 0;
    int32_t oldFXControlSetting = 0;

    // Whether the control change being handled is the user's (sent to the
    // amplifier) or the program's (sends nothing).
    tb::ChangeOrigin changeOrigin;

    // --- echo-suppression flags --------------------------------------------
    bool bypassAmpChange = false;
    bool bypassCabChange = false;
    bool bypassReverbChange = false;
    bool bypassReverbSend = false;
    bool bypassDriveSend = false;
    bool bypassConfigChange = false;
    bool bypassPreEffectType = false;
    bool bypassDelayChange = false;
    bool bypassPostFX = false;
    bool bypassControlAssignment = false;
    bool bypassFXOnOff = false;
    bool bypassPedalChange = false;
    bool bypassPostFXBVPU = false;
    bool bypassPreFxBVOFFON = false;
    bool bypassPreFXBVPU = false;

    // --- guitar editor page: controls, amp and cabinet, effects, device and
    // configuration modes, FX control assignment, operation-modes chart ------
    QComboBox* ampPU = nullptr;
    QComboBox* cabPU = nullptr;
    QCheckBox* autoCabCB = nullptr;
    QCheckBox* driveSendCB = nullptr;
    QWidget* ampCanvas = nullptr;
    QComboBox* reverbTypePU = nullptr;
    QCheckBox* reverbSendCB = nullptr;
    QComboBox* configModePU = nullptr;
    QComboBox* delayPU = nullptr;
    QComboBox* prefxPU = nullptr;
    QComboBox* postfxPU = nullptr;
    QComboBox* controlAssignPU = nullptr;
    QGroupBox* WAHgroupbox = nullptr;
    QComboBox* wahstylePU = nullptr;
    QCheckBox* autoPreFX = nullptr;
    QLabel* spcMesssage = nullptr;

    void ampPU_Change(QComboBox* popup);
    void cabPU_Change(QComboBox* popup);
    void autoCabCB_Action(QAbstractButton* box);
    void driveSendCB_Action(QAbstractButton* box);
    void ampCanvas_Paint(QPainter& g);
    void handleAmpChange();
    // Selects a cabinet row; a number outside the popup's rows is ignored.
    void setCabPU(int cabinet);
    // Shows an amp reported by the amplifier; sends nothing.
    void setAmpModel(int ampNumber, bool keepCabinet);
    // The table ampPU was last filled from (gVAMP3 then); unset before Open.
    bool ampListBuilt = false;
    bool ampListVamp3 = false;
    // The amp number of the name ampPU shows, read in the table it was filled
    // from; none before the first fill or for a name without a number.
    std::optional<int> shownAmpNumber() const;
    // The guitar amp photos: "Amp Images" beside the program.
    QString ampImagesFolder() const;

    void reverbTypePU_Change(QComboBox* popup);
    void reverbSendCB_Action(QAbstractButton* box);
    void delayPU_Change(QComboBox* popup);
    void prefxPU_Change(QComboBox* popup);
    void postfxPU_Change(QComboBox* popup);
    void fxONOFFCB_Action(QAbstractButton* box);
    void wahstylePU_Change(QComboBox* popup);
    void setPostFXControls();
    // The received delay time (low half; the high half is delayTimeHi).
    void calcdelayTimems(int lo);

    void configModePU_Change(QComboBox* popup);
    void setConfigModeOptions();
    void setLiveEQMode();
    // The device radio that a received model ID stands for becomes selected,
    // so the whole device change follows; nothing is sent.
    void selectDeviceForModelId(uint8_t modelId);
    // The device index whose radio is selected; -1 for none.
    int selectedDevice() const;

    void controlAssignPU_Change(QComboBox* popup);
    void controlAssignPU_MouseEnter();
    bool fxControlWarning(int previous, int chosen);
    bool fxWarningDialog(const QString& message);
    void orvelsVAMP();
    // The assignment the amplifier has: last accepted, received or filled.
    int acceptedFXControlSetting = 0;

    void infoButton_Action(int index);
    // A guitar parameter of the user's change, live to an amplifier that is
    // linked; the program's own changes send nothing.
    void sendUserCtrl(int id, int value);

    // --- bass editor page: controls, handlers and its editor logic ------------
    QLabel* StaticText5 = nullptr;          // guitar page title
    QLabel* StaticText6 = nullptr;          // bass page title
    QComboBox* ampBVPU = nullptr;
    QComboBox* cabBVPU = nullptr;           // row = cabinet number
    QCheckBox* autoCabBVCB = nullptr;
    QWidget* ampBVCanvas = nullptr;
    QComboBox* stompBoxPU = nullptr;        // row = stompbox type
    QComboBox* configModePUBV = nullptr;
    QPushButton* eqBtn = nullptr;
    QComboBox* postFXBVPU = nullptr;        // row = post effect type
    QStackedWidget* PagePanel3 = nullptr;   // 0 the Wah group, 1 Input Gain & Live EQ
    QComboBox* preFXBVPU = nullptr;         // row = wah type
    QWidget* stompCanvas = nullptr;

    void ampBVPU_Change(QComboBox* popup);
    void cabBVPU_Change(QComboBox* popup);
    void autoCabBVCB_Action(QAbstractButton* box);
    void ampBVCanvas_Paint(QWidget* canvas, QPainter& g);
    void stompCanvas_Paint(QWidget* canvas, QPainter& g);
    void stompBoxPU_Change(QComboBox* popup);
    void stompBoxPU_Open(QComboBox* popup);
    void postFXBVPU_Change(QComboBox* popup);
    void preFXBVPU_Change(QComboBox* popup);
    void preFXBVPU_Open(QComboBox* popup);
    void preFXBVCB_Action(QAbstractButton* box);
    void eqBtn_Action(QAbstractButton* button);
    void configModePUBV_Change(QComboBox* popup);

    // Applies the amp of ampBVPU's text by the "Auto" rule.
    void handleAmpChangeBV();
    // Selects cabinet row `cabinet`; a number beyond the rows is ignored.
    void setCabBVPU(int cabinet);
    // Shows an amp the amplifier reported, sending nothing; its default
    // cabinet too unless keepCabinet.
    void setAmpModelBV(int ampNumber, bool keepCabinet);
    void setMidShiftShape(int ampNumber);
    void setPostFXBVControls();
    void setPreFXBVControls();
    void setStompboxCtrls();
    void setDenoiserCtrls();

    // --- copy and paste of control groups: the group boxes' contextual menu ---
    // Binds box `index`'s contextual menu; called as the box is created.
    void bindGroupBox1Menu(int index);
    // Adds the Copy item of the box's group at (x, y), and its Paste item
    // while the clipboard holds that group. False for a box without a group.
    bool GroupBox1_ConstructContextualMenu(QGroupBox* box, QMenu* base, int x, int y);
    bool GroupBox1_ContextualMenuAction(QGroupBox* box, QAction* item);
    // Copies group `group` into cmArray, or pastes it back as the user would,
    // so each pasted control's own handling shows and sends it. Amps are
    // kept as amp numbers, so a paste finds the same amp in a rebuilt list.
    void copyPasteGroup(int32_t group, bool copy);

    // ==== Tone library: library page, tone files, groups, exchange, backup, converter, printing ====

    // --- library page state -------------------------------------------------
    QString tabChar;
    QStringList libraryPresets;
    QStringList userToneList;
    bool libBoxGotFocus = false;
    bool vampBoxGotFocus = false;
    bool bypassPresetLBChange = false;
    int32_t orgUserToneRow = 0;
    int32_t presetLBOldSel = 0;
    int32_t presetLBOrgSel = 0;
    int32_t vampListBoxOldSel = 0;
    bool userEditPlayListName = false;
    QString deHighLightName;
    QString tempString;

    // --- library page -----------------------------------------------------------
    ListBox* libraryLB = nullptr;       // library tone list
    ListBox* vampListBox = nullptr;     // amp preset list
    ListBox* presetLB = nullptr;        // group list
    QLabel* StaticText3 = nullptr;      // file name of the one selected tone
    QLabel* StaticText4 = nullptr;      // status message
    ProgressWheel* backWheel = nullptr; // beside the status message
    ProgressWheel* fetchWheel = nullptr;
    QPushButton* addBTN = nullptr;
    QCheckBox* auditionOnlyCB = nullptr;

    void libraryLB_Open(ListBox* list);
    bool libraryLB_CellBackgroundPaint(ListBox* list, QPainter& g, const QRect& cell, int row, int column);
    void libraryLB_Change(ListBox* list);
    void vampListBox_Open(ListBox* list);
    bool vampListBox_CellBackgroundPaint(ListBox* list, QPainter& g, const QRect& cell, int row, int column);
    // <0, 0, >0; nullopt for the list's own order.
    std::optional<int> vampListBox_CompareRows(ListBox* list, int row1, int row2, int column);
    void presetLB_Open(ListBox* list);
    bool presetLB_CellBackgroundPaint(ListBox* list, QPainter& g, const QRect& cell, int row, int column);
    bool presetLB_SortColumn(ListBox* list, int column);
    bool presetLB_HeaderPressed(ListBox* list, int column);
    void Canvas1_Open(IconCanvas* icon);
    void Canvas1_Paint(IconCanvas* icon, QPainter& g);
    bool Canvas1_MouseDown(IconCanvas* icon, int x, int y);
    bool Canvas1_DragOver(IconCanvas* icon);
    void hexBtn_Action(QAbstractButton* button);

    // The drag an icon starts, or none while the MIDI link is down: its
    // flavour's MIME data, ready for QDrag.
    QMimeData* Canvas1_DragData(int index) const;
    // The file names (cell tags of column 0) of the selected library tones.
    QStringList selectedToneFiles() const;

    // Every drop the page's rules accepted ends here: `target` the list or
    // icon, `payload` the private flavour's data, `files` dropped files, `row`
    // the row under the pointer (-1 for none). The library code that carries
    // the drop out sets libraryDropAction; until then the drop is only logged.
    void libraryDropDecided(tb::DropSite target, tb::DropAction action, const QByteArray& payload,
                            const QList<QUrl>& files, int row);
    std::function<void(tb::DropSite, tb::DropAction, const QByteArray&, const QList<QUrl>&, int)>
        libraryDropAction;

    // --- tone library: tone files, the scan, the tone list, the amp preset list
    // The group list's first row: the Library view of the tone list.
    static constexpr const char* kLibraryRow = "Library";
    // Shows the group list row `group` in the tone list: "Library" fills the
    // Library view from libraryPresets in one batch; any other text shows that
    // group through userToneFillGroupView. Both end scrolled to the top with
    // no row selected and StaticText3 empty.
    void userToneDisplayPresetList(const QString& group);
    // The group view's rows, widths and reordering (the group code builds it).
    void userToneFillGroupView(const QString& group);
    // The duplicate-file dialog for a clash on fileName: 0 Skip, 1 Rename,
    // 2 Overwrite; tempString holds the suggested free name afterwards.
    int32_t handleDuplicateSysexNames(const QString& fileName);
    // Loads the selected tone into the editor of its family; with switchPage
    // that editor page comes to the front first.
    void openSyxToBoard(bool switchPage);
    // Deletes the selected tones of the Library view after a confirmation.
    void deleteSyxFile();
    // File > Import Tones...: copies chosen tone files into the library.
    void handleLibraryAddFromMenu();
    // One dropped file or folder imported into the library (the file exchange
    // code defines them); no rescan.
    void handleLibraryAddLBDrop(const QString& path);
    void handleLBDropFolder(const QString& path);
    // Removes the selected rows of a group view from that group (the group
    // code defines it); the files stay.
    void userToneListItemsDelete();
    // The drops on the tone list: a preset fetch ("VSYS") or an import of
    // files and folders, which ends with one rescan.
    void libraryDropsToLibrary(tb::DropAction action, const QByteArray& payload, const QList<QUrl>& files);
    // File > Save Tone As on an editor page: the editor as a tone file.
    void handleEditorToLibrary();
    // Writes the editor's tone to `path` and rescans; false (after telling the
    // user) when nothing was written.
    bool saveEditorToHD(const QString& path);
    // Dialog seams: the files chosen for an import (empty on Cancel), the file
    // chosen to save the editor to (empty on Cancel). Unset: the standard
    // dialogs.
    std::function<QStringList()> chooseImportFiles;
    std::function<QString(const QString& suggestedName)> chooseEditorToneFile;

    // Tone list events.
    void libraryLB_DoubleClick(ListBox* list);
    // true when the key was handled and goes no further.
    bool libraryLB_KeyDown(ListBox* list, int key, const QString& text);
    void libraryLB_GotFocus(ListBox* list);
    void libraryLB_LostFocus(ListBox* list);
    // Amp preset list events.
    void vampListBox_DoubleClick(ListBox* list);
    bool vampListBox_KeyDown(ListBox* list, int key, const QString& text);
    void vampListBox_GotFocus(ListBox* list);
    void vampListBox_LostFocus(ListBox* list);
    void vampListBox_DragEnter(ListBox* list);
    void vampListBox_DragOver(ListBox* list, int row);
    void vampListBox_DragExit(ListBox* list);

    // Preset fetch: presets dropped from the amp list are requested one at a
    // time and saved as tone files. Each request waits at most
    // kPresetFetchTimeoutMs for its dump.
    static constexpr int kPresetFetchTimeoutMs = 5000;
    void startPresetFetch(const QByteArray& presetList);
    bool presetFetchRunning = false;
    QTimer* presetFetchTimer = nullptr;
    void presetFetchTimer_Action();

    // --- tone groups: group list, group views, group edits, group file -------
    // What the tone list shows. The edits work on the group the view was
    // built for, never on a group-list selection that a drag moved.
    bool showingGroup = false;  // a group view (not the Library view, not nothing)
    QString shownGroup;         // its group's name
    // The group file was there at Open but could not be read or kept aside:
    // the close must not replace it.
    bool groupFileProtected = false;
    QString groupFileProblem;   // why, for the close's message
    int editedGroupRow = -1;    // presetLB row whose cell editor is open
    int editedCommentRow = -1;  // libraryLB row whose comment editor is open

    void sortPresetLB();
    void userToneListAdd(const QString& group);
    void userToneListUpdate();
    void userToneNameChange();
    bool userToneCheckDupName(const QString& name, int row);
    void userToneListGroupDelete(const QString& name);
    void userToneLibraryMasterDelete(const QString& fileName);

    void presetLB_Change(ListBox* list);
    void presetLB_DoubleClick(ListBox* list);
    void presetLB_CellAction(ListBox* list, int row, int column);
    bool presetLB_KeyDown(ListBox* list, int key);
    bool presetLB_DragEnter(ListBox* list);
    bool presetLB_DragOver(ListBox* list, int row);
    void presetLB_DropObject(ListBox* list);
    void presetLB_DragExit(ListBox* list);
    void addBTN_Action(QAbstractButton* button);
    bool libraryLB_CellClick(ListBox* list, int row, int column);
    void libraryLB_CellAction(ListBox* list, int row, int column);
    // Moves the selected rows of a group view onto `row` (-1: the end) and
    // arms dragTimer, which writes the new order back.
    void libraryLB_DragReorderRows(ListBox* list, int row);
    // Connects the group list, the "+" button and the group view's cells;
    // called once by the library page's layout.
    void bindToneGroups();

    // --- file exchange and bank backup -----------------------------------------
    // Bank backup and restore through the disk and amp icons and the File menu.
    // A drop of "V2HD" on the disk icon (0) backs up, "HD2V" on the amp icon (1)
    // restores.
    void Canvas1_DropObject(int index);
    // Backup: status, route 4 and the all-presets request; the dump then goes
    // to handleVAMPBackup. Nothing without the link.
    void beginVAMPBackup();
    // Restore: shows statusText, and msgTimer (timerAction 1) runs
    // handleVAMPRestore 3 s later. The drop shows its notice first; the menu
    // item asks with its own.
    void startVAMPRestore(const QString& statusText);
    void handleVAMPRestore();
    // Sends a backup file whole, with byte 4 set to the channel. A file that
    // is not a complete bank of the connected family is refused with a
    // message and nothing is sent. True when the bank went out.
    bool sendAllPresetsToVAMP(std::span<const uint8_t> file);
    // Carries out the icons' drops; other drops go to the hook set before.
    void installBankDropHandler();
    // The backup's dump, and the preset list read after a restore, are each
    // awaited this long; then the route is reset and the user told.
    static constexpr int kBankAnswerTimeoutMs = 5000;
    QTimer* bankAnswerTimer = nullptr;
    int32_t bankAnswerRoute = 0;
    void bankAnswerTimer_Action();

    // Save Tone As on the library page.
    void handleLibraryToDisk();
    void loadLibToneSaveHD();
    // Asks where to save a tone (suggesting its name) and writes it there;
    // false when nothing was written.
    bool saveToneToChosenFile(std::span<const uint8_t> tone);
    // The amplifier's answer to Save Preset As is awaited this long.
    static constexpr int kPresetSaveTimeoutMs = 5000;
    QTimer* presetSaveTimer = nullptr;
    void presetSaveTimer_Action();

    // Tone files handed over by the desktop: the validated tone waiting for
    // the first read, sent to the edit buffer when the amp preset list has
    // been built, and only to an amplifier of its family.
    QByteArray finderToneBytes;
    void sendWaitingFinderTone();

    // Dialog seams: the chosen file, or empty for Cancel. Unset: the standard
    // dialogs, starting in lastFileFolder (the home folder at first).
    std::function<QString(const QString& suggestedPath)> chooseBackupFile;
    std::function<QString(const QString& startFolder)> chooseRestoreFile;
    std::function<QString(const QString& suggestedPath)> chooseToneSaveFile;
    QString lastFileFolder;

    // --- converter and printed preset sheet ---------------------------------
    // File > Page Setup...: a new kept page setup, none when cancelled.
    void handlePageSetup();
    // File > Print Preset List...: the amplifier's 125 presets on one sheet.
    void handlePresetPrinting();
    // Menu commands of the printing and the converter.
    void _FilePageSetup_Action() { handlePageSetup(); }
    void _FilePrintPresetList_Action() { handlePresetPrinting(); }
    void _WindowShowConverter_Action();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createPagePanel();  // PagePanel2, midiInPortPU, connectBTN
    void createTimers();
    void applySavedPosition();

    QWidget* content_ = nullptr;
    tb::layout::ControlRegistry registry_;
    std::unique_ptr<tb::layout::ControlFactory> factory_;
    bool closed_ = false;
};

// Preferences file steps.
void gSetPrefsFileName();
void gReadPrefs();
void gWritePrefs();
