#pragma once

namespace mk {

/// What a tween does when its time is up: finish, start over, or run back the other way.
/// Looping tweens run until stopped.
enum class LoopType { none, loop, pingPong };

} // namespace mk
