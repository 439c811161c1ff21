// Worker threads that decode pictures off the frame loop. Jobs run in the order given; a pool
// being destroyed finishes every job it was given before its threads end, so nothing waiting on a
// job's result is left hanging.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class DecodePool {
  public:
    // Threads start with the first job.
    explicit DecodePool(unsigned workers);
    ~DecodePool();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

    void submit(std::function<void()> job);
    // As many workers as the processor has cores to spare for the frame loop, within [1, 6].
    static unsigned defaultWorkers();

  private:
    void work();

    unsigned workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::jthread> threads_;  // last: joined before the queue goes
};

}  // namespace platform
