#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace mk {

class Behaviour;
class GameObject;

/// Runs the step routines of every behaviour.
class RoutineRunner {
public:
    RoutineRunner() { entries_.reserve(64); } // enough for a level's routines at once
    ~RoutineRunner();
    RoutineHandle start(Behaviour& owner, Routine routine);
    void stop(RoutineHandle h);
    void stopAllOf(const Behaviour& owner);
    void stopAllOfObject(const GameObject& go);
    bool running(RoutineHandle h) const;
    /// Resumes routines waiting for a frame, for seconds or for a condition.
    void tickFrame(std::uint64_t frame, double time, double realtime);
    /// Resumes routines waiting for a physics step.
    void tickFixedStep(std::uint64_t fixedStep);
    void clear();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::uint64_t id;
        ObjectId owner;
        ObjectId ownerObject;
        Routine::Handle h;
        bool running = false;
        bool stopRequested = false;
    };
    void resume(std::size_t index);
    void finish(Entry& e);
    void compact();
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
};

} // namespace mk
