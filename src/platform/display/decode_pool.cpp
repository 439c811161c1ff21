#include "platform/display/decode_pool.hpp"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace platform {

DecodePool::DecodePool(unsigned workers) : workers_(std::max(1u, workers)) {}

DecodePool::~DecodePool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    threads_.clear();  // joins, once the queue is empty
}

unsigned DecodePool::defaultWorkers() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 6u);
}

void DecodePool::submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (threads_.size() < workers_) {
            threads_.emplace_back([this] { work(); });
        }
    }
    wake_.notify_one();
}

void DecodePool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) {
                // SDL keeps per-thread data (its error text) for threads it did not start.
                SDL_TLSCleanup();
                return;  // stopping, and nothing left
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

}  // namespace platform
