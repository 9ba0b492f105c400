// Watch over the sweeps of a relaxation for values that repeat. The sweeps are a
// fixed map of the stored unknowns onto themselves: once the unknowns come back to
// bits they had after an earlier sweep, every sweep after that repeats, and a
// relaxation that has not converged by then never will. The unknowns are compared
// with a copy kept after sweeps 0, 1, 3, 7, 15, ... (each kept twice as long as the
// one before: Brent's way), which finds a cycle of any length within three times
// the sweeps of its start and length, at the cost of one comparison of the
// unknowns per sweep.
#pragma once
#include <cstddef>
#include <cstring>
#include <vector>

namespace telai {

class RepeatWatch {
public:
    // A region of the unknowns (the storage of a table), kept as it is now.
    void watch(const void* data, std::size_t bytes) {
        const auto* first = static_cast<const unsigned char*>(data);
        regions_.push_back({first, bytes, std::vector<unsigned char>(first, first + bytes)});
    }

    // Rows 0..last of a table (all its columns), or row 0 alone when a count read
    // from the data is below zero; never past the table's own rows.
    template <class Table2D>
    void watch_rows(const Table2D& table, long last) {
        watch(table.data(), sizeof(*table.data()) * static_cast<std::size_t>(table.stride() * (clamped(last, table.rows()) + 1)));
    }
    // Entries 0..last of a one-way table, in the same way.
    template <class Table1D>
    void watch_entries(const Table1D& table, long last) {
        watch(table.data(), sizeof(*table.data()) * static_cast<std::size_t>(clamped(last, table.size()) + 1));
    }

    // After each sweep: the number of sweeps after which the unknowns came back to
    // the same bits, or 0.
    long period_after_sweep() {
        ++since_kept_;
        if (same_as_kept()) return since_kept_;
        if (since_kept_ == next_keep_) {
            for (Region& r : regions_) std::memcpy(r.kept.data(), r.data, r.bytes);
            next_keep_ *= 2;
            since_kept_ = 0;
        }
        return 0;
    }

private:
    static long clamped(long last, long most) { return last < 0 ? 0 : (last > most ? most : last); }
    struct Region {
        const unsigned char* data;
        std::size_t bytes;
        std::vector<unsigned char> kept;
    };
    bool same_as_kept() const {
        for (const Region& r : regions_)
            if (std::memcmp(r.kept.data(), r.data, r.bytes) != 0) return false;
        return true;
    }
    std::vector<Region> regions_;
    long since_kept_ = 0;   // sweeps since the copy was kept
    long next_keep_ = 1;    // sweeps after which the next copy is kept
};

}  // namespace telai
