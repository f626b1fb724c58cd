#pragma once

namespace mk {

/// An engine service stepped by the frame loop (input, physics, audio, ...).
/// Systems run in ascending order(); see Program::frame for where each hook falls.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int order() const { return 0; }
    virtual void beginFrame() {}
    /// After every behaviour's physics step: advance the simulation.
    virtual void fixedStep(float /*dt*/) {}
    /// After the simulation step: deliver contacts.
    virtual void afterFixedStep() {}
    virtual void endFrame() {}
    /// Before the scene's objects are destroyed by a scene load.
    virtual void beforeSceneUnload() {}
    /// Once they are gone, before the next scene is built.
    virtual void afterSceneUnload() {}
};

} // namespace mk
