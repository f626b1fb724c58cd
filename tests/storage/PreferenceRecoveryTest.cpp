#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <thread>

#include "platform/core/Log.h"
#include "platform/storage/PreferenceBackup.h"
#include "platform/storage/PreferenceStore.h"
#include "storage/StorageTestSupport.h"

namespace mk {
namespace {
namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

constexpr int kCoins = 12750;
constexpr int kLevels = 10;

// A player's store worth losing: coins, levels and enough other values that copying takes a while.
void play(const fs::path& file, int extra = 40) {
    PreferenceStore store(file);
    store.setInt("STORECOINS", kCoins);
    store.setInt("LEVELSUNLOCK", kLevels);
    for (int i = 0; i < extra; ++i)
        store.setString("key" + std::to_string(i), std::string(3000, 'a' + i % 26));
}

// One launch as the game makes it: open, back up, wait for the copy, quit.
void launch(const fs::path& file) {
    PreferenceStore store(file);
    store.startBackup();
}

bool hasProgress(const fs::path& file) {
    PreferenceStore store(file);
    return store.getInt("STORECOINS") == kCoins && store.getInt("LEVELSUNLOCK") == kLevels;
}

class PreferenceRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override { Log::clear(); }

    test::TempDir dir;
    fs::path file = dir / "prefs.sqlite";
    fs::path staged = fs::path(file) += "-restore";
    PreferenceBackup backups{file};
};

// A launch that finds the store damaged is killed at random moments of its recovery; whatever the
// moment, the launch after it (and the one after that, whose backup must not have eaten the good
// one) finds the player's progress. MK_RECOVERY_KILLS sets the number of kills: a quick 15 in the
// default run, 150 in .ci/run.
TEST_F(PreferenceRecoveryTest, AKillAtAnyMomentOfARecoveryLosesNothing) {
    const char* asked = std::getenv("MK_RECOVERY_KILLS");
    const int rounds = asked && std::atoi(asked) > 0 ? std::atoi(asked) : 15;
    std::mt19937 random(12345);
    double longest = 0;
    int interrupted = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
        play(file);
        launch(file);
        writeFile(file, std::string(20000, 'x'));

        const auto began = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            launch(file);
            ::_exit(0);
        }
        if (round > 0) {
            // Kills spread over the whole recovery as the first, unkilled round measured it.
            std::uniform_real_distribution<double> when(0, longest);
            std::this_thread::sleep_for(std::chrono::duration<double>(when(random)));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (round == 0) longest = took;
        interrupted += WIFSIGNALED(status) ? 1 : 0;

        EXPECT_TRUE(hasProgress(file));
        launch(file);
        ASSERT_TRUE(hasProgress(file)) << "the launch after the kill lost the progress";
    }
    // The kills land inside the launch, not after it finished; a loaded machine may let a few finish.
    if (rounds >= 15) {
        EXPECT_GT(interrupted, rounds / 4);
    }
}

// SQLite opens a zero-length file as a new, empty database.
TEST_F(PreferenceRecoveryTest, AnEmptyStoreBesideABackupWithProgressIsDamagedNotNew) {
    play(file);
    launch(file);
    writeFile(file, "");
    Log::clear();
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.getInt("STORECOINS"), kCoins);
        EXPECT_EQ(store.getInt("LEVELSUNLOCK"), kLevels);
        EXPECT_TRUE(Log::containsFragment("it holds no saved values while its backup does"));
        store.startBackup();
    }
    EXPECT_TRUE(hasProgress(backups.path(0)));

    // With no backup there is nothing to lose: an empty file is a new store, said nowhere.
    test::TempDir fresh;
    writeFile(fresh / "prefs.sqlite", "");
    Log::clear();
    PreferenceStore store(fresh / "prefs.sqlite");
    EXPECT_FALSE(store.hasKey("STORECOINS"));
    EXPECT_FALSE(Log::containsFragment("damaged"));
}

TEST_F(PreferenceRecoveryTest, BackupsKeepThreeLaunchesAndNeverLoseTheBestToLaunchesWithLess) {
    // A launch with nothing saved takes no backup.
    launch(file);
    EXPECT_FALSE(fs::exists(backups.path(0)));
    EXPECT_TRUE(Log::containsFragment("holds no values yet"));

    const auto valuesOf = [&](int n) { return PreferenceBackup::valuesIn(backups.path(n)).value_or(-1); };
    play(file, 40);
    launch(file); // 42 values
    for (int left = 30; left >= 0; left -= 10) {
        {
            PreferenceStore store(file);
            for (int i = left; i < 40; ++i) store.deleteKey("key" + std::to_string(i));
        }
        launch(file);
    }
    // Launches of 32, 22, 12 and 2 values came after the best: it stays, the newest two beside it.
    EXPECT_EQ(valuesOf(0), 2);
    EXPECT_EQ(valuesOf(1), 12);
    EXPECT_EQ(valuesOf(2), 42);
    EXPECT_FALSE(fs::exists(backups.path(3)));

    // A launch with more than any backup is the best itself: the oldest makes room as usual.
    play(file, 45);
    launch(file);
    EXPECT_EQ(valuesOf(0), 47);
    EXPECT_EQ(valuesOf(1), 2);
    EXPECT_EQ(valuesOf(2), 12);
    play(file, 46);
    launch(file);
    EXPECT_EQ(valuesOf(0), 48);
    EXPECT_EQ(valuesOf(1), 47);
    EXPECT_EQ(valuesOf(2), 2);

    // The newest damaged: the next one in line is restored.
    writeFile(backups.path(0), "scribbled");
    writeFile(file, std::string(5000, 'x'));
    PreferenceStore store(file);
    EXPECT_EQ(store.getString("key44"), std::string(3000, 'a' + 44 % 26));
    EXPECT_FALSE(store.hasKey("key45"));
}

// What a kill left of a recovery, in this build's order or an older one's, is finished or cleared.
TEST_F(PreferenceRecoveryTest, AHalfDoneRecoveryIsFinishedByTheNextLaunch) {
    play(file);
    launch(file);
    const fs::path corrupt = fs::path(file) += ".corrupt-1700000000";

    // The damaged file moved aside and the restored copy only half written: from the backup.
    fs::rename(file, corrupt);
    writeFile(staged, readFile(backups.path(0)).substr(0, 3000));
    EXPECT_TRUE(hasProgress(file));
    EXPECT_TRUE(Log::containsFragment("recovery that was cut short"));
    EXPECT_FALSE(fs::exists(staged));

    // The restored copy complete but not yet renamed: it is put in place.
    fs::rename(file, corrupt);
    fs::copy_file(backups.path(0), staged);
    Log::clear();
    EXPECT_TRUE(hasProgress(file));
    EXPECT_TRUE(Log::containsFragment("finished restoring"));
    EXPECT_FALSE(fs::exists(staged));

    // A staged copy beside a store that is there is a leftover.
    writeFile(staged, "leftover");
    EXPECT_TRUE(hasProgress(file));
    EXPECT_FALSE(fs::exists(staged));
}

// Each of the store's own files planted as a link or a FIFO: SQLite and the copies never follow it
// or wait on it; the store runs in memory with a line saying why, and nothing outside changes.
TEST_F(PreferenceRecoveryTest, LinksAndFifosAmongTheStoresFilesAreRefused) {
    const fs::path outside = dir / "outside";
    fs::create_directories(outside);
    play(outside / "victim.sqlite", 2);
    const std::string victim = readFile(outside / "victim.sqlite");
    const fs::path data = dir / "data";
    fs::create_directories(data);
    const fs::path store = data / "prefs.sqlite";

    struct Case {
        const char* name;
        bool fifo;
    } cases[] = {{"prefs.sqlite", false},
                 {"prefs.sqlite", true},
                 {"prefs.sqlite-shm", false},
                 {"prefs.sqlite-wal", false},
                 {"prefs.sqlite-journal", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.fifo ? " as a FIFO" : " as a link"));
        for (const auto& e : fs::directory_iterator(data)) fs::remove(e.path());
        if (std::string(c.name) != "prefs.sqlite") play(store, 2);
        if (c.fifo)
            ASSERT_EQ(::mkfifo((data / c.name).c_str(), 0600), 0);
        else
            fs::create_symlink(outside / "victim.sqlite", data / c.name);
        Log::clear();
        {
            PreferenceStore refused(store);
            EXPECT_TRUE(Log::containsFragment("refused to open '" + store.string() + "'"));
            EXPECT_TRUE(Log::containsFragment("will not be saved this run"));
            refused.setInt("STORECOINS", 5);
            EXPECT_EQ(refused.getInt("STORECOINS"), 5);
        }
        EXPECT_EQ(readFile(outside / "victim.sqlite"), victim);
        for (const auto& e : fs::directory_iterator(outside))
            EXPECT_EQ(e.path().filename(), "victim.sqlite") << "nothing is made beside the outside file";
    }

    // A link as the staged restore or as a backup is replaced or passed over, never written through.
    for (const auto& e : fs::directory_iterator(data)) fs::remove(e.path());
    play(store);
    launch(store);
    fs::create_symlink(outside / "victim.sqlite", fs::path(store) += "-restore");
    writeFile(store, std::string(9000, 'x'));
    EXPECT_TRUE(hasProgress(store));
    EXPECT_EQ(readFile(outside / "victim.sqlite"), victim);

    fs::remove(fs::path(store) += ".backup");
    fs::create_symlink(outside / "victim.sqlite", fs::path(store) += ".backup");
    writeFile(store, std::string(9000, 'x'));
    Log::clear();
    PreferenceStore store2(store);
    EXPECT_FALSE(store2.hasKey("STORECOINS"));
    EXPECT_EQ(store2.getInt("STORECOINS", -1), -1) << "the linked database outside is not restored";
    EXPECT_EQ(readFile(outside / "victim.sqlite"), victim);
}

} // namespace
} // namespace mk
