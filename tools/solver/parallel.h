#pragma once
// Work split over threads. `parallel_for` starts its threads for one job (a batch of
// whole searches); `WorkerPool` keeps its threads for a whole search, whose layers and
// merges are many short jobs each.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace burrow::solver {

inline unsigned default_threads() { return std::max(1u, std::thread::hardware_concurrency()); }

// Runs `work(worker, item)` for items 0..count-1 on `threads` threads, which
// take items in chunks; small jobs run on the calling thread alone.
template <typename Work>
void parallel_for(std::size_t count, unsigned threads, std::size_t chunk, Work&& work) {
    if (threads <= 1 || count <= chunk) {
        for (std::size_t i = 0; i < count; ++i) work(0u, i);
        return;
    }
    std::atomic<std::size_t> next{0};
    auto run = [&](unsigned worker) {
        for (;;) {
            const std::size_t begin = next.fetch_add(chunk);
            if (begin >= count) return;
            const std::size_t end = std::min(count, begin + chunk);
            for (std::size_t i = begin; i < end; ++i) work(worker, i);
        }
    };
    const unsigned n = static_cast<unsigned>(std::min<std::size_t>(threads, (count + chunk - 1) / chunk));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < n; ++t) pool.emplace_back(run, t);
    run(0);
    for (std::thread& t : pool) t.join();
}

// Threads started once and woken for each job; the calling thread works as worker 0.
class WorkerPool {
public:
    explicit WorkerPool(unsigned threads) : threads_(std::max(1u, threads)) {
        for (unsigned t = 1; t < threads_; ++t) pool_.emplace_back([this, t] { serve(t); });
    }
    ~WorkerPool() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : pool_) t.join();
    }
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    unsigned threads() const { return threads_; }

    // As parallel_for, on at most `most` of the pool's threads.
    template <typename Work>
    void run(std::size_t count, std::size_t chunk, Work&& work, unsigned most = ~0u) {
        const unsigned n = static_cast<unsigned>(std::min<std::size_t>({threads_, most, (count + chunk - 1) / chunk}));
        if (n <= 1) {
            for (std::size_t i = 0; i < count; ++i) work(0u, i);
            return;
        }
        Job job{count, chunk, &work, [](void* w, unsigned worker, std::size_t i) { (*static_cast<Work*>(w))(worker, i); }};
        {
            std::lock_guard lock(mutex_);
            job_ = &job;
            helpers_ = n - 1;
            busy_ = n - 1;
            ++generation_;
        }
        wake_.notify_all();
        take_items(job, 0);
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return busy_ == 0; });
        job_ = nullptr;
    }

private:
    struct Job {
        std::size_t count;
        std::size_t chunk;
        void* work;
        void (*call)(void*, unsigned, std::size_t);
        std::atomic<std::size_t> next{0};
    };

    static void take_items(Job& job, unsigned worker) {
        for (;;) {
            const std::size_t begin = job.next.fetch_add(job.chunk);
            if (begin >= job.count) return;
            const std::size_t end = std::min(job.count, begin + job.chunk);
            for (std::size_t i = begin; i < end; ++i) job.call(job.work, worker, i);
        }
    }

    void serve(unsigned worker) {
        std::uint64_t seen = 0;
        for (;;) {
            Job* job = nullptr;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
                if (stop_) return;
                seen = generation_;
                if (worker > helpers_) continue;  // a small job: not this thread's
                job = job_;
            }
            take_items(*job, worker);
            std::lock_guard lock(mutex_);
            if (--busy_ == 0) done_.notify_one();
        }
    }

    unsigned threads_;
    std::vector<std::thread> pool_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    Job* job_ = nullptr;
    unsigned helpers_ = 0;
    unsigned busy_ = 0;
    std::uint64_t generation_ = 0;
    bool stop_ = false;
};

}  // namespace burrow::solver
