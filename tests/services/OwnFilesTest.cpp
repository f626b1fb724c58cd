// The game's own files in the data folder: never followed out of it through a link, never waited on
// as a FIFO, and read within their caps.
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/core/Log.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/Settings.h"
#include "platform/services/SettingsFile.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {
namespace fs = std::filesystem;

std::string contentOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A FIFO, or a link to `target`, where the game expects its file `at`.
void plant(const fs::path& at, bool fifo, const fs::path& target) {
    if (fifo)
        ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
    else
        fs::create_symlink(target, at);
}

TEST(OwnFiles, AnalyticsRefusesALinkOrAFifoInPlaceOfItsFile) {
    test::TempDir outside;
    const fs::path victim = outside.path() / "victim.txt";
    std::ofstream(victim) << "keep";
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "FIFO" : "link");
        test::TestProgram program;
        plant(program.dataDir() / AnalyticsSink::kFileName, fifo, victim);
        AnalyticsSink::initialise(); // a FIFO would hold the launch here
        EXPECT_FALSE(AnalyticsSink::isReady());
        EXPECT_FALSE(AnalyticsSink::logEvent("level_start", {{"level_name", "Level1"}}));
        EXPECT_TRUE(Log::containsFragment(fifo ? "it is a FIFO" : "it is a symbolic link"));
        EXPECT_TRUE(Log::containsFragment("Analytics off"));
    }
    EXPECT_EQ(contentOf(victim), "keep");
}

TEST(OwnFiles, SettingsFromALinkOrAFifoAreNotRead) {
    test::TempDir outside;
    std::ofstream(outside.path() / "settings.ini") << "category = Racing\n";
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "FIFO" : "link");
        test::TestProgram program;
        plant(program.dataDir() / SettingsFile::kName, fifo, outside.path() / "settings.ini");
        EXPECT_EQ(Settings::getString("category"), "Action");
        EXPECT_TRUE(Log::containsFragment("refused to read"));
    }
}

// A huge file is not read at all; an overlong line is dropped without being quoted.
TEST(OwnFiles, SettingsFileAndLinesHaveCaps) {
    {
        test::TestProgram program;
        std::ofstream(program.dataDir() / SettingsFile::kName)
            << "category = Racing\n# " << std::string(SettingsFile::kMaxBytes, 'p') << "\n";
        EXPECT_EQ(Settings::getString("category"), "Action");
        EXPECT_TRUE(Log::containsFragment("larger than 64 KiB"));
    }
    {
        test::TestProgram program;
        std::ofstream(program.dataDir() / SettingsFile::kName)
            << "category = Racing\nshare-url = " << std::string(SettingsFile::kMaxLineBytes, 'q')
            << "\nbundle-id = com.kept\n";
        EXPECT_EQ(Settings::getString("category"), "Racing");
        EXPECT_EQ(Settings::getString("bundle-id"), "com.kept");
        EXPECT_EQ(Settings::getString("share-url"), "https://marksman.example/share");
        const std::size_t length = std::string_view("share-url = ").size() + SettingsFile::kMaxLineBytes;
        EXPECT_TRUE(Log::contains("settings.ini line 2: " + std::to_string(length) +
                                  " bytes, longer than the 4096 a line may have; ignored"));
        for (const auto& line : Log::lines()) EXPECT_LT(line.text.size(), 300u);
    }
    // At the caps exactly, everything counts.
    const std::string longest = "k = " + std::string(SettingsFile::kMaxLineBytes - 4, 'v');
    std::string full = longest + "\n";
    full += std::string(SettingsFile::kMaxBytes - full.size(), '\n');
    const auto values = SettingsFile::parse(full);
    ASSERT_EQ(values.count("k"), 1u);
    EXPECT_EQ(values.at("k").size(), SettingsFile::kMaxLineBytes - 4);
}

} // namespace
