#pragma once
// A pool of worker threads created once and kept: each Run hands the same job
// to a number of parts, runs part 0 on the calling thread and returns when
// every part is done. No thread is created or memory allocated once the pool
// has grown to the largest number of parts asked for. A thread the system
// cannot start leaves the pool at the threads it has: a job then runs in
// fewer parts (one, on the caller alone, when no worker could be started).
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    using Job = void (*)(void* context, int part, int parts);

    WorkerPool() = default;
    // Stops and joins the workers.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs job in `parts` parts, or in fewer when the threads cannot be had;
    // the job learns the number it runs in.
    void Run(int parts, Job job, void* context);
    // Worker threads running (the caller's own thread not counted).
    int Workers() const { return static_cast<int>(workers_.size()); }

    // The pool of the engine; never destroyed, so that exit never waits for
    // (or tears down) a worker.
    static WorkerPool& Shared();

private:
    void Work(int part);

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::vector<std::thread> workers_;  // worker k runs part k + 1
    Job job_ = nullptr;
    void* context_ = nullptr;
    int parts_ = 0;
    int pending_ = 0;
    unsigned long long generation_ = 0;
    bool stopping_ = false;
    bool capped_ = false;  // a thread could not be started: no more are tried
};

}  // namespace engine
