/*
 * Checks how recorded sessions are named, pruned and kept apart from links, using real folders in
 * temporary directories. ReplayFolder::create opens a new recording under "replays", returns its
 * descriptor and fills in its name, or returns -1 when it will not record. Names are built from
 * the launch time, so sorted names are also in order of age, and the tests can check pruning by
 * comparing sorted listings.
 */
#include "ReplayFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/storage/DataDirectory.h"
#include "support/TestProgram.h"

namespace mk {
namespace {

namespace fs = std::filesystem;

// Directory iteration has no specified order, so the names are sorted to make listings comparable.
std::vector<std::string> sessionsIn(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(ReplayFolder, NamesSortAsTheSessionsCame) {
    const struct {
        std::int64_t now;
        int again;
        const char* name;
    } cases[] = {
        {0, 0, "session-19700101-000000.rec"},
        {1798848726, 0, "session-20270102-001206.rec"},
        {1798848726, 1, "session-20270102-001206a.rec"},
        {1798848726, 2, "session-20270102-001206b.rec"},
    };
    // Times are read as UTC: 1798848726 is 12 minutes 6 seconds into 2 January 2027. A repeat
    // within that second adds a letter, "a" for 1 and "b" for 2.
    for (const auto& c : cases) EXPECT_EQ(ReplayFolder::nameFor(c.now, c.again), c.name) << c.now;
    // the second launch of a second sorts after the first and before the next second
    EXPECT_LT(ReplayFolder::nameFor(100, 0), ReplayFolder::nameFor(100, 1));
    // 100 is 00:01:40 and 101 is 00:01:41, so the seconds decide the order before the letter is
    // compared.
    EXPECT_LT(ReplayFolder::nameFor(100, 1), ReplayFolder::nameFor(101, 0));
}

TEST(ReplayFolder, KeepsTheLastFewSessionsAndNothingElseIsTouched) {
    test::TempDir temp;
    DataDirectory data(temp.path());
    fs::create_directories(temp.path() / "replays");
    std::ofstream(temp.path() / "replays" / "notes.txt") << "the player's own";
    std::vector<std::string> made;
    for (int i = 0; i < 8; ++i) {
        std::string name;
        // The seconds run 1000, 1000, 1001, 1001 and so on to 1003, so the second launch of each
        // pair needs a letter. The descriptor is the caller's to close.
        const int fd = ReplayFolder::create(data, 1000 + (i / 2), name); // two launches a second
        ASSERT_GE(fd, 0);
        ::close(fd);
        made.push_back(fs::path(name).filename().string());
    }
    // This needs kKept to be no more than the eight sessions made, or the iterator would start
    // before the vector.
    std::vector<std::string> expected(made.end() - ReplayFolder::kKept, made.end());
    expected.push_back("notes.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sessionsIn(temp.path() / "replays"), expected);
}

TEST(ReplayFolder, ALinkInThePlaceOfTheFolderOrASessionIsNeitherFollowedNorRemoved) {
    test::TempDir temp, outside;
    DataDirectory data(temp.path());
    std::ofstream(outside.path() / "session-19700101-000000.rec") << "elsewhere";
    // the folder itself a link: no recording, and nothing made or removed where it points
    fs::create_directory_symlink(outside.path(), temp.path() / "replays");
    std::string name;
    EXPECT_EQ(ReplayFolder::create(data, 5000, name), -1);
    EXPECT_EQ(sessionsIn(outside.path()), std::vector<std::string>{"session-19700101-000000.rec"});
    // a link among the sessions is not one of them: kept, its target untouched
    fs::remove(temp.path() / "replays");
    // Removing the path above took away the link itself, not its target, so a real folder can now
    // take its place.
    fs::create_directories(temp.path() / "replays");
    // The link's name is older than those made from 6000 on, so pruning by name would reach it
    // first if it counted as a session.
    fs::create_symlink(outside.path() / "session-19700101-000000.rec",
                       temp.path() / "replays" / "session-19700101-000001.rec");
    for (int i = 0; i < 6; ++i) {
        const int fd = ReplayFolder::create(data, 6000 + i, name);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    EXPECT_TRUE(fs::is_symlink(temp.path() / "replays" / "session-19700101-000001.rec"));
    EXPECT_TRUE(fs::exists(outside.path() / "session-19700101-000000.rec"));
    EXPECT_EQ(data.filesIn("replays").size(), ReplayFolder::kKept) << "the link is no file of the folder";
}

} // namespace
} // namespace mk
