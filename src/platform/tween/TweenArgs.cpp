#include "platform/tween/TweenArgs.h"

#include "platform/tween/TweenKey.h"

namespace mk {

TweenArgs& TweenArgs::set(std::string_view key, TweenValue value) {
    for (TweenArg& a : args_)
        if (tweenKeyEquals(a.key, key)) {
            a.value = std::move(value);
            return *this;
        }
    args_.emplace_back(key, std::move(value));
    return *this;
}

const TweenValue* TweenArgs::find(std::string_view key) const {
    for (auto it = args_.rbegin(); it != args_.rend(); ++it)
        if (tweenKeyEquals(it->key, key)) return &it->value;
    return nullptr;
}

} // namespace mk
