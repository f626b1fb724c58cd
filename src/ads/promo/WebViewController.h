#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

/// The game's side of the web-view plug-in: makes its static calls and receives its messages
/// ("OpenLink", "ExitApp", "unityhideWebView"), and tracks which of its pages is on screen.
/// Lives on the first scene's ad manager object.
class WebViewController : public Behaviour {
    MK_COMPONENT(WebViewController, Behaviour)
public:
    /// The more-games web page is on screen.
    bool showWebView = false;
    /// The exit web page is on screen.
    bool showExitView = false;
    static Ref<WebViewController> instance;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    void SetToastObj();
    void LoadDummyUrls();
    void ShowToastMsg(const std::string& msg);
    void ShowMoreGames();
    /// The back key: closes the web page on screen, or else opens the exit page.
    void BackPressedAction();

    // from the plug-in
    void OpenLink(const std::string& str);
    /// The player chose to leave on the exit page: the program ends, its preferences saved.
    void ExitApp(const std::string& str);
    void unityhideWebView(const std::string& str);
};

} // namespace mk
