#pragma once
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace mk {

/// The copies of the preference store: a few generations taken with SQLite's online backup API on
/// a worker thread, one a launch that has progress, and put back when the store's own file is
/// found damaged.
class PreferenceBackup {
public:
    /// Launches whose progress is kept: the store's name plus ".backup", ".backup.1", ".backup.2".
    static constexpr int kGenerations = 3;

    /// The backups of `store`, beside it.
    explicit PreferenceBackup(std::filesystem::path store);
    /// Waits for a copy in progress and logs how it went.
    ~PreferenceBackup();
    PreferenceBackup(const PreferenceBackup&) = delete;
    PreferenceBackup& operator=(const PreferenceBackup&) = delete;

    /// Starts copying the store in the background; only the first call does anything. A store
    /// with no values is not copied; the copy that holds the most values is never the one dropped.
    void start();
    /// Waits for a started copy; true when it completed.
    bool wait();

    /// Copies `store` into `backup` through a temporary file renamed into place, so a kill at any
    /// moment leaves the store as it was and the backup either old or new, never torn.
    /// Safe on any thread; logs nothing. On false, `error` says why.
    static bool copy(const std::filesystem::path& store, const std::filesystem::path& backup,
                     std::string& error);
    /// The number of values in a sound store file; nullopt when SQLite cannot read all of it or
    /// it has no table of ours, or it is not a regular file (a link is never followed).
    static std::optional<int> valuesIn(const std::filesystem::path& file);

    struct Restored {
        /// When the backup was taken: everything changed after it is lost.
        std::string takenAt;
        /// The generation it came from.
        std::filesystem::path from;
    };
    /// Writes the newest sound backup holding values (else the newest sound one) to `stagedPath()`,
    /// flushed, ready to be renamed over the store; nothing when there is no usable backup, with
    /// the reason in `error`.
    std::optional<Restored> stage(std::string& error) const;
    /// Where `stage` puts its copy: the store's name plus "-restore", beside it.
    const std::filesystem::path& stagedPath() const { return staged_; }
    /// The most values any sound backup holds; 0 with none.
    int mostValues() const;

    /// Generation `n` (0 the newest).
    std::filesystem::path path(int n = 0) const;

private:
    bool takeGeneration(std::string& error);

    std::filesystem::path store_;
    std::filesystem::path backup_;
    std::filesystem::path staged_;
    std::thread worker_;
    bool started_ = false;
    bool logged_ = false;
    std::atomic<bool> ok_{false};
    std::atomic<bool> empty_{false};
    std::string error_; // written by the worker, read after joining
};

} // namespace mk
