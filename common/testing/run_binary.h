// Running a program of the toolkit from a test: its own standard input, its own
// environment additions, the console text and the exit status captured.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace telai::testing {

struct RunResult {
    int status = -1;          // exit status (128 + signal when killed)
    std::string console;      // everything written on standard output
    std::string errors;       // standard error
};

// Path of a program in build/bin ("duraz"); an absolute path stays as it is.
std::string program_path(const std::string& name);
// Path of a file under the source tree ("examples/duraz/tre_piani.dat").
std::string source_path(const std::string& relative);

// Run `program` with `args`, feeding `input` on standard input (a pipe), inside
// `work_dir` (created when missing), with `env` added to the environment.
RunResult run_binary(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input, const std::string& work_dir = "",
                      const std::map<std::string, std::string>& env = {});

// Limits of the resources of the program run: its address space (a memory that
// runs out) and the size of the files it writes (a disk that fills up: a write past
// it fails with EFBIG, the signal it would raise ignored). 0: no limit.
struct ResourceLimits {
    long address_space_kb = 0;
    long file_size_bytes = 0;
};

RunResult run_binary(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input, const std::string& work_dir,
                      const std::map<std::string, std::string>& env, const ResourceLimits& limits);

// The size of a pseudo-terminal.
struct TerminalSize {
    int rows = 25;
    int columns = 80;
};

// The same on a pseudo-terminal of `size`: `input` is typed on the terminal, a line
// (or what follows the last line end) each time the program waits.
RunResult run_on_terminal(const std::string& program, const std::vector<std::string>& args,
                          const std::string& input, const std::string& work_dir = "",
                          const std::map<std::string, std::string>& env = {}, TerminalSize size = {});

// A program started in the background on pipes, for the tests that act while it
// runs: signals sent to it, a second run beside it, a console closed under it.
class RunningProgram {
public:
    struct Options {
        std::map<std::string, std::string> env = {};   // settings added to the environment
        bool console_closed = false;   // the reader of standard output gone from the start
        bool own_process_group = false;   // the leader of a process group, the stop signals at their
                                          // defaults, as a terminal's job is
    };
    RunningProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& work_dir, const Options& options);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    // Write `input` on its standard input, which stays open.
    void type(const std::string& input);
    void send(int signal);
    // To its whole process group (with own_process_group), as a terminal sends Ctrl-C.
    void send_to_group(int signal);
    int pid() const { return pid_; }
    // Read standard output until it holds one of `texts`: false when the run ended
    // or half a minute passed first.
    bool wait_for_console(const std::vector<std::string>& texts);
    // Both outputs read to their end with standard input still open: false when
    // the run has not ended within half a minute (it waits for input).
    bool ends_by_itself();
    // Standard input closed, both outputs read to their end, the exit status taken.
    RunResult finish();
private:
    void read_some(int timeout_ms);
    int pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    RunResult result_;
    bool finished_ = false;
};

// Sets one environment variable (or unsets it, without a value) for the life of the
// object, and restores what was there before.
class ScopedSetting {
public:
    ScopedSetting(std::string name, const char* value);   // nullptr: unset
    ~ScopedSetting();
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;
private:
    std::string name_;
    bool had_old_ = false;
    std::string old_;
};

// A fresh temporary folder for one test, inside one folder of the test process
// that is removed when the process ends (kept with TELAI_KEEP_TEST_DIRS set).
std::string temp_dir(const std::string& tag);
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& contents);
// Split a report into lines at CR LF (the CR LF removed).
std::vector<std::string> report_lines(const std::string& report);

}  // namespace telai::testing
