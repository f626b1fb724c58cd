/*
 * Writes a running session to a file as lines of text. A file comes from open() or adopt(),
 * header() then puts down the starting state up to the line "begin", and the event methods append
 * after it. A frame gets no line of its own: frame() counts equal steps, and the event methods
 * call writeFrames() before their own line, so the lines stand in the order things happened. While
 * no file is held, nothing is written.
 */
#include "ReplayWriter.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "ReplayFormat.h"
#include "platform/services/Settings.h"
#include "platform/storage/PreferenceStore.h"

namespace mk {

ReplayWriter::~ReplayWriter() {
    close();
}

bool ReplayWriter::open(const std::filesystem::path& path, std::string& error) {
    // Ends any earlier recording first, its last frames included, or its stream would be lost when
    // file_ is overwritten.
    close();
    file_ = ReplayFormat::openForWrite(path, error);
    return file_ != nullptr;
}

bool ReplayWriter::adopt(int fd, std::string& error) {
    close();
    // On success the stream owns fd and fclose() closes it; on failure it is closed below, so the
    // caller never has to close it.
    file_ = ::fdopen(fd, "a");
    if (!file_) {
        error = std::strerror(errno);
        ::close(fd);
    }
    return file_ != nullptr;
}

void ReplayWriter::header(const ReplayReader::Header& start, const PreferenceStore& prefs,
                          const DataDirectory& data) {
    if (!file_) return;
    std::fprintf(file_, "%s %d\nbuild %s\nprogram %s\nseed %llu\nwallclock %lld\nscreen %d %d\n",
                 ReplayFormat::kMagic, ReplayFormat::kVersion, ReplayFormat::buildId(), start.program.c_str(),
                 static_cast<unsigned long long>(start.seed), static_cast<long long>(start.wallClock),
                 start.width, start.height);
    for (const std::string& a : start.args) std::fprintf(file_, "arg %s\n", ReplayFormat::escape(a).c_str());
    // from wherever each came (environment, settings file), so the replay needs none of them
    std::size_t count = 0;
    const Settings::Known* known = Settings::known(count);
    for (std::size_t i = 0; i < count; ++i)
        if (auto v = Settings::get(known[i].key); v && !v->empty())
            std::fprintf(file_, "setting %s %s\n", known[i].key, ReplayFormat::escape(*v).c_str());
    prefs.forEach([this](const std::string& key, char kind, const std::string& value) {
        std::fprintf(file_, "pref %c %s %s\n", kind, ReplayFormat::escape(key).c_str(),
                     ReplayFormat::escape(value).c_str());
    });
    // A file that was not kept has "-" where its bytes would be, which keeps the number of fields
    // the same. The name goes last because escape() leaves spaces as they are.
    for (const StartingFiles::File& f : StartingFiles::take(prefs, data))
        std::fprintf(file_, "file %llu %016llx %s %s\n", static_cast<unsigned long long>(f.size),
                     static_cast<unsigned long long>(f.hash),
                     f.kept ? ReplayFormat::hex(f.bytes).c_str() : "-", ReplayFormat::escape(f.name).c_str());
    std::fputs("begin\n", file_);
    flush();
}

void ReplayWriter::writeFrames() {
    if (!file_ || runCount_ == 0) return;
    // %a writes the step in hexadecimal without rounding, so the recording holds its exact value:
    // three frames of 0.25 give "f 3 0x1p-2".
    std::fprintf(file_, "f %llu %a\n", static_cast<unsigned long long>(runCount_),
                 static_cast<double>(runDt_));
    runCount_ = 0;
}

void ReplayWriter::input(std::uint64_t frame, const InputEvent& e) {
    if (!file_) return;
    // The frames already run must stand ahead of the event: an input before frame 5, after five
    // equal steps, gives "f 5 ..." and then "i 5 ...".
    writeFrames();
    std::fprintf(file_, "i %llu %d %d %a %a %d %d %d %d\n", static_cast<unsigned long long>(frame),
                 static_cast<int>(e.type), e.finger, static_cast<double>(e.position.x),
                 static_cast<double>(e.position.y), static_cast<int>(e.key), e.down ? 1 : 0,
                 e.fromMouse ? 1 : 0, static_cast<int>(e.source));
}

void ReplayWriter::command(std::uint64_t frame, int command, int argument) {
    if (!file_) return;
    writeFrames();
    std::fprintf(file_, "c %llu %d %d\n", static_cast<unsigned long long>(frame), command, argument);
}

void ReplayWriter::screen(std::uint64_t frame, int width, int height) {
    if (!file_) return;
    writeFrames();
    std::fprintf(file_, "w %llu %d %d\n", static_cast<unsigned long long>(frame), width, height);
}

void ReplayWriter::lifecycle(std::uint64_t frame, int event) {
    if (!file_) return;
    writeFrames();
    std::fprintf(file_, "a %llu %d\n", static_cast<unsigned long long>(frame), event);
}

void ReplayWriter::answer(std::uint64_t frame, const WebClient::Answer& a) {
    if (!file_) return;
    writeFrames();
    std::fprintf(file_, "n %llu %llu %ld %s %s\n", static_cast<unsigned long long>(frame),
                 static_cast<unsigned long long>(a.request), a.responseCode,
                 ReplayFormat::hex(a.bytes).c_str(), ReplayFormat::escape(a.error).c_str());
}

void ReplayWriter::online(std::uint64_t frame, bool online) {
    if (!file_) return;
    writeFrames();
    std::fprintf(file_, "r %llu %d\n", static_cast<unsigned long long>(frame), online ? 1 : 0);
}

void ReplayWriter::fill(std::uint64_t frame, const SandboxAdNetwork::FillAnswer& a) {
    if (!file_) return;
    writeFrames();
    std::fprintf(file_, "ad %llu %d %d %d\n", static_cast<unsigned long long>(frame), a.network,
                 static_cast<int>(a.format), a.filled ? 1 : 0);
}

void ReplayWriter::frame(float dt) {
    // The comparison is exact, since one line holds one step for its whole run. Steps of 0.25,
    // 0.25 and 0.5 write "f 2 0x1p-2" at the third call and leave a run of one frame pending.
    if (runCount_ > 0 && dt != runDt_) writeFrames();
    runDt_ = dt;
    ++runCount_;
}

void ReplayWriter::digest(std::uint64_t frame, int second, const StateDigest& d) {
    if (!file_) return;
    writeFrames();
    std::fprintf(file_, "d %llu %d %s\n", static_cast<unsigned long long>(frame), second, d.text().c_str());
    flush();
}

void ReplayWriter::level(const std::string& line) {
    if (!file_) return;
    writeFrames();
    std::fprintf(file_, "l %s\n", ReplayFormat::escape(line).c_str());
    flush();
}

void ReplayWriter::save(const std::string& text) {
    if (!file_) return;
    writeFrames();
    std::fprintf(file_, "s %s\n", text.c_str());
    flush();
}

void ReplayWriter::flush() {
    // Pushes out stdio's buffer only; frames still being counted stay in memory until
    // writeFrames() puts them in a line.
    if (file_) std::fflush(file_);
}

void ReplayWriter::close() {
    if (!file_) return;
    // The last run has no later event to write it out, so it is written before the stream goes.
    writeFrames();
    std::fclose(file_);
    file_ = nullptr;
}

} // namespace mk
