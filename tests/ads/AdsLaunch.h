#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ads/core/AdManager.h"
#include "ads/core/XMLLoadHandler.h"
#include "support/LoopbackServer.h"
#include "support/TestProgram.h"

namespace mk::test {

/// An ad document built element by element, in order, so a test changes only what it is about.
class XmlDoc {
public:
    explicit XmlDoc(std::string root) : root_(std::move(root)) {}
    XmlDoc& set(const std::string& element, const std::string& attribute, const std::string& value);
    XmlDoc& drop(const std::string& element);
    XmlDoc& dropAttribute(const std::string& element, const std::string& attribute);
    std::string str() const;

private:
    std::string root_;
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> elements_;
};

/// A common document with every element and attribute, none at the class defaults.
XmlDoc fullCommonDocument(const std::string& host);
/// A category document with this game's own entry, two landscape menu ads and three
/// more-games tiles (images X, Y, X).
XmlDoc fullCategoryDocument(const std::string& host);

/// Launches of the real game (first scene, menu scene, THEME1) on one data folder, with
/// the documents served by a loopback server.
class AdsLaunch {
public:
    AdsLaunch();
    LoopbackServer server;
    TestProgram program;
    /// The host the launch reads from; empty: the game's own documents.
    std::string host;
    bool online = true;
    /// The player accepted the welcome page at an earlier start: these launches are about the
    /// ads, which a first launch's page only holds up.
    bool welcomeAccepted = true;
    /// Extra settings for every launch.
    std::map<std::string, std::string> settings;

    void serveCommon(const XmlDoc& doc) { server.put("/ads2018/allcomman.xml", doc.str()); }
    void serveCategory(const XmlDoc& doc) { server.put("/ads2018/Action.xml", doc.str()); }
    /// For tests of the ad turns: `common` loses its video entries and menu ads and lets ads
    /// come from the first second of the first launch; the category served has no more-games tiles.
    void quietAds(XmlDoc& common);
    /// Boots the game (a restart when one ran before on this folder).
    void start();
    void restart();
    /// Frames until `done`, with real time for the worker thread; false after `realSeconds`.
    bool until(const std::function<bool()>& done, double realSeconds = 10);
    /// Frames of game time.
    void run(float seconds);
    /// One press of the back key, as a player's.
    void back();
    double time() const;
    bool documentsRead();
    /// Runs until the menu scene is active and started; false when not within 5 s of game time.
    bool toMenu();
    AdManager& ad();
    XMLLoadHandler& xml();
    const std::string& scene();
    static constexpr float kDt = 0.02f;

private:
    bool started_ = false;
};

} // namespace mk::test
