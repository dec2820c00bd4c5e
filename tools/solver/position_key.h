#pragma once
// A position packed into a few 64-bit words: 12 bits a piece (cell, facing),
// 9 bits a log (its first cell) or a swim ring (its cell), 12 a crab (cell, lane). Rabbits are
// interchangeable (a click picks by cell, never by name), so their entries are
// stored sorted; likewise the squirrels. While two pieces of one kind share a
// cell the list order decides which one a click picks or a carrier takes, so
// such a list is stored as it stands, behind a marker bit that keeps the two
// forms apart. Rings are interchangeable too and one to a cell (a paddle finds
// its ring by cell), so they are stored sorted with no marker. Crabs are not: they step in
// list order, so which crab stands where changes the next step (a trio is its middle
// crab, one entry). Each list is packed by
// the form `each_list` names for it: a new kind of piece is one line there.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "CODE/rules/level_state.h"

namespace burrow::solver {

constexpr int MAX_KEY_WORDS = 4;
constexpr std::size_t MAX_PEOPLE = 20;  // rabbits, squirrels, or rings, in one key

template <int W>
struct PositionKey {
    std::array<std::uint64_t, W> w{};
    bool operator==(const PositionKey& o) const {
        for (int i = 0; i < W; ++i) {
            if (w[i] != o.w[i]) return false;
        }
        return true;
    }
};

inline std::uint64_t mix64(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

template <int W>
std::uint64_t key_hash(const PositionKey<W>& k) {
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    for (std::uint64_t v : k.w) h = mix64(h ^ v);
    return h;
}

class KeyCodec {
public:
    // `symmetric` false keeps every list in its own order (the plain search's form).
    KeyCodec(const rules::PieceLists& start, bool symmetric = true);

    int bits() const { return bits_; }
    int words() const { return (bits_ + 63) / 64; }

    template <int W>
    PositionKey<W> encode(const rules::PieceLists& p) const {
        PositionKey<W> k;
        Writer out{k.w.data()};
        each_list(p, [&](auto form, const auto& list) { write(form, out, list); });
        return k;
    }

    // Writes the position into `p`, which must have the start's list sizes.
    template <int W>
    void decode(const PositionKey<W>& k, rules::PieceLists& p) const {
        Reader in{k.w.data()};
        each_list(p, [&](auto form, auto& list) { read(form, in, list); });
    }

    const rules::PieceLists& start() const { return start_; }

private:
    static constexpr int CELL_BITS = 9;
    // How a list is packed.
    struct People {};     // entries, sorted unless two share a cell
    struct Logs {};       // each log's first cell; its shape is the start's
    struct Entries {};    // entries in list order (pads: each keeps its own circuit)
    struct RingCells {};  // cells, sorted (one ring to a cell)
    struct Crabs {};      // cell and lane, in list order

    // Every list of a position in key order, with its form.
    template <typename Lists, typename Visit>
    static void each_list(Lists& p, Visit&& visit) {
        visit(People{}, p.rabbit_list);
        visit(People{}, p.squirell_list);
        visit(Logs{}, p.wood_list);
        visit(Entries{}, p.lily_list);
        visit(RingCells{}, p.swim_ring_list);
        visit(Crabs{}, p.crab_list);
    }
    static int list_bits(People, std::size_t n) { return n == 0 ? 0 : 1 + static_cast<int>(n) * ENTRY_BITS; }
    static int list_bits(Logs, std::size_t n) { return static_cast<int>(n) * CELL_BITS; }
    static int list_bits(Entries, std::size_t n) { return static_cast<int>(n) * ENTRY_BITS; }
    static int list_bits(RingCells, std::size_t n) { return static_cast<int>(n) * CELL_BITS; }
    static int list_bits(Crabs, std::size_t n) { return static_cast<int>(n) * ENTRY_BITS; }
    static constexpr int ENTRY_BITS = 12;
    static constexpr unsigned SCORED_CODE = rules::board_length * rules::board_hight;

    struct Writer {
        std::uint64_t* w;
        int at = 0;
        void put(std::uint64_t v, int n) {
            const int word = at / 64, shift = at % 64;
            w[word] |= v << shift;
            if (shift + n > 64) w[word + 1] |= v >> (64 - shift);
            at += n;
        }
    };
    struct Reader {
        const std::uint64_t* w;
        int at = 0;
        std::uint64_t get(int n) {
            const int word = at / 64, shift = at % 64;
            std::uint64_t v = w[word] >> shift;
            if (shift + n > 64) v |= w[word + 1] << (64 - shift);
            at += n;
            return v & ((std::uint64_t{1} << n) - 1);
        }
    };

    static unsigned cell_code(rules::Cell c) {
        return rules::on_board(c) ? static_cast<unsigned>(c.x * rules::board_hight + c.y) : SCORED_CODE;
    }
    static rules::Cell code_cell(unsigned v) {
        if (v >= SCORED_CODE) return rules::SCORED_COORDS;
        return {static_cast<int>(v) / rules::board_hight, static_cast<int>(v) % rules::board_hight};
    }
    // A scored rabbit's facing no longer matters: it is stored as none.
    static unsigned entry_code(const rules::PieceEntry& e) {
        const unsigned cell = cell_code(e.cell);
        const unsigned facing = cell == SCORED_CODE ? 0u : static_cast<unsigned>(e.direction);
        return cell << 3 | facing;
    }
    static rules::PieceEntry code_entry(unsigned v) {
        return {code_cell(v >> 3), static_cast<rules::Direction>(v & 7u)};
    }

    // Sorts a handful of codes in place (insertion sort: a few entries).
    template <std::size_t N>
    static void sort_codes(std::array<unsigned, N>& codes, std::size_t n) {
        for (std::size_t i = 1; i < n; ++i) {
            const unsigned v = codes[i];
            std::size_t j = i;
            for (; j > 0 && codes[j - 1] > v; --j) codes[j] = codes[j - 1];
            codes[j] = v;
        }
    }

    void write(People, Writer& out, const std::vector<rules::PieceEntry>& list) const {
        const std::size_t n = list.size();
        if (n == 0) return;
        std::array<unsigned, MAX_PEOPLE> codes;
        for (std::size_t i = 0; i < n; ++i) codes[i] = entry_code(list[i]);
        bool sorted = symmetric_;
        if (sorted) {
            sort_codes(codes, n);
            for (std::size_t i = 1; i < n && sorted; ++i) {
                const unsigned cell = codes[i] >> 3;
                sorted = cell == SCORED_CODE || cell != (codes[i - 1] >> 3);
            }
            if (!sorted) {
                for (std::size_t i = 0; i < n; ++i) codes[i] = entry_code(list[i]);
            }
        }
        out.put(sorted ? 0u : 1u, 1);
        for (std::size_t i = 0; i < n; ++i) out.put(codes[i], ENTRY_BITS);
    }
    static void read(People, Reader& in, std::vector<rules::PieceEntry>& list) {
        if (list.empty()) return;
        in.get(1);
        for (rules::PieceEntry& e : list) e = code_entry(static_cast<unsigned>(in.get(ENTRY_BITS)));
    }

    static void write(Logs, Writer& out, const std::vector<rules::WoodEntry>& list) {
        for (const rules::WoodEntry& w : list) out.put(cell_code(w.cells.front()), CELL_BITS);
    }
    void read(Logs, Reader& in, std::vector<rules::WoodEntry>& list) const {
        for (std::size_t i = 0; i < list.size(); ++i) {
            rules::WoodEntry& w = list[i];
            const rules::Cell first = code_cell(static_cast<unsigned>(in.get(CELL_BITS)));
            const rules::WoodEntry& shape = start_.wood_list[i];
            const int dx = first.x - shape.cells.front().x;
            const int dy = first.y - shape.cells.front().y;
            for (std::size_t c = 0; c < shape.cells.size(); ++c) {
                w.cells[c] = {shape.cells[c].x + dx, shape.cells[c].y + dy};
            }
        }
    }

    static void write(Entries, Writer& out, const std::vector<rules::PieceEntry>& list) {
        for (const rules::PieceEntry& e : list) out.put(entry_code(e), ENTRY_BITS);
    }
    static void read(Entries, Reader& in, std::vector<rules::PieceEntry>& list) {
        for (rules::PieceEntry& e : list) e = code_entry(static_cast<unsigned>(in.get(ENTRY_BITS)));
    }

    void write(RingCells, Writer& out, const std::vector<rules::SwimRingEntry>& list) const {
        const std::size_t n = list.size();
        std::array<unsigned, MAX_PEOPLE> codes;
        for (std::size_t i = 0; i < n; ++i) codes[i] = cell_code(list[i].cell);
        if (symmetric_) sort_codes(codes, n);
        for (std::size_t i = 0; i < n; ++i) out.put(codes[i], CELL_BITS);
    }
    static void read(RingCells, Reader& in, std::vector<rules::SwimRingEntry>& list) {
        for (rules::SwimRingEntry& r : list) r.cell = code_cell(static_cast<unsigned>(in.get(CELL_BITS)));
    }

    static void write(Crabs, Writer& out, const std::vector<rules::CrabEntry>& list) {
        for (const rules::CrabEntry& c : list) out.put(entry_code({c.cell, c.lane}), ENTRY_BITS);
    }
    static void read(Crabs, Reader& in, std::vector<rules::CrabEntry>& list) {
        for (rules::CrabEntry& c : list) {
            const rules::PieceEntry e = code_entry(static_cast<unsigned>(in.get(ENTRY_BITS)));
            c = {e.cell, e.direction};
        }
    }

    rules::PieceLists start_;
    bool symmetric_;
    int bits_ = 0;
};

inline KeyCodec::KeyCodec(const rules::PieceLists& start, bool symmetric) : start_(start), symmetric_(symmetric) {
    each_list(start_, [&](auto form, const auto& list) { bits_ += list_bits(form, list.size()); });
}

}  // namespace burrow::solver
