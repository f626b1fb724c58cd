#pragma once
#include <functional>
#include <string>

namespace mk {

/// What the game asks of an ad network: load an ad of a format, ask whether it is ready,
/// show it, drop it. Events come on the main thread, from tick().
class AdNetwork {
public:
    enum class Format { Interstitial = 0, Rewarded = 1 };
    struct Events {
        std::function<void()> loaded;
        std::function<void(const std::string& error)> failed;
        std::function<void()> opened;
        /// A rewarded video ran to its reward.
        std::function<void()> rewarded;
        /// The player closed the ad; comes once per show, after rewarded when that came.
        std::function<void()> closed;
    };
    virtual ~AdNetwork() = default;
    virtual int code() const = 0;
    virtual const std::string& name() const = 0;
    /// Starts a load, replacing whatever ad of the format was loaded or loading.
    virtual void load(Format format, Events events) = 0;
    virtual bool isLoaded(Format format) const = 0;
    /// Shows the loaded ad; false when none is loaded or the screen is taken.
    virtual bool show(Format format) = 0;
    virtual void dispose(Format format) = 0;
    /// Delivers the events that are due.
    virtual void tick() = 0;
};

} // namespace mk
