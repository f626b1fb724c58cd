/*
 * Carries the videos a save refers to from one data folder to another. take() walks the save's
 * string entries, reads each named video in pieces and notes its size, its hash and, up to
 * kKeptCap, its bytes; put() writes such a list into a data folder and returns a line for each
 * file it could not restore. The hash ties the two together: put() computes it again before and
 * after writing.
 */
#include "StartingFiles.h"

#include <string_view>
#include <unistd.h>

#include "ads/core/ConfigValues.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/PreferenceStore.h"

namespace mk {

namespace {

// The keys under which the ad documents store the names of the videos they download.
constexpr std::string_view kVideoKeys[] = {"GameVideoFileName_", "MiniGameVideoFileName_"};

bool namesVideo(const std::string& key) {
    for (std::string_view prefix : kVideoKeys)
        if (key.starts_with(prefix)) return true;
    return false;
}

// FNV-1a, as the state digests
struct Hash {
    std::uint64_t value = 0xcbf29ce484222325ull;
    // value carries over between calls, so a file added in pieces hashes the same as one added
    // whole by hashOf().
    void add(const std::uint8_t* bytes, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) value = (value ^ bytes[i]) * 0x100000001b3ull;
    }
};

} // namespace

std::uint64_t StartingFiles::hashOf(const std::vector<std::uint8_t>& bytes) {
    Hash h;
    h.add(bytes.data(), bytes.size());
    return h.value;
}

std::vector<StartingFiles::File> StartingFiles::take(const PreferenceStore& prefs,
                                                     const DataDirectory& data) {
    std::vector<File> out;
    prefs.forEach([&](const std::string& key, char kind, const std::string& value) {
        if (kind != 's' || !namesVideo(key) || value.empty() || ConfigValues::unsafeFileName(value)) return;
        // Two keys may name the same video; it is listed once, where it first came up.
        for (const File& f : out)
            if (f.name == value) return;
        if (!data.exists(value)) return;
        const int fd = data.openForReading(value);
        if (fd < 0) return;
        // read in pieces: a file too large to travel is still hashed, and never held whole
        File f;
        f.name = value;
        f.kept = true;
        Hash h;
        std::uint8_t piece[1 << 16];
        ssize_t got = 0;
        while ((got = ::read(fd, piece, sizeof piece)) > 0) {
            const auto n = static_cast<std::size_t>(got);
            h.add(piece, n);
            f.size += n;
            // Once size passes the cap, kept stays false whatever follows: a file of 8388608 bytes
            // is still kept, one byte more is not.
            f.kept = f.kept && f.size <= kKeptCap;
            if (f.kept) f.bytes.insert(f.bytes.end(), piece, piece + n);
        }
        ::close(fd);
        if (got < 0) return; // unreadable: as good as not there
        // What was gathered before the cap was passed is only part of the file, so bytes is left
        // empty instead.
        if (!f.kept) f.bytes = {};
        f.hash = h.value;
        out.push_back(std::move(f));
    });
    return out;
}

std::vector<std::string> StartingFiles::put(const std::vector<File>& files, DataDirectory& data) {
    std::vector<std::string> problems;
    for (const File& f : files) {
        const std::string what = "the data folder's " + f.name + " (" + std::to_string(f.size) + " bytes)";
        // take() made this check on the save, but the name now comes from the recording, so it is
        // made again before anything is written.
        if (ConfigValues::unsafeFileName(f.name)) {
            problems.push_back(what + " has a name the game would never use; left out");
            continue;
        }
        if (!f.kept) {
            problems.push_back(what +
                               " was too large to travel with the recording; the replay goes on without it");
            continue;
        }
        // Checked before writing, so bytes that do not match their recorded size and hash stay out
        // of the folder.
        if (f.bytes.size() != f.size || hashOf(f.bytes) != f.hash) {
            problems.push_back(what + " in the recording is not the file the session found; left out");
            continue;
        }
        if (!data.writeAllBytes(f.name, f.bytes)) {
            problems.push_back(what + " could not be written; the replay goes on without it");
            continue;
        }
        const auto back = data.readAllBytes(f.name);
        if (!back || hashOf(*back) != f.hash) problems.push_back(what + " does not read back as recorded");
    }
    return problems;
}

} // namespace mk
