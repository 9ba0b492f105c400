// One whole run of a program on a data text, as a user makes it from a folder of
// its own: the data file written there, the two questions answered on standard
// input (a pipe), the report file read back. The fixture of every end-to-end test.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace telai::testing {

struct RunSetup {
    std::vector<std::string> args = {};       // switches and long options
    std::string unit = "risultati.txt";       // answer to the second question
    std::string data_name = "dati.dat";       // name of the data file in the run's folder
    std::map<std::string, std::string> env = {};   // settings added to the environment
    // The whole standard input, when the two answers above are not enough
    // ("" means: the data file name and the unit, each on its line).
    std::string input = {};
    // More files written in the run's folder beside the data file, by name.
    std::map<std::string, std::string> files = {};
};

struct ProgramRun {
    int status = -1;                          // exit status
    std::string console;                      // standard output
    std::string errors;                       // standard error
    std::vector<std::string> console_lines;   // standard output cut at line feeds
    std::string report;                       // bytes of the report file ("" if none)
    std::vector<std::string> report_lines;    // the report cut at CR LF
    std::string dir;                          // the run's folder
};

// Run `program` ("korvel") on `data` written as the data file of a fresh folder.
// The report file is looked for under the unit's name in capitals, then as typed.
ProgramRun run_on_data(const std::string& program, const std::string& data, const RunSetup& setup = {});
// The same on a shipped example ("examples/korvel/portale.dat").
ProgramRun run_on_example(const std::string& program, const std::string& example,
                          const RunSetup& setup = {});

}  // namespace telai::testing
