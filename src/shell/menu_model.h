#pragma once
// The menu bar's tree and the main window's enabling rules, free of widgets.
#include <array>
#include <optional>
#include <set>
#include <string>

namespace tb::menu {

enum class Kind { Ordinary, Separator, About, Preferences, Quit };

struct Menu {
    const char* name;
    const char* title;
};

struct Item {
    const char* menu;      // name of the menu it belongs to
    const char* name;      // the key handlers are bound by
    const char* title;     // "&" marks the access key; "-" a separator
    const char* shortcut;  // QKeySequence text, "; " between alternatives; "" for none
    bool autoEnable;       // enabled whenever the window binds a handler to it
    Kind kind;
    bool textEditing;      // acts on the focused text field, not through a handler
};

inline constexpr int kItemCount = 29;
const std::array<Menu, 4>& menus();
const std::array<Item, kItemCount>& items();
// The item of that name, or nullptr.
const Item* findItem(const std::string& name);

// What the enabling rules read.
struct State {
    int page = 0;               // PagePanel2: 0 guitar, 1 bass, 2 library, 3 setup
    bool linkActive = false;
    int vampRows = 0;           // rows of the amp preset list
    int vampSelected = 0;       // its selected rows
    int libSelected = 0;        // selected rows of the library tone list
    bool vampFocus = false;     // vampBoxGotFocus
    bool libFocus = false;      // libBoxGotFocus
    bool presetNameEmpty = true;
};

// The items the main window's rules enable.
std::set<std::string> ruleEnabled(const State& s);

// The whole enabling pass for the main window: an item is enabled when a rule
// or its auto-enable flag says so and a handler is bound to it (an item that
// would do nothing stays disabled). Text-editing items and separators are not
// decided here; Quit is always enabled.
std::set<std::string> enabledItems(const State& s, const std::set<std::string>& bound);

// What Edit > Delete does, by the group list's selected row: on the Library row the
// selected tone files are deleted, on a group the tones leave that group;
// with no row selected nothing happens.
enum class ClearTarget { Nothing, LibraryFiles, GroupRows };
ClearTarget clearTarget(const std::optional<std::string>& selectedGroupRow, const std::string& libraryRow);

// The 18 handlers the main window binds, by item name, in binding order.
const std::array<const char*, 18>& mainWindowHandlerNames();

} // namespace tb::menu
