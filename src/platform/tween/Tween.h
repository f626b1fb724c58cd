#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/tween/TweenArgs.h"
#include "platform/tween/TweenSettings.h"
#include "platform/tween/TweenTrack.h"

namespace mk {

class GameObject;

/// A value animated over time, living as a component on the object it animates: it steps
/// in its update with scaled time (unscaled with "ignoretimescale"), so disabling it or
/// deactivating the object pauses it, and it removes itself when done.
///
/// Keys (any case): "time" (s, default 1), "delay" (s), "easetype" (Ease or its name,
/// default easeOutExpo), "looptype" (none, loop, pingPong), "islocal" (parent space instead
/// of world), "ignoretimescale", "name", "onstart"/"onupdate"/"oncomplete" (method names
/// sent to "onstarttarget"/"onupdatetarget"/"oncompletetarget", default the tweened object;
/// "onstartparams"/"oncompleteparams" are passed along, update calls get the current value).
/// Unknown keys and wrong-typed values are logged and ignored. The start callback runs when
/// the delay ends; update runs every step; complete runs once after the end value is set
/// (every leg or cycle for looping tweens). A tween that starts stops the older running
/// tweens of the same property and axes on its object.
class Tween : public Behaviour {
    MK_COMPONENT(Tween, Behaviour)
public:
    /// Moves to "x"/"y"/"z" or "position"; with "path" (points), along a smooth curve
    /// through them at an even speed, starting on the first point. Null when `go` is null.
    static Tween* moveTo(GameObject* go, const TweenArgs& args);
    /// Puts the object at "x"/"y"/"z" or "position" now and moves it back to where it is.
    static Tween* moveFrom(GameObject* go, const TweenArgs& args);
    /// Local scale to "x"/"y"/"z" or "scale" (vector or number).
    static Tween* scaleTo(GameObject* go, const TweenArgs& args);
    /// Jumps to the given scale now and returns to the object's own.
    static Tween* scaleFrom(GameObject* go, const TweenArgs& args);
    /// Euler degrees "x"/"y"/"z" or "rotation", the short way round each axis; sets the whole rotation.
    static Tween* rotateTo(GameObject* go, const TweenArgs& args);
    static Tween* rotateFrom(GameObject* go, const TweenArgs& args);
    /// Runs "from" to "to" (number, Vec2, Vec3 or Color) and sends each value to "onupdate".
    static Tween* valueTo(GameObject* go, const TweenArgs& args);
    /// Alpha of every Tintable on the object (and its children, inactive ones too, unless
    /// "includechildren" is false) to "alpha".
    static Tween* fadeTo(GameObject* go, const TweenArgs& args);
    /// Sets that alpha to "alpha" now and fades back to each one's own.
    static Tween* fadeFrom(GameObject* go, const TweenArgs& args);

    /// Ends every tween of the object where it is, without completion calls.
    static void stop(GameObject* go);
    /// Same, for the tweens given this "name".
    static void stop(GameObject* go, std::string_view name);
    static void stopInChildren(GameObject* go);
    /// Every tween of every object.
    static void stopAll();
    static void pause(GameObject* go);
    static void resume(GameObject* go);
    static void pauseAll();
    static void resumeAll();
    /// Tweens of the object not yet finished or stopped (waiting, paused and disabled ones count).
    static int count(GameObject* go);
    static int countAll();

    /// Use the makers above; this takes arguments already read.
    explicit Tween(TweenSettings spec);
    Tween(const Tween& other);
    ~Tween() override;

    const TweenSettings& spec() const { return spec_; }
    const std::string& tweenName() const { return spec_.name; }
    bool paused() const { return paused_; }
    void setPaused(bool on) { paused_ = on; }
    /// Neither finished nor stopped.
    bool running() const;
    /// Ends it where it is; no completion call.
    void stopHere();

    void onUpdate() override;

private:
    static Tween* start(GameObject* go, TweenKind kind, bool from, const TweenArgs& args, const char* op);
    void advance(float dt);
    void begin();
    void endLeg();
    void stopRivals();
    bool rivals(const Tween& other) const;
    void removeSelf();
    template <class Fn> static void forEachLive(Fn&& fn);

    TweenSettings spec_;
    TweenTrack track_;
    float delayLeft_ = 0;
    float elapsed_ = 0;
    bool begun_ = false;
    bool forward_ = true;
    bool paused_ = false;
    bool finished_ = false;
    std::size_t slot_ = 0; // place in the list of all tweens
};

} // namespace mk
