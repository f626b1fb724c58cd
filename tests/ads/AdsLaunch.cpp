/*
 * Builds the ad documents and drives launches of the game for the ad tests. XmlDoc collects
 * elements and attributes in order and str turns them into text, which the serve methods put on
 * the loopback server. AdsLaunch::start then writes the settings, installs the content and boots;
 * after that until, run and toMenu push the game forward frame by frame. Documents and settings
 * have to be in place before start, and ad and xml may be called only after it, since they
 * dereference instances the game creates.
 */
#include "AdsLaunch.h"

#include <chrono>
#include <thread>

#include "content/scenes/Install.h"
#include "gamesupport/FirstLaunch.h"
#include "platform/core/Clock.h"
#include "platform/core/Prefs.h"
#include "platform/core/Program.h"
#include "platform/services/Settings.h"

namespace mk::test {

// Changes a value in place or appends what is not there yet, so an element name occurs once and
// keeps its position. Setting AdIn pages twice leaves one attribute with the second value.
XmlDoc& XmlDoc::set(const std::string& element, const std::string& attribute, const std::string& value) {
    auto el =
        std::find_if(elements_.begin(), elements_.end(), [&](const auto& e) { return e.first == element; });
    // insert may move the elements and leave the old iterator invalid, so el is taken again from
    // its result.
    if (el == elements_.end()) el = elements_.insert(elements_.end(), {element, {}});
    for (auto& [name, v] : el->second)
        if (name == attribute) {
            v = value;
            return *this;
        }
    // An empty attribute name adds the bare element and no attribute.
    if (!attribute.empty()) el->second.emplace_back(attribute, value);
    return *this;
}

// A name that is not in the document changes nothing.
XmlDoc& XmlDoc::drop(const std::string& element) {
    std::erase_if(elements_, [&](const auto& e) { return e.first == element; });
    return *this;
}

// The element stays even when its last attribute goes, so a test can tell a missing attribute from
// a missing element.
XmlDoc& XmlDoc::dropAttribute(const std::string& element, const std::string& attribute) {
    for (auto& [name, attributes] : elements_)
        if (name == element) std::erase_if(attributes, [&](const auto& a) { return a.first == attribute; });
    return *this;
}

std::string XmlDoc::str() const {
    std::string out = "<?xml version=\"1.0\"?>\n<" + root_ + ">\n";
    for (const auto& [name, attributes] : elements_) {
        out += "  <" + name;
        // Values are written as given, without escaping, so callers pass text that may stand
        // inside a quoted attribute.
        for (const auto& [a, v] : attributes) out += " " + a + "=\"" + v + "\"";
        out += "/>\n";
    }
    return out + "</" + root_ + ">\n";
}

XmlDoc fullCommonDocument(const std::string& host) {
    XmlDoc d("GameData");
    d.set("PopUpLvls", "RateInLvls", "3_7_12").set("PopUpLvls", "ShareInLvls", "4_9");
    d.set("PopUpLvls", "Unlockupgradevideo", "2_6");
    d.set("Coins", "RateCoins", "150").set("Coins", "ShareCoins", "75");
    d.set("FBAds", "On", "1").set("FBAds", "Normal", "111_222").set("FBAds", "Rewarded", "333_444");
    d.set("AdType", "RotationType", "2_4_5").set("AdType", "RotationRewardType", "4_2");
    d.set("Desc", "RateDesc", "Rate us").set("Desc", "ShareDesc", "Share us");
    // The delays 1.5, 2.5, 3.5 and 4.5 all differ, so a value read into the wrong field shows up.
    d.set("Addelay", "AdCallDelay", "1.5")
        .set("Addelay", "lfaddelay", "2.5")
        .set("Addelay", "prelfdelay", "3.5");
    d.set("Addelay", "upldelay", "4.5").set("Addelay", "Addelay", "45").set("Addelay", "AdStartdelay", "20");
    d.set("shareLink", "urlFB", "https://share.example/marksman");
    d.set("AdIn", "pages", "1_2_3_4_5_6").set("AdIn", "MenuAdInPages", "1_1_1_1_1");
    d.set("AdIn", "startFrom", "2").set("AdIn", "moregames", "1").set("AdIn", "IsMenuAdOnlyOnce", "0");
    // The video paths match the bodies the AdsLaunch constructor puts on the server; a new path
    // here needs one there.
    d.set("GamesAds", "video1", host + "/v/house1.mp4").set("GamesAds", "video2", host + "/v/house2.mp4");
    d.set("GamesAds", "videoLink1", "market://details?id=com.house.one");
    d.set("GamesAds", "videoLink2", "market://details?id=com.house.two");
    d.set("GamesAds", "FileName1", "house1").set("GamesAds", "FileName2", "house2");
    d.set("MiniGamesAds", "AdSessionStartCount", "3").set("MiniGamesAds", "AdStartdelay", "30");
    d.set("MiniGamesAds", "video1", host + "/v/mini1.mp4");
    d.set("MiniGamesAds", "videoLink1", "market://details?id=com.mini.one");
    d.set("MiniGamesAds", "FileName1", "mini1");
    return d;
}

XmlDoc fullCategoryDocument(const std::string& host) {
    XmlDoc d("games");
    d.set("com.marksman.sniper", "mimg", host + "/img/own.png");
    d.set("com.marksman.sniper", "linkto", "market://details?id=com.other.first");
    d.set("com.marksman.sniper", "MgLink", "https://more.example/games");
    d.set("com.marksman.sniper", "exitLink", "https://more.example/exit");
    // The game's own entry and this common one carry the same two attributes with different
    // addresses, so a test can tell which entry a link was taken from.
    d.set("common", "MgLink", "https://common.example/games")
        .set("common", "exitLink", "https://common.example/exit");
    d.set("LandScape", "mimg1", host + "/img/a.png")
        .set("LandScape", "linkto1", "market://details?id=com.game.a");
    d.set("LandScape", "mimg2", host + "/img/b.png")
        .set("LandScape", "linkto2", "market://details?id=com.game.b");
    d.set("Portrait", "mimg1", host + "/img/p.png")
        .set("Portrait", "linkto1", "market://details?id=com.game.p");
    d.set("moregames", "mgImgLink1", host + "/img/x.png")
        .set("moregames", "mgLinkto1", "market://details?id=com.x");
    d.set("moregames", "mgImgLink2", host + "/img/y.png")
        .set("moregames", "mgLinkto2", "market://details?id=com.y");
    // The third tile repeats the first one's image but has a link of its own, com.x2 instead of
    // com.x.
    d.set("moregames", "mgImgLink3", host + "/img/x.png")
        .set("moregames", "mgLinkto3", "market://details?id=com.x2");
    return d;
}

AdsLaunch::AdsLaunch() {
    host = server.url();
    for (const char* img :
         {"/img/own.png", "/img/a.png", "/img/b.png", "/img/p.png", "/img/x.png", "/img/y.png"})
        server.put(img, tinyPng());
    // The two house videos have the same length and differ in their bytes; the mini video differs
    // in length too.
    server.put("/v/house1.mp4", std::string(2000, 'h'));
    server.put("/v/house2.mp4", std::string(2000, 'H'));
    server.put("/v/mini1.mp4", std::string(3000, 'm'));
}

void AdsLaunch::quietAds(XmlDoc& common) {
    common.drop("GamesAds").drop("MiniGamesAds");
    common.set("Addelay", "upldelay", "0").set("Addelay", "AdStartdelay", "0");
    common.set("AdIn", "startFrom", "0").set("AdIn", "MenuAdInPages", "0_0_0_0_0");
    // The category document is served right here, while common is only edited: the caller may
    // change it further and has to serve it.
    serveCategory(fullCategoryDocument(host).drop("moregames"));
}

void AdsLaunch::start() {
    // The first start uses the program as constructed; later ones restart it, which keeps the data
    // folder and with it the Prefs.
    if (started_) program.restart();
    started_ = true;
    Settings::set("config-host", host);
    Settings::set("network", online ? "online" : "offline");
    // Short timeouts let a silent host fail while a test is still waiting for the log line about
    // it.
    Settings::set("net-stall-timeout", "1");
    Settings::set("net-connect-timeout", "2");
    // Written last, so a test's own setting replaces one of those above with the same key.
    for (const auto& [k, v] : settings) Settings::set(k, v);
    // Written only when the key is missing, so a value left by an earlier launch stays.
    if (welcomeAccepted && !Prefs::hasKey("IsGotWelcomeGift")) Prefs::setString("IsGotWelcomeGift", "true");
    content::installAll(*program);
    program->boot();
}

void AdsLaunch::restart() {
    start();
}

// The limit is real time, and game time can run far ahead of it: a frame adds 0.02 s of game time
// for about 0.3 ms of sleep. The game's timers may therefore fire during a wait. The condition is
// checked before the clock, so one that already holds costs no frame.
bool AdsLaunch::until(const std::function<bool()>& done, double realSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        program->frame(kDt);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
}

void AdsLaunch::run(float seconds) {
    // long waits in coarser frames: the rules under test count seconds, not frames
    program->runFor(seconds, seconds >= 1 ? 0.25f : kDt);
}

double AdsLaunch::time() const {
    return Time::realtimeSinceStartup();
}

// When the documents fail to load the flag stays false, and this waits out the 10 real seconds
// before it returns false.
bool AdsLaunch::documentsRead() {
    return until([this] { return xml().IsXmlDataLoaded; });
}

void AdsLaunch::back() {
    FirstLaunch::back([this] { program->frame(kDt); });
}

bool AdsLaunch::toMenu() {
    // a first launch's player accepts the welcome page; the menu's 4 s count from there
    if (!welcomeAccepted &&
        !FirstLaunch::accept([this] { program->frame(kDt); }, [this] { return scene() == "UI"; }))
        return false;
    // With the welcome page accepted earlier the 5 s count from the launch itself, so game time
    // spent in documentsRead before this call is part of them.
    const double from = welcomeAccepted ? 0.0 : time();
    while (scene() != "UI" && time() - from < 5.0) program->frame(kDt);
    if (scene() != "UI") return false;
    // The scene is active by now; one more frame lets its objects start before a test touches
    // them.
    program->frame(kDt);
    return true;
}

AdManager& AdsLaunch::ad() {
    return *AdManager::instance.get();
}

XMLLoadHandler& AdsLaunch::xml() {
    return *XMLLoadHandler::Instance.get();
}

const std::string& AdsLaunch::scene() {
    return program->scenes().activeName();
}

} // namespace mk::test
