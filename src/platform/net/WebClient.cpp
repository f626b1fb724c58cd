#include "platform/net/WebClient.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <curl/curl.h>
#include <fcntl.h>
#include <mutex>
#include <system_error>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/render/TextureRegistry.h"
#include "platform/services/Settings.h"

namespace mk {

// Everything the worker thread touches while a transfer runs; handed back whole when it ends.
struct WebClient::Job {
    std::uint64_t id = 0;
    std::string url;
    WebRequest::Kind kind = WebRequest::Kind::Document;
    bool allowLocalFiles = false;
    std::size_t cap = 0;
    std::filesystem::path destination; // empty: keep the body in memory
    std::filesystem::path temp;
    int fd = -1;
    std::vector<std::uint8_t> body;
    std::size_t received = 0;
    bool overCap = false;
    bool writeFailed = false;
    int writeErrno = 0;
    CURL* easy = nullptr;
    char curlError[CURL_ERROR_SIZE] = {};
    // the outcome
    std::string error;
    long responseCode = 0;
};

namespace {

std::once_flag curlInit;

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

bool isHttp(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// Decides the outcome of a transfer that curl has finished with (on the worker thread).
void conclude(WebClient::Job& job, CURLcode result) {
    curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &job.responseCode);
    curl_off_t announced = -1;
    curl_easy_getinfo(job.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    if (job.overCap || result == CURLE_FILESIZE_EXCEEDED) {
        job.error = "larger than the cap of " + std::to_string(job.cap) + " bytes";
    } else if (job.writeFailed) {
        job.error = "could not write the download: " + std::string(std::strerror(job.writeErrno));
    } else if (result != CURLE_OK) {
        job.error = job.curlError[0] ? job.curlError : curl_easy_strerror(result);
    } else if (isHttp(job.url) && (job.responseCode < 200 || job.responseCode > 299)) {
        job.error = "HTTP " + std::to_string(job.responseCode);
    } else if (announced >= 0 && static_cast<std::size_t>(announced) != job.received) {
        job.error = "got " + std::to_string(job.received) + " of " + std::to_string(announced) + " bytes";
    }
    if (job.fd >= 0) {
        if (job.error.empty() && ::fsync(job.fd) != 0)
            job.error = "could not flush the download: " + std::string(std::strerror(errno));
        ::close(job.fd);
        job.fd = -1;
        if (!job.error.empty()) ::unlink(job.temp.c_str());
    }
}

void configure(WebClient::Job& job, const WebClient::Limits& limits) {
    CURL* e = job.easy;
    curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.curlError);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, job.allowLocalFiles ? "http,https,file" : "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!limits.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, limits.caFile.c_str());
    // A host that stops sending would otherwise hold its routine forever.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.cap));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Marksman");
}

} // namespace

std::size_t WebClient::Limits::capOf(WebRequest::Kind kind) const {
    switch (kind) {
    case WebRequest::Kind::Document:
        return documentCap;
    case WebRequest::Kind::Image:
        return imageCap;
    case WebRequest::Kind::Video:
        return videoCap;
    }
    return documentCap;
}

WebClient::WebClient(Program&) {
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    auto positive = [](const char* key, double fallback) {
        const double v = Settings::getNumber(key, fallback);
        return v > 0 ? v : fallback;
    };
    limits_.connectTimeoutMs = static_cast<long>(positive("net-connect-timeout", 10) * 1000);
    limits_.stallSeconds = std::max(1L, static_cast<long>(positive("net-stall-timeout", 15)));
    limits_.documentCap = static_cast<std::size_t>(positive("cap-document", 1 << 20));
    limits_.imageCap = static_cast<std::size_t>(positive("cap-image", 4 << 20));
    limits_.videoCap = static_cast<std::size_t>(positive("cap-video", 64 << 20));
    limits_.caFile = Settings::getString("net-ca-file");
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { run(); });
}

WebClient::~WebClient() {
    stop_ = true;
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    auto drop = [](std::vector<std::unique_ptr<Job>>& jobs) {
        for (auto& j : jobs) {
            if (j->fd >= 0) ::close(j->fd);
            if (!j->temp.empty()) ::unlink(j->temp.c_str());
        }
        jobs.clear();
    };
    drop(incoming_);
    drop(finished_);
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

WebClient& WebClient::current() {
    return Program::current().system<WebClient>();
}

std::shared_ptr<WebRequest> WebClient::get(std::string url, WebRequest::Kind kind, bool allowLocalFiles) {
    return start(std::move(url), kind, allowLocalFiles, {});
}

std::shared_ptr<WebRequest> WebClient::download(std::string url, WebRequest::Kind kind,
                                                std::filesystem::path destination) {
    return start(std::move(url), kind, false, std::move(destination));
}

std::shared_ptr<WebRequest> WebClient::start(std::string url, WebRequest::Kind kind, bool allowLocalFiles,
                                             std::filesystem::path destination) {
    auto request = std::make_shared<WebRequest>(url, kind);
    auto job = std::make_unique<Job>();
    job->id = nextId_++;
    job->url = std::move(url);
    job->kind = kind;
    job->allowLocalFiles = allowLocalFiles;
    job->cap = limits_.capOf(kind);
    if (!destination.empty()) {
        job->destination = std::move(destination);
        job->temp = job->destination.parent_path() /
                    ("." + job->destination.filename().string() + ".part" + std::to_string(job->id));
        job->fd = ::open(job->temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (job->fd < 0) {
            // handed over next frame like any other failure
            job->error = "could not create " + job->temp.filename().string() + ": " + std::strerror(errno);
            job->temp.clear();
        }
    }
    waiting_[job->id] = request;
    {
        std::lock_guard lock(mutex_);
        (job->error.empty() ? incoming_ : finished_).push_back(std::move(job));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return request;
}

void WebClient::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Job>> running;
    while (!stop_) {
        {
            std::lock_guard lock(mutex_);
            for (auto& job : incoming_) {
                job->easy = curl_easy_init();
                configure(*job, limits_);
                curl_multi_add_handle(multi, job->easy);
                running.push_back(std::move(job));
            }
            incoming_.clear();
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            const CURLcode result = msg->data.result;
            for (auto it = running.begin(); it != running.end(); ++it) {
                if ((*it)->easy != easy) continue;
                conclude(**it, result);
                curl_multi_remove_handle(multi, easy);
                curl_easy_cleanup(easy);
                (*it)->easy = nullptr;
                std::lock_guard lock(mutex_);
                finished_.push_back(std::move(*it));
                running.erase(it);
                break;
            }
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& job : running) {
        curl_multi_remove_handle(multi, job->easy);
        curl_easy_cleanup(job->easy);
        if (job->fd >= 0) ::close(job->fd);
        if (!job->temp.empty()) ::unlink(job->temp.c_str());
    }
}

void WebClient::beginFrame() {
    std::vector<std::unique_ptr<Job>> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(finished_);
    }
    for (auto& job : done) deliver(*job);
}

void WebClient::deliver(Job& job) {
    auto it = waiting_.find(job.id);
    std::shared_ptr<WebRequest> request = it == waiting_.end() ? nullptr : it->second.lock();
    if (it != waiting_.end()) waiting_.erase(it);
    const bool toFile = !job.destination.empty();
    if (!request) { // nobody waits for it any more
        if (toFile && job.error.empty()) ::unlink(job.temp.c_str());
        return;
    }
    request->responseCode_ = job.responseCode;
    request->error_ = job.error;
    if (toFile && job.error.empty()) {
        std::error_code ec;
        std::filesystem::rename(job.temp, job.destination, ec);
        if (ec) {
            ::unlink(job.temp.c_str());
            request->error_ = "could not move the download into place: " + ec.message();
        } else {
            request->file_ = job.destination;
        }
    } else if (!toFile) {
        request->bytes_ = std::move(job.body);
        if (request->kind_ == WebRequest::Kind::Image && request->error_.empty())
            request->texture_ = TextureRegistry::current().addEncoded(
                "web:" + request->url_, request->bytes_.data(), request->bytes_.size());
    }
    request->done_ = true;
}

} // namespace mk
