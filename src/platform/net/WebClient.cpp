/*
 * Runs web requests on one worker thread and hands their results to the main thread at the start
 * of a frame. A Job moves from incoming_ through the worker's running list to finished_, with
 * mutex_ guarding the two shared queues, and deliver() then copies its outcome into the WebRequest
 * the caller holds. In a replay, jobs that would go out are parked instead until answer() supplies
 * the recorded result. One thread owns a job at a time, so its fields need no lock of their own.
 */
#include "platform/net/WebClient.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/LoadGate.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/net/CurlLibrary.h"
#include "platform/render/ImageDecoder.h"
#include "platform/render/TextureRegistry.h"
#include "platform/services/Settings.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/PendingFile.h"

namespace mk {

// Everything the worker thread touches while a transfer runs; handed back whole when it ends.
struct WebClient::Job {
    std::uint64_t id = 0;
    std::string url;
    WebRequest::Kind kind = WebRequest::Kind::Document;
    bool allowLocalFiles = false;
    // Most body bytes accepted; a body of exactly this size still passes.
    std::size_t cap = 0;
    double deadline = 0;
    std::uint64_t pixelCap = 0;
    std::unique_ptr<PendingFile> file; // null: keep the body in memory
    // Borrowed from file, which owns it; -1 sends the body to memory.
    int fd = -1;
    std::vector<std::uint8_t> body;
    std::optional<ImageDecoder::Pixels> image; // decoded on the worker
    std::size_t received = 0;
    // This and writeFailed keep the reason onBody() stopped, because curl itself reports both as
    // the same write error.
    bool overCap = false;
    bool writeFailed = false;
    int writeErrno = 0;
    // Set while the job is in the worker's running list, null before and after.
    CURL* easy = nullptr;
    // curl writes here during the transfer, so the job must stay at one address; it lives behind a
    // unique_ptr and only the pointer moves between lists.
    char curlError[CURL_ERROR_SIZE] = {};
    bool outside = false; // went out to the network (or came back from a recording)
    // the outcome
    std::string error;
    long responseCode = 0;
};

namespace {

// curl calls this on the worker for each piece of the body. Returning fewer bytes than were
// offered makes it abort, so the flags are set first for conclude() to explain. With a cap of 1000
// and 900 received, a piece of 100 is taken and one of 101 is refused whole.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& job = *static_cast<WebClient::Job*>(user);
    const std::size_t n = size * count;
    if (job.received + n > job.cap) {
        job.overCap = true;
        return 0; // aborts the transfer
    }
    job.received += n;
    if (job.fd < 0) {
        job.body.insert(job.body.end(), data, data + n);
        return n;
    }
    // write() may take part of the data or be interrupted by a signal, so it goes on from where it
    // stopped until the whole piece is on file.
    for (std::size_t done = 0; done < n;) {
        const ssize_t w = ::write(job.fd, data + done, n - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            job.writeFailed = true;
            job.writeErrno = errno;
            return 0;
        }
        done += static_cast<std::size_t>(w);
    }
    return n;
}

// curl opens a local file blocking, so a FIFO or device named by a file URL would hold the
// worker forever; only a regular file (links followed, as the asset folder may be one) is handed over.
std::string localFileFault(const CurlApi& curl, const std::string& url) {
    // Empty means no fault, which is also the answer for other kinds of address.
    if (url.rfind("file:", 0) != 0) return {};
    CURLU* parsed = curl.url();
    char* path = nullptr;
    std::string fault;
    if (curl.urlSet(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl.urlGet(parsed, CURLUPART_PATH, &path, CURLU_URLDECODE) != CURLUE_OK) {
        fault = "not a usable file address";
    } else {
        struct stat st {};
        // A path that does not exist is no fault here; curl reports that one itself when it tries
        // to open it.
        if (::stat(path, &st) == 0 && !S_ISREG(st.st_mode)) fault = "not a regular file";
    }
    curl.free(path);
    curl.urlCleanup(parsed);
    return fault;
}

bool isHttps(const std::string& url) {
    return url.rfind("https://", 0) == 0;
}

bool isHttp(const std::string& url) {
    return url.rfind("http://", 0) == 0 || isHttps(url);
}

// Where a redirect pointed that curl would not follow (its protocol is not allowed), or empty.
std::string refusedRedirect(const CurlApi& curl, CURL* easy, CURLcode result, const std::string& asked) {
    // Other results are no refused redirect, so empty leaves them to the later checks in
    // conclude().
    if (result != CURLE_UNSUPPORTED_PROTOCOL) return {};
    // Either address may hold the target. One equal to what was asked for says nothing about a
    // redirect and is passed over.
    for (const CURLINFO info : {CURLINFO_REDIRECT_URL, CURLINFO_EFFECTIVE_URL}) {
        char* to = nullptr;
        curl.easyGetinfo(easy, info, &to);
        if (to && *to && asked != to) return to;
    }
    return "another protocol";
}

// Decides the outcome of a transfer that curl has finished with (on the worker thread).
// A picture is decoded where its body arrives: on the worker, or from a recording.
void decodeImage(WebClient::Job& job) {
    // A download to file stays undecoded, and an earlier error is kept rather than replaced by a
    // decoding one.
    if (job.kind != WebRequest::Kind::Image || !job.error.empty() || job.file) return;
    std::string why;
    job.image = ImageDecoder::decode(job.body.data(), job.body.size(), job.pixelCap, &why);
    if (!job.image) job.error = why;
}

// Turns curl's result and the job's flags into a single error text, empty for success. The order
// matters: the specific causes come before the general curl error, which would otherwise hide
// them.
void conclude(const CurlApi& curl, WebClient::Job& job, CURLcode result) {
    curl.easyGetinfo(job.easy, CURLINFO_RESPONSE_CODE, &job.responseCode);
    // Stays -1 when the server announces no length, which skips the comparison below.
    curl_off_t announced = -1;
    curl.easyGetinfo(job.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    const std::string redirect = refusedRedirect(curl, job.easy, result, job.url);
    // The cap can be hit in two ways: onBody() counted too much, or curl refused an announced
    // length up front.
    if (job.overCap || result == CURLE_FILESIZE_EXCEEDED) {
        job.error = "larger than the cap of " + std::to_string(job.cap) + " bytes";
    } else if (!redirect.empty() && isHttps(job.url)) {
        job.error = "refused a redirect from HTTPS to " + redirect;
    } else if (result == CURLE_OPERATION_TIMEDOUT && !job.curlError[0]) {
        // Applies when curl left no text of its own; otherwise the general branch below shows
        // curl's words.
        job.error = "past its deadline";
    } else if (job.writeFailed) {
        job.error = "could not write the download: " + std::string(std::strerror(job.writeErrno));
    } else if (result != CURLE_OK) {
        job.error = job.curlError[0] ? job.curlError : curl.easyStrerror(result);
    } else if (isHttp(job.url) && (job.responseCode < 200 || job.responseCode > 299)) {
        // curl counts a 404 page as a completed transfer, so the status is checked here. File
        // addresses have no HTTP status and are exempt.
        job.error = "HTTP " + std::to_string(job.responseCode);
    } else if (announced >= 0 && static_cast<std::size_t>(announced) != job.received) {
        // Catches a body cut short, such as 4200 bytes where 5000 were announced.
        job.error = "got " + std::to_string(job.received) + " of " + std::to_string(announced) + " bytes";
    }
    if (job.file && job.error.empty()) {
        // the disk's half of putting it in place, here, so no frame waits on it
        std::string why;
        if (!job.file->flush(&why)) job.error = "could not flush the download: " + why;
    }
    // Comes after the flush so that a failed flush discards the file too.
    if (job.file && !job.error.empty()) job.file->discard();
    decodeImage(job);
}

void configure(const CurlApi& curl, WebClient::Job& job, const WebClient::Limits& limits) {
    // The local name hides the header's function, so the calls below go through the loaded library
    // and need no symbol at link time.
    const auto curl_easy_setopt = curl.easySetopt;
    CURL* e = job.easy;
    curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.curlError);
    // Keeps curl from using signals for its timeouts, which would be unsound off the main thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, job.allowLocalFiles ? "http,https,file" : "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // what began on HTTPS stays on it
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, isHttps(job.url) ? "https" : "http,https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!limits.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, limits.caFile.c_str());
    // A host that stops sending would otherwise hold its routine forever.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    // Under one byte a second for stallSeconds on end counts as a timeout.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
    // ... and one that trickles a byte now and then, past the stall check, would do it for minutes
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(job.deadline * 1000));
    // Works on an announced length; a body without one is held to the cap by onBody().
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.cap));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Marksman");
}

} // namespace

namespace {
// The last return covers a value outside the enum, which is treated as a document.
template <class T> T byKind(WebRequest::Kind kind, T document, T image, T video) {
    switch (kind) {
    case WebRequest::Kind::Document:
        return document;
    case WebRequest::Kind::Image:
        return image;
    case WebRequest::Kind::Video:
        return video;
    }
    return document;
}
} // namespace

std::size_t WebClient::Limits::capOf(WebRequest::Kind kind) const {
    return byKind(kind, documentCap, imageCap, videoCap);
}

double WebClient::Limits::deadlineOf(WebRequest::Kind kind) const {
    return byKind(kind, documentDeadline, imageDeadline, videoDeadline);
}

WebClient::WebClient(Program&) : library_(Settings::getString("curl-library")) {
    // Zero, a negative or a non-number-like limit would disable a check or stop all requests, so
    // anything not above 0 gives the fallback.
    auto positive = [](const char* key, double fallback) {
        const double v = Settings::getNumber(key, fallback);
        return v > 0 ? v : fallback;
    };
    // Limits are filled in before the worker starts and not changed here afterwards, so both
    // threads read them without the lock. Seconds become milliseconds: 10 gives 10000.
    limits_.connectTimeoutMs = static_cast<long>(positive("net-connect-timeout", 10) * 1000);
    // A setting of 0.5 would truncate to 0, which curl takes as no stall check, hence at least 1.
    limits_.stallSeconds = std::max(1L, static_cast<long>(positive("net-stall-timeout", 15)));
    // Caps are in bytes: 1 << 20 is 1048576, so the fallbacks are 1, 4 and 64 MiB.
    limits_.documentCap = static_cast<std::size_t>(positive("cap-document", 1 << 20));
    limits_.imageCap = static_cast<std::size_t>(positive("cap-image", 4 << 20));
    limits_.videoCap = static_cast<std::size_t>(positive("cap-video", 64 << 20));
    limits_.documentDeadline = positive("net-deadline-document", limits_.documentDeadline);
    limits_.imageDeadline = positive("net-deadline-image", limits_.imageDeadline);
    limits_.videoDeadline = positive("net-deadline-video", limits_.videoDeadline);
    limits_.imagePixelCap = static_cast<std::uint64_t>(positive("cap-image-pixels", 4096.0 * 4096.0));
    // At least one, since with 0 transfer() would never take a job from the queue.
    limits_.maxTransfers =
        std::max<std::size_t>(1, static_cast<std::size_t>(positive("net-max-transfers", 4)));
    limits_.caFile = Settings::getString("net-ca-file");
    // libcurl is loaded by the worker: no frame waits for it, the first one least of all
    worker_ = std::thread([this] { run(); });
}

// The flag is set before the wake-up so that the worker sees it on leaving its poll. The multi
// handle is freed after the join, when no thread can be using it, and is null if curl never came
// up.
WebClient::~WebClient() {
    stop_ = true;
    wakeWorker();
    worker_.join();
    incoming_.clear(); // their files go with them
    finished_.clear();
    if (void* multi = multi_.load()) curl_.load()->multiCleanup(static_cast<CURLM*>(multi));
}

void WebClient::wakeWorker() {
    // before the worker has its handle it is still to look at what came in
    if (void* multi = multi_.load()) curl_.load()->multiWakeup(static_cast<CURLM*>(multi));
}

WebClient& WebClient::current() {
    return Program::current().system<WebClient>();
}

std::shared_ptr<WebRequest> WebClient::get(std::string url, WebRequest::Kind kind, bool allowLocalFiles) {
    auto job = std::make_unique<Job>();
    job->url = std::move(url);
    job->allowLocalFiles = allowLocalFiles;
    return start(std::move(job), kind);
}

// The body goes to a pending file that takes its name in deliver(), so a failed download never
// stands under that name.
std::shared_ptr<WebRequest> WebClient::download(std::string url, WebRequest::Kind kind,
                                                const std::string& name) {
    auto job = std::make_unique<Job>();
    job->url = std::move(url);
    job->file = Program::current().dataDir().beginWrite(name);
    if (job->file)
        job->fd = job->file->fd();
    else // handed over next frame like any other failure
        job->error = "could not make a file for " + name + " in the data folder";
    return start(std::move(job), kind);
}

// Queues the job and returns at once. A job that already carries an error skips the worker and
// goes straight to finished_, so the caller hears of it in a later frame like any other failure.
std::shared_ptr<WebRequest> WebClient::start(std::unique_ptr<Job> job, WebRequest::Kind kind) {
    auto request = std::make_shared<WebRequest>(job->url, kind);
    job->id = nextId_++;
    job->kind = kind;
    job->cap = limits_.capOf(kind);
    job->deadline = limits_.deadlineOf(kind);
    job->pixelCap = limits_.imagePixelCap;
    if (playback_ && job->allowLocalFiles && job->error.empty()) {
        // a replay decides here, as the worker did when it was recorded, what went out
        std::string why;
        const CurlApi* curl = CurlLibrary::get(library_, why);
        job->error = curl ? localFileFault(*curl, job->url) : offline(why);
    }
    // Registered before the job is queued, so deliver() can find it. The map does not keep the
    // request alive: a caller that drops its pointer gives up the answer.
    waiting_[job->id] = request;
    job->outside = job->error.empty();
    // Parked jobs never reach the worker; answer() finds them by id, which works because a replay
    // asks in the same order and so gets the same numbers.
    if (playback_ && job->outside) {
        parked_.push_back(std::move(job));
        return request;
    }
    {
        // unavailable_ is read under the same lock that run() writes it under, so a job is either
        // in incoming_ when run() fails the queue or gets the error here; none is left behind.
        std::lock_guard lock(mutex_);
        if (job->error.empty()) job->error = unavailable_;
        (job->error.empty() ? incoming_ : finished_).push_back(std::move(job));
    }
    wakeWorker();
    return request;
}

std::string WebClient::offline(const std::string& why) {
    return "no web requests: libcurl could not be loaded (" + why + ")";
}

// Body of the worker thread. Requests made before curl is ready wait in incoming_.
void WebClient::run() {
    LoadGate::waitOpen();
    std::string why;
    const CurlApi* curl = CurlLibrary::get(library_, why);
    CURLM* multi = curl ? curl->multiInit() : nullptr;
    if (!multi) {
        // what asks from now on fails at once, as offline; what came meanwhile with it
        std::lock_guard lock(mutex_);
        unavailable_ = offline(curl ? "no multi handle" : why);
        for (auto& job : incoming_) {
            job->error = unavailable_;
            finished_.push_back(std::move(job));
        }
        incoming_.clear();
        return;
    }
    // curl_ is set before multi_ because the other thread tests multi_ and then calls through
    // curl_.
    curl_ = curl;
    multi_ = multi;
    transfer(*curl, multi);
}

// Each round takes in new jobs, lets curl move data, collects what ended and then sleeps until
// there is more to do. The running list belongs to this thread alone.
void WebClient::transfer(const CurlApi& curl, void* handle) {
    auto* multi = static_cast<CURLM*>(handle);
    std::vector<std::unique_ptr<Job>> running;
    while (!stop_) {
        {
            // in the order asked, as room is made
            std::lock_guard lock(mutex_);
            std::size_t taken = 0;
            // With room for 4 and 6 waiting, four start and two stay queued until a transfer ends.
            // A refused job takes up no room.
            for (; taken < incoming_.size() && running.size() < limits_.maxTransfers; ++taken) {
                auto& job = incoming_[taken];
                if (job->allowLocalFiles) job->error = localFileFault(curl, job->url);
                if (!job->error.empty()) {
                    job->outside = false; // refused before it went anywhere
                    finished_.push_back(std::move(job));
                    continue;
                }
                job->easy = curl.easyInit();
                configure(curl, *job, limits_);
                curl.multiAddHandle(multi, job->easy);
                running.push_back(std::move(job));
            }
            // Removes just the front entries handled above, whose pointers have been moved out.
            incoming_.erase(incoming_.begin(), incoming_.begin() + static_cast<std::ptrdiff_t>(taken));
        }
        int active = 0;
        curl.multiPerform(multi, &active);
        int left = 0;
        while (CURLMsg* msg = curl.multiInfoRead(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Copied out first, because the message is no longer valid once its handle is removed
            // from the multi handle.
            CURL* easy = msg->easy_handle;
            const CURLcode result = msg->data.result;
            for (auto it = running.begin(); it != running.end(); ++it) {
                if ((*it)->easy != easy) continue;
                // Runs while the easy handle still exists, as it asks it for the status and
                // length, and without the lock, so flushing or decoding does not make the main
                // thread wait.
                conclude(curl, **it, result);
                curl.multiRemoveHandle(multi, easy);
                curl.easyCleanup(easy);
                (*it)->easy = nullptr;
                std::lock_guard lock(mutex_);
                finished_.push_back(std::move(*it));
                // The erase invalidates the iterator, so the loop must end right after it.
                running.erase(it);
                break;
            }
        }
        // Returns on network activity, on wakeWorker(), or after a second at the latest.
        curl.multiPoll(multi, nullptr, 0, 1000, nullptr);
    }
    // On shutdown, unfinished transfers are detached and freed before the destructor frees the
    // multi handle; their jobs go with the list.
    for (auto& job : running) {
        curl.multiRemoveHandle(multi, job->easy);
        curl.easyCleanup(job->easy);
    }
}

void WebClient::beginFrame() {
    std::vector<std::unique_ptr<Job>> done;
    {
        // The lock is held for the swap and the one-time warning only; delivery may touch the disk
        // and call the recorder, so it runs after.
        std::lock_guard lock(mutex_);
        done.swap(finished_);
        if (!toldUnavailable_ && !unavailable_.empty()) {
            toldUnavailable_ = true;
            Log::warn("Web: " + unavailable_ + "; the game plays offline");
        }
    }
    for (auto& job : done) deliver(*job);
}

// Gives a parked job its recorded outcome and then queues it as the worker would, so beginFrame()
// delivers it the same way.
void WebClient::answer(Answer a) {
    const auto it =
        std::find_if(parked_.begin(), parked_.end(), [&](const auto& j) { return j->id == a.request; });
    if (it == parked_.end()) {
        Log::warn("The recording answers request " + std::to_string(a.request) + ", which was not asked");
        return;
    }
    std::unique_ptr<Job> job = std::move(*it);
    parked_.erase(it);
    job->responseCode = a.responseCode;
    job->error = std::move(a.error);
    // The recorded bytes are written and flushed as a real download would be, and any failure
    // discards the file.
    if (job->file) {
        for (std::size_t at = 0; job->error.empty() && at < a.bytes.size();) {
            const ssize_t n = ::write(job->fd, a.bytes.data() + at, a.bytes.size() - at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                job->error = std::string("could not write the download: ") + std::strerror(errno);
            else
                at += static_cast<std::size_t>(n);
        }
        std::string why;
        if (job->error.empty() && !job->file->flush(&why))
            job->error = "could not flush the download: " + why;
        if (!job->error.empty()) job->file->discard();
    } else {
        job->body = std::move(a.bytes);
        decodeImage(*job);
    }
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(job));
}

// Takes a copy of the body, as deliver() still has to hand the original to the request.
WebClient::Answer WebClient::answerOf(Job& job) const {
    Answer a{job.id, job.responseCode, job.error, {}};
    if (!job.file) {
        a.bytes = job.body;
        return a;
    }
    struct stat st {};
    // A failed download is recorded without bytes.
    if (!job.error.empty() || ::fstat(job.fd, &st) != 0) return a;
    const auto size = static_cast<std::size_t>(st.st_size);
    // Only the recording gets this error; the request itself still receives its file.
    if (size > kRecordedDownloadCap) {
        a.error = "a download of " + std::to_string(size) + " bytes, too big to keep in a recording";
        return a;
    }
    a.bytes.resize(size);
    std::size_t at = 0;
    while (at < size) {
        // Reads at an explicit offset, so the descriptor's own position, left at the end by
        // writing, does not matter.
        const ssize_t n = ::pread(job.fd, a.bytes.data() + at, size - at, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
    }
    // Cuts the buffer to what was read if the file gave less than its size.
    a.bytes.resize(at);
    return a;
}

void WebClient::deliver(Job& job) {
    // Must come before the body is moved out below. It runs even if the caller has dropped the
    // request, so the recording stays complete.
    if (recorder_ && job.outside) recorder_(answerOf(job));
    auto it = waiting_.find(job.id);
    std::shared_ptr<WebRequest> request = it == waiting_.end() ? nullptr : it->second.lock();
    if (it != waiting_.end()) waiting_.erase(it);
    if (!request) return; // nobody waits for it any more; a file not put in place goes with the job
    request->responseCode_ = job.responseCode;
    request->error_ = job.error;
    // commit() puts the flushed file in place under its final name; file_ is set only if that
    // worked.
    if (job.file && job.error.empty()) {
        std::string why;
        if (job.file->commit(&why))
            request->file_ = job.file->target();
        else
            request->error_ = "could not move the download into place: " + why;
    } else if (!job.file) {
        request->bytes_ = std::move(job.body);
        // The texture is added here on the main thread from pixels that were already decoded.
        if (job.image)
            request->texture_ = TextureRegistry::current().add("web:" + request->url_, job.image->width,
                                                               job.image->height, std::move(job.image->rgba));
    }
    // Set last, once the result or the error is in place.
    request->done_ = true;
}

} // namespace mk
