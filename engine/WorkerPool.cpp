/*
 * Hands a job to waiting threads by publishing it under mutex_ and raising generation_, then
 * counts them back in through pending_. The caller works too, as part 0. The shared fields hold a
 * single job, so a Run in several parts must return before another begins, on this thread or a
 * different one.
 */
#include "engine/WorkerPool.h"

#include <algorithm>
#include <exception>

namespace engine {

WorkerPool& WorkerPool::Shared() {
    static WorkerPool* pool = new WorkerPool;
    return *pool;
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void WorkerPool::Run(int parts, Job job, void* context) {
    if (parts <= 1) {
        job(context, 0, 1);
        return;
    }
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!capped_ && static_cast<int>(workers_.size()) < parts - 1) {
            const int part = static_cast<int>(workers_.size()) + 1;
            try {
                workers_.emplace_back([this, part] { Work(part); });
            } catch (const std::exception&) {
                // No stack or no thread to be had (the system's limits): the
                // threads there are do the work, and no more are tried.
                capped_ = true;
            }
        }
        parts = std::min(parts, static_cast<int>(workers_.size()) + 1);
        if (parts == 1) {
            lock.unlock();
            job(context, 0, 1);
            return;
        }
        job_ = job;
        context_ = context;
        parts_ = parts;
        pending_ = parts - 1;
        ++generation_;
    }
    wake_.notify_all();
    job(context, 0, parts);
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return pending_ == 0; });
}

void WorkerPool::Work(int part) {
    unsigned long long seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // A thread that starts after the notify still finds its job, because it compares
        // generations under the lock and does not rely on the signal.
        wake_.wait(lock, [&] { return generation_ != seen || stopping_; });
        if (stopping_) return;
        seen = generation_;
        // Such a worker was not counted in pending_ and must not lower it: with 4 workers and 3
        // parts, pending_ starts at 2 and parts 3 and 4 wait again.
        if (part >= parts_) continue;
        const Job job = job_;
        void* const context = context_;
        const int parts = parts_;
        lock.unlock();
        job(context, part, parts);
        lock.lock();
        if (--pending_ == 0) finished_.notify_one();
    }
}

}  // namespace engine
