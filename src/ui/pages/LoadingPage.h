#pragma once
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "ui/pages/Page.h"

namespace mk {

class GameObject;
class Image;
class SceneLoad;
class Text;

/// The loading page: loads the scene named by Levelname asynchronously with a progress
/// bar and label, and closes itself once a scene has loaded. One load per enabling.
class LoadingPage : public Page {
    MK_COMPONENT(LoadingPage, Page)
public:
    LoadingPage() = default;
    /// A copy has no load running and listens only once it is enabled.
    LoadingPage(const LoadingPage& other);

    std::shared_ptr<SceneLoad> _async;
    /// Name of the scene to load next; its callers set it before Gotolevel. Empty loads nothing.
    static std::string Levelname;
    Ref<Image> _ProgressBarSlider;
    Ref<Text> _Loadingnumbertext;
    /// Optional; shown while a load after a skipped level runs.
    Ref<GameObject> LevelSkippedText;
    bool Onlyonce = false;

    /// Allows one load again and listens for scene loads.
    void onEnable() override;
    /// Shows the running load on the bar and the label.
    void onUpdate() override;

    /// Opens the page and starts the load of Levelname; ignored once a load has started
    /// since the page was last enabled.
    void Gotolevel(bool isSkippLevel);
    /// Closes the page and stops listening for scene loads.
    void Close() override;
    /// The scene-loaded notification.
    void OnSceneLoaded(const std::string& sceneName);

private:
    void loadFailed(const std::string& scene);
    bool listening_ = false;
    bool registered_ = false; // the listener is added once per page object
    int shownPercent_ = -1;
};

} // namespace mk
