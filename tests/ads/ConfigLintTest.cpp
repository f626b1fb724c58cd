/*
 * Runs ConfigLint over the game's own documents and over small faulty ones, and checks the error
 * and warning counts and the wording. The fixture's lint writes a text to a temporary folder,
 * lints that file and keeps the output in report, which says then searches. Every lint call
 * replaces report, so the checks for a document have to come before the next call.
 */
#include "ads/core/ConfigLint.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "content/look/AssetPaths.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

struct Lint : ::testing::Test {
    test::TempDir dir;
    std::string report;
    ConfigLint::Result lint(const std::string& name, const std::string& text) {
        const auto file = dir.path() / name;
        // The stream is a temporary, so the file is closed and complete before lintFile opens it
        // on a later statement.
        std::ofstream(file) << text;
        std::ostringstream out;
        const ConfigLint::Result r = ConfigLint::lintFile(file, out);
        report = out.str();
        return r;
    }
    // Matches any part of the output, so an expected text may leave out the end of a line.
    bool says(const std::string& line) const { return report.find(line) != std::string::npos; }
};

TEST_F(Lint, TheGamesOwnDocumentsAreClean) {
    for (const char* name : {"allcomman.xml", "Action.xml"}) {
        std::ostringstream out;
        const auto r = ConfigLint::lintFile(content::AssetPaths::root() / "config/ads2018" / name, out);
        EXPECT_EQ(r.errors, 0) << name << "\n" << out.str();
        EXPECT_EQ(r.warnings, 0) << name << "\n" << out.str();
    }
}

TEST_F(Lint, EveryProblemIsReportedWithItsLineAndElement) {
    const auto r =
        lint("common.xml", "<GameData>\n"
                           "<PopUpLvls RateInLvls=\"3_x\" ShareInLvls=\"\"/>\n"
                           "<AdType RotationType=\"1_3\" RotationRewardType=\"4\"/>\n"
                           "<Addelay lfaddelay=\"a\" prelfdelay=\"0\" upldelay=\"0\" Addelay=\"10\" "
                           "AdStartdelay=\"5\"/>\n"
                           "<AdIn pages=\"1_2_3_4_5_6_7\" startFrom=\"1\"/>\n"
                           "<MiniGamesAds video1=\"http://127.0.0.1/a\" FileName1=\"../evil\"/>\n"
                           "</GameData>\n");
    // Seven of the nine errors are matched by their text below; the total also catches a report
    // too many or too few. The warnings work the same way, with three of four matched.
    EXPECT_EQ(r.errors, 9) << report;
    EXPECT_TRUE(says("common.xml:2: error: <PopUpLvls RateInLvls>: entry 2: 'x' is not a whole number"))
        << report;
    EXPECT_TRUE(
        says("common.xml:2: error: <PopUpLvls ShareInLvls>: entry 1: empty where a whole number belongs"));
    EXPECT_TRUE(says("common.xml:2: error: <PopUpLvls Unlockupgradevideo>: missing required attribute"));
    // A missing element has no line of its own, so it is reported at the root's.
    EXPECT_TRUE(says("common.xml:1: error: <GameData>: missing element <Coins>"));
    EXPECT_TRUE(says("common.xml:4: error: <Addelay lfaddelay>: 'a' is not a decimal number"));
    EXPECT_TRUE(says("common.xml:5: error: <AdIn pages>: 7 entries for 6 slots"));
    EXPECT_TRUE(says("common.xml:6: error: <MiniGamesAds FileName1>: contains a path separator"));
    // and what a player would suffer from
    EXPECT_TRUE(says("common.xml:4: warning: <Addelay Addelay>: interstitials only 10 s apart"));
    EXPECT_TRUE(says("common.xml:4: warning: <Addelay AdStartdelay>: interstitials from second 5"));
    EXPECT_TRUE(says("common.xml:3: warning: <AdType RotationType>: no real network"));
    EXPECT_EQ(r.warnings, 4) << report;
}

TEST_F(Lint, CategoryDocumentsAndBrokenFiles) {
    auto r = lint("cat.xml", "<games>\n<com.marksman.sniper mimg=\"http://127.0.0.1/a.png\"/>\n"
                             "<LandScape mimg1=\"http://127.0.0.1/b.png\"/>\n</games>\n");
    EXPECT_TRUE(says("cat.xml:2: error: <com.marksman.sniper linkto>: missing required attribute")) << report;
    EXPECT_TRUE(says("cat.xml:2: error: <com.marksman.sniper MgLink>: missing required attribute")) << report;
    EXPECT_TRUE(says("cat.xml:3: warning: <LandScape mimg1>: has no linkto1")) << report;
    // Two errors are matched by text and the third by the count; the missing linkto1 is a warning
    // and does not add to it.
    EXPECT_EQ(r.errors, 3) << report;

    // The common tag is never closed, so parsing fails, and that is the one error reported.
    r = lint("broken.xml", "<games>\n<common MgLink=\"x\"\n");
    EXPECT_EQ(r.errors, 1) << report;
    EXPECT_TRUE(says("broken.xml:2: error: not well-formed XML")) << report;
    r = lint("other.xml", "<html/>");
    EXPECT_TRUE(says("the root element is neither <GameData> nor <games>")) << report;
    // 2 << 20 is 2097152 spaces. The document is well-formed, so its size is what the report is
    // about.
    r = lint("huge.xml", "<games>" + std::string(2 << 20, ' ') + "</games>");
    EXPECT_TRUE(says("larger than the game's cap")) << report;
}

// A document may carry terminal controls (retitle, clear the screen); what the linter prints of it
// is escaped as the game's log escapes it.
TEST_F(Lint, WhatADocumentSaysReachesTheTerminalEscaped) {
    std::ifstream in(content::AssetPaths::root() / "config/ads2018/allcomman.xml", std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Holds control bytes below 0x20 and, at the end, a control character from above 0x7f, which
    // takes two bytes in UTF-8.
    const std::string hostile = "\x1b]0;retitled\x07\x1b[2J\xc2\x9b";
    const std::string plain = "AdStartdelay=\"60\"";
    const std::size_t at = text.find(plain);
    // The test depends on the shipped document having this exact attribute; when its value
    // changes, this stops the test instead of linting an unaltered text.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, plain.size(), "AdStartdelay=\"" + hostile + "\"");
    // The file name carries an escape sequence as well, because the linter prints it at the start
    // of its messages.
    lint("hostile\x1b[2J.xml", text);
    EXPECT_TRUE(says("\\x1b]0;retitled\\x07\\x1b[2J")) << report;
    EXPECT_TRUE(says("hostile\\x1b[2J.xml:")) << report;
    for (const char c : report) {
        const auto u = static_cast<unsigned char>(c);
        // Newlines are the one control byte allowed. 0xc2 is refused because it is the first byte
        // of the two-byte controls, such as the one at the end of hostile.
        EXPECT_TRUE(u == '\n' || (u >= 0x20 && u != 0x7f && u != 0xc2)) << "raw control byte " << int(u);
    }
}

} // namespace
