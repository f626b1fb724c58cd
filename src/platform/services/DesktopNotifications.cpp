/*
 * Keeps reminders as a JSON list in the preference store and can also hand each one to the user's
 * systemd as a timer. The list is read afresh from the store by each method that needs it, so no
 * copy in memory can go stale. A new reminder is saved first and handed over second, because the
 * notifier the timer runs finds its text by id in that list. The first failed hand-over sets
 * managerMissing_, after which this object only keeps the schedule.
 */
#include "platform/services/DesktopNotifications.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Program.h"
#include "platform/core/WallClock.h"
#include "platform/services/Settings.h"

namespace mk {
namespace {

using nlohmann::json;

void store(const std::vector<DesktopNotifications::Pending>& all) {
    json list = json::array();
    for (const auto& p : all)
        list.push_back(
            {{"id", p.id}, {"due", p.due}, {"title", p.title}, {"message", p.message}, {"data", p.data}});
    Prefs::setString(DesktopNotifications::kScheduleKey, list.dump());
}

// The service manager reads "$NAME" in a command line as a variable; "$$" is a dollar.
std::string literal(const std::string& arg) {
    // Example: "/home/a$b" becomes "/home/a$$b", which the manager turns back into the first form
    // when it runs the command.
    std::string out;
    out.reserve(arg.size());
    for (const char c : arg) {
        out += c;
        if (c == '$') out += '$';
    }
    return out;
}

// Read at each call, so a changed setting counts from the next schedule or cancel on.
bool handsToSystem() {
    return Settings::getString("notifications") == "system";
}

} // namespace

DesktopNotifications::DesktopNotifications(std::unique_ptr<CommandRunner> runner)
    : runner_(std::move(runner)) {}

std::vector<DesktopNotifications::Pending> DesktopNotifications::pending() {
    const std::string text = Prefs::getString(kScheduleKey, "[]");
    std::vector<Pending> all;
    try {
        for (const json& e : json::parse(text))
            all.push_back({e.at("id").get<int>(), e.at("due").get<std::int64_t>(),
                           e.at("title").get<std::string>(), e.at("message").get<std::string>(),
                           e.at("data").get<std::string>()});
    } catch (const json::exception& e) {
        Log::warn(std::string("The kept notification schedule is damaged (") + e.what() + "); read as empty");
        // Entries read before the damaged one are dropped too: the list is taken whole or not at
        // all.
        all.clear();
    }
    return all;
}

std::optional<DesktopNotifications::Pending> DesktopNotifications::find(int id) {
    for (Pending& p : pending())
        if (p.id == id) return std::move(p);
    // An empty result is normal, for instance for a timer that fires after cancelAll() removed the
    // list.
    return std::nullopt;
}

std::string DesktopNotifications::unitName(int id) {
    return "marksman-notify-" + std::to_string(id);
}

std::string DesktopNotifications::notifierProgram() {
    // An empty setting counts as not set. If the link to the running program cannot be read, the
    // bare name "marksman-play" is left, without a folder.
    if (auto chosen = Settings::get("notifier"); chosen && !chosen->empty()) return *chosen;
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ((ec ? std::filesystem::path() : self.parent_path()) / "marksman-play").string();
}

void DesktopNotifications::schedule(const NotificationRequest& request) {
    // Half an hour (0.5) gives 1800 seconds; a negative delay is taken as 0, so the reminder is
    // due at once.
    const double seconds = std::max(0.0, request.delayHours * 3600.0);
    Pending p{request.id, WallClock::now() + std::llround(seconds), request.title, request.message,
              request.data};
    std::vector<Pending> all = pending();
    // One entry per id: an older one with the same id goes, and the new one joins at the end.
    std::erase_if(all, [&](const Pending& e) { return e.id == p.id; });
    all.push_back(p);
    store(all);
    if (!handsToSystem()) {
        Log::info("Notification " + std::to_string(p.id) + " kept for " +
                  std::to_string(std::llround(seconds)) +
                  " s from now (setting notifications is not system: it will not be shown)");
        return;
    }
    // A manager that failed once is not tried again by this object; the entry stays in the list
    // all the same.
    if (!managerMissing_) handOff(p, request.exact);
}

bool DesktopNotifications::handOff(const Pending& p, bool exact) {
    // Counted anew from the due time, and at least 1, so a reminder due now or already past still
    // gets a valid "1s" timer.
    const std::int64_t in = std::max<std::int64_t>(1, p.due - WallClock::now());
    const std::string dataDir = Program::current().options().dataDir.string();
    // Only the id travels on the command line, not the title or text. The "--" ends systemd-run's
    // own options, so what follows belongs to the notifier. Both paths pass through literal(), as
    // they may hold a dollar sign.
    const std::vector<std::string> argv = {
        "systemd-run", "--user", "--quiet", "--collect", "--unit=" + unitName(p.id),
        "--description=Marksman reminder", "--on-active=" + std::to_string(in) + "s",
        // an inexact reminder lets the manager fold it into other wake-ups
        std::string("--timer-property=AccuracySec=") + (exact ? "1s" : "15min"),
        // the game its Play action starts must outlive the notifier's own unit
        "--property=KillMode=process", "--", literal(notifierProgram()), "--notify", std::to_string(p.id),
        "--data", literal(dataDir)};
    const int status = runner_->run(argv);
    if (status == 0) return true;
    noServiceManager("systemd-run --user " +
                     (status < 0 ? std::string("did not start") : "exited " + std::to_string(status)));
    return false;
}

void DesktopNotifications::noServiceManager(const std::string& why) {
    managerMissing_ = true;
    Log::warn("Notifications will not be shown: no user service manager took the reminder (" + why +
              "); the schedule is kept");
}

void DesktopNotifications::cancelAll() {
    // Read before the key is deleted, since the timers' names come from these ids.
    const std::vector<Pending> all = pending();
    if (all.empty()) return;
    // The list goes before the timers are stopped, so a timer that fires in between, or that could
    // not be stopped, finds no entry to show.
    Prefs::deleteKey(kScheduleKey);
    if (!handsToSystem() || managerMissing_) return;
    std::vector<std::string> argv = {"systemctl", "--user", "--quiet", "stop"};
    for (const Pending& p : all) argv.push_back(unitName(p.id) + ".timer");
    // timers that already ran are gone from the manager, which it reports; nothing is pending then
    if (const int status = runner_->run(argv); status != 0)
        Log::info("systemctl --user stop of " + std::to_string(all.size()) + " reminder timer(s) exited " +
                  std::to_string(status));
}

std::optional<LaunchNotification> DesktopNotifications::launchNotification() const {
    const std::string data = Settings::getString("notification");
    // The data decides: without it the launch does not count as started by a notification, even if
    // an id is set. Data without an id gives id 0.
    if (data.empty()) return std::nullopt;
    const int id = static_cast<int>(Settings::getNumber("notification-id", 0));
    return LaunchNotification{id, data};
}

} // namespace mk
