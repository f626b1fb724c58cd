#pragma once
#include <string>
#include <type_traits>
#include <variant>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace mk {

class GameObject;

/// The argument of a call by method name (delayed calls, named messages, tween and
/// button callbacks). Converts between the number kinds; anything else mismatched
/// reads as the type's default.
class Value {
public:
    using Storage =
        std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Color, GameObject*>;
    Value() = default;
    Value(bool v) : v_(v) {}
    Value(int v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(static_cast<float>(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(Vec2 v) : v_(v) {}
    Value(Vec3 v) : v_(v) {}
    Value(Color v) : v_(v) {}
    Value(GameObject* v) : v_(v) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(v_); }

    template <class T> T as() const {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float>) {
            if (auto p = std::get_if<bool>(&v_)) return static_cast<T>(*p);
            if (auto p = std::get_if<int>(&v_)) return static_cast<T>(*p);
            if (auto p = std::get_if<float>(&v_)) return static_cast<T>(*p);
            return T{};
        } else if constexpr (std::is_same_v<T, double>) {
            return static_cast<double>(as<float>());
        } else {
            if (auto p = std::get_if<T>(&v_)) return *p;
            return T{};
        }
    }

private:
    Storage v_;
};

} // namespace mk
