#include "platform/storage/DataDirectory.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "platform/core/Log.h"
#include "storage/StorageTestSupport.h"

namespace mk {
namespace {
namespace fs = std::filesystem;
using test::readFile;

std::size_t countLines(LogLevel level) {
    std::size_t n = 0;
    for (const auto& line : Log::lines()) n += line.level == level ? 1 : 0;
    return n;
}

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
    for (const char* good : {"a.txt", "sub/a.bin", "deep/er/still/x", "..a", "a..", "a..b", ".hidden", "...",
                             "name with spaces", "\xc3\xbcml\xc3\xa4ut.txt", "C:foo"}) {
        const auto p = dir.resolve(good);
        ASSERT_TRUE(p.has_value()) << good;
        EXPECT_EQ(*p, root / good);
    }
    EXPECT_EQ(countLines(LogLevel::Warning), 0u);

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
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i * 7);
    const std::vector<std::uint8_t> big(3 * 65536 + 17, 0xab); // spans several read chunks

    EXPECT_TRUE(dir.writeAllBytes("all.bin", all));
    EXPECT_TRUE(dir.writeAllBytes("nested/more/big.bin", big));
    EXPECT_TRUE(dir.writeAllBytes("empty.bin", {}));
    EXPECT_TRUE(dir.writeAllText("text.txt", std::string("line\r\nnul\0end", 13)));

    EXPECT_EQ(dir.readAllBytes("all.bin"), all);
    EXPECT_EQ(dir.readAllBytes("nested/more/big.bin"), big);
    ASSERT_TRUE(dir.readAllBytes("empty.bin").has_value());
    EXPECT_TRUE(dir.readAllBytes("empty.bin")->empty());
    EXPECT_EQ(dir.readAllText("text.txt"), std::string("line\r\nnul\0end", 13));
    EXPECT_EQ(readFile(root / "text.txt").size(), 13u);
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(DataDirectoryTest, RewriteReplacesContentAndLeavesNoTemporaries) {
    ASSERT_TRUE(dir.writeAllText("save/slot1", "a much longer first version of the file"));
    ASSERT_TRUE(dir.writeAllText("save/slot1", "short"));
    ASSERT_TRUE(dir.writeAllText("save/slot1", "final"));
    EXPECT_EQ(dir.readAllText("save/slot1"), "final");
    EXPECT_EQ(tmp.files(), std::vector<std::string>{"data/save/slot1"});
}

TEST_F(DataDirectoryTest, FailedWriteKeepsWhatWasThere) {
    ASSERT_TRUE(dir.writeAllText("file.txt", "old"));
    fs::create_directories(root / "folder/inner");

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
        rlimit lim{};
        ::getrlimit(RLIMIT_FSIZE, &lim);
        lim.rlim_cur = 4096;
        if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) return std::string("setrlimit failed");
        const std::vector<std::uint8_t> big(1 << 20, 1);
        return dir.writeAllBytes("file.txt", big) ? std::string("oversized write reported success")
                                                  : std::string();
    });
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
    EXPECT_FALSE(dir.remove("sub/f"));
    EXPECT_FALSE(dir.remove("sub")) << "an emptied folder still is not a file";
    EXPECT_TRUE(fs::is_directory(root / "sub"));

    EXPECT_FALSE(dir.readAllBytes("missing").has_value());
    EXPECT_FALSE(dir.readAllBytes("missing/deeper").has_value());
    EXPECT_EQ(countLines(LogLevel::Warning), 0u) << "a missing file is normal, not worth a warning";
    EXPECT_FALSE(dir.readAllBytes("sub").has_value());
}

} // namespace
} // namespace mk
