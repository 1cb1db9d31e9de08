/*
 * Spreads the indices of a loop over a set of pool threads and the calling thread. ParallelFor
 * keeps a Job on its own stack and Pool::Run publishes it under mutex_; the woken threads and the
 * caller then draw indices from one atomic counter until it reaches the count. Run returns only
 * after the threads that joined have left, which keeps the stack Job valid while they use it.
 */
#include "engine/core/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Routes a nested ParallelFor around Run, where its thread would otherwise wait for a submitMutex_
// it may already hold.
thread_local bool t_insideParallel = false;

struct Job {
    const std::function<void(size_t)>* body;
    size_t count;
    std::atomic<size_t> next{0};
};

// noexcept: a throwing body ends the program rather than unwinding past threads still working.
void RunIndices(Job& job) noexcept {
    for (size_t i = job.next++; i < job.count; i = job.next++) (*job.body)(i);
}

class Pool {
public:
    Pool() {
        // hardware_concurrency may report 0, which the clamp raises to 1. The caller counts as a
        // worker, so 8 cores start 7 threads and 1 core starts none.
        const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
        for (unsigned i = 1; i < cores; ++i) threads_.emplace_back([this] { WorkerLoop(); });
    }
    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    unsigned workers() const { return static_cast<unsigned>(threads_.size()) + 1; }

    void Run(Job& job) {
        std::lock_guard submit(submitMutex_);  // one job at a time; other callers queue here
        {
            std::lock_guard lock(mutex_);
            current_ = &job;
            ++generation_;
        }
        wake_.notify_all();
        t_insideParallel = true;
        RunIndices(job);
        t_insideParallel = false;
        // No worker joins after this; wait for those still finishing their last index.
        std::unique_lock lock(mutex_);
        current_ = nullptr;
        idle_.wait(lock, [this] { return joined_ == 0; });
    }

private:
    void WorkerLoop() {
        t_insideParallel = true;
        unsigned long seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            // current_ stays set until the caller runs out of indices, so the generation test
            // keeps a worker that has finished this job from joining it again.
            wake_.wait(lock, [&] { return stopping_ || (current_ && generation_ != seen); });
            if (stopping_) return;
            seen = generation_;
            Job* job = current_;
            ++joined_;
            lock.unlock();
            RunIndices(*job);
            lock.lock();
            if (--joined_ == 0) idle_.notify_all();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex submitMutex_, mutex_;
    std::condition_variable wake_, idle_;
    Job* current_ = nullptr;
    unsigned long generation_ = 0;
    int joined_ = 0;
    bool stopping_ = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

void ParallelFor(size_t count, const std::function<void(size_t index)>& body) {
    Job job{&body, count};
    if (count <= 1 || t_insideParallel || ThePool().workers() == 1) {
        RunIndices(job);
        return;
    }
    ThePool().Run(job);
}

unsigned ParallelWorkers() { return ThePool().workers(); }

}  // namespace engine
