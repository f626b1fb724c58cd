// Headless runner: boots a program with no window and steps it with a fixed Δt.
// Until the game's scenes exist it runs a small demo scene and reports what happened.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Program.h"

namespace {

class Spinner : public mk::Behaviour {
    MK_COMPONENT(Spinner, mk::Behaviour)
public:
    float degreesPerSecond = 90;
    int turns = 0;
    void onUpdate() override { transform()->rotate({0, degreesPerSecond * mk::Time::deltaTime(), 0}); }
    void Countturn() { ++turns; }
};

MK_METHODS(Spinner, MK_METHOD(Spinner, Countturn))

void buildDemo(mk::World& world) {
    mk::GameObject* go = world.create("Spinner");
    auto* s = go->addComponent<Spinner>();
    s->invokeRepeating("Countturn", 1.0f, 1.0f);
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 5.0;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--seconds") seconds = std::atof(argv[i + 1]);
    const char* home = std::getenv("HOME");
    std::filesystem::path data = std::filesystem::path(home ? home : "/tmp") / ".local/share/marksman";
    mk::Program program({data, 1});
    program.scenes().registerScene("Demo", 0, buildDemo);
    program.boot();
    int launches = mk::Prefs::getInt("DemoLaunches", 0) + 1;
    mk::Prefs::setInt("DemoLaunches", launches);
    program.runFor(static_cast<float>(seconds), 1.0f / 60.0f);
    mk::GameObject* go = program.world().find("Spinner");
    auto* s = go ? go->getComponent<Spinner>() : nullptr;
    std::printf(
        "marksman-sim: demo scene ran %.1f s in %llu frames; spinner at %.1f degrees, %d turns counted; "
        "launch %d (preferences in %s)\n",
        seconds, static_cast<unsigned long long>(program.clock().frameCount()),
        s ? static_cast<double>(go->transform()->eulerAngles().y) : 0.0, s ? s->turns : 0, launches,
        data.c_str());
    return 0;
}
