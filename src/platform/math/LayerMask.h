#pragma once
#include <cstdint>

namespace mk {

/// Set of physics/render layers 0..31 as a bit mask.
struct LayerMask {
    std::uint32_t value = 0;
    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}
    constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    constexpr LayerMask with(int layer) const { return LayerMask(value | (1u << layer)); }
    constexpr LayerMask without(int layer) const { return LayerMask(value & ~(1u << layer)); }
    constexpr bool operator==(const LayerMask&) const = default;
    static constexpr LayerMask everything() { return LayerMask(0xffffffffu); }
    static constexpr LayerMask nothing() { return LayerMask(0u); }
    static constexpr LayerMask only(int layer) { return LayerMask(1u << layer); }
};

namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2; ///< left out of the default ray cast mask
inline constexpr int kUI = 5;            ///< the on-screen interface
/// Mask ray casts use when the caller gives none: everything but layer 2.
inline constexpr LayerMask kDefaultRaycastMask = LayerMask::everything().without(kIgnoreRaycast);
} // namespace layers

} // namespace mk
