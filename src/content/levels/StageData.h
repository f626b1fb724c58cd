#pragma once
#include <string>
#include <vector>

#include "platform/math/Vec3.h"

namespace mk::content {

/// The hostage of a level file: where she stands, who she is, how she moves.
struct HostageData {
    Vec3 position{};
    /// Euler degrees; 180 about y faces her toward the player.
    Vec3 rotation{0, 180, 0};
    int character = 1;
    /// A starting animation by its name: idle, sneakwalk, jump, sit, walk, sandjump, Drive.
    std::string animation = "idle";
    int lives = 1;
    /// Walking speed along `patrol`, units/s.
    float speed = 0.5f;
    /// Points she walks round, in the level container; none: she stays.
    std::vector<Vec3> patrol;
};

/// What moves one spawner (and so the target on it) in a level file.
struct MoverData {
    enum class Kind { Path, Slide, Flip, Pendulum, Spin, Timed };
    enum class Mode { Reverse, Loop, Teleport, Once };
    Kind kind = Kind::Path;
    /// Index of the spawner in the level's list.
    int target = 0;
    // path
    std::vector<Vec3> points;
    float speed = 1;
    Mode mode = Mode::Reverse;
    // slide: one local axis, from → to in `time` s, optionally over a middle with a wait
    int axis = 0;
    float from = 0, to = 0, time = 2;
    bool passOver = false;
    float middle = 0, wait = 0;
    // timed: `points` walked once in `time` s all told
    // pendulum: the swing's limit (a rotation's z) and speed; spin: degrees per physics step
    float maxAngle = 0.2f;
    Vec3 spin{};
};

/// A block held over the targets below until the bottle `trigger` (a spawner's index) bursts;
/// then it falls and breaks, and scores on, the pass-through targets it lands on.
struct DropData {
    int trigger = 0;
    Vec3 position{};
    Vec3 size{1, 0.4f, 1};
};

/// A zone that raises the level's alert when a burst bottle's pieces fly into it.
struct AlertData {
    Vec3 position{};
    Vec3 size{1, 1, 1};
};

/// A piece of the stage that is no target: scenery placed by the level's plan, some of it alive.
struct PropData {
    enum class Kind { Crate, Barrel, Rock, Hay, Sign, Lamp, Slider, Cones, Windmill, Finish };
    Kind kind = Kind::Crate;
    Vec3 position{};
    /// Degrees about y.
    float turn = 0;
    /// sign: degrees a second; lamp: seconds a swing; slider: seconds a leg.
    float speed = 0;
    /// lamp: the swing's half angle; slider: the gap between its posts.
    float span = 0;
    /// cones: how many, and the seconds between two coming up.
    int count = 4;
    float interval = 2;
    /// windmill: the bottle (a spawner's index) whose bursting sets the sails turning.
    int trigger = -1;
    /// finish: the line's width.
    float width = 4;
};

} // namespace mk::content
