/*
 * Checks the text helpers behind the update check without any network: extractPLIST cuts the dict
 * element out of a page, recordAfterKey picks the record after the Tonebench key, splitRecord
 * splits that record on backslashes, and isNewerVersion compares dotted versions.
 */
#include "shell/update_page.h"

#include <gtest/gtest.h>

namespace {

// The cut runs from the first open tag to the first close after it; a later dict is dropped, and
// without both tags in that order the result is nullopt.
TEST(UpdatePage, ExtractPlist)
{
    EXPECT_EQ(tb::extractPLIST("<html><dict><key>a</key></dict><dict>x</dict></html>"),
              "<dict><key>a</key></dict>");
    EXPECT_EQ(tb::extractPLIST("</dict> <dict></dict>"), "<dict></dict>");  // the close after the open
    EXPECT_EQ(tb::extractPLIST("no dictionary"), std::nullopt);
    EXPECT_EQ(tb::extractPLIST("<dict> never closed"), std::nullopt);
    EXPECT_EQ(tb::extractPLIST("</dict> only a close"), std::nullopt);
}

TEST(UpdatePage, RecordFollowsTheLastKey)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(tb::recordAfterKey(V{"Other", "9.9", "Tonebench", "1.2\\x\\https://h/d"}), "1.2\\x\\https://h/d");
    // With a repeated key, the record after the last one wins.
    EXPECT_EQ(tb::recordAfterKey(V{"Tonebench", "1.0", "Tonebench", "2.0"}), "2.0");
    EXPECT_EQ(tb::recordAfterKey(V{"Other", "1.0"}), std::nullopt);
    EXPECT_EQ(tb::recordAfterKey(V{"1.0", "Tonebench"}), std::nullopt);  // the key is the last child
    // Key matching is case-sensitive.
    EXPECT_EQ(tb::recordAfterKey(V{"tonebench", "1.0"}), std::nullopt);

    // The middle field of a three-field record is dropped; a one-field record gives an empty
    // download address.
    const tb::VersionRecord full = tb::splitRecord("1.2.3\\notes\\https://h/dl");
    EXPECT_EQ(full.version, "1.2.3");
    EXPECT_EQ(full.downloadUrl, "https://h/dl");
    const tb::VersionRecord one = tb::splitRecord("1.2.3");
    EXPECT_EQ(one.version, "1.2.3");
    EXPECT_EQ(one.downloadUrl, "");
}

TEST(UpdatePage, VersionsCompareAsDottedNumbers)
{
    struct Case { const char* own; const char* page; bool newer; };
    const Case cases[] = {
        {"1.0.0", "1.0.0", false},
        {"1.0.0", "1.0", false},     // a missing part counts as 0
        {"1.0", "1.0.1", true},
        {"1.9", "1.10", true},       // not 19 against 110 by digits, but 9 against 10
        {"1.10", "2.0", true},
        {"2.0", "1.10", false},
        {"1.3", "1.2.3", false},
        {"1.0.0", "0.9", false},
        {"1.0.0", " 1.0.1 ", true},  // spaces around the page's text
        {"1.0.0", "", false},
        {"1.0.0", "1.0.x", false},
        {"1.0.0", "1..2", false},
        {"1.0.0", "v2", false},
        {"1.0.0", "99999999999", false},  // no version we publish
    };
    for (const Case& c : cases)
        EXPECT_EQ(tb::isNewerVersion(c.own, c.page), c.newer) << c.own << " vs " << c.page;
}

} // namespace
