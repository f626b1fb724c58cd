// A real full disk: a small tmpfs mounted in a mount namespace of a child's own, so nothing is seen
// outside it. Skipped where the test may not make one (no CAP_SYS_ADMIN).
#include <fstream>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <thread>

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "storage/StorageTestSupport.h"

namespace mk {
namespace {
namespace fs = std::filesystem;

constexpr const char* kSkip = "SKIP: ";

// Runs `body` in a child with a 256 KiB tmpfs at `where`; its report, or kSkip and why.
std::string onSmallDisk(const fs::path& where, const std::function<std::string()>& body) {
    return test::runInChild([&] {
        if (::unshare(CLONE_NEWNS) != 0) return std::string(kSkip) + "no mount namespace";
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", where.c_str(), "tmpfs", 0, "size=256k") != 0)
            return std::string(kSkip) + "no tmpfs";
        return body();
    });
}

// Fills the disk to the last byte; the file's removal gives the space back.
void fill(const fs::path& filler) {
    std::ofstream f(filler, std::ios::binary);
    const std::string chunk(512, 'z');
    while (f.write(chunk.data(), static_cast<std::streamsize>(chunk.size()))) {
    }
}

TEST(FullDisk, ChangesWaitInMemoryAndAreSavedWhenSpaceReturns) {
    test::TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    const fs::path filler = dir / "filler";
    const std::string report = onSmallDisk(dir.path(), [&] {
        std::string r;
        const auto check = [&](bool ok, const char* what) {
            if (!ok) r += std::string(what) + "; ";
        };
        {
            PreferenceStore store(file);
            store.setInt("STORECOINS", 12750);
        }
        // Full before the launch: SQLite cannot even make the log's index.
        fill(filler);
        Log::clear();
        {
            PreferenceStore store(file);
            check(store.getInt("STORECOINS") == 12750, "saved progress not shown");
            check(!store.readOnly() && store.awaitingSpace(), "not waiting for space");
            check(Log::containsFragment("the disk is full"), "a full disk not said");
            store.setInt("STORECOINS", 13000);
            store.setInt("LEVELSUNLOCK", 4);
            check(store.getInt("STORECOINS") == 13000, "change not kept in memory");
            fs::remove(filler);
            // No change comes: the timer alone saves them.
            for (int i = 0; i < 40 && store.awaitingSpace(); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                store.retryIfDue();
            }
            check(!store.awaitingSpace(), "not reopened once space returned");
            check(Log::containsFragment("can be written again"), "return of space not said");
        }
        {
            PreferenceStore store(file);
            check(store.getInt("STORECOINS") == 13000 && store.getInt("LEVELSUNLOCK") == 4,
                  "changes made while full were lost");
        }
        // Full during play: the failed write says why and goes with the next one.
        {
            PreferenceStore store(file);
            fill(filler);
            Log::clear();
            store.setString("big", std::string(100000, 'q'));
            check(Log::containsFragment("the disk is full"), "a full disk not said during play");
            fs::remove(filler);
            store.setInt("STORECOINS", 14000);
        }
        PreferenceStore store(file);
        check(store.getString("big").size() == 100000 && store.getInt("STORECOINS") == 14000,
              "changes made while full during play were lost");
        return r;
    });
    if (report.rfind(kSkip, 0) == 0) GTEST_SKIP() << report;
    EXPECT_EQ(report, "");
}

} // namespace
} // namespace mk
