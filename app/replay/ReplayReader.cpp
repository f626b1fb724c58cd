/*
 * Reads a recording from one stream in two stages: open checks the first line and fills header_ up
 * to "begin", then next returns one record a call from there on. Both take their lines from
 * readLine, which keeps the line number for error messages. A line that next cannot parse sets
 * error_, and from then on it returns a default Record, just as at the end of the file, so error_
 * tells the two apart.
 */
#include "ReplayReader.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ReplayFormat.h"
#include "platform/services/AppLifecycle.h"

namespace mk {

namespace {

// The record's word and the rest of its line.
std::pair<std::string_view, std::string_view> split(std::string_view line) {
    // Cuts at the first space alone, so the rest may hold spaces of its own. Both views point into
    // the caller's line and go stale when it is changed.
    const auto space = line.find(' ');
    if (space == std::string_view::npos) return {line, {}};
    return {line.substr(0, space), line.substr(space + 1)};
}

} // namespace

ReplayReader::~ReplayReader() {
    if (file_) std::fclose(file_);
}

bool ReplayReader::readLine(std::string& line) {
    line.clear();
    // An int, so that EOF stays distinct from a byte of 0xFF.
    int c;
    while ((c = std::fgetc(file_)) != EOF && c != '\n') line += static_cast<char>(c);
    if (c == EOF && line.empty()) return false;
    ++lineNumber_;
    return c == '\n'; // a last line without its end was cut off mid-write: not to be trusted
}

// On failure error says why, header_ may be partly filled, and the destructor closes the stream.
bool ReplayReader::open(const std::filesystem::path& path, std::string& error) {
    file_ = ReplayFormat::openForRead(path, error);
    if (!file_) return false;
    std::string line;
    if (!readLine(line)) {
        error = "empty, or not a recording";
        return false;
    }
    const auto [magic, version] = split(line);
    if (magic != ReplayFormat::kMagic) {
        error = "not a recording of this game";
        return false;
    }
    // atoi needs a terminated string, hence the copy; text that is no number gives 0, which does
    // not match the version.
    if (std::atoi(std::string(version).c_str()) != ReplayFormat::kVersion) {
        error = "recorded in format " + std::string(version) + "; this build reads format " +
                std::to_string(ReplayFormat::kVersion);
        return false;
    }
    while (readLine(line)) {
        const auto [word, rest] = split(line);
        // The stream now stands at the first session record, where next takes over.
        if (word == "begin") return true;
        if (word == "build") {
            if (rest != ReplayFormat::buildId()) {
                error =
                    "recorded by build " + std::string(rest) + "; this is build " + ReplayFormat::buildId();
                return false;
            }
        } else if (word == "seed") {
            header_.seed = std::strtoull(std::string(rest).c_str(), nullptr, 10);
        } else if (word == "wallclock") {
            header_.wallClock = std::strtoll(std::string(rest).c_str(), nullptr, 10);
        } else if (word == "program") {
            header_.program = std::string(rest);
        } else if (word == "screen") {
            if (std::sscanf(std::string(rest).c_str(), "%d %d", &header_.width, &header_.height) != 2 ||
                header_.width < 1 || header_.height < 1) {
                error = "line " + std::to_string(lineNumber_) + " of the header has no screen size";
                return false;
            }
        } else if (word == "arg") {
            header_.args.push_back(ReplayFormat::unescape(rest));
        } else if (word == "setting") {
            const auto [key, value] = split(rest);
            header_.settings.emplace_back(std::string(key), ReplayFormat::unescape(value));
        } else if (word == "pref" && rest.size() > 2) {
            // The kind is one character and a space, so "x score 12" gives kind x, key "score" and
            // value "12". The length test above keeps rest[0] and substr(2) in range.
            const auto [key, value] = split(rest.substr(2));
            header_.prefs.push_back({rest[0], ReplayFormat::unescape(key), ReplayFormat::unescape(value)});
        } else if (word == "file" && readFile(rest)) {
        } else {
            // A pref that is too short and a file that readFile refuses end up here too, as well
            // as unknown words.
            error = "line " + std::to_string(lineNumber_) + " of the header is not understood";
            return false;
        }
    }
    // Reached when the lines run out before "begin", or when the last one lacks its newline.
    error = "the header is cut off";
    return false;
}

bool ReplayReader::readFile(std::string_view rest) {
    StartingFiles::File f;
    unsigned long long size = 0, hash = 0;
    int used = 0;
    const std::string fields(rest);
    // %n stores how many characters were read and does not count in the result, so 2 means both
    // numbers were found. The space before it skips the gap, leaving used at the start of the hex.
    if (std::sscanf(fields.c_str(), "%llu %llx %n", &size, &hash, &used) != 2) return false;
    const auto [body, name] = split(std::string_view(fields).substr(static_cast<std::size_t>(used)));
    if (name.empty() || !ReplayFormat::unhex(body, f.bytes)) return false;
    f.name = ReplayFormat::unescape(name);
    f.size = size;
    f.hash = hash;
    // A dash may mean an empty file or one whose bytes were left out, and the size decides: "-"
    // with size 0 is kept, "-" with size 5000 is not.
    f.kept = body != "-" || size == 0;
    header_.files.push_back(std::move(f));
    return true;
}

ReplayReader::Record ReplayReader::next() {
    Record r;
    std::string line;
    // After an error no further line is read, so the message keeps naming the first bad one.
    if (!file_ || !error_.empty() || !readLine(line)) return r;
    const auto [word, rest] = split(line);
    // sscanf needs a terminated string, which a view does not promise.
    const std::string fields(rest);
    unsigned long long frame = 0, count = 0;
    double a = 0, b = 0;
    int type = 0, finger = 0, key = 0, down = 0, mouse = 0, source = 0, used = 0;
    bool ok = false;
    if (word == "f") {
        // %la reads the hexadecimal floats that %a writes, so no bits are lost to decimal
        // rounding. used records where parsing stopped, for the check at the end.
        ok = std::sscanf(fields.c_str(), "%llu %la%n", &count, &a, &used) == 2;
        r.kind = Record::Kind::Frames;
        r.count = count;
        r.dt = static_cast<float>(a);
    } else if (word == "i") {
        ok = std::sscanf(fields.c_str(), "%llu %d %d %la %la %d %d %d %d%n", &frame, &type, &finger, &a, &b,
                         &key, &down, &mouse, &source, &used) == 9;
        r.kind = Record::Kind::Input;
        // Fields are filled before ok is looked at; a failed parse throws r away and returns a
        // fresh Record.
        r.input.type = static_cast<InputEvent::Type>(type);
        r.input.finger = finger;
        r.input.position = {static_cast<float>(a), static_cast<float>(b)};
        r.input.key = static_cast<Key>(key);
        r.input.down = down != 0;
        r.input.fromMouse = mouse != 0;
        r.input.source = source == 0 ? TouchSource::Device : TouchSource::Synthetic;
    } else if (word == "c") {
        ok = std::sscanf(fields.c_str(), "%llu %d %d%n", &frame, &r.command, &r.argument, &used) == 3;
        r.kind = Record::Kind::Command;
    } else if (word == "w") {
        // command and argument carry the width and the height here, and both must be above zero.
        ok = std::sscanf(fields.c_str(), "%llu %d %d%n", &frame, &r.command, &r.argument, &used) == 3 &&
             r.command > 0 && r.argument > 0;
        r.kind = Record::Kind::Screen;
    } else if (word == "a") {
        // The range is checked against QuitRequested, so an event numbered after it would be
        // refused.
        ok = std::sscanf(fields.c_str(), "%llu %d%n", &frame, &r.command, &used) == 2 && r.command >= 0 &&
             r.command <= static_cast<int>(AppLifecycle::Event::QuitRequested);
        r.kind = Record::Kind::Lifecycle;
    } else if (word == "n") {
        unsigned long long request = 0;
        long code = 0;
        ok = std::sscanf(fields.c_str(), "%llu %llu %ld %n", &frame, &request, &code, &used) == 3;
        if (ok) {
            const std::string_view tail = std::string_view(fields).substr(static_cast<std::size_t>(used));
            const auto [body, error] = split(tail);
            // unhex refuses empty text, so an answer without a body must still carry its dash.
            ok = ReplayFormat::unhex(body, r.answer.bytes);
            r.answer.request = request;
            r.answer.responseCode = code;
            r.answer.error = ReplayFormat::unescape(error);
            // The error is free text to the end of the line, so the whole line is marked as used
            // to pass the final check.
            used = static_cast<int>(fields.size());
        }
        r.kind = Record::Kind::Answer;
    } else if (word == "r") {
        int online = 0;
        ok = std::sscanf(fields.c_str(), "%llu %d%n", &frame, &online, &used) == 2 &&
             (online == 0 || online == 1);
        r.online = online == 1;
        r.kind = Record::Kind::Online;
    } else if (word == "ad") {
        int network = 0, format = 0, filled = 0;
        // format must be 0 or 1 before it is cast to AdNetwork::Format.
        ok = std::sscanf(fields.c_str(), "%llu %d %d %d%n", &frame, &network, &format, &filled, &used) == 4 &&
             (format == 0 || format == 1) && (filled == 0 || filled == 1);
        r.fill = {network, static_cast<AdNetwork::Format>(format), filled == 1};
        r.kind = Record::Kind::Fill;
    } else if (word == "d") {
        // The digest is parsed once both numbers are read, since used marks its start only then.
        ok = std::sscanf(fields.c_str(), "%llu %d %n", &frame, &r.second, &used) == 2 &&
             StateDigest::parse(fields.substr(static_cast<std::size_t>(used)), r.digest);
        used = static_cast<int>(fields.size());
        r.kind = Record::Kind::Digest;
    } else if (word == "s") {
        ok = true;
        used = static_cast<int>(fields.size());
        r.kind = Record::Kind::Save;
        // The save's fields are handed on as raw text, while a level's line below is unescaped.
        r.line = fields;
    } else if (word == "l") {
        ok = true;
        used = static_cast<int>(fields.size());
        r.kind = Record::Kind::Level;
        r.line = ReplayFormat::unescape(rest);
    }
    // Leftover text fails the record too: "12 0x1p-6 junk" parses its two numbers, but used stops
    // short of the end.
    if (!ok || static_cast<std::size_t>(used) != fields.size()) {
        error_ = "line " + std::to_string(lineNumber_) + " is not understood";
        return Record{};
    }
    // Stays 0 for the kinds that carry no frame number: frames, save and level.
    r.frame = frame;
    return r;
}

} // namespace mk
