/*
 * Turns the settings text into a map of keys and values. read() fetches the file through the
 * running program's data folder and passes it to parse(), which works on views of the text and
 * copies only what it keeps. Bad lines are skipped one by one, so one mistake does not lose the
 * rest.
 */
#include "platform/services/SettingsFile.h"

#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/storage/DataDirectory.h"

namespace mk {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

} // namespace

SettingsFile::Values SettingsFile::parse(std::string_view rest) {
    Values out;
    int lineNo = 0;
    while (!rest.empty()) {
        // A last line without a newline ends at the text's size. For "a=1\nb=2" the first pass
        // drops 4 characters and the second drops 3, which ends the loop.
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view raw = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // Counted before the skips, so logged numbers match the line numbers of an editor.
        ++lineNo;
        const auto where = [&] { return std::string(kName) + " line " + std::to_string(lineNo); };
        if (raw.size() > kMaxLineBytes) {
            Log::warn(where() + ": " + std::to_string(raw.size()) + " bytes, longer than the " +
                      std::to_string(kMaxLineBytes) + " a line may have; ignored");
            continue;
        }
        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        // The first '=' splits the line: "ads = fill=1" gives the key "ads" and the value
        // "fill=1". A '#' further along stays part of the value.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            Log::warn(where() + ": no '=', ignored");
            continue;
        }
        out[std::string(trim(line.substr(0, eq)))] = std::string(trim(line.substr(eq + 1)));
    }
    return out;
}

SettingsFile::Values SettingsFile::read() {
    Program* program = Program::currentOrNull();
    if (!program) return {};
    DataDirectory& dir = program->dataDir();
    // One byte past the cap tells a file at the cap from a larger one without reading the rest.
    const auto text = dir.readAllText(kName, kMaxBytes);
    if (!text) {
        // A missing file is normal and passes silently; one that exists but gave no text is worth
        // a warning.
        if (dir.exists(kName))
            Log::warn(std::string(kName) + ": not read (larger than " + std::to_string(kMaxBytes / 1024) +
                      " KiB or unreadable); using the other sources of every setting");
        return {};
    }
    return parse(*text);
}

} // namespace mk
