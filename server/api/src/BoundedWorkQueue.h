// A few threads of their own for slow work (password hashes), behind a queue of bounded length:
// a flood of such work waits here, or is turned away, instead of taking the threads every other
// call runs on.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Quillmoor::Lanefall::Api {

class BoundedWorkQueue {
public:
    BoundedWorkQueue(int threads, std::size_t maxQueued);
    // Stop().
    ~BoundedWorkQueue();
    BoundedWorkQueue(const BoundedWorkQueue&) = delete;
    BoundedWorkQueue& operator=(const BoundedWorkQueue&) = delete;

    // False (and `task` is not kept) when the queue is full or stopped.
    bool TrySubmit(std::function<void()> task);
    // Finishes the task each thread runs, drops the queued ones and joins. Safe to call twice.
    void Stop();
    int threads() const { return static_cast<int>(threads_.size()); }

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> queue_;
    std::size_t maxQueued_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace Quillmoor::Lanefall::Api
