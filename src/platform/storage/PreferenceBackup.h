#pragma once
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace mk {

/// The second copy of the preference store: taken with SQLite's online backup API on a worker
/// thread, and put back when the store's own file is found damaged.
class PreferenceBackup {
public:
    /// The backup of `store`: its name plus ".backup", beside it.
    explicit PreferenceBackup(std::filesystem::path store);
    /// Waits for a copy in progress and logs how it went.
    ~PreferenceBackup();
    PreferenceBackup(const PreferenceBackup&) = delete;
    PreferenceBackup& operator=(const PreferenceBackup&) = delete;

    /// Starts copying the store in the background; only the first call does anything.
    void start();
    /// Waits for a started copy; true when it completed.
    bool wait();

    /// Copies `store` into `backup` through a temporary file renamed into place, so a kill at any
    /// moment leaves the store as it was and the backup either old or new, never torn.
    /// Safe on any thread; logs nothing. On false, `error` says why.
    static bool copy(const std::filesystem::path& store, const std::filesystem::path& backup,
                     std::string& error);

    struct Restored {
        /// When the backup was taken: everything changed after it is lost.
        std::string takenAt;
    };
    /// Puts a sound backup in place of the (moved-aside) store file; nothing when there is no
    /// usable backup, with the reason in `error`.
    std::optional<Restored> restore(std::string& error) const;

    const std::filesystem::path& path() const { return backup_; }

private:
    std::filesystem::path store_;
    std::filesystem::path backup_;
    std::thread worker_;
    bool started_ = false;
    bool logged_ = false;
    std::atomic<bool> ok_{false};
    std::string error_; // written by the worker, read after joining
};

} // namespace mk
