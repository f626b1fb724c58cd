#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/render/Texture.h"

namespace mk {

/// One web request made through the WebClient. It is filled in on the main thread, in
/// the frame after its transfer ended; until then isDone() is false. Hold it in a
/// shared_ptr; dropping it lets the transfer finish unseen.
class WebRequest {
public:
    /// What is fetched; each kind has its own size cap.
    enum class Kind { Document, Image, Video };

    WebRequest(std::string url, Kind kind) : url_(std::move(url)), kind_(kind) {}

    const std::string& url() const { return url_; }
    Kind kind() const { return kind_; }
    bool isDone() const { return done_; }
    /// Done with no error: transport, HTTP status, size cap and length all fine.
    bool succeeded() const { return done_ && error_.empty(); }
    /// Why the transfer failed (empty on success).
    const std::string& error() const { return error_; }
    /// The HTTP status (0 for local files and for transfers that never got one).
    long responseCode() const { return responseCode_; }
    /// The body of a request kept in memory.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }
    /// Image requests: the decoded picture. Bytes that are no picture, or one over the pixel
    /// cap, fail the request.
    Texture texture() const { return texture_; }
    /// Downloads to a file: where the file now is (only when succeeded()).
    const std::filesystem::path& file() const { return file_; }

private:
    friend class WebClient;
    std::string url_;
    Kind kind_;
    bool done_ = false;
    std::string error_;
    long responseCode_ = 0;
    std::vector<std::uint8_t> bytes_;
    Texture texture_;
    std::filesystem::path file_;
};

/// For step routines: `co_await waitForRequest(r);` resumes once `r` is done.
inline detail::RoutineAwait waitForRequest(std::shared_ptr<WebRequest> r) {
    return waitUntil([r = std::move(r)] { return r->isDone(); });
}

} // namespace mk
