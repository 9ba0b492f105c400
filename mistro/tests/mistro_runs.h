// Whole runs of MISTRO on small data texts, and what the tests look for in them.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "testing/lines.h"
#include "testing/program_run.h"

namespace mistro::testing {

using telai::testing::contains;
using telai::testing::find_line;
using telai::testing::has_line;
using telai::testing::ProgramRun;

inline telai::testing::RunSetup with_switches(const std::vector<std::string>& args) {
    telai::testing::RunSetup setup;
    setup.args = args;
    return setup;
}

inline ProgramRun run_mistro(const std::string& data, const std::vector<std::string>& args = {}) {
    return telai::testing::run_on_data("mistro", data, with_switches(args));
}

// A shipped example ("portale.dat").
inline ProgramRun run_example(const std::string& name, const std::vector<std::string>& args = {}) {
    return telai::testing::run_on_example("mistro", "examples/mistro/" + name, with_switches(args));
}

// Lines of a data file, each ended by CR LF.
inline std::string dat(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// A regular frame of `columns` column lines and `storeys` storeys of 3 m, spans of
// 5 m, beams 30x50 and columns 40x40, followed by `loads`.
inline std::string regular_data(long columns, long storeys, const std::string& loads) {
    std::string s = "\"TELAIO REGOLARE\" " + std::to_string(storeys) + " 2\r\n";
    for (long i = 1; i <= columns; ++i) s += std::to_string(i) + " ";
    s += "0\r\n";
    for (long j = 0; j < storeys; ++j) s += "3 ";
    s += "\r\n";
    for (long i = 1; i < columns; ++i) s += "5 ";
    s += "\r\n300000\r\n.3 .5\r\n.4 .4\r\n";
    for (long n = 0; n < (columns - 1) * storeys; ++n) s += "1 ";
    s += "\r\n";
    for (long n = 0; n < columns * storeys; ++n) s += "2 ";
    return s + "\r\n" + loads;
}

inline long count_lines(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<long>(std::count(lines.begin(), lines.end(), line));
}

// The report holds `expected` as consecutive lines, from the first line equal to
// the first of them.
inline void expect_block(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    const long at = find_line(lines, expected.front());
    ASSERT_GE(at, 0) << "manca: " << expected.front();
    for (std::size_t n = 0; n < expected.size(); ++n) {
        const std::size_t line = static_cast<std::size_t>(at) + n;
        ASSERT_LT(line, lines.size());
        EXPECT_EQ(lines[line], expected[n]) << "riga " << n << " dopo: " << expected.front();
    }
}

const std::string dashes(60, '-');

}  // namespace mistro::testing
