// Frame routines: C++20 coroutines run a step per frame by the World, after the tweens. A routine
// waits with `co_await NextFrame{}`, `co_await WaitForSeconds{s}` (scaled time) or
// `co_await WaitUntil{predicate}`. A routine started with an owner stops when the owner is destroyed.
//
//   Routine LoadLevel(Scenes& s) { co_await WaitForSeconds{1}; while (!op->isDone) co_await NextFrame{}; }
//   world.routines().Start(LoadLevel(...), ownerObject);
#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct NextFrame {};
struct WaitForSeconds { float seconds; };
struct WaitUntil { std::function<bool()> predicate; };

class Routine {
public:
    struct promise_type {
        float waitSeconds = 0;
        std::function<bool()> waitUntil;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::suspend_always await_transform(NextFrame) { return {}; }
        std::suspend_always await_transform(WaitForSeconds w) { waitSeconds = w.seconds; return {}; }
        std::suspend_always await_transform(WaitUntil w) { waitUntil = std::move(w.predicate); return {}; }
    };
    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept { std::swap(handle_, o.handle_); return *this; }
    Routine(const Routine&) = delete;
    ~Routine() { if (handle_) handle_.destroy(); }
    // Runs the routine until its next wait is due; returns false once it has finished.
    bool Step(float scaledDelta);
    bool Done() const { return !handle_ || handle_.done(); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
    bool begun_ = false;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    void Stop();

private:
    friend class Routines;
    struct Entry;
    std::weak_ptr<Entry> entry_;
};

class Routines {
public:
    // The first step runs on the next Update pass (not inside Start).
    RoutineHandle Start(Routine routine, GameObject* owner = nullptr);
    void StopAll();
    int RunningCount() const;
    void Update(float scaledDelta);

private:
    std::vector<std::shared_ptr<RoutineHandle::Entry>> running_;
};

struct RoutineHandle::Entry {
    Routine routine;
    Ref<GameObject> owner;
    bool hasOwner = false;
    bool stopped = false;
};

}  // namespace engine
