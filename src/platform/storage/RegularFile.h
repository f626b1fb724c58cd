#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mk {

/// The one way the game opens a file it reads or writes: by descriptor, without waiting on a FIFO
/// or device (O_NONBLOCK), and only when fstat says it is a regular file. Never throws.
class RegularFile {
public:
    enum class Links {
        /// A link as the last segment is refused: for the game's own files.
        Refuse,
        /// A link is followed to a regular file: for the asset folder, which a developer may link.
        Follow,
    };

    /// Opens `name` relative to the folder `dirFd` (AT_FDCWD: the working folder) with `flags`
    /// (O_RDONLY, or O_WRONLY | O_CREAT | O_APPEND ...); -1 with `error` set when it is not a
    /// regular file, is a refused link, or cannot be opened. The descriptor is blocking again on return.
    static int open(int dirFd, const char* name, int flags, Links links, std::string& error);
    /// A cap that refuses nothing a 64-bit process can hold.
    static constexpr std::size_t kAnySize = static_cast<std::size_t>(-1) / 2;

    /// Why a read gave nothing.
    enum class Fault { None, Missing, Refused, TooLarge, Unreadable };
    /// The whole file, read through `open`; nullopt with `error` (and `fault`) when it is missing,
    /// refused, unreadable or holds more than `cap` bytes (nothing past the cap is read).
    static std::optional<std::vector<std::uint8_t>> readAt(int dirFd, const char* name, std::size_t cap,
                                                           Links links, std::string& error,
                                                           Fault* fault = nullptr);
    /// readAt for a path, following links (the assets, a file named on the command line).
    static std::optional<std::vector<std::uint8_t>> read(const std::filesystem::path& file, std::size_t cap,
                                                         std::string& error, Fault* fault = nullptr);
    /// What is at `name` in `dirFd` when it is not absent and not a regular file ("a symbolic link",
    /// "a FIFO", ...); empty when it is a regular file or is not there.
    static std::string whatElse(int dirFd, const char* name);
};

} // namespace mk
