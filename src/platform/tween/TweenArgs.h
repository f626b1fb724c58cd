#pragma once
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/tween/TweenArgKey.h"
#include "platform/tween/TweenValue.h"

namespace mk {

/// One key/value pair of a tween's arguments.
struct TweenArg {
    TweenArg(TweenArgKey k, TweenValue v) : key(std::move(k)), value(std::move(v)) {}
    TweenArgKey key;
    TweenValue value;
};

/// The arguments of a tween, as quoted key/value pairs:
/// `{{"y", 3.0f}, {"time", 0.5f}, {"easetype", Ease::spring}, {"oncomplete", "Done"}}`.
/// Keys are matched without regard to case; a later pair overrides an earlier one.
class TweenArgs {
public:
    TweenArgs();
    TweenArgs(std::initializer_list<TweenArg> args);
    TweenArgs(const TweenArgs& other);
    TweenArgs(TweenArgs&& other) noexcept = default;
    TweenArgs& operator=(const TweenArgs& other);
    TweenArgs& operator=(TweenArgs&& other) noexcept;
    ~TweenArgs();

    /// Adds (or, for a key already present, replaces) a pair.
    TweenArgs& set(std::string_view key, TweenValue value);
    /// The value under `key`, or null.
    const TweenValue* find(std::string_view key) const;
    const std::vector<TweenArg>& pairs() const { return args_; }

private:
    // The pairs' room comes from a stock made at load and goes back to it, so a tween
    // started in play allocates nothing for its arguments.
    std::vector<TweenArg> args_;
};

} // namespace mk
