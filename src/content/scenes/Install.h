#pragma once

namespace mk {
class Program;
}

namespace mk::content {

/// Build indices of the game's scenes: the first scene (with the ad framework), the menu
/// "UI" (1), then the level scenes, the test scene and the test menu.
inline constexpr int kBootSceneIndex = 0;
inline constexpr int kTheme1SceneIndex = 2;
inline constexpr int kTheme2SceneIndex = 3;
inline constexpr int kTheme3SceneIndex = 4;
inline constexpr int kDummySceneIndex = 5;
inline constexpr int kPushControllerSceneIndex = 6;

/// Registers the game's content on a program: every "Allobjects/" target resource and the
/// scenes: the first scene (0) with the ad framework, "UI" (1), "THEME1" (2), "THEME2" (3),
/// "THEME3" (4), "Dummy" (5) and "PushController" (6).
void installAll(Program& program);

} // namespace mk::content
