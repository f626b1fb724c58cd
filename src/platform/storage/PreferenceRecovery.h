#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/PreferenceBackup.h"

namespace mk {

/// Puts a damaged preference file's backup in its place so that a kill at any moment leaves either
/// the damaged file or the restored one under the store's name, and finishes on the next launch a
/// recovery that an earlier build or a kill left half done. Logs what it does; never throws.
class PreferenceRecovery {
public:
    PreferenceRecovery(const std::filesystem::path& store, const PreferenceBackup& backup);

    /// What one of the store's files (itself, its log, index or journal) is when it is there but
    /// not a regular file: "a symbolic link", "a FIFO", ...; SQLite must not be let near it.
    std::string refusedFile() const;
    /// Clears a staged restore left by a kill, or puts it in place when the store itself is
    /// missing; and when the store is missing beside a moved-aside copy, restores the backup.
    void finishInterrupted();

    struct Result {
        /// Where the damaged file (and its log) now are.
        std::filesystem::path movedTo;
        /// Set when a backup took its place; otherwise the store's name is free for a new file.
        std::optional<PreferenceBackup::Restored> restored;
        /// Why no backup was restored.
        std::string whyNot;
    };
    /// Replaces the damaged store: stages the backup beside it, keeps the damaged file under a
    /// ".corrupt-" name, then renames the staged copy over it. nullopt (logged) when the damaged
    /// file could not be kept aside; the store is then left as it was.
    std::optional<Result> replaceDamaged(std::string_view damage, std::string& error);

private:
    std::optional<std::filesystem::path> keepAside(std::string& error);
    bool movedAsideCopyExists() const;

    std::filesystem::path store_;
    const PreferenceBackup& backup_;
};

} // namespace mk
