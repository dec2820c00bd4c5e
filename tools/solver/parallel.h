#pragma once
// Runs `work(worker, item)` for items 0..count-1 on `threads` threads, which
// take items in chunks; small jobs run on the calling thread alone.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace burrow::solver {

inline unsigned default_threads() { return std::max(1u, std::thread::hardware_concurrency()); }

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

}  // namespace burrow::solver
