#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "platform/storage/PreferenceBackup.h"

struct sqlite3;
struct sqlite3_stmt;

namespace mk {

class PreferenceRecovery;

/// The game's typed key-value preferences: served from memory, mirrored to an SQLite file.
/// Each key holds one int, float or string. Not thread-safe; never throws.
/// A copy is kept beside the file (`startBackup`) and put back when the file is found damaged;
/// a file that cannot be written (a read-only folder) is read and shown, and changes stay in memory.
class PreferenceStore {
public:
    /// Opens or creates `file`; a damaged file is moved aside and the backup put in its place (or
    /// the store starts empty), a file that cannot be written is opened read-only, and an unusable
    /// location runs in memory only.
    explicit PreferenceStore(std::filesystem::path file);
    /// Saves what is pending; logs how many changes could not be saved.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The key's int, or `def` when it is missing or holds another type.
    int getInt(std::string_view key, int def = 0) const;
    /// The key's float, or `def` when it is missing or holds another type.
    float getFloat(std::string_view key, float def = 0) const;
    /// The key's string, or `def` when it is missing or holds another type.
    std::string getString(std::string_view key, std::string_view def = "") const;
    /// True when the key holds a value of any type.
    bool hasKey(std::string_view key) const;

    /// Stores the value, replacing any type the key held; on disk before returning unless the disk fails.
    void setInt(std::string_view key, int v);
    /// As setInt; NaN and infinities round-trip.
    void setFloat(std::string_view key, float v);
    /// As setInt; any bytes round-trip.
    void setString(std::string_view key, std::string_view v);
    /// Removes the key if present.
    void deleteKey(std::string_view key);
    /// Removes every key.
    void deleteAll();
    /// Every key in key order with its kind ('i' integer, 'f' float, 's' string) and its
    /// value as text (a float with all its digits): a snapshot a session's recording keeps.
    void
    forEach(const std::function<void(const std::string& key, char kind, const std::string& value)>& fn) const;

    /// Between these the writes stay in memory and then reach the disk in one transaction, so a
    /// program killed in between keeps all of them or none. They nest.
    void holdWrites() { ++held_; }
    void releaseWrites();

    /// Tries again, at most every few seconds, to save changes a full or failing disk kept in memory;
    /// the program calls it each frame, and it costs nothing while everything is saved.
    void retryIfDue();
    /// Saves what is pending now, as the program ends; true when nothing is left unsaved.
    bool saveNow();
    /// True while the disk was full when opening: changes wait in memory and are saved once it can be opened.
    bool awaitingSpace() const { return awaitingSpace_; }

    /// The file given at construction, also when running in memory only.
    std::filesystem::path path() const;
    /// True when the file is read but changes are not written to it.
    bool readOnly() const { return readOnly_; }
    /// Copies the store to its backup on a worker thread, once per store; call it after a
    /// successful start. Does nothing for a store that is not written to disk.
    void startBackup();
    /// The newest backup's file.
    std::filesystem::path backupPath() const { return backup_.path(); }

private:
    using Value = std::variant<int, float, std::string>;
    using Cache = std::map<std::string, Value, std::less<>>;
    enum class Opened { Ok, Damaged, Unavailable };

    void open();
    Opened openDatabase(std::string& reason, Cache& loaded, bool readOnly, bool immutable = false,
                        bool existed = false);
    bool openReadOnly(Cache& loaded);
    void closeDatabase(bool damaged);
    void recover(PreferenceRecovery& recovery, const std::string& reason, Cache& loaded);
    void set(std::string_view key, Value v);
    void flush();
    bool reopenForSaving();
    bool writePending(std::string& error);
    bool writeKey(const std::string& key, std::string& error);

    std::filesystem::path file_;
    Cache cache_;
    // Keys whose cached state is not yet on disk; cleared only by a successful commit.
    std::set<std::string, std::less<>> pendingKeys_;
    bool pendingClear_ = false;
    int held_ = 0;
    bool failing_ = false;
    bool readOnly_ = false;
    bool awaitingSpace_ = false;
    bool diskFull_ = false;
    static constexpr std::chrono::seconds kRetryEvery{2};
    std::chrono::steady_clock::time_point lastRetry_{};
    std::string lastError_;
    PreferenceBackup backup_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};

} // namespace mk
