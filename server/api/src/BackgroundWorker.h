// One thread that runs jobs in the order they were posted, away from the request that posted them
// (so an answer takes the same time whatever the job then finds). Destruction runs what is queued
// and joins.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Quillmoor::Lanefall::Api {

class BackgroundWorker {
public:
    BackgroundWorker();
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // A job's exception is logged and dropped.
    void Post(std::function<void()> job);
    // Returns once every job posted before the call has run.
    void Drain();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace Quillmoor::Lanefall::Api
