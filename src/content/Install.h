#pragma once

namespace mk {
class Program;
}

namespace mk::content {

/// Build index of the first scene and of the level scene "THEME1".
inline constexpr int kBootSceneIndex = 0;
inline constexpr int kTheme1SceneIndex = 2;

/// Registers the game's content on a program: every "Allobjects/" target resource, the
/// first scene (index 0) with the ad framework, the menu scene "UI" (index 1) and the
/// level scene "THEME1" (index 2).
void installAll(Program& program);

} // namespace mk::content
