/*
 * Takes actions from its callers into a queue and runs them on one thread in the order they came.
 * _mutex guards the queue and the flags; _wake tells the worker of new work or a stop, and _idle
 * tells WaitIdle that the queue has run dry. Dispose refuses further actions, lets the worker
 * finish the queue and then joins it.
 */
#include "plugins/socketio/ThreadRunner.h"

#include <exception>
#include <string>
#include <typeinfo>

#include "plugins/socketio/Logger.h"

namespace Quillmoor::Networking {

namespace {
std::mutex g_instanceMutex;
std::shared_ptr<ThreadRunner> g_instance;
}  // namespace

std::shared_ptr<ThreadRunner> ThreadRunner::Instance() {
    std::lock_guard lock(g_instanceMutex);
    if (!g_instance) g_instance = std::make_shared<ThreadRunner>();
    return g_instance;
}

ThreadRunner::ThreadRunner() : _actionsThread([this] { Run(); }) {}

ThreadRunner::~ThreadRunner() { Dispose(); }

void ThreadRunner::ExecuteAction(Action action) {
    if (!action) return;
    {
        std::lock_guard lock(_mutex);
        if (_stopRequested) return;
        _threadActions.push_back(std::move(action));
    }
    _wake.notify_one();
}

void ThreadRunner::Dispose() {
    {
        std::lock_guard lock(_mutex);
        if (_disposed) return;
        _disposed = true;
        _stopRequested = true;
    }
    _wake.notify_one();
    // A thread cannot join itself, so a Dispose called from within an action detaches the worker
    // instead.
    if (_actionsThread.joinable() && _actionsThread.get_id() != std::this_thread::get_id()) _actionsThread.join();
    else if (_actionsThread.joinable()) _actionsThread.detach();
    Logger::Debug("[ThreadRunner] Thread running ended");
    std::lock_guard lock(g_instanceMutex);
    if (g_instance.get() == this) g_instance.reset();
}

bool ThreadRunner::Disposed() const {
    std::lock_guard lock(_mutex);
    return _disposed;
}

bool ThreadRunner::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(_mutex);
    return _idle.wait_for(lock, timeout, [this] { return _threadActions.empty() && !_running; });
}

void ThreadRunner::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        // Waiting on the queue instead of polling it: an emit leaves as soon as it is queued.
        _wake.wait(lock, [this] { return _stopRequested || !_threadActions.empty(); });
        // The wait ends with an empty queue only after a stop request, so actions queued before
        // Dispose still run.
        if (_threadActions.empty()) break;
        Action action = std::move(_threadActions.front());
        _threadActions.pop_front();
        _running = true;
        lock.unlock();
        try {
            action();
        } catch (const std::exception& e) {
            Logger::Error(std::string("[ThreadRunner] Thread action exception: ") + e.what() + "\n" + typeid(e).name() + "\n");
        } catch (...) {
            Logger::Error("[ThreadRunner] Thread action exception: unknown\n\n");
        }
        // Drops what the action captured before the lock is taken and before WaitIdle can return;
        // a captured object may run its destructor here.
        action = nullptr;
        lock.lock();
        _running = false;
        if (_threadActions.empty()) _idle.notify_all();
    }
    _running = false;
    _idle.notify_all();
}

}  // namespace Quillmoor::Networking
