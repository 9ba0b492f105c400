// A program's whole run on one fuzz input, in the fuzzer's own process: the input's
// first byte chooses the switches and options, the rest is the data file (and,
// with --combinations, the combinations file). Runs follow one another in one
// process, as libFuzzer makes them, so a run must leave nothing behind that
// changes the next: one input in 4096 is also run in a fresh process and the two
// outcomes compared, byte for byte (every input with TELAI_FUZZ_FRESH=all).
//
// The first byte:
//   bits 0-3  the program's own switches, in the order the target lists them
//   bits 4-5  the output unit: 0 a file, 1 the console "CON", 2 the printer "PRN"
//             (a file of the run folder), 3 a file written in UTF-8 (--utf8)
//   bit 6     the results exported (--json, --csv and --csv-it) and the trace of
//             the data (--trace)
//   bit 7     the load combinations (--combinations), where the program combines
//             its cases: the input after the first byte is cut at its first NUL
//             byte, the data file before it, the combinations file after it (a
//             file of one combination when there is no NUL); and the images of
//             the program's screen (--png), where it draws one
//   bits 1-3 with bit 7   the drawing of the results (--plot, SVG)
//   bits 1-3 with bit 6   the report as a PDF (--pdf)
// What costs several plain runs is only done for some of the inputs that ask for
// it, chosen by their bytes (so that a reproducer always does the same): the
// drawings and the PDF (ten to a hundred runs each) for one in 64, the export for
// one in 4, and the Italian CSV and the trace for one in 2 of those. A corpus
// rich in them keeps the pace of the fuzzer so.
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
