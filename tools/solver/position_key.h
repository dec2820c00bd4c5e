#pragma once
// A position packed into a few 64-bit words. Every kind of the piece table is packed by
// what its entry type declares it holds (`EntryFields`): 9 bits a cell, 3 a facing or lane,
// 1 a flag; a log by its first cell (its shape is the start's). An entry off the board (a
// scored rabbit) keeps only its cell. How a kind's list is ordered is the kind's
// `KeyOrder`: interchangeable pieces (rabbits, squirrels) are stored sorted, but while two
// share a cell the list order decides which one a click picks or a carrier takes, so such
// a list is stored as it stands, behind a marker bit that keeps the two forms apart; rings
// are interchangeable and one to a cell, so sorted with no marker; pads and crabs are each
// themselves (a circuit of their own, a stepping order). The level's switches follow.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include <tuple>
#include <utility>

#include "CODE/rules/level_state.h"
#include "CODE/rules/piece_kinds.h"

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
        rules::each_piece_kind([&](const auto& row) { write_list(row.key_order, out, p.*row.list); });
        out.put(entry_code(p.switches), entry_bits<rules::LevelSwitches>());
        return k;
    }

    // Writes the position into `p`, which must have the start's list sizes.
    template <int W>
    void decode(const PositionKey<W>& k, rules::PieceLists& p) const {
        Reader in{k.w.data()};
        rules::each_piece_kind([&](const auto& row) { read_list(row.key_order, in, p.*row.list, start_.*row.list); });
        read_entry(static_cast<unsigned>(in.get(entry_bits<rules::LevelSwitches>())), p.switches, start_.switches);
    }

    const rules::PieceLists& start() const { return start_; }

    // The bits an entry of this type takes: the sum of its changing fields'.
    template <class Entry>
    static constexpr int entry_bits() {
        return std::apply([](auto... field) { return (0 + ... + field_bits(field)); },
                          rules::EntryFields<Entry>::changing);
    }

private:
    static constexpr int CELL_BITS = 9;
    static constexpr unsigned SCORED_CODE = rules::board_length * rules::board_hight;
    static constexpr std::size_t MAX_LIST = 32;

    // The bits of one field, by its type.
    template <class E>
    static constexpr int field_bits(rules::Cell E::*) { return CELL_BITS; }
    template <class E>
    static constexpr int field_bits(std::vector<rules::Cell> E::*) { return CELL_BITS; }  // the first cell
    template <class E>
    static constexpr int field_bits(rules::Direction E::*) { return 3; }
    template <class E>
    static constexpr int field_bits(bool E::*) { return 1; }

    static unsigned cell_code(rules::Cell c) {
        return rules::on_board(c) ? static_cast<unsigned>(c.x * rules::board_hight + c.y) : SCORED_CODE;
    }
    static rules::Cell code_cell(unsigned v) {
        if (v >= SCORED_CODE) return rules::SCORED_COORDS;
        return {static_cast<int>(v) / rules::board_hight, static_cast<int>(v) % rules::board_hight};
    }
    static unsigned value_code(rules::Cell c) { return cell_code(c); }
    static unsigned value_code(const std::vector<rules::Cell>& cells) { return cell_code(cells.front()); }
    static unsigned value_code(rules::Direction d) { return static_cast<unsigned>(d); }
    static unsigned value_code(bool b) { return b ? 1u : 0u; }
    static void set_value(rules::Cell& c, unsigned v, const rules::Cell&) { c = code_cell(v); }
    static void set_value(rules::Direction& d, unsigned v, rules::Direction) { d = static_cast<rules::Direction>(v); }
    static void set_value(bool& b, unsigned v, bool) { b = v != 0; }
    // A log's cells: the start's shape moved onto its first cell.
    static void set_value(std::vector<rules::Cell>& cells, unsigned v, const std::vector<rules::Cell>& shape) {
        const rules::Cell first = code_cell(v);
        const int dx = first.x - shape.front().x;
        const int dy = first.y - shape.front().y;
        for (std::size_t c = 0; c < shape.size(); ++c) cells[c] = {shape[c].x + dx, shape[c].y + dy};
    }

    // The entry's changing fields, the first in the highest bits. An entry whose first field
    // is a cell off the board keeps only that cell: a scored rabbit's facing no longer matters.
    template <class Entry>
    static unsigned entry_code(const Entry& e) {
        unsigned code = 0;
        bool off_board = false;
        bool first = true;
        auto add = [&](auto field) {
            const unsigned v = off_board ? 0u : value_code(e.*field);
            if (first && field_bits(field) == CELL_BITS && v == SCORED_CODE) off_board = true;
            first = false;
            code = code << field_bits(field) | v;
        };
        std::apply([&](auto... field) { (add(field), ...); }, rules::EntryFields<Entry>::changing);
        return code;
    }
    template <class Entry>
    static void read_entry(unsigned code, Entry& e, const Entry& start) {
        using Fields = std::decay_t<decltype(rules::EntryFields<Entry>::changing)>;
        read_fields(code, e, start, std::make_index_sequence<std::tuple_size_v<Fields>>{});
    }
    template <class Entry, std::size_t... I>
    static void read_fields([[maybe_unused]] unsigned code, [[maybe_unused]] Entry& e, [[maybe_unused]] const Entry& start,
                            std::index_sequence<I...>) {
        // Fields come off the low end: the last declared first.
        (read_field<sizeof...(I) - 1 - I>(code, e, start), ...);
    }
    template <std::size_t At, class Entry>
    static void read_field(unsigned& code, Entry& e, const Entry& start) {
        constexpr auto field = std::get<At>(rules::EntryFields<Entry>::changing);
        constexpr int n = field_bits(field);
        set_value(e.*field, code & ((1u << n) - 1u), start.*field);
        code >>= n;
    }
    // The cell of an entry code (its first field).
    template <class Entry>
    static unsigned code_cell_part(unsigned code) {
        return code >> (entry_bits<Entry>() - CELL_BITS);
    }

    template <class Entry>
    static int list_bits(rules::KeyOrder order, std::size_t n) {
        const int marker = order == rules::KeyOrder::sorted_unless_shared && n > 0 ? 1 : 0;
        return marker + static_cast<int>(n) * entry_bits<Entry>();
    }

    struct Writer {
        std::uint64_t* w;
        int at = 0;
        void put(std::uint64_t v, int n) {
            if (n == 0) return;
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
            if (n == 0) return 0;
            const int word = at / 64, shift = at % 64;
            std::uint64_t v = w[word] >> shift;
            if (shift + n > 64) v |= w[word + 1] << (64 - shift);
            at += n;
            return v & ((std::uint64_t{1} << n) - 1);
        }
    };

    // Sorts a handful of codes in place (insertion sort: a few entries).
    static void sort_codes(std::array<unsigned, MAX_LIST>& codes, std::size_t n) {
        for (std::size_t i = 1; i < n; ++i) {
            const unsigned v = codes[i];
            std::size_t j = i;
            for (; j > 0 && codes[j - 1] > v; --j) codes[j] = codes[j - 1];
            codes[j] = v;
        }
    }

    template <class Entry>
    void write_list(rules::KeyOrder order, Writer& out, const std::vector<Entry>& list) const {
        const std::size_t n = list.size();
        if (n == 0) return;
        constexpr int bits = entry_bits<Entry>();
        std::array<unsigned, MAX_LIST> codes;
        for (std::size_t i = 0; i < n; ++i) codes[i] = entry_code(list[i]);
        switch (order) {
            case rules::KeyOrder::list_order: break;
            case rules::KeyOrder::sorted:
                if (symmetric_) sort_codes(codes, n);
                break;
            case rules::KeyOrder::sorted_unless_shared: {
                bool sorted = symmetric_;
                if (sorted) {
                    sort_codes(codes, n);
                    for (std::size_t i = 1; i < n && sorted; ++i) {
                        const unsigned cell = code_cell_part<Entry>(codes[i]);
                        sorted = cell == SCORED_CODE || cell != code_cell_part<Entry>(codes[i - 1]);
                    }
                    if (!sorted) {
                        for (std::size_t i = 0; i < n; ++i) codes[i] = entry_code(list[i]);
                    }
                }
                out.put(sorted ? 0u : 1u, 1);
                break;
            }
        }
        for (std::size_t i = 0; i < n; ++i) out.put(codes[i], bits);
    }
    template <class Entry>
    static void read_list(rules::KeyOrder order, Reader& in, std::vector<Entry>& list, const std::vector<Entry>& start) {
        if (list.empty()) return;
        if (order == rules::KeyOrder::sorted_unless_shared) in.get(1);
        for (std::size_t i = 0; i < list.size(); ++i) {
            read_entry(static_cast<unsigned>(in.get(entry_bits<Entry>())), list[i], start[i]);
        }
    }

    rules::PieceLists start_;
    bool symmetric_;
    int bits_ = 0;
};

inline KeyCodec::KeyCodec(const rules::PieceLists& start, bool symmetric) : start_(start), symmetric_(symmetric) {
    rules::each_piece_kind([&](const auto& row) {
        using Entry = typename std::decay_t<decltype(row)>::EntryType;
        bits_ += list_bits<Entry>(row.key_order, (start_.*row.list).size());
    });
    bits_ += entry_bits<rules::LevelSwitches>();
}

}  // namespace burrow::solver
