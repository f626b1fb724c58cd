#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/render/ActiveList.h"

namespace mk {

/// A light at its object's transform; directional and spot lights shine along its +Z.
class Light : public Behaviour {
    MK_COMPONENT(Light, Behaviour)
public:
    enum class Type : std::uint8_t { Directional, Point, Spot };

    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    /// Brightness multiplier, 0 or more.
    float intensity() const { return intensity_; }
    void setIntensity(float i) { intensity_ = i < 0 ? 0 : i; }
    /// Reach of point and spot lights in world units.
    float range() const { return range_; }
    void setRange(float r) { range_ = r < 0 ? 0 : r; }
    /// Full cone angle of a spot light in degrees, kept within 1..179.
    float spotAngle() const { return spotAngle_; }
    void setSpotAngle(float degrees);
    bool castShadows() const { return castShadows_; }
    void setCastShadows(bool on) { castShadows_ = on; }

    /// Every light enabled on an active object; no order.
    static const std::vector<Light*>& all();

    void onEnable() override;
    void onDisable() override;

private:
    Type type_ = Type::Directional;
    Color color_ = Color::white();
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
    bool castShadows_ = false;
    ActiveList<Light>::Slot slot_;
};

} // namespace mk
