/*
 * Checks that DataDirectory confines named files to its root, replaces them whole and cleans up
 * after writers that died. A name first has to pass resolve's rules on form, links and reserved
 * names; a refused name makes write, read, exists and remove all fail. Writes go through a
 * temporary file beside the target, whose name carries the writer's process id, and opening a
 * directory sweeps up those left by dead processes. The tests compare files on disk with what the
 * calls report, and count log lines to see how a refusal was recorded.
 */
#include "platform/storage/DataDirectory.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/storage/PreferenceStore.h"
#include "storage/StorageTestSupport.h"

namespace mk {
namespace {
namespace fs = std::filesystem;
using test::readFile;

// Counts everything logged since the last Log::clear, so callers that expect an exact number clear
// the log first.
std::size_t countLines(LogLevel level) {
    std::size_t n = 0;
    for (const auto& line : Log::lines()) n += line.level == level ? 1 : 0;
    return n;
}

// Gives each test an empty directory inside its own temporary folder. The members must stay in
// this order, since root is built from tmp and dir from root. SetUp runs after they are
// constructed, so messages from opening the directory are dropped.
class DataDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override { Log::clear(); }

    test::TempDir tmp;
    fs::path root = tmp / "data";
    DataDirectory dir{root};
};

TEST_F(DataDirectoryTest, CreatesItsRootWithParents) {
    const fs::path deep = tmp / "x/y/z";
    DataDirectory d(deep);
    EXPECT_EQ(d.root(), deep);
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_TRUE(d.writeAllText("f", "1"));
}

TEST_F(DataDirectoryTest, ResolveKeepsNamesInsideTheRoot) {
    // Only a path component that is exactly "." or ".." is special. Dots within a longer name,
    // three dots, spaces and UTF-8 bytes are ordinary.
    for (const char* good : {"a.txt", "sub/a.bin", "deep/er/still/x", "..a", "a..", "a..b", ".hidden", "...",
                             "name with spaces", "\xc3\xbcml\xc3\xa4ut.txt", "C:foo"}) {
        const auto p = dir.resolve(good);
        ASSERT_TRUE(p.has_value()) << good;
        EXPECT_EQ(*p, root / good);
    }
    EXPECT_EQ(countLines(LogLevel::Warning), 0u);

    // Empty components are refused too, which covers the trailing and doubled slashes. The names
    // with a NUL byte are given explicit lengths, since a plain literal would be cut at the NUL
    // and test a different name.
    const std::string bad[] = {
        "",     "/etc/passwd", "//server/share", "..",      "../x",           "a/../b", "a/..", "sub/../../x",
        "a\\b", "..\\x",       "\\abs",          "a/",      "a//b",           "./a",    ".",    "sub/./x",
        "/",    "/a/b",        {"a\0b", 3},      {"\0", 1}, {"ok\0/../x", 8},
    };
    for (const std::string& name : bad) {
        Log::clear();
        EXPECT_FALSE(dir.resolve(name).has_value()) << name;
        EXPECT_EQ(countLines(LogLevel::Warning), 1u) << name;
    }
}

TEST_F(DataDirectoryTest, RejectedNamesTouchNothingOutside) {
    fs::create_directories(tmp / "outside");
    // A real file stands outside the root, so a write or remove that climbed out would change it,
    // and a read would return its text.
    std::ofstream(tmp / "outside/victim") << "keep";
    for (const char* name : {"../outside/victim", "../outside/new", "/tmp/../etc/x"}) {
        EXPECT_FALSE(dir.writeAllText(name, "pwned")) << name;
        EXPECT_FALSE(dir.exists(name)) << name;
        EXPECT_FALSE(dir.readAllText(name).has_value()) << name;
        EXPECT_FALSE(dir.remove(name)) << name;
    }
    EXPECT_EQ(readFile(tmp / "outside/victim"), "keep");
    EXPECT_FALSE(fs::exists(tmp / "outside/new"));
}

TEST_F(DataDirectoryTest, BytesAndTextRoundTripExactly) {
    std::vector<std::uint8_t> all(256 * 3);
    // Since 7 is odd, each run of 256 steps yields every byte value once, in a scrambled order.
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i * 7);
    // This is 196625 bytes, so the last chunk of 17 is a partial one.
    const std::vector<std::uint8_t> big(3 * 65536 + 17, 0xab); // spans several read chunks

    EXPECT_TRUE(dir.writeAllBytes("all.bin", all));
    EXPECT_TRUE(dir.writeAllBytes("nested/more/big.bin", big));
    EXPECT_TRUE(dir.writeAllBytes("empty.bin", {}));
    // The length counts the carriage return, the line feed and the NUL. Finding 13 bytes on disk
    // later shows that nothing was translated or cut.
    EXPECT_TRUE(dir.writeAllText("text.txt", std::string("line\r\nnul\0end", 13)));

    EXPECT_EQ(dir.readAllBytes("all.bin"), all);
    EXPECT_EQ(dir.readAllBytes("nested/more/big.bin"), big);
    // An empty file gives a present but empty value, unlike a missing file, which gives no value
    // at all.
    ASSERT_TRUE(dir.readAllBytes("empty.bin").has_value());
    EXPECT_TRUE(dir.readAllBytes("empty.bin")->empty());
    EXPECT_EQ(dir.readAllText("text.txt"), std::string("line\r\nnul\0end", 13));
    EXPECT_EQ(readFile(root / "text.txt").size(), 13u);
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(DataDirectoryTest, RewriteReplacesContentAndLeavesNoTemporaries) {
    ASSERT_TRUE(dir.writeAllText("save/slot1", "a much longer first version of the file"));
    // Going from long to short would leave a tail of the old text if the file were overwritten in
    // place.
    ASSERT_TRUE(dir.writeAllText("save/slot1", "short"));
    ASSERT_TRUE(dir.writeAllText("save/slot1", "final"));
    EXPECT_EQ(dir.readAllText("save/slot1"), "final");
    EXPECT_EQ(tmp.files(), std::vector<std::string>{"data/save/slot1"});
}

TEST_F(DataDirectoryTest, FailedWriteKeepsWhatWasThere) {
    ASSERT_TRUE(dir.writeAllText("file.txt", "old"));
    fs::create_directories(root / "folder/inner");

    // The two names fail for different reasons: the first is a folder with contents, which a file
    // cannot replace, and the second needs a folder where a file already stands.
    for (const char* name : {"folder", "file.txt/child"}) {
        SCOPED_TRACE(name);
        Log::clear();
        EXPECT_FALSE(dir.writeAllText(name, "new"));
        EXPECT_EQ(countLines(LogLevel::Error), 1u);
        EXPECT_TRUE(Log::containsFragment(name));
    }
    EXPECT_TRUE(fs::is_directory(root / "folder/inner"));
    EXPECT_EQ(dir.readAllText("file.txt"), "old");

    // A full disk, imitated with a file-size limit: the write fails halfway through the temp file.
    const std::string report = test::runInChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit applies to the whole process, so it is set in a child and the test runner
        // keeps its own. With SIGXFSZ ignored, a write past the limit returns an error instead of
        // ending the process.
        rlimit lim{};
        ::getrlimit(RLIMIT_FSIZE, &lim);
        lim.rlim_cur = 4096;
        if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) return std::string("setrlimit failed");
        // One MiB against a limit of 4096 bytes makes the write fail after it has begun.
        const std::vector<std::uint8_t> big(1 << 20, 1);
        return dir.writeAllBytes("file.txt", big) ? std::string("oversized write reported success")
                                                  : std::string();
    });
    // An empty report means the limit was set and the write reported failure. The checks below
    // then show that the old content survived and the half-written temporary is gone.
    EXPECT_EQ(report, "");
    EXPECT_EQ(dir.readAllText("file.txt"), "old");
    EXPECT_EQ(tmp.files(), std::vector<std::string>{"data/file.txt"});
}

TEST_F(DataDirectoryTest, ExistsAndRemoveOnlyConcernFiles) {
    ASSERT_TRUE(dir.writeAllText("sub/f", "x"));
    EXPECT_TRUE(dir.exists("sub/f"));
    EXPECT_FALSE(dir.exists("sub"));
    EXPECT_FALSE(dir.exists("missing"));

    EXPECT_TRUE(dir.remove("sub/f"));
    EXPECT_FALSE(dir.exists("sub/f"));
    // Removing a file twice reports false the second time, so the result tells whether a file was
    // really deleted.
    EXPECT_FALSE(dir.remove("sub/f"));
    EXPECT_FALSE(dir.remove("sub")) << "an emptied folder still is not a file";
    EXPECT_TRUE(fs::is_directory(root / "sub"));

    EXPECT_FALSE(dir.readAllBytes("missing").has_value());
    EXPECT_FALSE(dir.readAllBytes("missing/deeper").has_value());
    EXPECT_EQ(countLines(LogLevel::Warning), 0u) << "a missing file is normal, not worth a warning";
    // Reading a folder comes after the warning count, which covers only missing names.
    EXPECT_FALSE(dir.readAllBytes("sub").has_value());
}

// Links planted in the folder (by another app, a backup tool or an attacker) must not lead out of it.
TEST_F(DataDirectoryTest, SymbolicLinksAreNeverFollowed) {
    const fs::path outside = tmp / "outside";
    fs::create_directories(outside / "deeper");
    test::writeFile(outside / "victim", "keep");
    test::writeFile(outside / "deeper/victim", "keep");
    fs::create_directories(root / "sub");
    fs::create_directory_symlink(outside, root / "dirlink");
    fs::create_directory_symlink(outside, root / "sub/dirlink");
    fs::create_symlink(outside / "victim", root / "filelink");
    // Writing through this link would create outside/missing, which is checked for at the end.
    fs::create_symlink(outside / "missing", root / "dangling");
    const auto outsideFiles = [&] {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(outside)) out.push_back(e.path().string());
        // Directory iteration has no fixed order, so the paths are sorted before two listings are
        // compared.
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto before = outsideFiles();

    // The names put the link first, deeper down and last in the path, and include folders that do
    // not exist yet behind it, since creating those would already leave the root.
    for (const char* name : {"dirlink/victim", "dirlink/x", "dirlink/deeper/victim", "dirlink/new/x",
                             "sub/dirlink/victim", "sub/dirlink/x", "filelink", "dangling"}) {
        SCOPED_TRACE(name);
        Log::clear();
        EXPECT_FALSE(dir.writeAllText(name, "pwned"));
        EXPECT_FALSE(dir.readAllText(name).has_value());
        EXPECT_FALSE(dir.exists(name));
        EXPECT_FALSE(dir.remove(name));
        EXPECT_FALSE(dir.resolve(name).has_value());
        EXPECT_TRUE(Log::containsFragment("symbolic link"));
    }
    EXPECT_EQ(outsideFiles(), before);
    EXPECT_EQ(readFile(outside / "victim"), "keep");
    EXPECT_EQ(readFile(outside / "deeper/victim"), "keep");
    // The links themselves are still there: remove refuses a link rather than deleting it.
    EXPECT_TRUE(fs::is_symlink(root / "filelink"));
    EXPECT_TRUE(fs::is_symlink(root / "dangling"));
    EXPECT_FALSE(fs::exists(outside / "missing"));

    // Real folders and files beside the links still work.
    EXPECT_TRUE(dir.writeAllText("sub/real/file", "ok"));
    EXPECT_EQ(dir.readAllText("sub/real/file"), "ok");
    EXPECT_TRUE(dir.remove("sub/real/file"));
}

TEST_F(DataDirectoryTest, ReservedNamesAreRefusedByEveryCall) {
    // Reserving one name also covers names that continue it with "-" or ".", such as its journal
    // files and backups. Names that begin with ".tmp-" are refused at any depth without being
    // reserved.
    dir.reserve("prefs.sqlite");
    // These files are written around the directory object, so they really exist and a refusal
    // cannot be mistaken for a missing file.
    for (const char* own : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm", "prefs.sqlite-journal",
                            "prefs.sqlite.corrupt-1700000000", "prefs.sqlite.backup"})
        test::writeFile(root / own, "store");
    fs::create_directories(root / "sub");
    test::writeFile(root / "sub/.tmp-1-0", "someone's write");
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm", "prefs.sqlite-journal",
                             "prefs.sqlite.corrupt-1700000000", "prefs.sqlite.backup", "prefs.sqlite.new",
                             ".tmp-1-0", "sub/.tmp-1-0", ".tmp-"}) {
        SCOPED_TRACE(name);
        Log::clear();
        EXPECT_FALSE(dir.writeAllText(name, "pwned"));
        EXPECT_FALSE(dir.remove(name));
        EXPECT_FALSE(dir.readAllText(name).has_value());
        EXPECT_FALSE(dir.exists(name));
        EXPECT_TRUE(Log::containsFragment("reserved"));
    }
    EXPECT_EQ(readFile(root / "prefs.sqlite"), "store");
    EXPECT_EQ(readFile(root / "prefs.sqlite-wal"), "store");
    EXPECT_EQ(readFile(root / "prefs.sqlite.backup"), "store");
    EXPECT_EQ(readFile(root / "sub/.tmp-1-0"), "someone's write");
    // Only the top level is the store's; look-alikes elsewhere are ordinary names.
    EXPECT_TRUE(dir.writeAllText("sub/prefs.sqlite", "mine"));
    EXPECT_TRUE(dir.writeAllText("prefs.txt", "mine"));
    // The temporary prefix counts only at the start of a file name, so this one is ordinary.
    EXPECT_TRUE(dir.writeAllText("my.tmp-1-0", "mine"));
}

TEST_F(DataDirectoryTest, TheProgramsFolderKeepsThePreferenceFilesToItself) {
    Program program({root, 1});
    // A value is stored before the listing is taken, so the store's files are on disk when the
    // refused calls run.
    program.prefs().setInt("coins", 5);
    const auto store = tmp.files();
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"}) {
        EXPECT_FALSE(program.dataDir().writeAllText(name, "garbage")) << name;
        EXPECT_FALSE(program.dataDir().remove(name)) << name;
    }
    EXPECT_EQ(tmp.files(), store);
    EXPECT_EQ(program.prefs().getInt("coins"), 5);
}

// Returns the id of a process that has already ended. The child leaves through _exit so that it
// does not run the parent's exit handlers, and waitpid is needed because an unreaped child still
// counts as an existing process.
pid_t deadProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

TEST_F(DataDirectoryTest, OpeningClearsTemporariesOfWritersThatDied) {
    const std::string dead = std::to_string(deadProcess());
    const std::string me = std::to_string(::getpid());
    const std::string parent = std::to_string(::getppid());
    const fs::path outside = tmp / "outside";
    fs::create_directories(outside);
    fs::create_directories(root / "a/b");
    fs::create_directory_symlink(outside, root / "link");
    // Here old means a last write two hours back, and cleared is whether the next open should
    // delete the file. The sweep takes names of the form .tmp-, process id, dash, number, if the
    // process is dead or the file has passed the one-hour limit.
    struct Case {
        std::string name;
        bool old;
        bool cleared;
    } cases[] = {
        {".tmp-" + dead + "-0", false, true},
        {"a/b/.tmp-" + dead + "-17", false, true},
        {".tmp-" + me + "-3", false, false},     // a write of ours may be in flight
        {".tmp-" + parent + "-3", false, false}, // so may another live writer's
        {".tmp-" + me + "-4", true, true},       // but none takes an hour
        {".tmp-" + dead, false, false},
        {".tmp-x-1", false, false},
        {"a/.tmpfoo", false, false},
        {"a/file.tmp-" + dead + "-1", false, false},
    };
    for (const Case& c : cases) {
        test::writeFile(root / c.name, "partial");
        if (c.old)
            fs::last_write_time(root / c.name, fs::file_time_type::clock::now() - std::chrono::hours(2));
    }
    // This file would qualify for the sweep by name, but it can be reached only through the link.
    test::writeFile(outside / (".tmp-" + dead + "-1"), "not ours");

    Log::clear();
    // The sweep runs in the constructor, so opening a second object on the same root is enough to
    // start it.
    DataDirectory reopened(root);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(root / c.name), !c.cleared) << c.name;
    EXPECT_TRUE(fs::exists(outside / (".tmp-" + dead + "-1"))) << "the sweep must not follow links";
    // The three are the two files of the dead process, one of them nested, and our own old one.
    // The other names lack the number, have no numeric id or do not start with ".tmp-".
    EXPECT_TRUE(Log::containsFragment("cleared 3 temporary file(s)"));
}

TEST_F(DataDirectoryTest, WritersKilledMidWriteLeaveNothingBehindOnTheNextOpen) {
    // At 8 MiB a write takes long enough for a kill to land in the middle of it.
    const std::vector<std::uint8_t> big(8 << 20, 7);
    ASSERT_TRUE(dir.writeAllText("save.bin", "first"));
    int left = 0;
    // The moment of a kill cannot be chosen, so the delay grows by half a millisecond each round,
    // from 2 to at most 21.5. The loop stops early once three temporaries have piled up.
    for (int round = 0; round < 40 && left < 3; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) dir.writeAllBytes("save.bin", big);
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 500));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The count starts over because leftovers from earlier rounds are still on disk and are
        // found again.
        left = 0;
        for (const auto& e : fs::directory_iterator(root))
            left += e.path().filename().string().rfind(".tmp-", 0) == 0 ? 1 : 0;
    }
    // Without at least one leftover, the checks below would pass without testing anything.
    ASSERT_GT(left, 0) << "no kill landed mid-write";
    DataDirectory reopened(root);
    EXPECT_EQ(tmp.files(), std::vector<std::string>{"data/save.bin"});
    const auto saved = reopened.readAllBytes("save.bin");
    ASSERT_TRUE(saved.has_value());
    // The file holds either all of the child's 8 MiB or the 5 bytes of "first", depending on
    // whether any write was completed before the kills.
    EXPECT_TRUE(*saved == big || saved->size() == 5) << "a kill never leaves a torn file";
}

} // namespace
} // namespace mk
