#pragma once
// Move sets: shortest wins that differ only in the order of the same clicks
// are one. A multiset of clicks is summed as random 64-bit words, one per
// click, so the sum is the same in any order; positions on shortest wins
// carry the sums of the routes that reach them.
#include <cstdint>
#include <unordered_set>

#include "CODE/rules/level_data.h"
#include "tools/solver/position_key.h"

namespace burrow::solver {

using MoveSets = std::unordered_set<std::uint64_t>;

inline std::uint64_t click_word(const rules::Click& c) {
    auto code = [](rules::Cell cell) { return static_cast<std::uint64_t>((cell.x + 64) * 256 + (cell.y + 64)); };
    return mix64(code(c.pick) << 20 ^ code(c.target) ^ 0x5bd1e9955bd1e995ull);
}

class MoveSetCounter {
public:
    static constexpr std::size_t CAP = 4'000'000;

    // Adds every route of `from` continued by `click` to `to`.
    void extend(const MoveSets& from, const rules::Click& click, MoveSets& to) {
        const std::uint64_t word = click_word(click);
        for (std::uint64_t sum : from) {
            if (held_ >= CAP) {
                capped_ = true;
                return;
            }
            if (to.insert(sum + word).second) ++held_;
        }
    }
    MoveSets& finished() { return finished_; }
    bool capped() const { return capped_; }

private:
    MoveSets finished_;
    std::size_t held_ = 0;
    bool capped_ = false;
};

}  // namespace burrow::solver
