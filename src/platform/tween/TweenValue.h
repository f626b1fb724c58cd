#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Value.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace mk {

class GameObject;

/// One argument value of a tween: a number, flag, text, vector, colour, object, list of
/// points, ease or loop type. Numbers convert between int, float and double.
class TweenValue {
public:
    using Storage = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Color,
                                 GameObject*, std::vector<Vec3>, Ease, LoopType>;
    TweenValue() = default;
    TweenValue(bool v) : v_(v) {}
    TweenValue(int v) : v_(v) {}
    TweenValue(float v) : v_(v) {}
    TweenValue(double v) : v_(static_cast<float>(v)) {}
    TweenValue(const char* v) : v_(std::string(v ? v : "")) {}
    TweenValue(std::string v) : v_(std::move(v)) {}
    TweenValue(std::string_view v) : v_(std::string(v)) {}
    TweenValue(Vec2 v) : v_(v) {}
    TweenValue(Vec3 v) : v_(v) {}
    TweenValue(Color v) : v_(v) {}
    TweenValue(GameObject* v) : v_(v) {}
    /// A handle to an object (read when the tween is made).
    template <class G> TweenValue(const Ref<G>& v) : v_(static_cast<GameObject*>(v.get())) {}
    TweenValue(std::vector<Vec3> v) : v_(std::move(v)) {}
    TweenValue(Ease v) : v_(v) {}
    TweenValue(LoopType v) : v_(v) {}

    bool isNumber() const;
    /// The number as float; 0 when this is not a number.
    float number() const;
    template <class T> const T* get() const { return std::get_if<T>(&v_); }
    /// The value as an argument of a call by method name (bool, numbers, text, vectors,
    /// colours, objects); none for the tween-only kinds.
    Value toValue() const;
    /// A word for the kind held, for log lines ("number", "text", ...).
    std::string_view kindName() const;

private:
    Storage v_;
};

} // namespace mk
