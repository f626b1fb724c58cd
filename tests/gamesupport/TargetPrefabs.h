#pragma once
#include "platform/math/Vec3.h"

namespace mk {
class GameObject;
class Program;
class Transform;
} // namespace mk

namespace mk::test {

/// Small stand-ins for the game's target resources, built from primitives. Hit parts are
/// trigger boxes (so pieces inside them fall free when a target bursts) carrying a
/// Bullethitscript that names the root's target; pieces are kinematic, frozen, gravity-free
/// bodies on the target's layer until a burst lets them go.
///
/// - kBottle "Bottle": layer 11, AIbottlescript (bottle), 1 hit, lets bullets through;
///   parts "Body" (5) and "Neck" (10) tagged "Bottle"; pieces "Pieces/Piece0".."Piece3"
///   (0.2 kg each); an audio source with the silent clips "BottleHit" and "BottleBreak".
/// - kBoard "TargetBoard": layer 12, AIbottlescript (board), 1 hit, stops bullets, wood;
///   part "Face" (10) tagged "Board"; pieces "Pieces/Piece0".."Piece3" (0.5 kg each).
/// - kHumantarget "Humantarget": layer 12, AIhumantarget (falldownAndup), 3 hits, stops
///   bullets, wood; child "Board" has the animator (states "Idle", "Down", "Up"; triggers
///   "down", "up"; down lays it 90 degrees back in 0.25 s) and the parts "Board/Chest"
///   (10, "Board") and "Board/Head" (20, "BonusPoint").
/// - kPlate "Plate": layer 11, AIplatescript, 1 hit; part "Face" (5) tagged "Plate".
/// - kBaloon "Baloon": a sphere renderer, MoveObject whose burst effect is a separate
///   particle template "BaloonBurst", AIproperties with 1 hit; part "Skin" (5, layer 11)
///   tagged "Baloon".
struct TargetPrefabs {
    static constexpr const char* kBottle = "Allobjects/Bottle";
    static constexpr const char* kBoard = "Allobjects/TargetBoard";
    static constexpr const char* kHumantarget = "Allobjects/Humantarget";
    static constexpr const char* kPlate = "Allobjects/Plate";
    static constexpr const char* kBaloon = "Allobjects/Baloon";
    static constexpr int kPieceCount = 4;

    /// Registers every builder above on the program's resources (built on first load).
    static void registerAll(Program& program);
    /// A copy of the prefab at `path` (loaded from the running program's resources) with its
    /// root at the world `position`, under `parent` when given; null when nothing is there.
    static GameObject* place(const char* path, Vec3 position, Transform* parent = nullptr);
};

} // namespace mk::test
