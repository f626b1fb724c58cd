#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/RectTransform.h"

namespace mk::test {

/// A target for listeners called by name: counts calls and keeps what they were given.
class Counter : public Behaviour {
    MK_COMPONENT(Counter, Behaviour)
public:
    int pings = 0;
    std::vector<int> taken;
    std::vector<float> values;
    std::vector<Vec2> points;
    void Ping() { ++pings; }
    void Take(int v) { taken.push_back(v); }
    void Got(float v) { values.push_back(v); }
    void At(Vec2 p) { points.push_back(p); }
};

/// A rect laid out under `parent`: anchors, pivot, anchored position and size delta.
struct Layout {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 position{}, size{100, 100};
};

GameObject* makeCanvas(World& world, const std::string& name = "Canvas", int sortingOrder = 0);
GameObject* makeRect(World& world, const std::string& name, Transform* parent, const Layout& l);
RectTransform* rectOf(GameObject* go);

} // namespace mk::test
