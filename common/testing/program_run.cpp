/*
 * Makes a whole run in a fresh folder: writes the data file and the extra files, builds the
 * answers for standard input, runs the program through run_binary() and reads back what it left.
 * The folder is filled before the run, since the program works inside it.
 */
#include "testing/program_run.h"

#include <sys/stat.h>

#include "testing/run_binary.h"
#include "core/text.h"

namespace telai::testing {

namespace {

std::vector<std::string> console_lines_of(const std::string& console) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "a\n\nb\n" gives "a", "" and "b": a final line feed adds no empty line, and a last line
    // without one is kept.
    while (start < console.size()) {
        std::size_t end = console.find('\n', start);
        if (end == std::string::npos) { lines.push_back(console.substr(start)); break; }
        lines.push_back(console.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool file_exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

ProgramRun run_on_data(const std::string& program, const std::string& data, const RunSetup& setup) {
    ProgramRun r;
    r.dir = temp_dir(program);
    write_file(r.dir + "/" + setup.data_name, data);
    for (const auto& [name, contents] : setup.files) write_file(r.dir + "/" + name, contents);
    const std::string input = setup.input.empty() ? setup.data_name + "\n" + setup.unit + "\n" : setup.input;
    const RunResult result = run_binary(program, setup.args, input, r.dir, setup.env);
    r.status = result.status;
    r.console = result.console;
    r.errors = result.errors;
    r.console_lines = console_lines_of(r.console);
    // The first name that exists as a regular file wins. If neither does, or the unit is empty,
    // the report stays empty and so do its lines.
    for (const std::string& name : {capitals(setup.unit), setup.unit}) {
        if (name.empty() || !file_exists(r.dir + "/" + name)) continue;
        r.report = read_file(r.dir + "/" + name);
        break;
    }
    r.report_lines = report_lines(r.report);
    return r;
}

ProgramRun run_on_example(const std::string& program, const std::string& example, const RunSetup& setup) {
    return run_on_data(program, read_file(source_path(example)), setup);
}

}  // namespace telai::testing
