#pragma once
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class AdManager;
class ConfigProblems;
class WebRequest;

/// Reads the two remote configuration documents at every launch, the common one into the
/// ad manager and the ad network wrapper, the category one into the menu ad and more-games
/// lists, and starts the downloads they ask for. Lives in the first scene and is kept.
class XMLLoadHandler : public Behaviour {
    MK_COMPONENT(XMLLoadHandler, Behaviour)
public:
    static Ref<XMLLoadHandler> Instance;
    /// Where the documents come from when no "config-host" is set (the folder holding
    /// "ads2018/"); the first scene points it at the game's assets.
    static std::filesystem::path EmbeddedDocuments;

    pugi::xml_node MainNode;
    pugi::xml_node MainMenuAdNode;
    bool IsXmlDataLoaded = false;
    pugi::xml_node MoreGamesNode;
    int NextMGIndex = 0;
    /// Reading for the linter: every problem is reported and nothing is fetched,
    /// scheduled, stored or deleted.
    bool linting = false;

    /// The configuration host (setting "config-host", no trailing '/'), or a file:// URL
    /// of EmbeddedDocuments when none is set.
    static std::string configHost();
    /// Whether the documents come from the game's own files rather than a host.
    static bool usesEmbeddedDocuments();
    /// The bundle identifier of this game (setting "bundle-id").
    static std::string bundleIdentifier();

    void onCreate() override;
    void onStart() override;

    Routine LoadAllCommonXML();
    Routine LoadMenuAdXML();
    /// The readers with a caller's problem list (the linter's).
    void ReadAllCommonXmlData(ConfigProblems& problems);
    void ReadMenuAdXmlData(ConfigProblems& problems);
    Routine LoadMenuAd(int Index);
    Routine DownloadImg(std::string url, int Index);
    int IsFoundMGLink(int Index) const;
    bool IsFoundInList(const std::string& Url) const;
    Routine DownloadVideo(int MiniGameAdIndex);

    /// Parses `text` as a document named `name` (size-capped by the caller); a parse error
    /// goes to `problems` and leaves an empty document.
    static std::shared_ptr<pugi::xml_document> parse(std::string_view text, ConfigProblems& problems);
    /// Keeps a parsed document alive and points the root node at it.
    void adoptCommon(std::shared_ptr<pugi::xml_document> doc);
    void adoptMenuAd(std::shared_ptr<pugi::xml_document> doc);

    /// More-games lists created this launch (once at most).
    int moreGamesListsCreated() const { return mgListsCreated_; }

private:
    static std::shared_ptr<WebRequest> fetchDocument(const AdManager& ad, const std::string& url,
                                                     const char* which);
    static bool documentArrived(const WebRequest& request, const std::string& url);
    /// Records "FileName"n under `key` and drops a video file the new name makes stale.
    void updateFileName(const std::string& key, const std::string& fileName);
    void readVideoEntries(const pugi::xml_node& element, std::vector<std::string>& videos,
                          std::vector<std::string>& links, const std::string& keyPrefix, bool download,
                          ConfigProblems& problems);
    // the documents as fetched: the nodes point into their parsed copies, problem lines into these
    std::string commonText_;
    std::string menuAdText_;
    std::shared_ptr<pugi::xml_document> commonDoc_;
    std::shared_ptr<pugi::xml_document> menuAdDoc_;
    int mgListsCreated_ = 0;
};

} // namespace mk
