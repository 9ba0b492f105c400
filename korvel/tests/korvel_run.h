// Running KORVEL from a test on a data file of its own, through a pipe.
#pragma once
#include <string>
#include <vector>

#include "run_binary.h"

namespace korvel::testing {

struct KorvelRun {
    telai::testing::RunResult result;
    std::vector<std::string> report;   // lines of the report file, CR LF removed
    std::string dir;
};

inline KorvelRun run_korvel(const std::string& data, const std::vector<std::string>& args = {}) {
    KorvelRun r;
    r.dir = telai::testing::temp_dir("korvel");
    telai::testing::write_file(r.dir + "/telaio.dat", data);
    r.result = telai::testing::run_binary("korvel", args, "telaio.dat\nrisultati.txt\n", r.dir);
    r.report = telai::testing::report_lines(telai::testing::read_file(r.dir + "/RISULTATI.TXT"));
    return r;
}

inline KorvelRun run_example(const std::string& name, const std::vector<std::string>& args = {}) {
    return run_korvel(telai::testing::read_file(telai::testing::source_path("examples/korvel/" + name)), args);
}

// Index of the first report line equal to `line` at or after `from`, or -1.
inline long find_line(const std::vector<std::string>& lines, const std::string& line, long from = 0) {
    for (long i = from; i < static_cast<long>(lines.size()); ++i)
        if (lines[static_cast<std::size_t>(i)] == line) return i;
    return -1;
}

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace korvel::testing
