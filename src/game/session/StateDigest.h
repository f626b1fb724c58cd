#pragma once
#include <cstdint>
#include <string>

namespace mk {

class PreferenceStore;
class World;

/// A fingerprint of the state of play, part by part, so two runs that should be equal can
/// be compared once a second and the first part that differs named.
struct StateDigest {
    std::uint64_t bodies = 0;  ///< position and rotation of every rigid body
    std::uint64_t targets = 0; ///< each target's place, hits left and whether it is up
    std::uint64_t score = 0;   ///< score, shot score, stars, finished
    std::uint64_t bullets = 0; ///< the held gun's rounds
    std::uint64_t coins = 0;
    std::uint64_t timeScale = 0;
    std::uint64_t aim = 0; ///< where the rig's camera looks

    static StateDigest take(const World& world);
    bool operator==(const StateDigest&) const = default;
    /// The names of the parts that differ from `other`, comma-separated ("" when equal).
    std::string differences(const StateDigest& other) const;
    /// Seven hexadecimal numbers, in the order of the fields.
    std::string text() const;
    /// Reads text(); false when it is not seven hexadecimal numbers.
    static bool parse(const std::string& text, StateDigest& out);
    /// The save as a recording's last line words it: its number of keys and a hash of them all.
    static std::string ofSave(const PreferenceStore& prefs);
};

} // namespace mk
