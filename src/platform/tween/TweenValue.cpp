/*
 * Reads the variant behind a tween argument as a float, as a general Value or as a word for logs.
 * A kind that the first two cannot express gives 0 or an empty Value.
 */
#include "platform/tween/TweenValue.h"

#include <iterator>
#include <type_traits>

namespace mk {

bool TweenValue::isNumber() const {
    return std::holds_alternative<int>(v_) || std::holds_alternative<float>(v_);
}

float TweenValue::number() const {
    if (auto p = std::get_if<float>(&v_)) return *p;
    if (auto p = std::get_if<int>(&v_)) return static_cast<float>(*p);
    return 0.0f;
}

Value TweenValue::toValue() const {
    return std::visit(
        [](const auto& v) -> Value {
            using T = std::decay_t<decltype(v)>;
            // The choice is made at compile time for each alternative, so kinds that Value cannot
            // be built from still compile and become empty.
            if constexpr (std::is_constructible_v<Value, T>)
                return Value(v);
            else
                return Value();
        },
        v_);
}

std::string_view TweenValue::kindName() const {
    // The words are looked up by variant index and must follow the order of Storage. The assertion
    // below checks only their number, not their order.
    constexpr std::string_view kNames[] = {"nothing", "flag",   "number", "number",     "text", "2-vector",
                                           "vector",  "colour", "object", "point list", "ease", "loop type"};
    static_assert(std::size(kNames) == std::variant_size_v<Storage>);
    return kNames[v_.index()];
}

} // namespace mk
