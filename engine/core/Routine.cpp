#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

bool Routine::Step(float scaledDelta) {
    if (Done()) return false;
    promise_type& p = handle_.promise();
    if (begun_) {
        if (p.waitSeconds > 0) {
            p.waitSeconds -= scaledDelta;
            // The tolerance keeps float sums of frame times (ten 0.1 s frames) from costing a frame.
            if (p.waitSeconds > 1e-6f) return true;
            p.waitSeconds = 0;
        }
        if (p.waitUntil) {
            if (!p.waitUntil()) return true;
            p.waitUntil = nullptr;
        }
    }
    begun_ = true;
    handle_.resume();
    if (p.error) {
        // Rethrown here so the caller decides; the coroutine is at its final suspend and is done.
        std::exception_ptr error = std::move(p.error);
        p.error = nullptr;
        std::rethrow_exception(error);
    }
    return !handle_.done();
}

bool RoutineHandle::IsRunning() const {
    auto entry = entry_.lock();
    return entry && !entry->stopped && !entry->routine.Done() && (!entry->hasOwner || entry->owner);
}

void RoutineHandle::Stop() {
    // Only marked: the routine may be the one running right now, so its frame is freed by Update.
    if (auto entry = entry_.lock()) entry->stopped = true;
}

RoutineHandle Routines::Start(Routine routine, GameObject* owner) {
    auto entry = std::make_shared<RoutineHandle::Entry>();
    entry->routine = std::move(routine);
    entry->hasOwner = owner != nullptr;
    entry->owner.Reset(owner);
    running_.push_back(entry);
    RoutineHandle handle;
    handle.entry_ = entry;
    return handle;
}

void Routines::StopAll() {
    auto all = std::move(running_);
    running_.clear();
    for (auto& e : all) e->stopped = true;
}

int Routines::RunningCount() const {
    return static_cast<int>(std::count_if(running_.begin(), running_.end(), [](auto& e) {
        return !e->stopped && !e->routine.Done() && (!e->hasOwner || e->owner);
    }));
}

void Routines::Update(float scaledDelta) {
    // A snapshot: a routine may start or stop routines (itself included) while it runs. Routines
    // started during the pass are not in it, so they take their first step on the next pass.
    auto pass = running_;
    for (auto& e : pass) {
        if (e->stopped) continue;
        if (e->hasOwner && !e->owner) {
            e->stopped = true;
            continue;
        }
        try {
            if (!e->routine.Step(scaledDelta)) e->stopped = true;
        } catch (const std::exception& ex) {
            Log::Error(std::string("routine failed: ") + ex.what());
            e->stopped = true;
        } catch (...) {
            Log::Error("routine failed with an unknown exception");
            e->stopped = true;
        }
    }
    std::erase_if(running_, [](auto& e) { return e->stopped || (e->hasOwner && !e->owner); });
}

}  // namespace engine
