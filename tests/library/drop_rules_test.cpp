/*
 * Checks tb::decideDrop against a table of drops, each given by target site, source site, optional
 * drag flavour, a file flag and two DropState flags. It then checks that no flavoured drag from a
 * None source is accepted on any site, even with both state flags set. Last, it checks that
 * flavour names map back to their flavours.
 */
#include "library/drop_rules.h"

#include <gtest/gtest.h>

using tb::DragFlavour;
using tb::DropAction;
using tb::DropSite;

TEST(DropRules, Table)
{
    using F = DragFlavour;
    using S = DropSite;
    using A = DropAction;
    // One drop per row: where it lands, where it came from, its flavour if any, whether it carries
    // files, and the link and reorder flags, with the action expected back.
    struct Case {
        S target;
        S source;
        std::optional<F> flavour;
        bool files;
        bool link;
        bool reorder;
        A expect;
    };
    // In these rows files are imported only on the library list, whatever the flavour. The amp
    // preset list takes library tones only while link is set, library rows reorder only with
    // reorder set, and each icon accepts only the other icon's drag.
    const Case cases[] = {
        // library tone list
        {S::LibraryList, S::AmpPresetList, F::VSYS, false, false, false, A::FetchPresetsToLibrary},
        {S::LibraryList, S::None, F::VSYS, false, false, false, A::Refuse},         // foreign
        {S::LibraryList, S::LibraryList, F::VSYS, false, false, false, A::Refuse},  // wrong producer
        {S::LibraryList, S::None, std::nullopt, true, false, false, A::ImportFiles},
        {S::LibraryList, S::None, F::VSYS, true, false, false, A::ImportFiles},     // flavour ignored
        {S::LibraryList, S::LibraryList, F::LSYS, false, false, false, A::Refuse},
        {S::LibraryList, S::LibraryList, F::LSYS, false, false, true, A::ReorderRows},
        {S::LibraryList, S::DiskIcon, F::HD2V, false, true, false, A::Refuse},
        // amp preset list
        {S::AmpPresetList, S::LibraryList, F::LSYS, false, true, false, A::SendToneToPreset},
        {S::AmpPresetList, S::LibraryList, F::LSYS, false, false, false, A::Refuse},  // link down
        {S::AmpPresetList, S::None, F::LSYS, false, true, false, A::Refuse},
        {S::AmpPresetList, S::AmpPresetList, F::VSYS, false, true, false, A::Refuse},
        {S::AmpPresetList, S::None, std::nullopt, true, true, false, A::Refuse},
        // group list
        {S::GroupList, S::LibraryList, F::LSYS, false, false, false, A::AddTonesToGroup},
        {S::GroupList, S::None, F::LSYS, false, false, false, A::Refuse},
        {S::GroupList, S::None, std::nullopt, true, false, false, A::Refuse},
        {S::GroupList, S::AmpPresetList, F::VSYS, false, false, false, A::Refuse},
        // icons
        {S::DiskIcon, S::AmpIcon, F::V2HD, false, true, false, A::BankBackup},
        {S::DiskIcon, S::DiskIcon, F::HD2V, false, true, false, A::Refuse},
        {S::DiskIcon, S::None, F::V2HD, false, true, false, A::Refuse},
        {S::AmpIcon, S::DiskIcon, F::HD2V, false, true, false, A::BankRestore},
        {S::AmpIcon, S::AmpIcon, F::V2HD, false, true, false, A::Refuse},
        {S::AmpIcon, S::None, std::nullopt, true, true, false, A::Refuse},
    };
    for (const Case& c : cases) {
        // Source, flavour and file flag go in that order; rows with a None source are the drags
        // marked foreign.
        tb::DragInfo drag{c.source, c.flavour, c.files};
        tb::DropState state{c.link, c.reorder};
        // Enums are printed as integers and a missing flavour as -1, so a failing row can be found
        // in the table.
        EXPECT_EQ(tb::decideDrop(c.target, drag, state), c.expect)
            << "target " << static_cast<int>(c.target) << " source " << static_cast<int>(c.source)
            << " flavour " << (c.flavour ? static_cast<int>(*c.flavour) : -1);
    }
}

TEST(DropRules, NothingFromOutsideButFilesOnTheLibraryList)
{
    // Both state flags are set and no files are carried, so neither a lowered flag nor the library
    // list's file import can explain a refusal.
    const DropSite targets[] = {DropSite::LibraryList, DropSite::AmpPresetList,
                                DropSite::GroupList, DropSite::DiskIcon, DropSite::AmpIcon};
    for (DropSite t : targets)
        for (auto f : {DragFlavour::VSYS, DragFlavour::LSYS, DragFlavour::V2HD, DragFlavour::HD2V})
            EXPECT_EQ(tb::decideDrop(t, {DropSite::None, f, false}, {true, true}),
                      DropAction::Refuse);
}

TEST(DropRules, FlavourNames)
{
    for (auto f : {DragFlavour::VSYS, DragFlavour::LSYS, DragFlavour::V2HD, DragFlavour::HD2V})
        EXPECT_EQ(tb::flavourFromName(tb::flavourName(f)), f);
    EXPECT_EQ(tb::flavourName(DragFlavour::HD2V), "HD2V");
    EXPECT_EQ(tb::flavourMimeType(DragFlavour::VSYS), "application/x-tonebench-vsys");
    // Lookup is case-sensitive: the lower-case spelling is not found.
    EXPECT_FALSE(tb::flavourFromName("vsys").has_value());
}
