/*
 * Exercises a key-value store kept in SQLite: values and types across a reopen, grouped writes,
 * damaged files and backups, places that cannot be written, failing writes and killed processes.
 * Most tests write in an inner scope, let the store close at its end, and open the file again to
 * see what really reached the disk. Work that lowers process limits or gives up root runs in a
 * child, which hands back its failures as text, empty when there were none. The last test kills a
 * writer over and over and works out from its counter what every other key may hold.
 */
#include "platform/storage/PreferenceStore.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/storage/PreferenceBackup.h"
#include "storage/StorageTestSupport.h"
#include "support/PrefsOnDisk.h"

namespace mk {
namespace {
namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// Touches the file behind the store's back, the way another tool or an older build would.
void execSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // An ASSERT leaves just this helper; the test that called it goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // The message is allocated by SQLite and has to be freed by it; on success it is still null,
    // which sqlite3_free accepts.
    sqlite3_free(err);
    sqlite3_close(db);
}

// Counts error lines that hold both fragments, in whichever order, so a test can demand exactly
// one message and not merely find one. Lines of other levels are passed over even when their text
// matches.
std::size_t errorLinesWith(std::string_view a, std::string_view b) {
    std::size_t n = 0;
    for (const auto& line : Log::lines())
        if (line.level == LogLevel::Error && line.text.find(a) != std::string::npos &&
            line.text.find(b) != std::string::npos)
            ++n;
    return n;
}

// The log is shared by the whole process, so it is emptied before each test; otherwise a message
// of an earlier test could satisfy or spoil a check. `file` is built from `dir` and must stay
// declared after it. No store is opened here: each test decides when the file first comes into
// being.
class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::clear(); }

    test::TempDir dir;
    fs::path file = dir / "prefs.db";
};

TEST_F(PreferenceStoreTest, ValuesSurviveReopenBitForBit) {
    // The text has 14 bytes, and the length of 15 takes in the literal's own terminator as well.
    // The value thus has a NUL in the middle and another at the end, besides a byte that is not
    // valid UTF-8; storing it as a C string would cut it to "nul".
    const std::string bytes("nul\0inside \xc3\xa9\xff", 15);
    const std::string big(200000, 'q');
    // Neither folder exists yet, so opening the store has to make them.
    const fs::path nested = dir / "a/b/prefs.db";
    {
        PreferenceStore store(nested);
        EXPECT_EQ(store.path(), nested);
        store.setInt("max", INT_MAX);
        store.setInt("min", INT_MIN);
        store.setFloat("pi", 3.14159274f);
        store.setFloat("negzero", -0.0f);
        store.setFloat("inf", -std::numeric_limits<float>::infinity());
        store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.setFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.setString("bytes", bytes);
        store.setString("empty", "");
        store.setString("big", big);
    }
    PreferenceStore store(nested);
    EXPECT_EQ(store.getInt("max"), INT_MAX);
    EXPECT_EQ(store.getInt("min"), INT_MIN);
    EXPECT_EQ(store.getFloat("pi"), 3.14159274f);
    // Negative zero compares equal to zero, and NaN to nothing, not even itself, so the sign bit
    // and isnan are checked instead. The default of 1.0 has a clear sign bit, which makes a
    // missing key fail here too.
    EXPECT_TRUE(std::signbit(store.getFloat("negzero", 1.0f)));
    EXPECT_EQ(store.getFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(store.getFloat("nan")));
    EXPECT_EQ(store.getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.getString("bytes"), bytes);
    EXPECT_TRUE(store.hasKey("empty"));
    // A default that is not empty tells a stored empty string from a key that is absent.
    EXPECT_EQ(store.getString("empty", "default"), "");
    EXPECT_EQ(store.getString("big"), big);
    EXPECT_TRUE(Log::lines().empty()) << Log::lines().front().text;
}

// Holds are counted: two holds need two releases before anything is written. The row count is
// taken from the file itself, because the store answers from memory and would hide a write that
// came too early or not at all.
TEST_F(PreferenceStoreTest, HeldWritesReachTheDiskTogetherWhenTheLastHoldEnds) {
    PreferenceStore store(file);
    store.setInt("before", 1);
    ASSERT_EQ(test::rowsOnDisk(file), 1);
    store.holdWrites();
    store.holdWrites(); // nested
    store.setString("claimed", "true");
    store.setInt("coins", 500);
    store.deleteKey("before");
    EXPECT_EQ(store.getInt("coins"), 500) << "the store answers from memory meanwhile";
    store.releaseWrites();
    EXPECT_EQ(test::rowsOnDisk(file), 1) << "nothing of it on disk while a hold is left";
    store.releaseWrites();
    // The row "before" goes while "claimed" and "coins" arrive: 1 - 1 + 2 = 2.
    EXPECT_EQ(test::rowsOnDisk(file), 2);
    store.releaseWrites(); // one too many is harmless
    // Were the surplus release to leave the hold count below zero, a later write could be held or
    // misjudged; this one must show up at once as the third row.
    store.setInt("after", 2);
    EXPECT_EQ(test::rowsOnDisk(file), 3) << "writes after the hold go straight to disk again";
}

// One key is given a new type again and again. The check that belongs to the step runs twice, on
// the store that made the change and on one reopened from the file, so memory and disk must agree
// about the type.
TEST_F(PreferenceStoreTest, EachKeyHoldsOneTypeAndOtherGettersSeeTheDefault) {
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> set;
        std::function<void(const PreferenceStore&)> expect;
    };
    // The defaults differ from 7 in every type, so a getter that converted the value instead of
    // giving its default would be noticed.
    const auto isInt = [](const PreferenceStore& s) {
        EXPECT_EQ(s.getInt("k", -1), 7);
        EXPECT_EQ(s.getFloat("k", -1.5f), -1.5f);
        EXPECT_EQ(s.getString("k", "d"), "d");
    };
    const auto isFloat = [](const PreferenceStore& s) {
        EXPECT_EQ(s.getInt("k", -1), -1);
        EXPECT_EQ(s.getFloat("k", -1.5f), 7.0f);
        EXPECT_EQ(s.getString("k", "d"), "d");
    };
    const auto isString = [](const PreferenceStore& s) {
        EXPECT_EQ(s.getInt("k", -1), -1);
        EXPECT_EQ(s.getFloat("k", -1.5f), -1.5f);
        EXPECT_EQ(s.getString("k", "d"), "7");
    };
    // Each step replaces the previous type; the same value in another type must not read as equal.
    const Case steps[] = {
        {"int", [](PreferenceStore& s) { s.setInt("k", 7); }, isInt},
        {"float", [](PreferenceStore& s) { s.setFloat("k", 7.0f); }, isFloat},
        {"string", [](PreferenceStore& s) { s.setString("k", "7"); }, isString},
        {"int again", [](PreferenceStore& s) { s.setInt("k", 7); }, isInt},
        {"string again", [](PreferenceStore& s) { s.setString("k", "7"); }, isString},
        {"float again", [](PreferenceStore& s) { s.setFloat("k", 7.0f); }, isFloat},
    };
    // The file is carried from step to step, so each store opens on what the last one left. The
    // changes run from int to float, float to string, string to int, int to string and string to
    // float.
    for (const Case& c : steps) {
        SCOPED_TRACE(c.name);
        {
            PreferenceStore store(file);
            c.set(store);
            c.expect(store);
        }
        PreferenceStore reopened(file);
        c.expect(reopened);
        EXPECT_TRUE(reopened.hasKey("k"));
    }
    PreferenceStore store(file);
    EXPECT_FALSE(store.hasKey("missing"));
    EXPECT_EQ(store.getInt("missing", 3), 3);
    EXPECT_EQ(store.getFloat("missing", 0.25f), 0.25f);
    EXPECT_EQ(store.getString("missing", "fallback"), "fallback");
}

TEST_F(PreferenceStoreTest, DeletesPersist) {
    {
        PreferenceStore store(file);
        store.setInt("a", 1);
        store.setFloat("b", 2.0f);
        store.setString("c", "3");
        store.deleteKey("b");
        // Deleting a key that was never set must do nothing, and must not disturb the deletes
        // around it.
        store.deleteKey("never there");
        EXPECT_FALSE(store.hasKey("b"));
        EXPECT_EQ(store.getFloat("b", 9.0f), 9.0f);
    }
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.getInt("a"), 1);
        EXPECT_FALSE(store.hasKey("b"));
        EXPECT_EQ(store.getString("c"), "3");
        store.deleteAll();
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_FALSE(store.hasKey("c"));
        // A value set after deleteAll has to outlive it: if the two reached the disk in the wrong
        // order, the reopened store would have lost "after".
        store.setInt("after", 4);
    }
    PreferenceStore store(file);
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_FALSE(store.hasKey("c"));
    EXPECT_EQ(store.getInt("after"), 4);
}

TEST_F(PreferenceStoreTest, KeysAndValuesThatLookLikeSqlRoundTrip) {
    // Quotes, statement ends and parameter marks would break or change a statement built by
    // pasting the key into it. The keys "a\0b" and "a" are both here on purpose: cut at the NUL
    // they would be one key, and the value written last would answer for both. The empty key
    // counts as a key like the rest.
    const std::string keys[] = {
        "it's",
        "\"double\"",
        "'; DROP TABLE prefs; --",
        "x') ; DELETE FROM prefs; --",
        "?1",
        ":key @key $key",
        "%_*",
        "",
        " padded ",
        "\xe9\x8d\xb5 / \xf0\x9f\x8e\xaf",
        std::string("a\0b", 3),
        "a",
    };
    {
        PreferenceStore store(file);
        for (const std::string& k : keys) store.setString(k, "value of " + k);
    }
    PreferenceStore store(file);
    for (const std::string& k : keys) EXPECT_EQ(store.getString(k), "value of " + k) << k;
    EXPECT_FALSE(store.hasKey("prefs"));
}

TEST_F(PreferenceStoreTest, RowsOfUnknownTypeAreIgnoredNotFatal) {
    {
        PreferenceStore store(file);
        store.setInt("good", 5);
    }
    // Five rows that cannot be taken as values: a type number of 9, text where a whole number
    // belongs, 2^40, which does not fit a 32-bit int, 1e300, which is far above the largest float
    // of about 3.4e38, and a blob in place of text. One bad row must not cost the player the good
    // ones, so they are skipped and counted, and the file is not treated as damaged.
    execSql(file, "INSERT INTO prefs VALUES ('future', 9, 'x'), ('textint', 0, 'nine'), "
                  "('huge', 0, 1099511627776), ('toolarge', 1, 1e300), ('blobstr', 2, x'00ff')");
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.getInt("good"), 5);
        for (const char* k : {"future", "textint", "huge", "toolarge", "blobstr"})
            EXPECT_FALSE(store.hasKey(k)) << k;
        EXPECT_TRUE(Log::containsFragment("ignoring 5 stored value(s)"));
        EXPECT_FALSE(Log::containsFragment("damaged"));
        // Writing to a key whose row was ignored has to replace that row; the reopened store below
        // must see the new value and not the odd one.
        store.setInt("future", 1);
    }
    PreferenceStore store(file);
    EXPECT_EQ(store.getInt("future"), 1);
}

// A way to spoil a store: `make` leaves a damaged file at the given path. The name ends up in the
// name of the test, so it has to be unique and made of letters, digits or underscores.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// GoogleTest finds this by argument lookup and prints the name; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// The values come to 60 x 2000 = 120,000 bytes, about 30 pages of 4096, so there is enough of a
// database to cut in half or scribble on. The store is closed on return, before the caller touches
// the file.
void populate(const fs::path& file) {
    PreferenceStore store(file);
    for (int i = 0; i < 60; ++i)
        store.setString("key" + std::to_string(i), std::string(2000, char('a' + i % 26)));
}

void overwrite(const fs::path& file, std::size_t offset, const std::string& bytes) {
    // Both `in` and `out` are needed: with `out` alone the stream would empty the file before the
    // write.
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(offset));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const Damage kDamages[] = {
    {"Garbage",
     [](const fs::path& f) {
         // The 300 lines of 23 bytes make 6,900 bytes, more than one page. The log beside them
         // belongs to no database and has to be moved away together with the file, or it would lie
         // next to the new store.
         std::string text;
         for (int i = 0; i < 300; ++i) text += "this is not a database\n";
         writeFile(f, text);
         writeFile(fs::path(f) += "-wal", "stale log");
     }},
    {"Truncated",
     [](const fs::path& f) {
         populate(f);
         // Half of a whole number of 4096-byte pages is a multiple of 2048, so the extra 100 bytes
         // make sure that the cut falls inside a page and not between two.
         fs::resize_file(f, fs::file_size(f) / 2 + 100);
     }},
    {"PagesScribbled",
     [](const fs::path& f) {
         populate(f);
         // The count starts at 1 to leave the first page whole: the header still looks right, and
         // the damage shows only when the later pages are read.
         for (std::size_t page = 1; page * 4096 < fs::file_size(f); ++page)
             overwrite(f, page * 4096, std::string(64, '\xa5'));
     }},
    {"HeaderScribbled",
     [](const fs::path& f) {
         populate(f);
         // Fifteen bytes go over the start of the file's signature, and the one that changes is
         // the 3, now a 9. The pages are intact, yet the file no longer passes for a SQLite 3
         // database.
         overwrite(f, 0, "SQLite format 9");
     }},
    {"ForeignSchema", [](const fs::path& f) { execSql(f, "CREATE TABLE prefs (name TEXT, data BLOB)"); }},
};

// Joins the fixture's folder and log handling with a parameter, so the test below runs once for
// each entry of kDamages.
class DamagedFileTest : public PreferenceStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
    GetParam().make(file);
    // The path is copied before += is applied, so `file` itself keeps its value. The same form is
    // used throughout for names beside the store.
    const fs::path wal = fs::path(file) += "-wal";
    // The contents must be read before the store is opened, since opening it moves the file away.
    const std::string original = readFile(file);
    const std::string originalWal = readFile(wal);
    Log::clear();
    {
        PreferenceStore store(file);
        EXPECT_FALSE(store.hasKey("key0"));
        EXPECT_EQ(store.getString("key0", "default"), "default");
        store.setInt("fresh", 1);
    }

    const std::string prefix = "prefs.db.corrupt-";
    std::vector<fs::path> moved;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        // The min keeps substr within bounds for short names: "prefs.db" has 8 characters and the
        // prefix 17, which gives an empty stamp that is not counted. A log moved along with the
        // file ends in "-wal", so its stamp is not all digits and it is not counted as a second
        // damaged file.
        const std::string stamp = name.substr(std::min(name.size(), prefix.size()));
        if (name.rfind(prefix, 0) == 0 && !stamp.empty() &&
            stamp.find_first_not_of("0123456789") == std::string::npos)
            moved.push_back(e.path());
    }
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(readFile(moved[0]), original) << "the damaged file must be kept as it was";
    // Probing a write-ahead-mode file may create an empty log; a stale one must go with the file.
    EXPECT_EQ(readFile(fs::path(moved[0]) += "-wal"), originalWal);
    // A single error has to name both the old place and the new one, so that a player can find the
    // file again.
    EXPECT_EQ(errorLinesWith("'" + file.string() + "'", "'" + moved[0].string() + "'"), 1u);

    // The second launch must find an ordinary store and have nothing to say; a repeated recovery
    // would throw away "fresh".
    Log::clear();
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("fresh"), 1);
    EXPECT_FALSE(reopened.hasKey("key0"));
    EXPECT_TRUE(Log::lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFileTest, ::testing::ValuesIn(kDamages),
                         [](const auto& param) { return std::string(param.param.name); });

// The first path needs a folder where a plain file stands, the second is itself a folder. Neither
// can become a database, so the store says so once and then works from memory, deletes included.
// What was in the way must be left as it was, not moved aside like a damaged store.
TEST_F(PreferenceStoreTest, UnusableLocationRunsInMemoryOnly) {
    writeFile(dir / "plainfile", "x");
    fs::create_directories(dir / "adir");
    for (const fs::path& where : {dir / "plainfile" / "prefs.db", dir / "adir"}) {
        SCOPED_TRACE(where.string());
        Log::clear();
        PreferenceStore store(where);
        EXPECT_EQ(errorLinesWith("'" + where.string() + "'", "will not be saved"), 1u);
        store.setInt("n", 3);
        store.setString("s", "t");
        store.deleteKey("s");
        EXPECT_EQ(store.getInt("n"), 3);
        EXPECT_FALSE(store.hasKey("s"));
    }
    EXPECT_TRUE(fs::is_regular_file(dir / "plainfile"));
    EXPECT_TRUE(fs::is_directory(dir / "adir")) << "a folder in the way is not a damaged file";
    EXPECT_TRUE(fs::is_empty(dir / "adir"));
}

// File-size limits make the next log append fail the way a full disk does, without needing one.
std::string failWritesWhile(const fs::path& file, const std::function<void()>& whileFailing) {
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit returns an error; by default the signal would
    // end the process.
    rlimit open{};
    ::getrlimit(RLIMIT_FSIZE, &open);
    rlimit tight = open;
    // The limit is the log's present size, so whatever is appended to it goes over. The store must
    // therefore be open and have a log already. Only the soft limit is lowered, which lets a
    // process without root raise it again afterwards.
    tight.rlim_cur = fs::file_size(fs::path(file) += "-wal");
    if (::setrlimit(RLIMIT_FSIZE, &tight) != 0) return "setrlimit failed; ";
    whileFailing();
    ::setrlimit(RLIMIT_FSIZE, &open);
    return {};
}

TEST_F(PreferenceStoreTest, FailedWritesStayInMemoryAndAreRetriedWithTheNextWrite) {
    // The file-size limit and the ignored signal apply to a whole process, so this runs in a child
    // and leaves the test runner as it was.
    const std::string report = test::runInChild([&] {
        std::string r;
        const auto check = [&](bool ok, const char* what) {
            if (!ok) r += std::string(what) + "; ";
        };
        PreferenceStore store(file);
        store.setInt("kept", 1);
        store.setInt("dropped", 1);

        r += failWritesWhile(file, [&] {
            Log::clear();
            store.setInt("during", 2);
            check(Log::containsFragment("could not save to '" + file.string() + "'"), "failure not logged");
            check(store.getInt("during") == 2, "value lost from memory");
            store.deleteKey("dropped");
            check(!store.hasKey("dropped"), "delete lost from memory");
            // One error for the set and one for the delete, both made since the log was cleared.
            check(errorLinesWith("could not save", file.string()) == 2, "each failed write logs one error");
        });
        store.setString("after", "x");
        // The three are the set of "during", the delete of "dropped" and the set of "after", whose
        // write takes the other two along.
        check(Log::containsFragment("saved 3 pending change(s)"), "recovery not logged");
        {
            // A second store on the same file sees what is on disk, not what the first one holds
            // in memory.
            PreferenceStore peek(file);
            check(peek.getInt("kept") == 1 && peek.getInt("during") == 2 && !peek.hasKey("dropped") &&
                      peek.getString("after") == "x",
                  "backlog not on disk after recovery");
        }

        r += failWritesWhile(file, [&] {
            store.deleteAll();
            store.setInt("z", 1);
            check(!store.hasKey("kept") && store.getInt("z") == 1, "memory wrong while failing");
        });
        // This write takes the backlog with it, and the clearing must come before "z": the other
        // way round "z" would be wiped too. The checks after the child has ended look for exactly
        // that.
        store.setInt("y", 2);
        return r;
    });
    EXPECT_EQ(report, "");

    PreferenceStore store(file);
    EXPECT_FALSE(store.hasKey("kept"));
    EXPECT_FALSE(store.hasKey("during"));
    EXPECT_FALSE(store.hasKey("after"));
    EXPECT_EQ(store.getInt("z"), 1);
    EXPECT_EQ(store.getInt("y"), 2);
}

TEST_F(PreferenceStoreTest, SavingNowWritesWhatAFailingDiskKeptInMemory) {
    const std::string report = test::runInChild([&] {
        std::string r;
        PreferenceStore store(file);
        store.setInt("kept", 1);
        // Starts as true so that the test also fails when the body never ran, for example because
        // the limit could not be set.
        bool savedWhileFailing = true;
        r += failWritesWhile(file, [&] {
            store.setInt("during", 2);
            savedWhileFailing = store.saveNow();
        });
        if (savedWhileFailing) r += "saveNow said saved while writes failed; ";
        if (!store.saveNow()) r += "saveNow failed with the disk back; ";
        PreferenceStore peek(file);
        if (peek.getInt("during") != 2 || peek.getInt("kept") != 1) r += "not on disk after saveNow; ";
        // Everything was written by the call before, so this one has nothing to do and must still
        // report success.
        if (!store.saveNow()) r += "nothing pending must count as saved; ";
        return r;
    });
    EXPECT_EQ(report, "");
}

TEST_F(PreferenceStoreTest, QuittingWithTheDiskStillFullSaysHowManyChangesAreLost) {
    const std::string report = test::runInChild([&] {
        std::string r;
        // Held by pointer so that it can be destroyed while writes are still failing; the message
        // under test comes from closing the store.
        auto store = std::make_unique<PreferenceStore>(file);
        store->setInt("saved", 1);
        r += failWritesWhile(file, [&] {
            store->setInt("coins", 250);
            store->setString("LevelStarsData", "\x03\x02");
            store->deleteKey("saved");
            Log::clear();
            store.reset();
        });
        // Two sets and one delete make three changes. The log was cleared after them, so their own
        // errors cannot be mistaken for this message.
        if (!Log::containsFragment("quitting with 3 change(s) that could not be saved to '" + file.string()))
            r += "no count of the lost changes; ";
        return r;
    });
    EXPECT_EQ(report, "");
    PreferenceStore store(file);
    // The delete was among the lost changes, so the old value is still on disk.
    EXPECT_EQ(store.getInt("saved"), 1);
}

// Reads `file` the way a later launch would, without writing to it.
std::string checkedRows(const fs::path& file, int& rows) {
    sqlite3* db = nullptr;
    std::string out;
    // Stays at -1 unless the file opens, passes the check and can be counted, so a failure is not
    // confused with an empty table.
    rows = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) out = "cannot open";
    sqlite3_stmt* s = nullptr;
    // quick_check answers with the one row "ok" when it finds nothing wrong, and otherwise with a
    // description, which is returned for the test to print.
    if (out.empty() && sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // Finalizing null does nothing, so this also holds when the statement was never prepared. It
    // is then reset so that the second finalize below does not free the same statement twice.
    sqlite3_finalize(s);
    s = nullptr;
    if (out == "ok" && sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        rows = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

TEST_F(PreferenceStoreTest, ADamagedFileIsRestoredFromTheBackupOfTheLastGoodStart) {
    const fs::path backup = fs::path(file) += ".backup";
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.backupPath(), backup);
        store.setInt("STORECOINS", 1200);
        store.setString("Gun2", "Unlock");
        store.startBackup();
        store.startBackup(); // once per launch
    }
    // Counted after the scope has ended and the store is closed. Two calls to startBackup must
    // give one message.
    EXPECT_EQ(Log::count("Preferences: backed up '" + file.string() + "' to '" + backup.string() + "'"), 1u);
    int rows = 0;
    EXPECT_EQ(checkedRows(backup, rows), "ok");
    EXPECT_EQ(rows, 2);
    {
        PreferenceStore store(file); // a later launch that dies before its own backup
        store.setInt("STORECOINS", 5000);
        store.setInt("LEVELSUNLOCK", 4);
    }
    writeFile(file, std::string(8192, 'x'));

    Log::clear();
    {
        PreferenceStore store(file);
        // The backup's 1200 comes back, not the 5000 saved later: a restore returns the store to
        // the moment of the copy, and LEVELSUNLOCK, first set after it, is gone.
        EXPECT_EQ(store.getInt("STORECOINS"), 1200);
        EXPECT_EQ(store.getString("Gun2"), "Unlock");
        EXPECT_FALSE(store.hasKey("LEVELSUNLOCK"));
        EXPECT_TRUE(Log::containsFragment("moved it to '" + file.string() + ".corrupt-"));
        EXPECT_TRUE(Log::containsFragment("and restored 2 value(s) from its backup of 20"));
        EXPECT_TRUE(Log::containsFragment("changes made since then are lost"));
        store.setInt("after", 1);
    }
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("STORECOINS"), 1200);
    EXPECT_EQ(reopened.getInt("after"), 1);
}

TEST_F(PreferenceStoreTest, ADamagedBackupIsNotRestored) {
    const fs::path backup = fs::path(file) += ".backup";
    {
        PreferenceStore store(file);
        store.setInt("STORECOINS", 1200);
    }
    // With store and backup both unreadable, the store has to start empty and say why. The backup
    // is left untouched, as the last line checks.
    writeFile(backup, "not a database either");
    writeFile(file, std::string(8192, 'x'));
    Log::clear();
    PreferenceStore store(file);
    EXPECT_FALSE(store.hasKey("STORECOINS"));
    EXPECT_TRUE(Log::containsFragment("starting with defaults (no backup restored: it is damaged too"));
    EXPECT_EQ(readFile(backup), "not a database either");
}

TEST_F(PreferenceStoreTest, TheGamesStartTakesTheBackupOnce) {
    const fs::path data = dir / "data";
    {
        Program program({data, 1});
        program.scenes().registerScene("First", 0, [](World&) {});
        program.prefs().setInt("STORECOINS", 40);
        program.boot();
        program.runFrames(3, 0.02f);
        // A second boot in the same run; the backup must still be whole afterwards, with no
        // half-made copy beside it.
        program.boot();
    }
    int rows = 0;
    EXPECT_EQ(checkedRows(data / "prefs.sqlite.backup", rows), "ok");
    // STORECOINS is the one value saved, so the copy has one row.
    EXPECT_EQ(rows, 1);
    EXPECT_FALSE(fs::exists(data / "prefs.sqlite.backup-new"));
}

// A copy killed at any moment leaves the store as it was and the backup old or new, never torn.
TEST_F(PreferenceStoreTest, KilledBackupLeavesBothFilesUsable) {
    const fs::path backup = fs::path(file) += ".backup";
    {
        PreferenceStore store(file);
        // 60 x 60,000 bytes make 3.6 MB, enough for a copy to last until a kill can land inside
        // it.
        for (int i = 0; i < 60; ++i)
            store.setString("key" + std::to_string(i), std::string(60000, char('a' + i % 26)));
    }
    std::string error;
    // One complete copy is made first, so that there is a good backup to lose from the first kill
    // on.
    ASSERT_TRUE(PreferenceBackup::copy(file, backup, error)) << error;
    const std::string original = readFile(file);
    bool landedMidCopy = false;
    // The wait before the kill grows by 1.7 ms a round, from 3 ms to 3000 + 11 x 1700 = 21,700
    // microseconds, to hit the copy at different points.
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string e;
            // The child copies without end, so it is still busy whenever the kill comes.
            for (;;) PreferenceBackup::copy(file, backup, e);
        }
        ::usleep(static_cast<useconds_t>(3000 + round * 1700));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // A "-new" file left behind shows that a copy was cut off before it finished. At least one
        // round must manage this, or the test would have proved nothing about torn copies.
        landedMidCopy = landedMidCopy || fs::exists(fs::path(backup) += "-new");

        int rows = 0;
        EXPECT_EQ(checkedRows(backup, rows), "ok");
        EXPECT_EQ(rows, 60);
        EXPECT_EQ(readFile(file), original) << "the store is only read";
    }
    EXPECT_TRUE(landedMidCopy);
    Log::clear();
    PreferenceStore store(file);
    EXPECT_EQ(store.getString("key59"), std::string(60000, char('a' + 59 % 26)));
    EXPECT_FALSE(Log::containsFragment("damaged"));
}

// Without write access SQLite cannot make the log files beside the database.
// Runs `body` in a child for whom `chmod` has taken it away; root may write anything, so there
// the child gives up root for an unprivileged user first.
std::string withoutWriteAccess(const std::function<std::string()>& body) {
    return test::runInChild([&] {
        // The order matters: groups can be changed only while still root, so the user id goes
        // last. If a step fails, the text returned makes the test fail instead of letting it run
        // with root's rights, for which the file modes mean nothing.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            return std::string("could not drop root");
        return body();
    });
}

TEST_F(PreferenceStoreTest, SavedProgressThatCannotBeWrittenIsShownAndKeptAsItWas) {
    // The two cases block writing in different ways: in the first no log can be made beside the
    // store, in the second the folder is open but the file itself may not be changed.
    struct Case {
        const char* what;
        fs::perms folder;
        fs::perms store;
    } cases[] = {
        {"read-only folder", fs::perms(0555), fs::perms(0644)},
        {"write-protected file", fs::perms(0777), fs::perms(0444)},
    };
    // The check runs as a user without rights, who must be able to reach the folder; the build
    // tree may sit inside a private one (a checkout in a folder of mode 0700).
    struct Reachable {
        // The process id in the name keeps test runs at the same time out of each other's folder.
        fs::path path = fs::temp_directory_path() / ("mk-store-unwritable-" + std::to_string(::getpid()));
        Reachable() {
            fs::create_directories(path);
            fs::permissions(path, fs::perms(0755));
        }
        ~Reachable() {
            // Taking the error code keeps remove_all from throwing out of a destructor.
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } reachable;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = reachable.path / c.what;
        const fs::path saved = folder / "prefs.sqlite";
        {
            // The store is made with full rights; the modes are tightened only after it has been
            // closed.
            PreferenceStore store(saved);
            store.setInt("STORECOINS", 777);
            store.setString("LevelStarsData", "\x03\x01");
        }
        const std::string before = readFile(saved);
        fs::permissions(saved, c.store);
        fs::permissions(folder, c.folder);
        const std::string report = withoutWriteAccess([&] {
            std::string r;
            Log::clear();
            {
                PreferenceStore store(saved);
                if (store.getInt("STORECOINS") != 777 || store.getString("LevelStarsData") != "\x03\x01")
                    r += "saved progress not shown; ";
                if (!store.readOnly()) r += "not read-only; ";
                if (!Log::containsFragment("showing the saved progress, but changes will not be kept"))
                    r += "not logged; ";
                store.setInt("STORECOINS", 900);
                if (store.getInt("STORECOINS") != 900) r += "change not kept in memory; ";
                // Asking for a backup here must neither change the saved file nor be reported as
                // damage.
                store.startBackup();
            }
            // Checked after the inner scope, because the count is logged when the store closes.
            // The one change is the set to 900.
            if (!Log::containsFragment("quitting with 1 change(s) that could not be saved"))
                r += "loss not counted; ";
            if (Log::containsFragment("damaged")) r += "taken for damage; ";
            return r;
        });
        // Write access comes back before anything else, since files cannot be removed from a
        // folder that is read-only.
        fs::permissions(folder, fs::perms(0755));
        fs::permissions(saved, fs::perms(0644));
        EXPECT_EQ(report, "");
        EXPECT_EQ(readFile(saved), before);
        // Where the folder allows it SQLite may leave an empty log and its index; nothing else is written.
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            if (name == "prefs.sqlite-wal") {
                EXPECT_EQ(fs::file_size(e.path()), 0u);
            } else if (name != "prefs.sqlite-shm") {
                EXPECT_EQ(name, "prefs.sqlite");
            }
        }
    }
}

// The writer cycles through slots, so from the last counter alone the parent knows which iteration
// each slot must hold; the padding makes a torn value visible.
constexpr int kSlots = 13;
// Iterations 13 apart share a key: 1, 14 and 27 all write "slot1".
std::string slotKey(int i) {
    return "slot" + std::to_string(i % kSlots);
}
// The value names its iteration and the rest follows from it: for 27 it is "27:" and 127 times
// 'b'. Lengths run from 100 to 799 letters, so a mix of two iterations or a cut value does not
// match.
std::string slotValue(int i) {
    return std::to_string(i) + ":" + std::string(100 + i % 700, char('a' + i % 26));
}

// Carries on from the saved counter, so a new victim continues where the last one was killed. It
// ends by itself when the parent dies, as getppid then gives another process.
void writeForever(const fs::path& file, int markerFd, pid_t parent) {
    PreferenceStore store(file);
    for (int i = store.getInt("counter") + 1; ::getppid() == parent && i < 10'000'000; ++i) {
        // The counter is saved first, then reported, then the slot is written. A number in the
        // pipe therefore means that the counter had been saved, and a kill can leave the counter
        // at most one ahead of the last report.
        store.setInt("counter", i);
        if (::write(markerFd, &i, sizeof i) != sizeof i) break;
        store.setString(slotKey(i), slotValue(i));
        // The same key flips between types, so a half-applied replacement would show.
        if (i % 2 == 0)
            store.setInt("mood", i);
        else
            store.setFloat("mood", static_cast<float>(i) + 0.5f);
    }
}

// Works out from the counter alone which iteration each slot may hold, and compares the whole
// value with what that iteration wrote.
void expectConsistent(const PreferenceStore& store, int counter) {
    for (int s = 0; s < kSlots; ++s) {
        // `latest` is the last iteration up to the counter that used this slot. With counter 40
        // and slot 3: 37 % 13 = 11, so 40 - 11 = 29, and 29 % 13 = 3. Adding kSlots before the
        // second remainder keeps the result right when the slot number is above the counter:
        // counter 2 and slot 5 give -8, an iteration that never was.
        const std::string key = "slot" + std::to_string(s);
        int latest = counter - ((counter - s) % kSlots + kSlots) % kSlots;
        // The kill may land between the counter and this slot's write.
        const int previous = latest == counter ? latest - kSlots : latest;
        if (!store.hasKey(key)) {
            // Iterations begin at 1, so a slot may be absent only if no completed iteration had
            // reached it, as with counter 5 and slot 5, where `previous` is -8.
            EXPECT_LE(previous, 0) << key;
            continue;
        }
        const std::string v = store.getString(key);
        const int j = std::atoi(v.c_str());
        EXPECT_TRUE(j == latest || j == previous)
            << key << " holds iteration " << j << ", counter " << counter;
        EXPECT_EQ(v, slotValue(j)) << key;
    }
    // The key has one type at a time, so the getter of the other type gives -1. Dropping the
    // fraction of 41.5 gives back iteration 41.
    const int moodInt = store.getInt("mood", -1);
    const float moodFloat = store.getFloat("mood", -1.0f);
    const int mood = moodInt >= 0 ? moodInt : static_cast<int>(moodFloat);
    // With the counter at 0 or 1 the key may not have been written yet.
    if (counter > 1 || store.hasKey("mood")) {
        // The mood is written last, so a kill can leave it one iteration behind. The checks below
        // tie even iterations to int and odd ones to float, which would show a new type beside an
        // old value.
        EXPECT_TRUE(mood == counter || mood == counter - 1) << "mood " << mood << ", counter " << counter;
        if (moodInt >= 0)
            EXPECT_EQ(moodInt % 2, 0);
        else
            EXPECT_EQ(moodFloat, static_cast<float>(mood) + 0.5f);
    }
}

TEST_F(PreferenceStoreTest, KilledWriterNeverLosesOrTearsACommittedValue) {
    int lastReported = 0;
    // Zero kills during creation; later rounds reopen what the previous victim left behind.
    for (const int killAfter : {0, 1, 37, 250}) {
        SCOPED_TRACE("kill after " + std::to_string(killAfter) + " commits");
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // Taken before the fork so that the child has the parent's id to compare with, even if the
        // parent dies at once.
        const pid_t parent = ::getpid();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            writeForever(file, fds[1], parent);
            ::_exit(0);
        }
        ::close(fds[1]);
        int marker = 0;
        for (int seen = 0; seen < killAfter && ::read(fds[0], &marker, sizeof marker) == sizeof marker;
             ++seen)
            lastReported = marker;
        ::kill(child, SIGKILL);
        // The pipe is emptied only after the child is gone: what it had written can still be read,
        // and since both write ends are closed by then, read returns 0 at the end instead of
        // waiting.
        int status = 0;
        ::waitpid(child, &status, 0);
        while (::read(fds[0], &marker, sizeof marker) == sizeof marker) lastReported = marker;
        ::close(fds[0]);

        PreferenceStore store(file);
        const int counter = store.getInt("counter");
        // Lower would mean that a value already reported as saved had been lost.
        EXPECT_GE(counter, lastReported);
        EXPECT_LE(counter, lastReported + 1) << "only the write in flight may be unreported";
        expectConsistent(store, counter);
        // The next victim starts from this counter. If it is killed before it reports anything,
        // the bounds above still have the right base.
        lastReported = counter;
    }
    // The rounds wait for 0 + 1 + 37 + 250 = 288 reports, so a smaller number means that a child
    // stopped early.
    EXPECT_GT(lastReported, 250);
    // A log left by a killed writer is an everyday matter for SQLite and must not be taken for
    // damage.
    EXPECT_FALSE(Log::containsFragment("damaged"));
    EXPECT_FALSE(Log::containsFragment("cannot open"));
}

} // namespace
} // namespace mk
