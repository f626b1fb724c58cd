/*
 * Takes, rotates and stages copies of a SQLite store, kept beside it in numbered slots. A new copy
 * is snapshotted to a "-new" file and flushed, then renamed into slot 0 once older copies have
 * shifted down. That work runs on a thread launched by start(); wait() joins it before reading
 * error_ and logs the outcome once. stage() goes the other way, copying a sound generation to the
 * "-restore" name, which PreferenceRecovery renames over the store.
 */
#include "platform/storage/PreferenceBackup.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/RegularFile.h"
#include "platform/storage/StorageFiles.h"

namespace mk {
namespace {
namespace fs = std::filesystem;

constexpr int kBusyRetries = 20;

// Both connections close on every path out.
struct Connection {
    // sqlite3_open_v2 can leave a handle here even when it fails, so it is closed whatever open()
    // returned; closing null does nothing.
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close(db); }
    int open(const fs::path& file, int flags) {
        const int rc = sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
        if (rc == SQLITE_OK) sqlite3_busy_timeout(db, StorageFiles::kBusyTimeoutMs);
        return rc;
    }
    std::string message(int rc) const {
        return std::string(sqlite3_errstr(rc)) + (db ? std::string(": ") + sqlite3_errmsg(db) : "");
    }
};

// Uses the modification time, which renames from slot to slot leave alone, so it still tells when
// the snapshot was written.
std::string takenAt(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return "an unknown time";
    std::tm utc{};
    ::gmtime_r(&st.st_mtime, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

// A file is only trusted when SQLite reads all of it and finds our table.
std::optional<int> countValues(const fs::path& file, std::string& error) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "it is missing or not a regular file";
        return std::nullopt;
    }
    Connection c;
    int rc = c.open(file, SQLITE_OPEN_READONLY);
    if (rc != SQLITE_OK) {
        error = c.message(rc);
        return std::nullopt;
    }
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(c.db, "PRAGMA quick_check", -1, &check, nullptr);
    // quick_check answers a single "ok" row for a sound file and describes problems otherwise, so
    // the first row decides.
    bool ok = rc == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW &&
              std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    sqlite3_stmt* count = nullptr;
    // A database without a prefs table fails in the prepare and counts as unusable, while an empty
    // table is sound and gives 0.
    ok = ok && sqlite3_prepare_v2(c.db, "SELECT count(*) FROM prefs", -1, &count, nullptr) == SQLITE_OK &&
         sqlite3_step(count) == SQLITE_ROW;
    const int values = ok ? sqlite3_column_int(count, 0) : 0;
    sqlite3_finalize(count);
    if (!ok) {
        error = "it is damaged too (" + c.message(sqlite3_errcode(c.db)) + ")";
        return std::nullopt;
    }
    return values;
}

// Byte for byte through a fresh file: an old one, or a link planted under its name, is replaced, not
// written through.
bool copyBytes(const fs::path& from, const fs::path& to, std::string& error) {
    // The source is read in full before the old target is unlinked, so an unreadable backup costs
    // nothing.
    const auto bytes = RegularFile::read(from, RegularFile::kAnySize, error);
    if (!bytes) return false;
    ::unlink(to.c_str());
    const int fd = RegularFile::open(AT_FDCWD, to.c_str(), O_WRONLY | O_CREAT | O_EXCL,
                                     RegularFile::Links::Refuse, error);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes->size()) {
        // A write may take fewer bytes than asked: if 4 of 10 are taken, the next call starts at
        // offset 4 with 6 left.
        const ssize_t n = ::write(fd, bytes->data() + done, bytes->size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool ok = done == bytes->size() && ::fsync(fd) == 0;
    if (!ok) error = std::generic_category().message(errno ? errno : EIO);
    ::close(fd);
    if (!ok) ::unlink(to.c_str());
    return ok;
}

// A live snapshot of `store` in `temp`, flushed; what a copy killed halfway left there goes first.
bool snapshot(const fs::path& store, const fs::path& temp, std::string& error) {
    std::error_code ec;
    fs::remove(temp, ec);
    bool done = false;
    {
        // Both connections close at the end of this block, so SQLite is done with `temp` before it
        // is flushed or removed.
        Connection src;
        Connection dst;
        int rc = src.open(store, SQLITE_OPEN_READONLY);
        if (rc != SQLITE_OK) {
            error = "cannot read it: " + src.message(rc);
            return false;
        }
        rc = dst.open(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // The copy becomes a backup only by a rename, so it needs no journal of its own.
        if (rc == SQLITE_OK) rc = sqlite3_exec(dst.db, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            error = "cannot write " + StorageFiles::quoted(temp) + ": " + dst.message(rc);
        } else if (sqlite3_backup* b = sqlite3_backup_init(dst.db, "main", src.db, "main")) {
            // -1 asks for all remaining pages in one step. A busy or locked database is tried
            // again after 50 ms, at most 20 times, so about one second of sleeping besides the
            // busy timeout.
            for (int i = 0; i < kBusyRetries && (rc = sqlite3_backup_step(b, -1)) != SQLITE_DONE; ++i) {
                if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
                sqlite3_sleep(50);
            }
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
    if (!done) fs::remove(temp, ec);
    return done;
}

// Renames the finished copy over the backup unless `ec` already failed the way there.
bool moveIntoPlace(const fs::path& temp, const fs::path& backup, std::error_code ec, std::string& error) {
    // A failure while the caller shifted generations arrives in `ec`, skips this rename and shares
    // the cleanup below.
    if (!ec) fs::rename(temp, backup, ec);
    if (ec) {
        error = "cannot move the copy into place: " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    StorageFiles::syncFolder(backup.parent_path());
    return true;
}

// Which of the full set of generations makes room for a new one: an unusable one first, else the
// oldest, but never the one holding the most values, so a run of launches with less cannot push
// the best copy out.
int generationToDrop(const std::vector<int>& values, int fresh) {
    // -1 marks a generation that countValues rejected: with {4, -1, 9}, slot 1 goes.
    for (int n = static_cast<int>(values.size()) - 1; n >= 0; --n)
        if (values[static_cast<std::size_t>(n)] < 0) return n;
    int best = -1;
    // Starting from the fresh count protects an old generation only if it holds more than the new
    // copy. With {3, 5, 9} and fresh 4, slot 2 is kept and slot 1 dropped; with fresh 10, best
    // stays -1 and slot 2 goes.
    int most = fresh;
    for (int n = 0; n < static_cast<int>(values.size()); ++n)
        if (values[static_cast<std::size_t>(n)] > most) {
            most = values[static_cast<std::size_t>(n)];
            best = n;
        }
    const int oldest = static_cast<int>(values.size()) - 1;
    return oldest == best ? oldest - 1 : oldest;
}

} // namespace

// The other two paths are built from the member, as the argument has been moved from; this relies
// on store_ being declared first.
PreferenceBackup::PreferenceBackup(fs::path store)
    : store_(std::move(store)), backup_(StorageFiles::withSuffix(store_, ".backup")),
      staged_(StorageFiles::withSuffix(store_, "-restore")) {}

// The worker uses this object through `this`, and destroying a std::thread that is still joinable
// ends the program.
PreferenceBackup::~PreferenceBackup() {
    wait();
}

fs::path PreferenceBackup::path(int n) const {
    return n == 0 ? backup_ : StorageFiles::withSuffix(backup_, "." + std::to_string(n));
}

void PreferenceBackup::start() {
    if (started_) return;
    // Set before the thread is created, so a failed creation is not tried again and wait() still
    // reports it.
    started_ = true;
    try {
        worker_ = std::thread([this] {
            std::string error;
            ok_ = takeGeneration(error);
            error_ = std::move(error);
        });
    } catch (const std::system_error& e) {
        error_ = std::string("no thread for it: ") + e.what();
    }
}

bool PreferenceBackup::wait() {
    if (worker_.joinable()) worker_.join();
    if (started_ && !logged_) {
        logged_ = true;
        if (empty_)
            Log::info("Preferences: " + StorageFiles::quoted(store_) +
                      " holds no values yet; the backups are kept as they are");
        else if (ok_)
            Log::info("Preferences: backed up " + StorageFiles::quoted(store_) + " to " +
                      StorageFiles::quoted(backup_));
        else
            Log::warn("Preferences: could not back up " + StorageFiles::quoted(store_) + " (" + error_ +
                      "); the previous backups are kept");
    }
    // Also true for a store without values, which takeGeneration counts as success, and false if
    // start() was never called.
    return ok_;
}

bool PreferenceBackup::takeGeneration(std::string& error) {
    const auto fresh = countValues(store_, error);
    if (!fresh) return false;
    if (*fresh == 0) {
        empty_ = true;
        return true;
    }
    const fs::path temp = StorageFiles::withSuffix(backup_, "-new");
    if (!snapshot(store_, temp, error)) return false;
    std::vector<int> values;
    std::error_code ec;
    // Stops at the first missing slot, so an index in `values` is also a generation number.
    for (int n = 0; n < kGenerations && fs::exists(path(n), ec); ++n) {
        std::string ignored;
        values.push_back(countValues(path(n), ignored).value_or(-1));
    }
    // Each rename shifts one generation down a slot; a kill between them loses at most the dropped one.
    const int free = static_cast<int>(values.size()) < kGenerations ? static_cast<int>(values.size())
                                                                    : generationToDrop(values, *fresh);
    // Goes from the freed slot back to the newest, so no rename lands on a generation still to be
    // moved. With free = 2, slot 1 replaces slot 2, then slot 0 becomes slot 1.
    for (int n = free - 1; n >= 0 && !ec; --n) fs::rename(path(n), path(n + 1), ec);
    return moveIntoPlace(temp, backup_, ec, error);
}

// Follows the same path as takeGeneration but without counting or rotating, so it replaces
// `backup` even when the store is empty.
bool PreferenceBackup::copy(const fs::path& store, const fs::path& backup, std::string& error) {
    const fs::path temp = StorageFiles::withSuffix(backup, "-new");
    if (!snapshot(store, temp, error)) return false;
    return moveIntoPlace(temp, backup, {}, error);
}

std::optional<int> PreferenceBackup::valuesIn(const fs::path& file) {
    std::string ignored;
    return countValues(file, ignored);
}

int PreferenceBackup::mostValues() const {
    int most = 0;
    // Missing and unusable generations count as 0.
    for (int n = 0; n < kGenerations; ++n) most = std::max(most, valuesIn(path(n)).value_or(0));
    return most;
}

std::optional<PreferenceBackup::Restored> PreferenceBackup::stage(std::string& error) const {
    std::optional<int> pick;
    int picked = 0;
    std::string why = "there is no backup";
    for (int n = 0; n < kGenerations; ++n) {
        std::string e;
        const auto values = countValues(path(n), e);
        if (!values) {
            if (StorageFiles::present(path(n))) why = e;
            continue;
        }
        // The newest sound copy is taken first and gives way only if it is empty and an older one
        // is not: counts {0, 7, 12} pick slot 1, not the larger slot 2.
        if (!pick || (*values > 0 && picked == 0)) {
            pick = n;
            picked = *values;
        }
    }
    if (!pick) {
        error = why;
        return std::nullopt;
    }
    const fs::path from = path(*pick);
    Restored out{takenAt(from), from};
    if (!copyBytes(from, staged_, error)) {
        error = "cannot copy it beside the store: " + error;
        return std::nullopt;
    }
    return out;
}

} // namespace mk
