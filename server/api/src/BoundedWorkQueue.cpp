#include "server/api/src/BoundedWorkQueue.h"

namespace Quillmoor::Lanefall::Api {

BoundedWorkQueue::BoundedWorkQueue(int threads, std::size_t maxQueued) : maxQueued_(maxQueued) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

BoundedWorkQueue::~BoundedWorkQueue() { Stop(); }

bool BoundedWorkQueue::TrySubmit(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || queue_.size() >= maxQueued_) return false;
        queue_.push_back(std::move(task));
    }
    ready_.notify_one();
    return true;
}

void BoundedWorkQueue::Stop() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(queue_);
    }
    ready_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
    // Outside the lock: a dropped task's captures may take a while to let go.
    dropped.clear();
}

void BoundedWorkQueue::Work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        task();
    }
}

}  // namespace Quillmoor::Lanefall::Api
