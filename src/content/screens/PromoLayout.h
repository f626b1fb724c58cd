#pragma once

namespace mk {
class MenuAdPageHandler;
class MoreGamesHandler;
class SettingPage;
class Transform;
class WebViewController;
class World;
} // namespace mk

namespace mk::content {

/// The cross-promotion on screen: the menu ad page and the more-games panel under the first
/// scene's canvas, and the more-games tiles and buttons on the menu's pages.
class PromoLayout {
public:
    /// Full screen: the picture in a frame, the close button at its corner. Closed.
    static MenuAdPageHandler* menuAdPage(World& w, Transform* canvas);
    /// A panel with one tile place (ten tiles, one shown), Close, and the web page of more games.
    static MoreGamesHandler* moreGamesPanel(World& w, Transform* canvas, WebViewController* web);
    /// Two tiles of other games and a "More games" button on the menu page.
    static void menuTiles(World& w, Transform* menuPage);
    /// The like and events buttons of the settings page.
    static void settingsButtons(World& w, SettingPage& settings);
};

} // namespace mk::content
