/*
 * Supplies a component that turns engine callbacks, named messages and routine steps into text, so
 * tests can compare their order as plain strings.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace mk::test {

/// Writes every engine callback it gets into a shared journal as "<label>.<hook>".
class Recorder : public Behaviour {
    MK_COMPONENT(Recorder, Behaviour)
public:
    // Not owned. It must outlive the component, since onDestroy still writes through it; while it
    // is null, notes are dropped.
    std::vector<std::string>* journal = nullptr;
    std::string label = "r";
    int updates = 0;
    float lastDelta = -1;

    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onFixedStep() override { note("fixed"); }
    void onUpdate() override {
        ++updates;
        lastDelta = Time::deltaTime();
        note("update");
    }
    void onLateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void Ping() { note("Ping"); }
    void Take(int v) { note("Take" + std::to_string(v)); }

    Routine waitThenNote(float seconds, std::string what) {
        co_await waitSeconds(seconds);
        note(what);
    }
    // Writes before it waits: with frames = 5, tick0 comes as soon as the routine first runs and
    // tick4 after four waits.
    Routine everyFrame(int frames) {
        for (int i = 0; i < frames; ++i) {
            note("tick" + std::to_string(i));
            co_await nextFrame();
        }
    }

    void note(const std::string& what) {
        if (journal) journal->push_back(label + "." + what);
    }
};

} // namespace mk::test
