// A program's whole run on one fuzz input, in the fuzzer's own process: the input's
// first byte chooses the switches and options, the rest is the data file. Runs
// follow one another in one process, as libFuzzer makes them, so a run must leave
// nothing behind that changes the next: some inputs are also run in a fresh process
// and the two outcomes compared, byte for byte (every input with
// TELAI_FUZZ_FRESH=all).
//
// The first byte:
//   bits 0-3  the program's own switches, in the order the target lists them
//   bits 4-5  the output unit: 0 a file, 1 the console "CON", 2 the printer "PRN"
//             (a file of the run folder), 3 a file written in UTF-8 (--utf8)
//   bit 6     the results exported (--json and --csv)
//   bit 7     the images of the program's screen (--png), where it draws one;
//             with bits 1-3 set as well, the drawing of the results (--plot, SVG)
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "program/run_program.h"

namespace telai::fuzzing {

struct ProgramTarget {
    const ProgramDescriptor& descriptor;
    void (*run)();
    std::vector<std::string> switches;   // bits 0-3 of the first byte
};

// Run the program on the input. Always returns 0; a run that differs from the same
// run in a fresh process aborts, saying where they part.
int run_whole(const ProgramTarget& target, const std::uint8_t* data, std::size_t size);

// The fuzzer's start-up: in the fresh process that the comparison starts, the one
// run made and the process ended here. Returns 0 otherwise.
int initialize(const ProgramTarget& target, int* argc, char*** argv);

}  // namespace telai::fuzzing
