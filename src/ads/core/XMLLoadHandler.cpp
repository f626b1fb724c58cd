/*
 * Fetches two XML documents, the common settings and the category document with menu ads and
 * more-games tiles, and copies their values into AdManager and AllAdsHandler. onStart starts one
 * routine for each; it waits for the request, parses the text, keeps the document and calls its
 * reader. The readers take values through Fields, which reports to ConfigProblems and throws
 * StopReading when that says to stop. They then start the downloads of videos and pictures, unless
 * linting is set. The routines look AdManager up again after a wait, because it may have gone
 * meanwhile.
 */
#include "ads/core/XMLLoadHandler.h"

#include <algorithm>

#include "ads/core/AdManager.h"
#include "ads/core/AllAdsHandler.h"
#include "ads/core/ConfigProblems.h"
#include "ads/core/ConfigValues.h"
#include "ads/promo/MenuAdPageHandler.h"
#include "ads/promo/MoreGamesHandler.h"
#include "ads/promo/WebViewController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Program.h"
#include "platform/core/StaticReset.h"
#include "platform/net/WebClient.h"
#include "platform/render/TextureRegistry.h"
#include "platform/services/Settings.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/FileUri.h"
#include "platform/ui/RawImage.h"

namespace mk {

Ref<XMLLoadHandler> XMLLoadHandler::Instance;
std::filesystem::path XMLLoadHandler::EmbeddedDocuments;

MK_STATIC_RESET {
    XMLLoadHandler::Instance = nullptr;
    XMLLoadHandler::EmbeddedDocuments.clear();
}

MK_METHODS(XMLLoadHandler)

namespace {

// Thrown inside a reader when the game's reading must stop at this problem.
struct StopReading {};

// Reads typed values, reporting every problem; the target is written only when the value is good.
class Fields {
public:
    explicit Fields(ConfigProblems& p) : p_(p) {}

    // When reading stops at the first error this throws, so code after a call to fail runs only
    // while all problems are being collected. Callers must therefore still cope with a missing
    // element or value after it.
    void fail(const pugi::xml_node& at, std::string_view attribute, std::string text) {
        if (!p_.error(at, attribute, std::move(text))) throw StopReading{};
    }
    // Returns an empty node when the element is absent, which callers test before reading
    // attributes from it.
    pugi::xml_node element(const pugi::xml_node& parent, const char* name, bool required) {
        pugi::xml_node el = parent.child(name);
        if (!el && required) fail(parent, "", std::string("missing element <") + name + ">");
        return el;
    }
    // The attribute's text, or null when it is absent (an error when required).
    const char* raw(const pugi::xml_node& el, const std::string& name, bool required) {
        // An attribute that is present but empty gives "" and not null, so it counts as supplied
        // and goes on to the value parser.
        const pugi::xml_attribute a = el.attribute(name.c_str());
        if (a) return a.value();
        if (required) fail(el, name, "missing required attribute");
        return nullptr;
    }
    // Returns true only when out was replaced. An absent or malformed value leaves the earlier
    // list in place, which is how defaults survive.
    bool intList(const pugi::xml_node& el, const char* name, bool required, std::vector<int>& out) {
        if (const char* v = raw(el, name, required)) {
            std::string why;
            if (auto list = ConfigValues::intList(v, why)) {
                out = std::move(*list);
                return true;
            }
            fail(el, name, why);
        }
        return false;
    }
    bool integer(const pugi::xml_node& el, const char* name, bool required, int& out) {
        if (const char* v = raw(el, name, required)) {
            std::string why;
            if (auto n = ConfigValues::integer(v, why)) {
                out = *n;
                return true;
            }
            fail(el, name, why);
        }
        return false;
    }
    void number(const pugi::xml_node& el, const char* name, bool required, float& out) {
        if (const char* v = raw(el, name, required)) {
            std::string why;
            if (auto n = ConfigValues::number(v, why))
                out = *n;
            else
                fail(el, name, why);
        }
    }
    void text(const pugi::xml_node& el, const char* name, bool required, std::string& out) {
        if (const char* v = raw(el, name, required)) out = v;
    }
    // Fills a fixed array from its front. With N = 6, "1_0_2" writes slots 0 to 2 and leaves 3 to
    // 5 alone, while seven entries are an error and write nothing.
    template <std::size_t N>
    void slots(const pugi::xml_node& el, const char* name, bool required, std::array<int, N>& out) {
        std::vector<int> list;
        bool read = false;
        if (const char* v = raw(el, name, required)) {
            std::string why;
            if (auto parsed = ConfigValues::intList(v, why)) {
                list = std::move(*parsed);
                read = true;
            } else {
                fail(el, name, why);
            }
        }
        if (!read) return;
        // Without this check the copy below would write past the end of the array.
        if (list.size() > N) {
            fail(el, name, std::to_string(list.size()) + " entries for " + std::to_string(N) + " slots");
            return;
        }
        std::copy(list.begin(), list.end(), out.begin()); // later slots keep their values
    }
    ConfigProblems& problems() { return p_; }

private:
    ConfigProblems& p_;
};

bool welcomePageActive() {
    const AdManager* ad = AdManager::instance.get();
    return ad && ad->WelcomePage.active();
}

} // namespace

std::string XMLLoadHandler::configHost() {
    // The setting wins over the embedded documents. Trailing slashes are dropped, so "host//"
    // becomes "host" and a path can be appended with a single slash. With neither a setting nor
    // embedded documents the result is empty.
    std::string host = Settings::getString("config-host");
    while (!host.empty() && host.back() == '/') host.pop_back();
    if (!host.empty() || EmbeddedDocuments.empty()) return host;
    // A file URI needs an absolute path, so a relative folder is resolved against the working
    // directory and cleaned of "." and ".." parts before encoding.
    return "file://" +
           FileUri::encodePath(std::filesystem::absolute(EmbeddedDocuments).lexically_normal().string());
}

bool XMLLoadHandler::usesEmbeddedDocuments() {
    return Settings::getString("config-host").empty();
}

std::string XMLLoadHandler::bundleIdentifier() {
    return Settings::getString("bundle-id");
}

void XMLLoadHandler::onCreate() {
    Instance = this;
}

void XMLLoadHandler::onStart() {
    // Stays false until a common document has been read through without an error.
    IsXmlDataLoaded = false;
    // The two routines run side by side and their documents can arrive in either order, so neither
    // reader may count on the other having finished.
    startRoutine(LoadAllCommonXML());
    startRoutine(LoadMenuAdXML());
}

// ---------------------------------------------------------------- fetching

std::shared_ptr<pugi::xml_document> XMLLoadHandler::parse(std::string_view text, ConfigProblems& problems) {
    // The returned pointer is never null. Text that does not parse gives an empty document, which
    // is why callers can ask it for a root element without a test.
    auto doc = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!result) {
        Log::warn(std::string("----------------Error loading :\n") + result.description());
        problems.errorAtOffset(static_cast<long>(result.offset),
                               std::string("not well-formed XML: ") + result.description());
        // pugixml may keep the part of the tree it built before the error. Dropping it means that
        // no reader takes values from half a document.
        doc->reset();
    }
    return doc;
}

void XMLLoadHandler::adoptCommon(std::shared_ptr<pugi::xml_document> doc) {
    // MainNode is only a handle into the document's memory. The document is kept in a member and
    // both are replaced together, or the node would point into freed memory.
    commonDoc_ = std::move(doc);
    MainNode = commonDoc_->child("GameData");
}

void XMLLoadHandler::adoptMenuAd(std::shared_ptr<pugi::xml_document> doc) {
    // The same tie as in adoptCommon: MainMenuAdNode, and later MoreGamesNode, are valid only as
    // long as menuAdDoc_ holds this document.
    menuAdDoc_ = std::move(doc);
    MainMenuAdNode = menuAdDoc_->child("games");
}

// Starts the request for either document. Null means that there is no connection; the calling
// routine then ends, and the settings keep their present values.
std::shared_ptr<WebRequest> XMLLoadHandler::fetchDocument(const AdManager& ad, const std::string& url,
                                                          const char* which) {
    // the embedded documents are files of the game: no network is needed for them
    if (!usesEmbeddedDocuments() && !ad.isWifi_OR_Data_Availble()) {
        Log::info("No Internet Connection to get XML data");
        return nullptr;
    }
    Log::info(std::string("Fetching the ") + which + " document " + url);
    return WebClient::current().get(url, WebRequest::Kind::Document, usesEmbeddedDocuments());
}

bool XMLLoadHandler::documentArrived(const WebRequest& request, const std::string& url) {
    if (request.succeeded()) return true;
    Log::warn("---------- error DoSomething");
    Log::warn(url + ": " + request.error());
    return false;
}

Routine XMLLoadHandler::LoadAllCommonXML() {
    AdManager* ad = AdManager::instance.get();
    if (!ad) co_return;
    // Copied, because the messages after the wait still need it and the manager may be gone by
    // then.
    const std::string url = ad->AllCommonUrl;
    auto request = fetchDocument(*ad, url, "common");
    if (!request) co_return;
    co_await waitForRequest(request);
    if (!documentArrived(*request, url)) co_return;
    commonText_ = request->text();
    ConfigProblems problems(ConfigProblems::Mode::StopAtFirst, "allcomman.xml", commonText_);
    adoptCommon(parse(commonText_, problems));
    // After a failed parse MainNode is empty. The reader then stops at the missing root, and
    // IsXmlDataLoaded stays false.
    ReadAllCommonXmlData(problems);
    if (IsXmlDataLoaded) Log::info("Read the common document from " + url);
}

Routine XMLLoadHandler::LoadMenuAdXML() {
    AdManager* ad = AdManager::instance.get();
    if (!ad) co_return;
    const std::string url = ad->MenuAdUrl;
    auto request = fetchDocument(*ad, url, "category");
    if (!request) co_return;
    co_await waitForRequest(request);
    if (!documentArrived(*request, url)) co_return;
    menuAdText_ = request->text();
    // The last part of the URL serves as the document's name in problem messages.
    const std::string name = std::filesystem::path(url).filename().string();
    ConfigProblems problems(ConfigProblems::Mode::StopAtFirst, name, menuAdText_);
    adoptMenuAd(parse(menuAdText_, problems));
    ReadMenuAdXmlData(problems);
    if (problems.errors() == 0) Log::info("Read the category document from " + url);
}

// ---------------------------------------------------------------- the common document

void XMLLoadHandler::ReadAllCommonXmlData(ConfigProblems& problems) {
    AdManager* ad = AdManager::instance.get();
    if (!ad) return;
    AllAdsHandler* networks = AllAdsHandler::instance.get();
    // A reading that ends after the menu opened (a slow host) meets ads already shown.
    const bool inPlay = ad->IsMenuLoaded;
    Fields f(problems);
    try {
        const pugi::xml_node root = MainNode;
        if (!root) {
            f.fail(root, "", "no <GameData> root element");
            return;
        }
        if (pugi::xml_node el = f.element(root, "PopUpLvls", true)) {
            f.intList(el, "RateInLvls", true, ad->RatingPopInLevels);
            f.intList(el, "ShareInLvls", true, ad->SharingPopInLevels);
            f.intList(el, "Unlockupgradevideo", true, ad->Watchvideoupgradelevelcomplete);
        }
        if (pugi::xml_node el = f.element(root, "Coins", true)) {
            f.integer(el, "RateCoins", true, ad->RateCoins);
            f.integer(el, "ShareCoins", true, ad->ShareCoins);
        }
        // Stays 0 when the FBAds element is absent, which switches the network off. It is read
        // before AdType because the rotations below depend on it.
        int fbOn = 0;
        std::string fbNormal, fbRewarded;
        if (pugi::xml_node el = root.child("FBAds")) {
            f.integer(el, "On", true, fbOn);
            if (fbOn == 1) {
                f.text(el, "Normal", true, fbNormal);
                f.text(el, "Rewarded", true, fbRewarded);
            }
        }
        if (networks) {
            networks->IsFBAdsOn = fbOn;
            if (fbOn == 1) {
                // An empty id in the document keeps the one AllAdsHandler already has.
                if (!fbNormal.empty()) networks->FBInterstitialID = fbNormal;
                if (!fbRewarded.empty()) networks->FBRewardedID = fbRewarded;
            }
        }
        if (pugi::xml_node el = f.element(root, "AdType", true)) {
            // 4 is the Facebook Audience Network: gone from the turns while it is off
            auto rotation = [&](const char* name, std::vector<int>& target) {
                std::vector<int> list;
                // A list that is absent or malformed leaves the target rotation untouched.
                if (!f.intList(el, name, true, list)) return;
                // With fbOn 0, "2_4_5" becomes 2 and 5. Working on a local list means that the
                // target never holds the unfiltered turns.
                if (fbOn == 0) std::erase(list, 4);
                target = std::move(list);
            };
            rotation("RotationType", ad->RotationAdsList);
            rotation("RotationRewardType", ad->RotationVideoAdsList);
        }
        if (pugi::xml_node el = f.element(root, "Desc", true)) {
            f.text(el, "RateDesc", true, ad->RateDesc);
            f.text(el, "ShareDesc", true, ad->ShareDesc);
        }
        if (pugi::xml_node el = f.element(root, "Addelay", true)) {
            f.number(el, "AdCallDelay", false, ad->AdCallDelay);
            f.number(el, "lfaddelay", true, ad->LfAdDelay);
            f.number(el, "prelfdelay", true, ad->PreLfAdDelay);
            f.number(el, "upldelay", true, ad->LsAdDelay);
            // Must be read before the clock is set below. A value of 40 puts LastAdShownTime at
            // -40, so at second 0 the 40 seconds of spacing have already passed.
            f.integer(el, "Addelay", true, ad->AdDelay);
            f.integer(el, "AdStartdelay", true, ad->AdStartdelay);
            // the first interstitial is not held back by the spacing rule; once the menu
            // opened, ads may have been shown, and the clock they set stays
            if (!inPlay) ad->LastAdShownTime = static_cast<float>(-ad->AdDelay);
        }
        if (pugi::xml_node el = f.element(root, "shareLink", true)) f.text(el, "urlFB", true, ad->ShareUrl);
        if (pugi::xml_node el = f.element(root, "AdIn", true)) {
            f.slots(el, "pages", true, ad->AdInPages);
            if (el.attribute("MenuAdInPages")) {
                f.slots(el, "MenuAdInPages", false, ad->MenuAdInPages);
                // Opens the menu here only when its first slot says that it shows no menu ad. With
                // 1 in that slot the menu waits for the picture, and LoadMenuAd opens it. In both
                // places an open welcome page or a gift not yet taken holds the call back.
                if (!linting && !welcomePageActive() &&
                    Prefs::getString("IsGotWelcomeGift", "false") == "true" && ad->MenuAdInPages[0] == 0) {
                    Log::info("xml load handler call menuscene medu ad disabled case");
                    ad->OpenMenuScene(0, true);
                }
            }
            f.integer(el, "startFrom", true, ad->AdsStartFromSession);
            f.integer(el, "moregames", false, ad->IsMoreGamesOn);
            f.integer(el, "IsMenuAdOnlyOnce", false, ad->IsMenuAdOnlyOnce);
        }
        // Either branch needs the rotation lists and the Facebook switch in their final state, so
        // this comes after they are read.
        if (inPlay) {
            // the new lists take over from the positions already reached
            Log::info("Configuration read after the menu opened; the ad clock and turns in play are kept");
            ad->startConfiguredNetworks();
        } else {
            ad->SetInitialAdIndex(true);
        }

        // readVideoEntries appends and takes its count from the list's size, so the lists must be
        // empty before each reading or old entries would be counted again.
        ad->GameAdsVidoLinkList.clear();
        ad->GameAdsLinkToList.clear();
        if (pugi::xml_node el = root.child("GamesAds"))
            readVideoEntries(el, ad->GameAdsVidoLinkList, ad->GameAdsLinkToList, "GameVideoFileName_", false,
                             problems);

        ad->MiniGameAdsVidoLinkList.clear();
        ad->MiniGameAdsLinkToList.clear();
        ad->MiniGameAdsDownloadedIndexList.clear();
        if (pugi::xml_node el = root.child("MiniGamesAds")) {
            f.integer(el, "AdSessionStartCount", false, ad->MiniAdStartFrmSession);
            f.integer(el, "AdStartdelay", false, ad->MiniAdStartFrmTime);
            readVideoEntries(el, ad->MiniGameAdsVidoLinkList, ad->MiniGameAdsLinkToList,
                             "MiniGameVideoFileName_", true, problems);
        }
        // Warnings do not count here: a document with one skipped video entry still counts as
        // loaded.
        if (problems.errors() == 0) IsXmlDataLoaded = true;
    } catch (const StopReading&) {
        // the first malformed value ends the reading; what was read before it stays
    }
}

void XMLLoadHandler::readVideoEntries(const pugi::xml_node& element, std::vector<std::string>& videos,
                                      std::vector<std::string>& links, const std::string& keyPrefix,
                                      bool download, ConfigProblems& problems) {
    for (int n = 1; n <= 3; ++n)
        if (const pugi::xml_attribute a = element.attribute(("video" + std::to_string(n)).c_str()))
            videos.emplace_back(a.value());
    // The number of videos found bounds the two loops below. With video1 and video2 present,
    // videoLink3 and FileName3 are not looked at.
    const int count = static_cast<int>(videos.size());
    for (int n = 1; n <= count; ++n)
        if (const pugi::xml_attribute a = element.attribute(("videoLink" + std::to_string(n)).c_str()))
            links.emplace_back(a.value());
    for (int n = 1; n <= count; ++n) {
        const pugi::xml_attribute a = element.attribute(("FileName" + std::to_string(n)).c_str());
        if (!a) continue;
        const std::string name = a.value();
        if (const char* why = ConfigValues::unsafeFileName(name)) {
            // a name from outside never leaves the data folder: the entry is skipped
            Log::warn("FileName" + std::to_string(n) + " " + why + "; video entry " + std::to_string(n) +
                      " skipped");
            const std::string attribute = "FileName" + std::to_string(n);
            // An error in the game would keep IsXmlDataLoaded false because of a single entry, so
            // there it is a warning. The linter reports it as an error.
            if (linting)
                problems.error(element, attribute, std::string(why) + "; the game skips the entry");
            else
                problems.warning(element, attribute, std::string(why) + "; the entry is skipped");
            continue;
        }
        // The name has to be stored before the routine starts, because DownloadVideo reads it back
        // from the preferences. Entry 2 is passed as index 1, and the routine adds the 1 again to
        // form the key.
        updateFileName(keyPrefix + std::to_string(n), name);
        if (download && !linting) startRoutine(DownloadVideo(n - 1));
    }
}

void XMLLoadHandler::updateFileName(const std::string& key, const std::string& fileName) {
    if (linting) return;
    // The extension becomes part of the stored name: "clip" is kept as "clip.MP4", the form in
    // which it is compared and looked up later.
    const std::string fresh = fileName + ".MP4";
    const std::string old = Prefs::getString(key);
    Prefs::setString(key, fresh);
    DataDirectory& data = Program::current().dataDir();
    // a stored name is checked again before anything is deleted under it
    const bool oldSafe = !old.empty() && !ConfigValues::unsafeFileName(old);
    // When old and fresh are equal neither branch removes anything, so a video downloaded earlier
    // stays and DownloadVideo finds it.
    if (oldSafe && old != fresh && data.exists(old)) {
        Log::info("*********************************** delete file");
        data.remove(old);
    } else if (old.empty() && data.exists(fresh)) {
        // the first time a name is recorded, a file left under it is not trusted
        data.remove(fresh);
    }
}

// ---------------------------------------------------------------- downloads

Routine XMLLoadHandler::DownloadVideo(int MiniGameAdIndex) {
    const int i = MiniGameAdIndex;
    const std::string name = Prefs::getString("MiniGameVideoFileName_" + std::to_string(i + 1));
    DataDirectory& data = Program::current().dataDir();
    // path serves as a test that the name resolves within the data folder. The file itself is
    // addressed by name below.
    const auto path = ConfigValues::unsafeFileName(name) || name.empty() ? std::nullopt : data.resolve(name);
    AdManager* ad = AdManager::instance.get();
    if (!ad || !path) {
        Log::warn("Mini video " + std::to_string(i + 1) + " has no usable file name; not downloaded");
        co_return;
    }
    // A file from an earlier launch is listed as ready without a request.
    if (data.exists(name)) {
        Log::info("---------------------------------- file already exist");
        ad->MiniGameAdsDownloadedIndexList.push_back(i);
        co_return;
    }
    if (i < 0 || i >= static_cast<int>(ad->MiniGameAdsVidoLinkList.size())) co_return;
    // Copied, because a new reading may clear the list while the download is waiting.
    const std::string url = ad->MiniGameAdsVidoLinkList[static_cast<std::size_t>(i)];
    auto request = WebClient::current().download(url, WebRequest::Kind::Video, name);
    co_await waitForRequest(request);
    ad = AdManager::instance.get();
    if (!request->succeeded()) {
        Log::warn("****************** Video download error");
        Log::warn(url + ": " + request->error());
        co_return;
    }
    // The index is listed only after the download has succeeded, so the list holds just the videos
    // whose files are there.
    if (ad) ad->MiniGameAdsDownloadedIndexList.push_back(i);
}

// ---------------------------------------------------------------- the category document

bool XMLLoadHandler::IsFoundInList(const std::string& Url) const {
    const std::string bundle = bundleIdentifier();
    // A link that contains the game's own bundle identifier counts as found, which keeps the game
    // from advertising itself.
    if (!bundle.empty() && Url.find(bundle) != std::string::npos) {
        Log::warn("----------found same identifier");
        return true;
    }
    const AdManager* ad = AdManager::instance.get();
    if (!ad) return false;
    // The test asks whether a stored link contains Url, not the reverse. A stored "a/b?x=1"
    // matches "a/b", but a stored "a/b" does not match "a/b?x=1". An empty Url matches as soon as
    // the list has one entry.
    return std::any_of(ad->MenuAdLinkTo.begin(), ad->MenuAdLinkTo.end(),
                       [&](const std::string& link) { return link.find(Url) != std::string::npos; });
}

void XMLLoadHandler::ReadMenuAdXmlData(ConfigProblems& problems) {
    AdManager* ad = AdManager::instance.get();
    if (!ad) return;
    Fields f(problems);
    try {
        // Cleared before the root is checked, so a document that cannot be read leaves no menu ads
        // from an earlier one. MenuAdImgLink and MenuAdLinkTo are filled in pairs, and the same
        // index in both means the same ad.
        ad->MenuAdImgLink.clear();
        ad->MenuAdLinkTo.clear();
        ad->MenuAdTextures.clear();
        const pugi::xml_node root = MainMenuAdNode;
        if (!root) {
            f.fail(root, "", "no <games> root element");
            return;
        }
        const std::string bundle = bundleIdentifier();
        // The game may have an element named after its bundle identifier. Its ad goes first in the
        // lists, ahead of the ones for the screen orientation.
        pugi::xml_node own = bundle.empty() ? pugi::xml_node() : root.child(bundle.c_str());
        if (own) {
            const char* image = f.raw(own, "mimg", true);
            const char* link = f.raw(own, "linkto", true);
            if (image && link && !IsFoundInList(link)) {
                ad->MenuAdImgLink.emplace_back(image);
                ad->MenuAdLinkTo.emplace_back(link);
            }
        } else {
            Log::info("bundle identifier node not found");
            // The shared element supplies MgLink and exitLink below, but adds no ad of its own.
            own = f.element(root, "common", true);
        }
        const bool landscape = ad->Game_Resolution == AdManager::GameResolution::LandScape;
        const pugi::xml_node resolution = root.child(landscape ? "LandScape" : "Portrait");
        if (!resolution)
            f.fail(root, "", std::string("missing element <") + (landscape ? "LandScape" : "Portrait") + ">");
        // The resolution test matters when problems are being collected: fail returns in that
        // case, and the loop must not warn about a missing element.
        for (int n = 1; n <= 9 && resolution; ++n) {
            const std::string suffix = std::to_string(n);
            const pugi::xml_attribute image = resolution.attribute(("mimg" + suffix).c_str());
            if (!image) continue;
            const pugi::xml_attribute linkTo = resolution.attribute(("linkto" + suffix).c_str());
            // A picture without a link is left out whole. Adding just the picture would shift the
            // later links against their pictures.
            if (!linkTo) {
                problems.warning(resolution, "mimg" + suffix, "has no linkto" + suffix + "; it is skipped");
                continue;
            }
            const std::string link = linkTo.value();
            // Skips links already listed, so the first of two equal ads wins, and links to the
            // game itself.
            if (IsFoundInList(link)) continue;
            ad->MenuAdImgLink.emplace_back(image.value());
            ad->MenuAdLinkTo.push_back(link);
        }
        if (own) {
            f.text(own, "MgLink", true, ad->MgLink);
            f.text(own, "exitLink", true, ad->ExitLink);
        }
        if (pugi::xml_node mg = root.child("moregames")) {
            MoreGamesNode = mg;
            ad->MgImgLinkList.clear();
            ad->MgLinkToList.clear();
            for (int n = 1; n <= 10; ++n)
                if (const pugi::xml_attribute a = mg.attribute(("mgImgLink" + std::to_string(n)).c_str()))
                    ad->MgImgLinkList.emplace_back(a.value());
            for (int n = 1; n <= static_cast<int>(ad->MgImgLinkList.size()); ++n)
                if (const pugi::xml_attribute a = mg.attribute(("mgLinkto" + std::to_string(n)).c_str()))
                    ad->MgLinkToList.emplace_back(a.value());
            // the game does not advertise itself
            for (std::size_t k = ad->MgLinkToList.size(); k-- > 0;) {
                if (bundle.empty() || ad->MgLinkToList[k].find(bundle) == std::string::npos) continue;
                // The loop runs from the end, so an erase does not move the entries still to be
                // checked. With three links k takes 2, 1 and 0. The picture at the same index goes
                // too, to keep the two lists in step.
                ad->MgLinkToList.erase(ad->MgLinkToList.begin() + static_cast<std::ptrdiff_t>(k));
                if (k < ad->MgImgLinkList.size())
                    ad->MgImgLinkList.erase(ad->MgImgLinkList.begin() + static_cast<std::ptrdiff_t>(k));
            }
            // One blank sprite per tile gives every download a slot to write to, and a blank one
            // tells IsFoundMGLink that the picture is not there yet.
            ad->MgImgList.assign(ad->MgImgLinkList.size(), Sprite{});
            NextMGIndex = 0;
            // Only the first tile is requested here; DownloadImg starts the next one when it is
            // done.
            if (!ad->MgImgLinkList.empty() && !linting) startRoutine(DownloadImg(ad->MgImgLinkList[0], 0));
        }
        if (WebViewController* web = WebViewController::instance.get(); web && !linting) web->LoadDummyUrls();
        // Sized once the link list is complete, so each link has a texture slot. LoadMenuAd checks
        // its index against this size after its wait.
        ad->MenuAdTextures.assign(ad->MenuAdImgLink.size(), Texture{});
        if (!ad->MenuAdImgLink.empty() && !ad->MenuAdImgLink[0].empty() && !linting)
            startRoutine(LoadMenuAd(0));
    } catch (const StopReading&) {
        // menu ads, more-games tiles and the preloaded pages may be missing for this launch
    }
}

// Loads one menu ad picture. Index 0 goes first and alone; once it has arrived it is shown, the
// menu may open, and the other pictures are requested together. If the first one fails, the rest
// are not started.
Routine XMLLoadHandler::LoadMenuAd(int Index) {
    AdManager* ad = AdManager::instance.get();
    if (!ad || Index < 0 || Index >= static_cast<int>(ad->MenuAdImgLink.size())) co_return;
    const auto slot = static_cast<std::size_t>(Index);
    auto request = WebClient::current().get(ad->MenuAdImgLink[slot], WebRequest::Kind::Image);
    co_await waitForRequest(request);
    ad = AdManager::instance.get();
    // A new reading during the wait may have cleared or shortened the list, so the slot is checked
    // again before it is written.
    if (!ad || slot >= ad->MenuAdTextures.size()) co_return;
    if (!request->succeeded() || !request->texture()) {
        Log::warn("menuAd not loaded=" +
                  (request->succeeded() ? std::string("not an image") : request->error()));
        co_return;
    }
    ad->MenuAdTextures[slot] = request->texture();
    if (Index != 0) co_return;
    if (MenuAdPageHandler* page = MenuAdPageHandler::instance.get())
        if (RawImage* picture = page->MenuAdImgNew.get()) picture->setTexture(request->texture());
    ad->SetCurrentMenuAdIndex();
    // The counterpart of the check in ReadAllCommonXmlData: with 1 in the first slot the menu
    // opens here, once its picture is ready.
    if (!welcomePageActive() && Prefs::getString("IsGotWelcomeGift", "false") == "true" &&
        ad->MenuAdInPages[0] == 1)
        ad->OpenMenuScene(0, true);
    for (int k = 1; k < static_cast<int>(ad->MenuAdImgLink.size()); ++k) startRoutine(LoadMenuAd(k));
}

// Looks for another tile with the same picture address whose sprite is already loaded, or gives
// -1. For the addresses A, B, A, index 2 gives 0 once tile 0 has its sprite.
int XMLLoadHandler::IsFoundMGLink(int Index) const {
    const AdManager* ad = AdManager::instance.get();
    if (!ad || Index < 0 || Index >= static_cast<int>(ad->MgImgLinkList.size())) return -1;
    const std::string& url = ad->MgImgLinkList[static_cast<std::size_t>(Index)];
    for (std::size_t j = 0; j < ad->MgImgLinkList.size() && j < ad->MgImgList.size(); ++j)
        if (static_cast<int>(j) != Index && ad->MgImgLinkList[j] == url && ad->MgImgList[j])
            return static_cast<int>(j);
    return -1;
}

// The address is taken by value, so the routine owns it while it waits, even if the list it came
// from is cleared meanwhile.
Routine XMLLoadHandler::DownloadImg(std::string url, int Index) {
    AdManager* ad = AdManager::instance.get();
    if (!ad || Index < 0 || Index >= static_cast<int>(ad->MgImgList.size())) co_return;
    const auto slot = static_cast<std::size_t>(Index);
    const int copy = IsFoundMGLink(Index);
    NextMGIndex = Index + 1;
    // A picture that another tile already has is reused without a request, and the chain goes
    // straight on to the next tile.
    if (copy >= 0) {
        ad->MgImgList[slot] = ad->MgImgList[static_cast<std::size_t>(copy)];
    } else {
        auto request = WebClient::current().get(url, WebRequest::Kind::Image);
        co_await waitForRequest(request);
        ad = AdManager::instance.get();
        if (!ad || slot >= ad->MgImgList.size()) co_return;
        if (!request->texture()) {
            Log::warn("XMLLoadHandler DownloadImg error 1111=" +
                      (request->succeeded() ? std::string("not an image") : request->error()));
            co_return;
        }
        const Texture t = request->texture();
        ad->MgImgList[slot] = TextureRegistry::current().addSprite("moregames" + std::to_string(Index), t);
    }
    // Tiles load one after another, each routine starting the next from NextMGIndex.
    if (NextMGIndex < static_cast<int>(ad->MgLinkToList.size()))
        startRoutine(DownloadImg(ad->MgImgLinkList[static_cast<std::size_t>(NextMGIndex)], NextMGIndex));
    ad = AdManager::instance.get();
    MoreGamesHandler* panel = MoreGamesHandler::instance.get();
    // With 4 tiles this passes after index 3, when NextMGIndex is 4. mgListsCreated_ and the
    // panel's own flag keep the list from being built twice.
    if (ad && NextMGIndex >= static_cast<int>(ad->MgImgList.size()) && mgListsCreated_ == 0 &&
        !(panel && panel->IsCreatedMGList)) {
        ++mgListsCreated_;
        Log::info("More-games list of " + std::to_string(ad->MgImgList.size()) + " tiles");
        if (panel) panel->CreateMGList(static_cast<int>(ad->MgImgList.size()));
    }
}

} // namespace mk
