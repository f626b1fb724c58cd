#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/render/Tintable.h"

namespace mk::test {

/// Receives tween callbacks by name and keeps what it got.
class TweenProbe : public Behaviour {
    MK_COMPONENT(TweenProbe, Behaviour)
public:
    int done = 0;
    int started = 0;
    std::vector<float> steps;
    std::vector<int> counts;
    std::vector<Vec3> points;
    std::string lastParam;

    void Done() { ++done; }
    void Started() { ++started; }
    void Step(float v) { steps.push_back(v); }
    void Count(int v) { counts.push_back(v); }
    void Point(Vec3 v) { points.push_back(v); }
    void Note(std::string s) { lastParam = std::move(s); }
};

/// Shuttles back and forth by starting each leg from the previous leg's completion.
class Shuttle : public Behaviour {
    MK_COMPONENT(Shuttle, Behaviour)
public:
    int legs = 0;
    void onStart() override { Next(); }
    void Next();
};

/// The smallest thing that can be faded.
class Swatch : public Component, public Tintable {
public:
    Color colour = Color::white();
    Color tint() const override { return colour; }
    void setTint(Color c) override { colour = c; }
};

} // namespace mk::test
