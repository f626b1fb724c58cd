/*
 * Swaps a damaged SQLite store for its backup while keeping the damaged bytes under another name.
 * PreferenceStore calls refusedFile() and then finishInterrupted() before it opens the database,
 * and replaceDamaged() only after closing one found damaged. The file names on disk are the only
 * state carried between launches: the staged copy and the ".corrupt-" files tell
 * finishInterrupted() how far an earlier run got.
 */
#include "platform/storage/PreferenceRecovery.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/storage/RegularFile.h"
#include "platform/storage/StorageFiles.h"

namespace mk {
namespace {
namespace fs = std::filesystem;

// SQLite finds these files by appending the suffix to the database's name, so they have to move
// together with it.
constexpr std::string_view kSiblings[] = {"-wal", "-shm", "-journal"};
// keepAside() writes this marker and movedAsideCopyExists() searches for it, so both must use the
// same text.
constexpr std::string_view kCorrupt = ".corrupt-";

} // namespace

// The backup is held by reference and must outlive this object.
PreferenceRecovery::PreferenceRecovery(const fs::path& store, const PreferenceBackup& backup)
    : store_(store), backup_(backup) {}

std::string PreferenceRecovery::refusedFile() const {
    std::string what = RegularFile::whatElse(AT_FDCWD, store_.c_str());
    if (!what.empty()) return StorageFiles::quoted(store_) + " is " + what;
    for (std::string_view suffix : kSiblings) {
        const fs::path sibling = StorageFiles::withSuffix(store_, suffix);
        what = RegularFile::whatElse(AT_FDCWD, sibling.c_str());
        if (!what.empty()) return StorageFiles::quoted(sibling) + " is " + what;
    }
    return {};
}

bool PreferenceRecovery::movedAsideCopyExists() const {
    const std::string prefix = store_.filename().string() + std::string(kCorrupt);
    std::error_code ec;
    for (fs::directory_iterator it(store_.parent_path().empty() ? "." : store_.parent_path(), ec), end;
         !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind(prefix, 0) == 0) return true;
    // A folder that cannot be listed also ends here, and then no restore is attempted.
    return false;
}

void PreferenceRecovery::finishInterrupted() {
    const fs::path& staged = backup_.stagedPath();
    std::error_code ec;
    if (StorageFiles::present(staged)) {
        // A staged copy is only ever complete and flushed before it is renamed, but an older build
        // made it in place: count its values before trusting it.
        if (!StorageFiles::present(store_) && PreferenceBackup::valuesIn(staged).value_or(0) > 0) {
            fs::rename(staged, store_, ec);
            if (!ec) {
                Log::warn("Preferences: finished restoring " + StorageFiles::quoted(store_) +
                          " from its backup, which a quit in the middle had left undone");
                StorageFiles::syncFolder(store_.parent_path());
                return;
            }
        }
        fs::remove(staged, ec);
    }
    // A missing store with no moved-aside copy is simply a first launch, so nothing is restored.
    if (StorageFiles::present(store_) || !movedAsideCopyExists()) return;
    // The damaged file was moved aside and nothing took its place: that recovery was cut short.
    std::string why;
    const auto restored = backup_.stage(why);
    if (restored) fs::rename(staged, store_, ec);
    if (restored && !ec) {
        Log::warn("Preferences: " + StorageFiles::quoted(store_) +
                  " was missing after a recovery that was cut short; restored its backup of " +
                  restored->takenAt);
        StorageFiles::syncFolder(store_.parent_path());
    } else if (restored) {
        fs::remove(staged, ec);
    }
}

std::optional<fs::path> PreferenceRecovery::keepAside(std::string& error) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string stamp =
        std::string(kCorrupt) + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    fs::path target = StorageFiles::withSuffix(store_, stamp);
    // The stamp counts whole seconds, so a second recovery within the same one gets "-2" appended.
    // The "-wal" name is checked too, because the rename below would replace an earlier log.
    for (int n = 2;
         StorageFiles::present(target) || StorageFiles::present(StorageFiles::withSuffix(target, "-wal"));
         ++n)
        target = StorageFiles::withSuffix(store_, stamp + "-" + std::to_string(n));

    // A second name, not a move: the damaged file stays under the store's name until the restored
    // copy replaces it in one rename.
    std::error_code ec;
    if (::link(store_.c_str(), target.c_str()) != 0) {
        const int err = errno;
        // These codes mean that no link can be made here, so copying is tried instead; other
        // errors give up with the store untouched.
        if (err != EPERM && err != ENOTSUP && err != EMLINK && err != ENOSYS) {
            error = std::generic_category().message(err);
            return std::nullopt;
        }
        // A filesystem without hard links: the old order, with its short gap.
        fs::copy_file(store_, target, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
    }
    // A log left beside the restored file would be replayed into it, so siblings go first, or are deleted.
    for (std::string_view suffix : kSiblings) {
        const fs::path sibling = StorageFiles::withSuffix(store_, suffix);
        std::error_code sibErr;
        if (!StorageFiles::present(sibling)) continue;
        // Named after the new target, so SQLite still pairs the damaged file with its log.
        fs::rename(sibling, StorageFiles::withSuffix(target, suffix), sibErr);
        if (sibErr && !fs::remove(sibling, sibErr)) {
            error = sibErr.message();
            return std::nullopt;
        }
    }
    return target;
}

std::optional<PreferenceRecovery::Result> PreferenceRecovery::replaceDamaged(std::string_view damage,
                                                                             std::string& error) {
    Result out;
    // Staging comes first, so the slow copying is over before any of the store's files change
    // name.
    out.restored = backup_.stage(out.whyNot);
    const fs::path& staged = backup_.stagedPath();
    std::error_code ec;
    const auto moved = keepAside(error);
    if (!moved) {
        Log::error("Preferences: " + StorageFiles::quoted(store_) + " is damaged (" + std::string(damage) +
                   ") and could not be moved aside (" + error + "); preferences will not be saved this run");
        error = "the damaged file could not be moved aside";
        // Otherwise the next launch would find a staged copy of a restore that never happened.
        if (out.restored) fs::remove(staged, ec);
        return std::nullopt;
    }
    out.movedTo = *moved;
    if (out.restored) {
        fs::rename(staged, store_, ec);
        if (ec) {
            out.whyNot = "cannot put it in place: " + ec.message();
            out.restored.reset();
            fs::remove(staged, ec);
        }
    }
    // The damaged bytes already have their second name, so this only frees the store's name for a
    // new database.
    if (!out.restored) fs::remove(store_, ec);
    StorageFiles::syncFolder(store_.parent_path());
    return out;
}

} // namespace mk
