/*
 * Copies an SQLite store to a sibling ".backup" file on a worker thread, and puts that copy back
 * on request. start launches the copy, and wait joins the thread and logs the outcome; ok_ and
 * error_ are written by the worker and must be read only after the join. Both copy and restore
 * fill a temporary beside the destination, flush it and rename it, so a failure midway leaves the
 * destination as it was. restore first has the backup checked by sound.
 */
#include "platform/storage/PreferenceBackup.h"

#include <chrono>
#include <ctime>
#include <sqlite3.h>
#include <sys/stat.h>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/StorageFiles.h"

namespace mk {
namespace {
namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 2000;
// The pauses between tries add at most 20 x 50 ms = 1 s to the time SQLite itself waits for locks.
constexpr int kBusyRetries = 20;

// Both connections close on every path out.
struct Connection {
    sqlite3* db = nullptr;
    // A failed open can still leave a handle that needs closing, and sqlite3_close accepts null.
    ~Connection() { sqlite3_close(db); }
    int open(const fs::path& file, int flags) {
        const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
        if (rc == SQLITE_OK) sqlite3_busy_timeout(db, kBusyTimeoutMs);
        return rc;
    }
    std::string message(int rc) const {
        return std::string(sqlite3_errstr(rc)) + (db ? std::string(": ") + sqlite3_errmsg(db) : "");
    }
};

// The backup's modification time stands for when it was taken, shown in UTC.
std::string takenAt(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return "an unknown time";
    std::tm utc{};
    ::gmtime_r(&st.st_mtime, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

// A backup is only put back when SQLite reads all of it and finds our table.
bool sound(const fs::path& file, std::string& error) {
    Connection c;
    int rc = c.open(file, SQLITE_OPEN_READONLY);
    if (rc != SQLITE_OK) {
        error = c.message(rc);
        return false;
    }
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(c.db, "PRAGMA quick_check", -1, &check, nullptr);
    // quick_check answers a single row "ok" for a healthy database and descriptions of the damage
    // otherwise, so the first row decides.
    bool ok = rc == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW &&
              std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    // An empty database passes quick_check too; this query fails unless the prefs table is there.
    ok = ok && sqlite3_exec(c.db, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) error = "it is damaged too (" + c.message(sqlite3_errcode(c.db)) + ")";
    return ok;
}

} // namespace

// backup_ is derived from store_ and not from the moved parameter, which needs store_ to be
// declared first.
PreferenceBackup::PreferenceBackup(fs::path store)
    : store_(std::move(store)), backup_(StorageFiles::withSuffix(store_, ".backup")) {}

// The worker uses this object, and destroying a std::thread that is still joinable ends the
// program.
PreferenceBackup::~PreferenceBackup() {
    wait();
}

void PreferenceBackup::start() {
    if (started_) return;
    started_ = true;
    try {
        worker_ = std::thread([this] {
            std::string error;
            ok_ = copy(store_, backup_, error);
            error_ = std::move(error);
        });
    } catch (const std::system_error& e) {
        // Without a thread there is nothing to join, so wait goes straight to logging this reason.
        error_ = std::string("no thread for it: ") + e.what();
    }
}

// May be called repeatedly: the join happens once and the outcome is logged once. Before start it
// logs nothing.
bool PreferenceBackup::wait() {
    if (worker_.joinable()) worker_.join();
    if (started_ && !logged_) {
        logged_ = true;
        if (ok_)
            Log::info("Preferences: backed up " + StorageFiles::quoted(store_) + " to " +
                      StorageFiles::quoted(backup_));
        else
            Log::warn("Preferences: could not back up " + StorageFiles::quoted(store_) + " (" + error_ +
                      "); the previous backup is kept");
    }
    return ok_;
}

bool PreferenceBackup::copy(const fs::path& store, const fs::path& backup, std::string& error) {
    const fs::path temp = StorageFiles::withSuffix(backup, "-new");
    std::error_code ec;
    fs::remove(temp, ec); // what a copy killed halfway left
    bool done = false;
    {
        // This scope closes both connections before the copy is flushed and renamed, so SQLite is
        // done with the file by then.
        Connection src;
        Connection dst;
        int rc = src.open(store, SQLITE_OPEN_READONLY);
        if (rc != SQLITE_OK) {
            error = "cannot read it: " + src.message(rc);
            return false;
        }
        rc = dst.open(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // The copy becomes the backup only by the rename below, so it needs no journal of its own.
        if (rc == SQLITE_OK) rc = sqlite3_exec(dst.db, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            error = "cannot write " + StorageFiles::quoted(temp) + ": " + dst.message(rc);
        } else if (sqlite3_backup* b = sqlite3_backup_init(dst.db, "main", src.db, "main")) {
            // -1 asks for all pages in one step. Only a busy or locked database is worth another
            // try; any other code ends the loop.
            for (int i = 0; i < kBusyRetries && (rc = sqlite3_backup_step(b, -1)) != SQLITE_DONE; ++i) {
                if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
                sqlite3_sleep(50);
            }
            // Called even after a failed step, since it releases the backup object. Its own code
            // matters only when the steps reached SQLITE_DONE.
            const int finish = sqlite3_backup_finish(b);
            done = rc == SQLITE_DONE && finish == SQLITE_OK;
            if (!done) error = dst.message(rc == SQLITE_DONE ? finish : rc);
        } else {
            error = dst.message(sqlite3_errcode(dst.db));
        }
    }
    if (done && !StorageFiles::syncFile(temp)) {
        done = false;
        error = "cannot flush " + StorageFiles::quoted(temp);
    }
    if (done) {
        fs::rename(temp, backup, ec);
        if (ec) error = "cannot move the copy into place: " + ec.message();
        done = !ec;
    }
    if (!done) {
        fs::remove(temp, ec);
        return false;
    }
    // The rename is recorded in the folder, so the folder is flushed too.
    StorageFiles::syncFolder(backup.parent_path());
    return true;
}

// Nothing should have the store open during this call, because the rename swaps the file beneath
// its path.
std::optional<PreferenceBackup::Restored> PreferenceBackup::restore(std::string& error) const {
    std::error_code ec;
    if (!fs::is_regular_file(backup_, ec)) {
        error = "there is no backup";
        return std::nullopt;
    }
    if (!sound(backup_, error)) return std::nullopt;
    Restored out{takenAt(backup_)};
    // Through a temporary, so a kill here leaves no half-copied store behind.
    const fs::path temp = StorageFiles::withSuffix(store_, "-restore");
    fs::copy_file(backup_, temp, fs::copy_options::overwrite_existing, ec);
    // A failed flush becomes an error code, so one branch below handles all three steps.
    if (!ec && !StorageFiles::syncFile(temp)) ec = std::make_error_code(std::errc::io_error);
    if (!ec) fs::rename(temp, store_, ec);
    if (ec) {
        // The message is taken before remove reuses ec.
        error = "cannot copy it into place: " + ec.message();
        fs::remove(temp, ec);
        return std::nullopt;
    }
    StorageFiles::syncFolder(store_.parent_path());
    return out;
}

} // namespace mk
