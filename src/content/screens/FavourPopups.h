#pragma once

namespace mk {
class CoinsClaimPopHandler;
class RatePopHandler;
class SharePopHandler;
class Transform;
class World;
} // namespace mk

namespace mk::content {

/// The popups that ask the player a favour or confirm its reward, under the first scene's
/// canvas, closed: rating, share and coin claim.
class FavourPopups {
public:
    /// Five stars to tap, "Rate now" (four or five stars) or "Thank you" (fewer), and "Later".
    static RatePopHandler* rating(World& w, Transform* canvas);
    /// "Share" and a close button that shows after a moment.
    static SharePopHandler* share(World& w, Transform* canvas);
    /// The thanks and amount lines, "Watch video" for more and a close button.
    static CoinsClaimPopHandler* coinsClaim(World& w, Transform* canvas);
};

} // namespace mk::content
