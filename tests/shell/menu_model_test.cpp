/*
 * Tests the static menu table in tb::menu and its enabling rules. items() must hold uniquely named
 * entries, and every handler name the main window binds must find an item. enabledItems(state,
 * bound) returns the names enabled for a State, and an item whose handler is not bound stays off.
 * The helpers bind every handler and then keep only items with autoEnable off, so each table row
 * checks just what the rules decide.
 */
#include "shell/menu_model.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using tb::menu::State;
using Names = std::set<std::string>;

// Every handler the main window binds, so the rules decide alone.
Names allBound()
{
    Names n;
    for (const char* h : tb::menu::mainWindowHandlerNames())
        n.insert(h);
    return n;
}

// Items whose auto-enable flag is off: the ones the rules decide.
Names ruled(const Names& on)
{
    // findItem can return null; names it does not know are dropped.
    Names out;
    for (const std::string& n : on) {
        const tb::menu::Item* i = tb::menu::findItem(n);
        if (i && !i->autoEnable)
            out.insert(n);
    }
    return out;
}

TEST(MenuTree, ItemsAndHandlers)
{
    int separators = 0;
    std::set<std::string> names;
    for (const tb::menu::Item& i : tb::menu::items()) {
        EXPECT_TRUE(names.insert(i.name).second) << "duplicate " << i.name;
        // The comparison adds 1 for each separator; separators also carry names, so they take part
        // in the duplicate check.
        separators += i.kind == tb::menu::Kind::Separator;
    }
    // 29 names in all, of which 5 are separators.
    EXPECT_EQ(names.size(), 29u);
    EXPECT_EQ(separators, 5);
    for (const char* h : tb::menu::mainWindowHandlerNames())
        EXPECT_NE(tb::menu::findItem(h), nullptr) << h;
    // Cmd+S writes to the amplifier and Cmd+G reads from it; Help answers F1 too.
    EXPECT_STREQ(tb::menu::findItem("EditSendPreset")->shortcut, "Ctrl+S");
    EXPECT_STREQ(tb::menu::findItem("EditGetPreset")->shortcut, "Ctrl+G");
    // Several shortcuts for one item are listed in a single string separated by "; ".
    EXPECT_STREQ(tb::menu::findItem("HelpTonebenchHelp")->shortcut, "F1; Ctrl+?");
}

TEST(MenuEnabling, RulesTable)
{
    struct Case {
        const char* what;
        State s;
        Names want;  // the items with auto-enable off that are enabled
    };
    // Pages are 0 guitar, 1 bass, 2 library and 3 setup. Fields not named keep their defaults. For
    // example, FilePrintPresetList needs more than one amplifier row: it is on with 2 rows and off
    // with 1.
    const Case cases[] = {
        {"setup page, link up, two amp rows",
         {.page = 3, .linkActive = true, .vampRows = 2},
         {"FileBackupVAMPPresets", "FileRestoreVAMPPresets", "FilePrintPresetList"}},
        {"setup page, link up, one amp row", {.page = 3, .linkActive = true, .vampRows = 1},
         {"FileBackupVAMPPresets", "FileRestoreVAMPPresets"}},
        {"guitar page, link down, named sound", {.page = 0, .vampRows = 125, .presetNameEmpty = false},
         {"WindowShowLibrary", "FileSaveTone"}},
        {"bass page, link up, empty name", {.page = 1, .linkActive = true, .vampRows = 125},
         {"WindowShowLibrary", "EditGetPreset", "EditSendPreset", "FileBackupVAMPPresets",
          "FileRestoreVAMPPresets", "FilePrintPresetList"}},
        {"library page, link down", {.page = 2}, {"WindowShowEditor"}},
        {"library page, name set: no editor save there", {.page = 2, .presetNameEmpty = false}, {"WindowShowEditor"}},
        {"library, three tones selected, tone list focused", {.page = 2, .libSelected = 3, .libFocus = true},
         {"WindowShowEditor", "EditClear"}},
        {"library, one tone selected, tone list focused", {.page = 2, .libSelected = 1, .libFocus = true},
         {"WindowShowEditor", "EditClear", "FileSaveTone"}},
        {"library, tones selected but list not focused", {.page = 2, .libSelected = 1}, {"WindowShowEditor"}},
        {"library, amp list focused, one preset", {.page = 2, .linkActive = true, .vampRows = 125, .vampSelected = 1, .vampFocus = true},
         {"WindowShowEditor", "FileSaveTone", "FileBackupVAMPPresets", "FileRestoreVAMPPresets",
          "FilePrintPresetList"}},
        {"library, amp list focused, two presets", {.page = 2, .vampSelected = 2, .vampFocus = true},
         {"WindowShowEditor"}},
        {"library, amp list and a tone: the amp list wins",
         {.page = 2, .vampSelected = 1, .libSelected = 1, .vampFocus = true, .libFocus = true},
         {"WindowShowEditor", "FileSaveTone"}},
    };
    for (const Case& c : cases) {
        const Names on = tb::menu::enabledItems(c.s, allBound());
        EXPECT_EQ(ruled(on), c.want) << c.what;
        // The auto-enabled items and About are there on every page.
        for (const char* always : {"FileAboutTonebench", "FileImportTones", "FilePreferences", "FilePageSetup",
                                   "WindowShowConverter", "HelpTonebenchHelp", "HelpTonebenchWebSite",
                                   "HelpeMailSupport", "HelpCheckforupdate", "FileQuit"})
            EXPECT_TRUE(on.count(always)) << c.what << ": " << always;
    }
}

TEST(MenuEnabling, AnItemWithoutHandlerStaysDisabled)
{
    // One library tone selected with the tone list focused would enable EditClear and FileSaveTone
    // if their handlers were bound.
    const State s{.page = 2, .libSelected = 1, .libFocus = true};
    Names bound = allBound();
    for (const char* n : {"EditClear", "FileImportTones"})
        bound.erase(n);
    const Names on = tb::menu::enabledItems(s, bound);
    EXPECT_FALSE(on.count("EditClear"));
    EXPECT_FALSE(on.count("FileImportTones"));
    EXPECT_TRUE(on.count("FileSaveTone"));
    EXPECT_TRUE(on.count("FileQuit"));
}

TEST(MenuCommands, DeleteActsByTheSelectedGroupRow)
{
    using tb::menu::ClearTarget;
    // With no group row selected nothing is cleared; a row named like the library clears library
    // files, and any other row clears group rows.
    EXPECT_EQ(tb::menu::clearTarget(std::nullopt, "Library"), ClearTarget::Nothing);
    EXPECT_EQ(tb::menu::clearTarget("Library", "Library"), ClearTarget::LibraryFiles);
    EXPECT_EQ(tb::menu::clearTarget("Live Set", "Library"), ClearTarget::GroupRows);
}

} // namespace
