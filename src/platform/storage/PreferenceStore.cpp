#include "platform/storage/PreferenceStore.h"

#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/FileUri.h"
#include "platform/storage/PreferenceRecovery.h"
#include "platform/storage/StorageFiles.h"

namespace mk {
namespace {

// The kind column says which alternative a row holds; SQLite's own column types are too loose for that.
constexpr std::int64_t kIntKind = 0;
constexpr std::int64_t kFloatKind = 1;
constexpr std::int64_t kStringKind = 2;

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs ("
                                "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

using StmtPtr = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// Codes that mean the bytes in the file are wrong, as opposed to the disk, permissions or a lock.
// Our SQL is fixed, so a plain SQLITE_ERROR while opening means a schema we cannot use.
bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

// SQLite says "disk I/O error" when the log's index cannot grow on a full disk; the errno tells.
bool isDiskFull(sqlite3* db, int rc) {
    const int err = db ? sqlite3_system_errno(db) : 0;
    return (rc & 0xff) == SQLITE_FULL || err == ENOSPC || err == EDQUOT;
}

std::string describe(sqlite3* db, int rc) {
    std::string out = sqlite3_errstr(rc);
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && out != msg) out += std::string(": ") + msg;
    }
    return out;
}

std::string columnText(sqlite3_stmt* s, int col) {
    const auto* text = sqlite3_column_text(s, col);
    const int bytes = sqlite3_column_bytes(s, col);
    if (!text || bytes <= 0) return {};
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes)};
}

// Rows of the first column, for pragmas that answer in text.
int queryRows(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    StmtPtr stmt(raw, &sqlite3_finalize);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) rows.push_back(columnText(raw, 0));
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::optional<std::variant<int, float, std::string>> decode(sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) return std::nullopt;
    const std::int64_t kind = sqlite3_column_int64(s, 1);
    const int type = sqlite3_column_type(s, 2);
    if (kind == kIntKind && type == SQLITE_INTEGER) {
        const std::int64_t v = sqlite3_column_int64(s, 2);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    if (kind == kFloatKind && type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    if (kind == kFloatKind && type == SQLITE_FLOAT) {
        const double v = sqlite3_column_double(s, 2);
        // Narrowing a double beyond float range is undefined, and only a foreign writer could put one here.
        if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
            return std::nullopt;
        return static_cast<float>(v);
    }
    if (kind == kStringKind && type == SQLITE_TEXT) return columnText(s, 2);
    return std::nullopt;
}

// Floats compare by bits so NaN counts as unchanged and -0 as a change.
bool sameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

// A URI for read-only opening that promises SQLite nothing will change the file, which lets it
// read a write-ahead-mode database where it could not create the log's index beside it.
std::string immutableUri(const std::filesystem::path& p) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(p, ec);
    return "file:" + FileUri::encodePath((ec ? p : full).string()) + "?immutable=1";
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)), backup_(file_) {
    open();
}

PreferenceStore::~PreferenceStore() {
    backup_.wait();
    held_ = 0;
    if ((db_ || awaitingSpace_) && !readOnly_ && (pendingClear_ || !pendingKeys_.empty())) flush();
    const std::size_t unsaved = pendingKeys_.size() + (pendingClear_ ? 1 : 0);
    if (unsaved > 0)
        Log::error("Preferences: quitting with " + std::to_string(unsaved) +
                   " change(s) that could not be saved to " + StorageFiles::quoted(file_) + " (" +
                   (lastError_.empty() ? std::string("not saved this run") : lastError_) +
                   "); they are lost");
    closeDatabase(false);
}

void PreferenceStore::open() {
    const std::filesystem::path dir = file_.parent_path();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::error("Preferences: cannot create the folder of " + StorageFiles::quoted(file_) + " (" +
                   ec.message() + "); preferences will not be saved this run");
        return;
    }
    PreferenceRecovery recovery(file_, backup_);
    // SQLite would follow a link out of the folder, or wait forever on a FIFO.
    if (const std::string refused = recovery.refusedFile(); !refused.empty()) {
        lastError_ = refused;
        Log::error("Preferences: refused to open " + StorageFiles::quoted(file_) + " (" + refused +
                   "); preferences will not be saved this run");
        return;
    }
    recovery.finishInterrupted();
    const bool existed = std::filesystem::exists(file_, ec);

    std::string reason;
    Cache loaded;
    Opened result = openDatabase(reason, loaded, false, false, existed);
    if (result == Opened::Damaged) {
        closeDatabase(true);
        recover(recovery, reason, loaded);
        return;
    }
    if (result == Opened::Ok && sqlite3_db_readonly(db_, "main") == 1) {
        result = Opened::Unavailable;
        reason = "the file is write-protected";
    }
    if (result != Opened::Ok && diskFull_) {
        // Space comes back; the store must not stay read-only for the rest of the run because of it.
        closeDatabase(false);
        if (existed && openReadOnly(loaded)) cache_ = std::move(loaded);
        closeDatabase(false);
        awaitingSpace_ = true;
        lastError_ = "the disk is full";
        Log::error(
            "Preferences: the disk is full, so " + StorageFiles::quoted(file_) +
            " cannot be opened for saving (" + reason +
            "); showing the saved progress, keeping changes in memory and saving them once there is space");
        return;
    }
    if (result != Opened::Ok && existed) {
        // Saved progress we cannot write to (a read-only folder, a write-protected file) is still
        // the player's: show it rather than defaults.
        closeDatabase(false);
        if (openReadOnly(loaded)) {
            readOnly_ = true;
            lastError_ = "it cannot be written: " + reason;
            Log::warn("Preferences: " + StorageFiles::quoted(file_) + " cannot be written (" + reason +
                      "); showing the saved progress, but changes will not be kept");
            cache_ = std::move(loaded);
            return;
        }
    }
    if (result != Opened::Ok) {
        closeDatabase(result == Opened::Damaged);
        lastError_ = reason;
        Log::error("Preferences: cannot open " + StorageFiles::quoted(file_) + " (" + reason +
                   "); preferences will not be saved this run");
        return;
    }
    cache_ = std::move(loaded);
    // A new file's directory entry must reach the disk too, or a power cut can lose the whole file.
    if (!existed) StorageFiles::syncFolder(dir);
}

// The file is damaged: start from the backup, or from nothing, with the damaged file kept aside.
void PreferenceStore::recover(PreferenceRecovery& recovery, const std::string& damage, Cache& loaded) {
    std::string error;
    const auto replaced = recovery.replaceDamaged(damage, error);
    if (!replaced) {
        lastError_ = error;
        return;
    }
    std::string reason;
    loaded.clear();
    const std::string head = "Preferences: " + StorageFiles::quoted(file_) + " is damaged (" + damage +
                             "); moved it to " + StorageFiles::quoted(replaced->movedTo);
    if (openDatabase(reason, loaded, false) != Opened::Ok) {
        closeDatabase(false);
        lastError_ = reason;
        Log::error(head + " but cannot open a new one (" + reason +
                   "); preferences will not be saved this run");
        return;
    }
    if (replaced->restored)
        Log::error(head + " and restored " + std::to_string(loaded.size()) + " value(s) from its backup of " +
                   replaced->restored->takenAt + "; changes made since then are lost");
    else
        Log::error(head + " and starting with defaults (no backup restored: " + replaced->whyNot + ")");
    cache_ = std::move(loaded);
}

bool PreferenceStore::openReadOnly(Cache& loaded) {
    std::string reason;
    loaded.clear();
    if (openDatabase(reason, loaded, true) == Opened::Ok) return true;
    closeDatabase(false);
    // Without its log file an immutable open sees everything; with one it would miss the newest values.
    std::error_code ec;
    const auto wal = StorageFiles::withSuffix(file_, "-wal");
    if (std::filesystem::exists(wal, ec) && std::filesystem::file_size(wal, ec) > 0) return false;
    loaded.clear();
    if (openDatabase(reason, loaded, true, true) == Opened::Ok) return true;
    closeDatabase(false);
    return false;
}

PreferenceStore::Opened PreferenceStore::openDatabase(std::string& reason, Cache& loaded, bool readOnly,
                                                      bool immutable, bool existed) {
    const std::string name = immutable ? immutableUri(file_) : file_.string();
    const int flags =
        SQLITE_OPEN_NOFOLLOW | (readOnly ? SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0)
                                         : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    const auto fail = [&](int code) {
        reason = describe(db_, code);
        diskFull_ = isDiskFull(db_, code);
        return isDamage(code) ? Opened::Damaged : Opened::Unavailable;
    };
    if (rc != SQLITE_OK) {
        reason = describe(db_, rc);
        diskFull_ = isDiskFull(db_, rc);
        return Opened::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, StorageFiles::kBusyTimeoutMs);

    // SQLite reads nothing until the first statement, so this is where a non-database shows up.
    // Nothing below writes before the file has proven readable, so one we reject stays as it was.
    std::vector<std::string> rows;
    if ((rc = queryRows(db_, "PRAGMA quick_check", rows)) != SQLITE_OK) return fail(rc);
    if (rows.size() != 1 || rows.front() != "ok") {
        reason = "integrity check failed: " + (rows.empty() ? std::string("no answer") : rows.front());
        return Opened::Damaged;
    }

    // SQLite takes a zero-length file for a new database; beside a backup with progress it is a lost save.
    if (existed && !readOnly) {
        rows.clear();
        if ((rc = queryRows(db_, "SELECT name FROM sqlite_schema WHERE name = 'prefs'", rows)) != SQLITE_OK)
            return fail(rc);
        if (rows.empty() && backup_.mostValues() > 0) {
            reason = "it holds no saved values while its backup does";
            return Opened::Damaged;
        }
    }
    if (!readOnly && (rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&upsert_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"},
        {&erase_, "DELETE FROM prefs WHERE key = ?1"},
        {&eraseAll_, "DELETE FROM prefs"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const auto& s : statements) {
        rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }

    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &raw, nullptr);
    StmtPtr select(raw, &sqlite3_finalize);
    if (rc != SQLITE_OK) return fail(rc);
    std::size_t skipped = 0;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (auto value = decode(raw))
            loaded.insert_or_assign(columnText(raw, 0), std::move(*value));
        else
            ++skipped;
    }
    if (rc != SQLITE_DONE) return fail(rc);
    // Such rows stay on disk untouched; a newer build may have written them.
    if (skipped > 0)
        Log::warn("Preferences: ignoring " + std::to_string(skipped) +
                  " stored value(s) of unknown type in " + StorageFiles::quoted(file_));

    if (readOnly) return Opened::Ok;
    rows.clear();
    if ((rc = queryRows(db_, "PRAGMA journal_mode=WAL", rows)) != SQLITE_OK) return fail(rc);
    if (rows.empty() || rows.front() != "wal")
        Log::warn("Preferences: " + StorageFiles::quoted(file_) +
                  " cannot use a write-ahead log; saving through a rollback journal");
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
    return Opened::Ok;
}

void PreferenceStore::closeDatabase(bool damaged) {
    for (sqlite3_stmt** s : {&upsert_, &erase_, &eraseAll_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (!db_) return;
    // Checkpointing on close would write into a file we are about to move aside.
    if (damaged) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    sqlite3_close(db_);
    db_ = nullptr;
}

int PreferenceStore::getInt(std::string_view key, int def) const {
    const auto it = cache_.find(key);
    const int* v = it == cache_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : def;
}

float PreferenceStore::getFloat(std::string_view key, float def) const {
    const auto it = cache_.find(key);
    const float* v = it == cache_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view def) const {
    const auto it = cache_.find(key);
    const std::string* v = it == cache_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

void PreferenceStore::setInt(std::string_view key, int v) {
    set(key, v);
}
void PreferenceStore::setFloat(std::string_view key, float v) {
    set(key, v);
}
void PreferenceStore::setString(std::string_view key, std::string_view v) {
    set(key, std::string(v));
}

void PreferenceStore::set(std::string_view key, Value v) {
    const bool settled = pendingKeys_.empty() && !pendingClear_;
    auto it = cache_.find(key);
    // Games set the same value every frame; the disk already has it, so spare the fsync.
    if (it != cache_.end() && settled && sameValue(it->second, v)) return;
    if (it == cache_.end())
        cache_.emplace(std::string(key), std::move(v));
    else
        it->second = std::move(v);
    pendingKeys_.emplace(key);
    flush();
}

void PreferenceStore::deleteKey(std::string_view key) {
    const auto it = cache_.find(key);
    if (it == cache_.end() && pendingKeys_.empty() && !pendingClear_) return;
    if (it != cache_.end()) cache_.erase(it);
    pendingKeys_.emplace(key);
    flush();
}

void PreferenceStore::deleteAll() {
    cache_.clear();
    pendingKeys_.clear();
    pendingClear_ = true;
    flush();
}

void PreferenceStore::forEach(
    const std::function<void(const std::string& key, char kind, const std::string& value)>& fn) const {
    for (const auto& [key, value] : cache_) {
        if (const int* i = std::get_if<int>(&value)) {
            fn(key, 'i', std::to_string(*i));
        } else if (const float* f = std::get_if<float>(&value)) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(*f));
            fn(key, 'f', buf);
        } else {
            fn(key, 's', std::get<std::string>(value));
        }
    }
}

std::filesystem::path PreferenceStore::path() const {
    return file_;
}

void PreferenceStore::startBackup() {
    if (db_ && !readOnly_) backup_.start();
}

bool PreferenceStore::reopenForSaving() {
    std::string reason;
    Cache ignored; // memory is ahead of the file: it began as the file and holds every change since
    if (openDatabase(reason, ignored, false) == Opened::Ok) {
        awaitingSpace_ = false;
        Log::info("Preferences: " + StorageFiles::quoted(file_) + " can be written again");
        return true;
    }
    closeDatabase(false);
    return false;
}

void PreferenceStore::retryIfDue() {
    if (pendingKeys_.empty() && !pendingClear_) return;
    if (!failing_ && !awaitingSpace_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastRetry_ < kRetryEvery) return;
    flush();
}

bool PreferenceStore::saveNow() {
    if ((db_ || awaitingSpace_) && !readOnly_ && (pendingClear_ || !pendingKeys_.empty())) flush();
    return !pendingClear_ && pendingKeys_.empty();
}

void PreferenceStore::releaseWrites() {
    if (held_ > 0 && --held_ == 0) flush();
}

void PreferenceStore::flush() {
    if (held_ > 0) return;
    lastRetry_ = std::chrono::steady_clock::now();
    if (!db_ && awaitingSpace_ && !reopenForSaving()) return;
    // Running in memory only or read-only; reported when opening, counted again when quitting.
    if (!db_ || readOnly_) return;
    const std::size_t changes = pendingKeys_.size() + (pendingClear_ ? 1 : 0);
    std::string error;
    if (writePending(error)) {
        pendingKeys_.clear();
        pendingClear_ = false;
        if (failing_)
            Log::info("Preferences: saved " + std::to_string(changes) + " pending change(s) to " +
                      StorageFiles::quoted(file_));
        failing_ = false;
        return;
    }
    const bool full = diskFull_;
    failing_ = true;
    lastError_ = full ? "the disk is full: " + error : error;
    Log::error("Preferences: could not save to " + StorageFiles::quoted(file_) + " (" + lastError_ +
               "); keeping " + std::to_string(changes) +
               " change(s) in memory and retrying on the next write and every few seconds");
}

bool PreferenceStore::writePending(std::string& error) {
    diskFull_ = false;
    const auto run = [&](sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE && error.empty()) {
            error = describe(db_, rc);
            diskFull_ = isDiskFull(db_, rc);
        }
        sqlite3_reset(s);
        return rc == SQLITE_DONE;
    };
    // A lone change is one autocommitted statement; a retried backlog commits as one transaction.
    const bool batch = pendingKeys_.size() + (pendingClear_ ? 1 : 0) > 1;
    if (batch && !run(begin_)) return false;
    bool ok = !pendingClear_ || run(eraseAll_);
    for (auto it = pendingKeys_.begin(); ok && it != pendingKeys_.end(); ++it) ok = writeKey(*it, error);
    if (ok && batch) ok = run(commit_);
    if (!ok && !sqlite3_get_autocommit(db_)) run(rollback_);
    return ok;
}

bool PreferenceStore::writeKey(const std::string& key, std::string& error) {
    const auto it = cache_.find(key);
    sqlite3_stmt* s = it == cache_.end() ? erase_ : upsert_;
    // Bound with no destructor: the buffers outlive the step, and reset drops the bindings.
    int rc = sqlite3_bind_text64(s, 1, key.data(), key.size(), nullptr, SQLITE_UTF8);
    if (rc == SQLITE_OK && it != cache_.end()) {
        const Value& v = it->second;
        if (const int* i = std::get_if<int>(&v)) {
            rc = sqlite3_bind_int64(s, 2, kIntKind);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int64(s, 3, *i);
        } else if (const float* f = std::get_if<float>(&v)) {
            rc = sqlite3_bind_int64(s, 2, kFloatKind);
            // SQLite turns NaN into NULL anyway; saying so keeps the reader's rule explicit.
            if (rc == SQLITE_OK)
                rc = std::isnan(*f) ? sqlite3_bind_null(s, 3)
                                    : sqlite3_bind_double(s, 3, static_cast<double>(*f));
        } else {
            const std::string& str = std::get<std::string>(v);
            rc = sqlite3_bind_int64(s, 2, kStringKind);
            if (rc == SQLITE_OK) rc = sqlite3_bind_text64(s, 3, str.data(), str.size(), nullptr, SQLITE_UTF8);
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    if (rc != SQLITE_DONE && error.empty()) {
        error = "'" + key + "': " + describe(db_, rc);
        diskFull_ = isDiskFull(db_, rc);
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

} // namespace mk
