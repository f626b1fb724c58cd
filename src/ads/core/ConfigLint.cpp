/*
 * Runs a configuration document through XMLLoadHandler, the reader the game itself uses, inside a
 * short-lived Program, then prints and counts the problems found. lintFile loads the bytes and
 * passes them to lintText, which builds one object with the ad components, parses the text, and
 * picks the common or the category reader by the root element. The readers write into AdManager
 * and AllAdsHandler, so adviseCommon can judge the values that ended up there rather than the raw
 * attributes.
 */
#include "ads/core/ConfigLint.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <string>
#include <unistd.h>

#include "ads/core/AdManager.h"
#include "ads/core/AllAdsHandler.h"
#include "ads/core/ConfigProblems.h"
#include "ads/core/XMLLoadHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/net/WebClient.h"

namespace mk {
namespace {

// Values that read fine but that a player would suffer from.
void adviseCommon(const AdManager& ad, const AllAdsHandler& networks, const pugi::xml_node& root,
                  ConfigProblems& problems) {
    // Advice is given only when the element exists. Without it the fields still hold their
    // defaults, and the reader has already reported the missing element as an error.
    const pugi::xml_node delays = root.child("Addelay");
    if (delays && ad.AdDelay < ConfigLint::kLeastSpacing)
        problems.warning(delays, "Addelay",
                         "interstitials only " + std::to_string(ad.AdDelay) + " s apart (less than " +
                             std::to_string(ConfigLint::kLeastSpacing) + " s)");
    if (delays && ad.AdsStartFromSession <= 1 && ad.AdStartdelay < ConfigLint::kLeastSpacing)
        problems.warning(delays, "AdStartdelay",
                         "interstitials from second " + std::to_string(ad.AdStartdelay) +
                             " of the very first launch");
    const pugi::xml_node turns = root.child("AdType");
    // The reader removes code 4 from the turns only when On is 0. With On="2" a 4 stays in the
    // list, and the comparison with 1 here keeps it from counting as a real network.
    const auto real = [&](int code) {
        return code == 2 || code == 5 || (code == 4 && networks.IsFBAdsOn == 1);
    };
    // none_of is also true for an empty list, so a rotation of just "4" with Facebook off, which
    // the reader empties, gets this warning too.
    if (turns && std::none_of(ad.RotationAdsList.begin(), ad.RotationAdsList.end(), real))
        problems.warning(turns, "RotationType", "no real network among the interstitial turns");
    if (turns && std::none_of(ad.RotationVideoAdsList.begin(), ad.RotationVideoAdsList.end(), real))
        problems.warning(turns, "RotationRewardType", "no real network among the reward video turns");
    const pugi::xml_node pages = root.child("AdIn");
    if (pages && ad.AdInPages[4] == 5)
        problems.warning(pages, "pages", "an interstitial on the pre-fail page, in the middle of a level");
}

std::string tempFolder() {
    // mkdtemp replaces the X characters in place, so on success pattern holds the real folder
    // name. An empty result tells lintText that no folder was made.
    std::string pattern = (std::filesystem::temp_directory_path() / "marksman-lint-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

} // namespace

ConfigLint::Result ConfigLint::lintFile(const std::filesystem::path& file, std::ostream& out) {
    const std::string name = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out << Log::escape(name) << ": error: cannot read the file\n";
        return {1, 0};
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return lintText(name, text, out);
}

ConfigLint::Result ConfigLint::lintText(const std::string& name, const std::string& text, std::ostream& out) {
    const std::string folder = tempFolder();
    Result result;
    {
        const std::filesystem::path data = folder.empty()
                                               ? std::filesystem::temp_directory_path() / "marksman-lint"
                                               : std::filesystem::path(folder);
        // The program lives in this inner block so that it is destroyed before its data folder is
        // removed below.
        Program program({data, 1});
        ConfigProblems problems(ConfigProblems::Mode::ReportAll, name, text);
        const std::size_t cap = WebClient::Limits{}.documentCap;
        // The size error does not end the run: the document is still parsed, and its other
        // problems are listed as well.
        if (text.size() > cap)
            problems.errorAtOffset(0, "larger than the game's cap of " + std::to_string(cap) + " bytes");
        GameObject* hub = program.world().create("Lint");
        auto* networks = hub->addComponent<AllAdsHandler>();
        auto* xml = hub->addComponent<XMLLoadHandler>();
        auto* ad = hub->addComponent<AdManager>();
        // Must be set before either reader runs, since it keeps them from starting downloads and
        // from storing file names.
        xml->linting = true;
        auto doc = XMLLoadHandler::parse(text, problems);
        if (doc->child("GameData")) {
            xml->adoptCommon(doc);
            xml->ReadAllCommonXmlData(problems);
            adviseCommon(*ad, *networks, xml->MainNode, problems);
        } else if (doc->child("games")) {
            xml->adoptMenuAd(doc);
            xml->ReadMenuAdXmlData(problems);
        } else if (problems.errors() == 0) {
            // A text that failed to parse has no root either, but its error is already recorded,
            // so this message is not added on top.
            problems.errorAtOffset(0, "the root element is neither <GameData> nor <games>");
        }
        for (const ConfigProblems::Problem& p : problems.problems()) {
            // A document's text reaches the terminal only escaped, as in the game's log.
            out << Log::escape(problems.describe(p)) << "\n";
            ++(p.error ? result.errors : result.warnings);
        }
    }
    if (!folder.empty()) std::filesystem::remove_all(folder);
    return result;
}

} // namespace mk
