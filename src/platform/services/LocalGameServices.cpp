/*
 * Plays the part of an online game service with an SQLite file in the data folder: one local
 * profile, unlocked achievements and the best score per board. The methods that read or write
 * records go through db(), which opens the file at first use. If that fails, reads come back empty
 * and writes report failure for the rest of the run. Reports need a successful authenticate()
 * first, while the lists can be read without one. Completions are called before the method
 * returns.
 */
#include "platform/services/LocalGameServices.h"

#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/WallClock.h"
#include "platform/services/Settings.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/RegularFile.h"

namespace mk {
namespace {

// Run at each opening, so it must leave existing tables alone. The primary keys matter: the writes
// below rely on their conflicts to keep a first date or a best score.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS profile (name TEXT NOT NULL, since INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS achievements (id TEXT PRIMARY KEY, unlocked_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores (board TEXT PRIMARY KEY, best INTEGER NOT NULL,"
    " at INTEGER NOT NULL);";

std::string localName() {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
    return "player";
}

std::string nowText() {
    return std::to_string(static_cast<long long>(WallClock::now()));
}

// Without a database, or with a statement that does not compile, `row` is not called at all. An
// error halfway ends the rows just as their end does.
template <class Row> void query(sqlite3* db, const char* sql, Row&& row) {
    sqlite3_stmt* s = nullptr;
    if (!db || sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return;
    while (sqlite3_step(s) == SQLITE_ROW) row(s);
    sqlite3_finalize(s);
}

std::string text(sqlite3_stmt* s, int col) {
    const unsigned char* t = sqlite3_column_text(s, col);
    // A NULL column reads as empty. The text is copied, as SQLite's pointer does not outlast the
    // next step or the finalize.
    return t ? reinterpret_cast<const char*>(t) : "";
}

} // namespace

LocalGameServices::LocalGameServices() = default;

LocalGameServices::~LocalGameServices() {
    if (db_) sqlite3_close_v2(db_);
}

sqlite3* LocalGameServices::db() const {
    if (opened_) return db_;
    // Set before the attempt, so a failure is logged once and not tried again at each call.
    opened_ = true;
    DataDirectory& folder = Program::current().dataDir();
    const auto file = folder.resolve(kFile);
    // SQLite creates and opens this journal by itself next to the database, so its name needs the
    // same check.
    const auto journal = folder.resolve(std::string(kFile) + "-journal");
    // a link, FIFO or device where the file or its journal goes is not ours to open
    std::string other = !file || !journal ? "refused" : RegularFile::whatElse(AT_FDCWD, file->c_str());
    // Reached only when both paths resolved; otherwise `other` already says "refused" and neither
    // pointer is followed.
    if (other.empty()) other = RegularFile::whatElse(AT_FDCWD, journal->c_str());
    if (!other.empty()) {
        Log::warn(std::string("Game services: '") + kFile + "' in the data folder is not a plain file (" +
                  other + "); achievements and scores are not kept this run");
        return nullptr;
    }
    // from here only this class writes those names
    folder.reserve(kFile);
    // SQLITE_OPEN_NOFOLLOW makes the opening itself fail on a symbolic link, even one that
    // appeared after the checks above.
    const int rc = sqlite3_open_v2(
        file->c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK || sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::warn(std::string("Game services: cannot use '") + kFile + "' (" + sqlite3_errmsg(db_) +
                  "); achievements and scores are not kept this run");
        // SQLite usually hands out a handle even when opening fails; it carries the error text and
        // still has to be closed.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    return db_;
}

bool LocalGameServices::exec(const char* sql, std::initializer_list<std::string> args) {
    sqlite3* d = db();
    sqlite3_stmt* s = nullptr;
    if (!d || sqlite3_prepare_v2(d, sql, -1, &s, nullptr) != SQLITE_OK) return false;
    int i = 1;
    // The arguments fill ?1, ?2 and so on in order, all as text; the INTEGER columns turn digits
    // into numbers. SQLITE_TRANSIENT has SQLite take its own copy.
    for (const std::string& a : args) sqlite3_bind_text(s, i++, a.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE)
        Log::warn(std::string("Game services: a write failed (") + sqlite3_errmsg(d) + ")");
    // An insert that was ignored, or an update its WHERE held back, also ends in SQLITE_DONE and
    // counts as success.
    return rc == SQLITE_DONE;
}

void LocalGameServices::authenticate(bool silent, Done done) {
    bool ok = Settings::getString("game-services") != "refuse";
    std::string name;
    query(db(), "SELECT name FROM profile LIMIT 1", [&](sqlite3_stmt* s) { name = text(s, 0); });
    // On a fresh data folder a silent sign-in fails, and an open one stores the profile; after
    // that silent ones succeed too. If the insert fails, the sign-in fails with it.
    if (ok && name.empty()) {
        // only a sign-in the player sees makes the profile
        if (silent)
            ok = false;
        else
            ok = exec("INSERT INTO profile (name, since) VALUES (?1, ?2)", {name = localName(), nowText()});
    }
    signedIn_ = ok;
    // The name may be filled in although the insert failed, so it is taken only on success.
    player_ = ok ? name : "";
    if (done) done(ok);
}

void LocalGameServices::reportProgress(const std::string& achievement, double progress, Done done) {
    bool ok = signedIn_ && !achievement.empty();
    // Progress below 100 is accepted but not stored: 60 reports success and writes nothing.
    if (ok && progress >= 100)
        ok = exec("INSERT OR IGNORE INTO achievements (id, unlocked_at) VALUES (?1, ?2)",
                  {achievement, nowText()});
    if (done) done(ok);
}

void LocalGameServices::reportScore(const std::string& board, std::int64_t score, Done done) {
    // With a best of 500, a score of 300 or another 500 leaves the row and its time alone, and 700
    // replaces both. All of them report success.
    const bool ok =
        signedIn_ && !board.empty() &&
        exec("INSERT INTO scores (board, best, at) VALUES (?1, ?2, ?3) ON CONFLICT(board) DO UPDATE SET"
             " best = excluded.best, at = excluded.at WHERE excluded.best > scores.best",
             {board, std::to_string(score), nowText()});
    if (done) done(ok);
}

void LocalGameServices::showScreen(Screen screen) {
    if (presenter_)
        presenter_(screen);
    else
        Log::info("Game services: no page to show the screen on");
}

std::vector<GameServices::Achievement> LocalGameServices::unlocked() const {
    std::vector<Achievement> out;
    // Oldest first; the id settles the order of those unlocked in the same second.
    query(db(), "SELECT id, unlocked_at FROM achievements ORDER BY unlocked_at, id", [&](sqlite3_stmt* s) {
        out.push_back({text(s, 0), sqlite3_column_int64(s, 1)});
    });
    return out;
}

std::vector<GameServices::Score> LocalGameServices::bestScores() const {
    std::vector<Score> out;
    // The board is the primary key, so each appears once, sorted by name and not by score.
    query(db(), "SELECT board, best, at FROM scores ORDER BY board", [&](sqlite3_stmt* s) {
        out.push_back({text(s, 0), sqlite3_column_int64(s, 1), sqlite3_column_int64(s, 2)});
    });
    return out;
}

} // namespace mk
