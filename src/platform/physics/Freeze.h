#pragma once
#include <cstdint>

namespace mk {

/// Axes a rigid body may not move along or turn about (world axes), as bit flags.
enum class Freeze : std::uint8_t {
    None = 0,
    PositionX = 1 << 0,
    PositionY = 1 << 1,
    PositionZ = 1 << 2,
    RotationX = 1 << 3,
    RotationY = 1 << 4,
    RotationZ = 1 << 5,
    Position = PositionX | PositionY | PositionZ,
    Rotation = RotationX | RotationY | RotationZ,
    All = Position | Rotation,
};

constexpr Freeze operator|(Freeze a, Freeze b) {
    return static_cast<Freeze>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr Freeze operator&(Freeze a, Freeze b) {
    return static_cast<Freeze>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr Freeze operator~(Freeze a) {
    return static_cast<Freeze>(~static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(Freeze::All));
}
/// True when every flag of `flags` is set in `set`.
constexpr bool has(Freeze set, Freeze flags) {
    return (set & flags) == flags;
}

} // namespace mk
