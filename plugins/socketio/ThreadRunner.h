// The send worker: one background thread that runs queued actions one at a time, oldest first.
// ExecuteAction may be called from any thread; an action that throws is logged and the worker goes
// on with the next. Whatever an action needs must be captured when it is queued.
#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Quillmoor::Networking {

class ThreadRunner {
public:
    using Action = std::function<void()>;

    // The single runner, made on first use (again after a Dispose).
    static std::shared_ptr<ThreadRunner> Instance();

    ThreadRunner();
    ~ThreadRunner();
    ThreadRunner(const ThreadRunner&) = delete;
    ThreadRunner& operator=(const ThreadRunner&) = delete;

    // Queues the action; an empty one, or any after Dispose, is ignored.
    void ExecuteAction(Action action);
    // Runs what is queued already, then ends the worker; the single instance is forgotten.
    void Dispose();
    bool Disposed() const;
    // Waits until the queue is empty and no action runs; false when `timeout` passed first.
    bool WaitIdle(std::chrono::milliseconds timeout);

private:
    void Run();

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Action> _threadActions;
    bool _running = false;
    bool _stopRequested = false;
    bool _disposed = false;
    std::thread _actionsThread;
};

}  // namespace Quillmoor::Networking
