/*
 * Owns the coroutine frames of started routines and resumes each when its wait is over. Starting a
 * routine runs it at once up to its first suspension; from then on the two ticks compare its
 * stored wait with the counters they are given. Routines may start or stop routines while they
 * run, so an ended entry first loses only its handle, and the ticks erase it later when no routine
 * is being resumed.
 */
#include "platform/core/RoutineRunner.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace mk {

RoutineRunner::~RoutineRunner() {
    clear();
}

// Takes over the coroutine frame. An empty routine gives a null handle, and one that ends before
// its first wait gives a handle that already reads as finished.
RoutineHandle RoutineRunner::start(Behaviour& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    std::uint64_t id = nextId_++;
    // Listed before it first runs, so a stop call made from inside the routine finds its entry.
    entries_.push_back({id, owner.objectId(), owner.gameObject()->objectId(), h});
    resume(entries_.size() - 1);
    return {id};
}

void RoutineRunner::resume(std::size_t index) {
    // The handle is copied out and the entry looked up again afterwards, because a routine started
    // during h.resume() may reallocate entries_.
    Routine::Handle h = entries_[index].h;
    entries_[index].running = true;
    ++depth_;
    h.resume();
    --depth_;
    // Only appends happen while a routine runs, so the index still holds.
    Entry& e = entries_[index];
    e.running = false;
    if (h.done() || e.stopRequested) finish(e);
}

// A routine that is still executing cannot have its frame destroyed under it, so it is only
// marked; resume() calls this again once the routine has suspended and running is cleared.
void RoutineRunner::finish(Entry& e) {
    if (e.running) {
        e.stopRequested = true;
        return;
    }
    if (e.h) e.h.destroy();
    e.h = {};
}

void RoutineRunner::stop(RoutineHandle handle) {
    for (Entry& e : entries_)
        if (e.id == handle.id && e.h) finish(e);
}

void RoutineRunner::stopAllOf(const Behaviour& owner) {
    for (Entry& e : entries_)
        if (e.owner == owner.objectId() && e.h) finish(e);
}

void RoutineRunner::stopAllOfObject(const GameObject& go) {
    for (Entry& e : entries_)
        if (e.ownerObject == go.objectId() && e.h) finish(e);
}

bool RoutineRunner::running(RoutineHandle handle) const {
    // A routine marked to stop counts as finished right away, although it still executes up to its
    // next suspension.
    for (const Entry& e : entries_)
        if (e.id == handle.id) return static_cast<bool>(e.h) && !e.stopRequested;
    return false;
}

void RoutineRunner::tickFrame(std::uint64_t frame, double time, double realtime) {
    // The count is taken up front: routines started during this pass have already run to their
    // first wait and are next looked at in a later tick.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Resuming a coroutine that is not suspended is undefined, so a tick made from inside a
        // routine must pass over it.
        if (!entries_[i].h || entries_[i].running) continue;
        // A routine ends with its owner: its frame is destroyed without running any further step.
        if (!ObjectTable::get(entries_[i].owner)) {
            finish(entries_[i]);
            continue;
        }
        // This refers into the coroutine frame, not into entries_, so it survives a condition that
        // starts another routine.
        RoutineWait& w = entries_[i].h.promise().wait;
        // A routine suspended in frame 10 is first considered in frame 11, whatever it waits for.
        if (w.kind == RoutineWait::NextFixedStep || frame <= w.frame) continue;
        bool ready = false;
        switch (w.kind) {
        case RoutineWait::Seconds:
            ready = time >= w.until;
            break;
        case RoutineWait::RealSeconds:
            ready = realtime >= w.until;
            break;
        case RoutineWait::Until:
            try {
                ready = !w.cond || w.cond();
            } catch (const std::exception& ex) {
                Log::error(std::string("Exception in routine wait: ") + ex.what());
                finish(entries_[i]);
                continue;
            }
            break;
        default:
            ready = true;
            break;
        }
        if (ready) resume(i);
    }
    // While a routine is being resumed, outer calls still hold indexes into entries_, so erasing
    // has to wait.
    if (depth_ == 0) compact();
}

void RoutineRunner::tickFixedStep(std::uint64_t fixedStep) {
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!entries_[i].h || entries_[i].running) continue;
        if (!ObjectTable::get(entries_[i].owner)) {
            finish(entries_[i]);
            continue;
        }
        const RoutineWait& w = entries_[i].h.promise().wait;
        // A routine that suspended at step count 7 resumes in the first tick given 8 or more.
        if (w.kind == RoutineWait::NextFixedStep && fixedStep > w.frame) resume(i);
    }
    if (depth_ == 0) compact();
}

void RoutineRunner::compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.h && !e.running; });
}

// Coroutine handles do not free their frames, so suspended routines are destroyed by hand before
// the list is emptied.
void RoutineRunner::clear() {
    for (Entry& e : entries_)
        if (e.h && !e.running) e.h.destroy();
    entries_.clear();
}

} // namespace mk
