#pragma once

namespace mk {
class Program;
}

namespace mk::content {

/// The shootable things, one resource per spawner kind under "Allobjects/", built from
/// primitives. Every root stands on its origin (y = 0 at its feet) facing -z, toward a
/// player down range on -z. Hit parts are trigger boxes with a Bullethitscript naming the
/// root's target; targets that burst keep their pieces as frozen bodies until hit.
///
/// | kind | layer | target | hit parts (score, tag) |
/// |---|---|---|---|
/// | Humantarget | 12 | dummy board, falls and rises | Chest (10, Board), Head (20, BonusPoint) |
/// | HumanBody | 12 | dummy body, falls | Body (10, Board), Head (20, BonusPoint) |
/// | TargetBoard, TargetBoardwithlegs | 12 | bursting board | Face (10, Board) |
/// | Bottle, BottleRotateRound | 11 | bursting bottle | Body (5), Neck (10), tag Bottle |
/// | Papaya, Pineapple, Pumpkin, Watermelon | 11 | bursting fruit | Fruit (5..10, Fruit) |
/// | pot | 11 | bursting pot | Pot (10, Pot) |
/// | Plate | 11 | plate | Face (5, Plate) |
/// | Baloon | 11 | balloon | Skin (5, Baloon) |
///
/// Beside the spawner kinds, "Allobjects/Drone" holds a hovering rig whose child "Drone" is
/// the target (layer 12, stops bullets, Hull 10, Board), so its hit animation plays on the rig.
class TargetKinds {
public:
    /// Pieces of every bursting kind.
    static constexpr int kPieceCount = 4;
    /// Resource of the drone rig, and the hits a drone takes.
    static constexpr const char* kDronePath = "Allobjects/Drone";
    static constexpr int kDroneHits = 2;
    /// Registers every kind on the program's resources (each built on first load).
    static void registerAll(Program& program);
};

} // namespace mk::content
