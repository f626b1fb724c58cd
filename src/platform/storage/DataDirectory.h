#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/RegularFile.h"

namespace mk {

class PendingFile;

/// The app's persistent data folder. Names are untrusted relative paths with '/' between folders;
/// every call rejects a name that could leave the folder: one with `..`, `.`, `//`, `\\` or NUL, one
/// that is reserved, and one whose path inside the folder goes through a symbolic link (each
/// segment is opened from the folder without following links). Never throws.
class DataDirectory {
public:
    /// Uses `root`, creating it (and its parents) when missing, and clears the temporary files that
    /// writers which died mid-write left behind.
    explicit DataDirectory(std::filesystem::path root);

    /// The folder given at construction.
    const std::filesystem::path& root() const { return root_; }
    /// Top-level names starting with `prefix` become the program's own: every call refuses them
    /// (the preference store's database, its logs and copies).
    void reserve(std::string prefix);
    /// The path inside root, or nullopt (logged) for a name the calls below would refuse.
    std::optional<std::filesystem::path> resolve(std::string_view name) const;

    /// True when `name` is an existing regular file (not a link).
    bool exists(std::string_view name) const;
    /// Deletes the file; false when it was missing, is a folder or a link, or could not be removed.
    bool remove(std::string_view name);
    /// Replaces the file all at once, creating folders as needed; on false the old file is untouched.
    bool writeAllBytes(std::string_view name, std::span<const std::uint8_t> bytes);
    /// A file to write in its own time (a download), put in place whole by its commit; null
    /// (logged) for a name refused as above or a folder that cannot be made.
    std::unique_ptr<PendingFile> beginWrite(std::string_view name);
    /// writeAllBytes for text, stored byte for byte.
    bool writeAllText(std::string_view name, std::string_view text);
    /// The file's bytes, or nullopt when it is missing, not a regular file (a link, a FIFO: logged),
    /// unreadable or larger than `cap` (logged; nothing past the cap is read).
    std::optional<std::vector<std::uint8_t>> readAllBytes(std::string_view name,
                                                          std::size_t cap = RegularFile::kAnySize) const;
    /// A descriptor of the regular file for reading (the caller closes it), or -1: missing, or
    /// refused as readAllBytes would (logged).
    int openForReading(std::string_view name) const;
    /// readAllBytes as a string.
    std::optional<std::string> readAllText(std::string_view name,
                                           std::size_t cap = RegularFile::kAnySize) const;
    /// A descriptor to append to, the file created when missing; -1 (logged) when it is a link or not
    /// a regular file. The caller closes it.
    int openForAppend(std::string_view name);
    /// The names of the regular files right in `folder` (no links, no folders), sorted; empty
    /// when the folder is missing or refused.
    std::vector<std::string> filesIn(std::string_view folder) const;

private:
    class Folder;
    bool checked(std::string_view name) const;
    Folder parentOf(std::string_view name, bool create) const;
    void clearStaleTemporaries() const;

    std::filesystem::path root_;
    std::vector<std::string> reserved_;
};

} // namespace mk
