#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mk {

/// The analytics service of this build: events are appended as JSON lines
/// ({"time":…,"event":…,"params":{…}}) to "analytics.jsonl" in the data folder. It reports
/// ready once initialise() has opened that file; events before that are not sent.
class AnalyticsSink {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;

    /// Opens the event file of the running program; a failure is logged and leaves it not ready.
    static void initialise();
    static bool isReady();
    /// Appends one event; false (and nothing written) while not ready or when the write fails.
    static bool logEvent(std::string_view name, const Params& params);
    /// The file events go to.
    static std::filesystem::path file();
    static constexpr const char* kFileName = "analytics.jsonl";

    // the service's standard names, as the level reports use them
    static constexpr const char* kLevelStart = "level_start";
    static constexpr const char* kLevelName = "level_name";
    static constexpr const char* kContentType = "content_type";
};

} // namespace mk
