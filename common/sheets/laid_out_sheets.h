// The sheets of a run, each laid out as soon as the program places it and kept as
// bytes until the end of the run, when they are numbered and drawn one at a time:
// at the table limits a run places hundreds of sheets, and holding them all laid
// out took a quarter of a gigabyte. The bytes go into a file with no name in the
// folder of the drawings (core/unnamed_file.h), in memory where there is none.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "sheets/plot_layout.h"

namespace telai::plot {

class LaidOutSheets {
public:
    LaidOutSheets() = default;
    LaidOutSheets(const LaidOutSheets&) = delete;
    LaidOutSheets& operator=(const LaidOutSheets&) = delete;
    LaidOutSheets(LaidOutSheets&& other) noexcept;
    LaidOutSheets& operator=(LaidOutSheets&& other) noexcept;
    ~LaidOutSheets();

    // Later sheets go into an unnamed file of `folder`; one that takes none keeps
    // them in memory.
    void keep_in_folder(const std::string& folder);
    void add(const LaidOutPage& page);
    std::size_t size() const { return offsets_.size(); }
    // Sheet i (from 0) as it was added. False, with errno set, when its bytes
    // could not be kept or read back (a full disk).
    bool read(std::size_t i, LaidOutPage& page) const;

private:
    std::vector<long long> offsets_;   // where each sheet starts; the next one's start ends it
    long long end_ = 0;
    std::string memory_;               // the bytes, without a file
    int fd_ = -1;
    int error_ = 0;
};

}  // namespace telai::plot
