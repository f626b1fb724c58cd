/*
 * Matches one argument at a time against the shared options, keeps the parsed values, and later
 * passes them on to the settings and the rig. read() returns false only for an option it does not
 * know: a known option with a bad value still returns true and leaves its field as it was, with
 * the error recorded in the CommandLine, so a caller has to check both.
 */
#include "CommonOptions.h"

#include <string>

#include "CommandLine.h"
#include "content/guns/GunCatalog.h"
#include "game/weapons/playercontroller.h"
#include "platform/services/Settings.h"
#include "platform/storage/UserDataFolder.h"

namespace mk {

bool CommonOptions::read(std::string_view arg, CommandLine& args) {
    if (arg == "--help" || arg == "-h") {
        help = true;
    } else if (arg == "--autoplay") {
        autoplay = true;
    } else if (arg == "--ads") {
        if (auto v = args.adPolicy()) adsPolicy = std::string(*v);
    } else if (arg == "--config-host") {
        if (auto v = args.webAddress("--config-host URL with URL an http:// or https:// address"))
            configHost = std::string(*v);
    } else if (arg == "--notification") {
        if (auto v = args.text("--notification DATA")) notification = std::string(*v);
    } else if (arg == "--notification-id") {
        if (auto n = args.number("--notification-id N with N from 0 to 2147483646", 0, 2147483646))
            notificationId = *n;
    } else if (arg == "--gun") {
        // The usage text spells out 20 while the check below uses GunCatalog::kCount, so the two
        // have to change together.
        const char* form = "--gun N with N from 1 to 20, --gun sniper or --gun assault";
        if (auto v = args.value(form)) {
            using content::GunCatalog;
            int n = 0;
            // The kind's first index counts from 0 and gun counts from 1, hence the added 1;
            // applySettings() takes it off again, so --gun 5 ends as Gunindexvalue 4.
            if (*v == "sniper" || *v == "assault")
                gun = GunCatalog::firstOf(*v == "sniper" ? GunCatalog::Kind::Sniper
                                                         : GunCatalog::Kind::Assault) +
                      1;
            else if (CommandLine::toInt(*v, n) && n >= 1 && n <= GunCatalog::kCount)
                gun = n;
            else
                args.fail(form);
        }
    } else if (arg == "--record") {
        if (auto v = args.text("--record FILE")) record = std::string(*v);
    } else if (arg == "--replay") {
        if (auto v = args.text("--replay FILE")) replay = std::string(*v);
    } else if (arg == "--data") {
        if (auto v = args.text("--data DIR")) dataDir = std::filesystem::path(*v);
    } else {
        return false;
    }
    return true;
}

std::string CommonOptions::dataFolderProblem() const {
    if (dataDir.empty()) return {};
    const std::string why = UserDataFolder::whyUnusable(dataDir);
    return why.empty() ? why : "--data " + dataDir.string() + " cannot hold a save (" + why + ")";
}

void CommonOptions::applySettings() const {
    if (!configHost.empty()) Settings::set("config-host", configHost);
    if (!adsPolicy.empty()) Settings::set("ads", adsPolicy);
    // The id travels only with a notification text; --notification-id given alone changes no
    // setting.
    if (!notification.empty()) {
        Settings::set("notification", notification);
        Settings::set("notification-id", std::to_string(notificationId));
    }
    if (gun > 0) playercontroller::Gunindexvalue = gun - 1;
}

} // namespace mk
