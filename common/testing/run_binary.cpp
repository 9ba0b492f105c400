/*
 * Runs programs for the tests in three ways: run_binary() goes from start to end on pipes,
 * RunningProgram keeps a program alive while the test types, waits and sends signals, and
 * run_on_terminal() gives it a pseudo-terminal. All three build the arguments with argv_of(),
 * prepare the child with enter_child() between fork and exec, and read the end with wait_status().
 * The rest is what such runs need around them: settings restored at the end of a scope, temporary
 * folders under one folder per process, and files read and written byte for byte.
 */
#include "testing/run_binary.h"

#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace telai::testing {

std::string program_path(const std::string& name) {
    // Searching backwards from position 0 can only match there, so this asks whether the name
    // starts with a slash; such a path is used as it stands.
    return name.rfind('/', 0) == 0 ? name : std::string(TELAI_BIN_DIR_VALUE) + "/" + name;
}
std::string source_path(const std::string& relative) { return std::string(TELAI_SOURCE_DIR_VALUE) + "/" + relative; }

namespace {

// The pointers returned point into the strings of `storage`, which the caller must keep alive and
// unchanged until exec. It is filled completely before the first pointer is taken, because a
// growing vector moves its strings.
std::vector<char*> argv_of(const std::string& program, const std::vector<std::string>& args,
                           std::vector<std::string>& storage) {
    storage.clear();
    storage.push_back(program_path(program));
    for (const auto& a : args) storage.push_back(a);
    std::vector<char*> argv;
    for (auto& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    return argv;
}

// Runs in the child, after the fork, so the folder and the environment of the test process stay as
// they are.
void enter_child(const std::string& work_dir, const std::map<std::string, std::string>& env) {
    if (!work_dir.empty()) {
        ::mkdir(work_dir.c_str(), 0755);
        // Only the change of folder decides, since mkdir also fails when the folder already
        // exists. The child leaves with _exit, not exit: exit would run the handlers inherited
        // from the test process, among them the one that removes its temporary folders. Status 126
        // means the folder could not be entered, 127 that the program could not be started.
        if (::chdir(work_dir.c_str()) != 0) _exit(126);
    }
    // A neutral locale: the console shows code page 437 bytes unless a test asks otherwise.
    ::setenv("LC_ALL", "C", 1);
    ::unsetenv("TELAI_CONSOLE");
    // Set last and overwriting, so a test can put back LC_ALL or TELAI_CONSOLE with values of its
    // own.
    for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
}

// Waits again when a signal interrupts the wait. An exit gives its own status and a death by
// signal 128 plus the signal's number, so a program killed with SIGKILL (9) gives 137.
int wait_status(pid_t pid) {
    int st = 0;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(st)) return WEXITSTATUS(st);
    if (WIFSIGNALED(st)) return 128 + WTERMSIG(st);
    return -1;
}

}  // namespace

RunResult run_binary(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input, const std::string& work_dir,
                      const std::map<std::string, std::string>& env) {
    return run_binary(program, args, input, work_dir, env, ResourceLimits{});
}

RunResult run_binary(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input, const std::string& work_dir,
                      const std::map<std::string, std::string>& env, const ResourceLimits& limits) {
    int in[2], out[2], err[2];
    if (::pipe(in) || ::pipe(out) || ::pipe(err)) throw std::runtime_error("pipe");
    std::vector<std::string> storage;
    auto argv = argv_of(program, args, storage);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0); ::dup2(out[1], 1); ::dup2(err[1], 2);
        ::close(in[0]); ::close(in[1]); ::close(out[1]); ::close(err[0]); ::close(err[1]);
        if (out[0] >= 0) ::close(out[0]);
        enter_child(work_dir, env);
        // Limits are set in the child just before exec, which keeps them, so the test process
        // itself is not bound by them. A limit of zero or less is not set.
        if (limits.address_space_kb > 0) {
            const rlim_t bytes = static_cast<rlim_t>(limits.address_space_kb) * 1024;
            const rlimit limit{bytes, bytes};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        // An ignored signal stays ignored across exec: a write past the limit then fails with an
        // error the program can see, where SIGXFSZ would have killed it.
        if (limits.file_size_bytes > 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(limits.file_size_bytes), static_cast<rlim_t>(limits.file_size_bytes)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    ::close(in[0]); ::close(out[1]); ::close(err[1]);
    ::signal(SIGPIPE, SIG_IGN);
    RunResult r;
    std::size_t written = 0;
    // With nothing to feed, standard input is closed at once and the program reads its end
    // straight away.
    if (input.empty()) { ::close(in[1]); in[1] = -1; }
    bool out_open = true, err_open = true;
    while (out_open || err_open) {
        // The list is rebuilt on every turn from the pipes still open; an index of -1 marks one
        // that is not in it.
        pollfd fds[3];
        int n = 0;
        int idx_in = -1, idx_out = -1, idx_err = -1;
        if (in[1] >= 0) { fds[n] = {in[1], POLLOUT, 0}; idx_in = n++; }
        if (out_open) { fds[n] = {out[0], POLLIN, 0}; idx_out = n++; }
        if (err_open) { fds[n] = {err[0], POLLIN, 0}; idx_err = n++; }
        if (::poll(fds, n, 60000) <= 0) break;   // a hung program: give up after a minute
        char buf[65536];
        if (idx_in >= 0 && fds[idx_in].revents) {
            ssize_t k = ::write(in[1], input.data() + written, input.size() - written);
            if (k > 0) written += static_cast<std::size_t>(k);
            // Closing after the last byte is what tells the program its input is over. A failed
            // write closes it too: the program may have stopped reading, which shows as an error
            // here because SIGPIPE is ignored.
            if (k <= 0 || written == input.size()) { ::close(in[1]); in[1] = -1; }
        }
        // A hang-up also sets revents, so the read is made even without POLLIN and its result of 0
        // marks the end of the output.
        if (idx_out >= 0 && fds[idx_out].revents) {
            ssize_t k = ::read(out[0], buf, sizeof buf);
            if (k > 0) r.console.append(buf, static_cast<std::size_t>(k)); else out_open = false;
        }
        if (idx_err >= 0 && fds[idx_err].revents) {
            ssize_t k = ::read(err[0], buf, sizeof buf);
            if (k > 0) r.errors.append(buf, static_cast<std::size_t>(k)); else err_open = false;
        }
    }
    if (in[1] >= 0) ::close(in[1]);
    // Reached with an output still open only when poll timed out or failed; the kill lets the wait
    // below return.
    if (out_open || err_open) ::kill(pid, SIGKILL);
    ::close(out[0]); ::close(err[0]);
    r.status = wait_status(pid);
    return r;
}

// Starts the program and returns at once, keeping one end of each pipe. Nothing is read until one
// of the waiting methods or finish() is called.
RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& args,
                               const std::string& work_dir, const Options& options) {
    // Closed on exec: a run started beside this one must not hold its pipes open.
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC) || ::pipe2(err, O_CLOEXEC))
        throw std::runtime_error("pipe");
    std::vector<std::string> storage;
    auto argv = argv_of(program, args, storage);
    ::signal(SIGPIPE, SIG_IGN);
    // A console without a reader has none from the start: closed before the fork, so
    // that a program quick enough cannot fill the pipe before its reader is gone.
    if (options.console_closed) { ::close(out[0]); out[0] = -1; }
    pid_ = ::fork();
    if (pid_ == 0) {
        if (options.own_process_group) {
            // A job a shell starts on a terminal: its own group, the stop signals at
            // their defaults even when the tests run with SIGINT ignored (in the background).
            ::setpgid(0, 0);
            for (int s : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) ::signal(s, SIG_DFL);
        }
        ::dup2(in[0], 0); ::dup2(out[1], 1); ::dup2(err[1], 2);
        ::close(in[0]); ::close(in[1]); ::close(out[1]); ::close(err[0]); ::close(err[1]);
        if (out[0] >= 0) ::close(out[0]);
        enter_child(work_dir, options.env);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    ::close(in[0]); ::close(out[1]); ::close(err[1]);
    // With the console closed, out_ is -1 from the start, which the reading methods take as an
    // output already ended.
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
}

// A program not yet finished is killed first, so that finish() soon finds its outputs at their end
// instead of waiting up to a minute; finish() also reaps it.
RunningProgram::~RunningProgram() {
    if (!finished_) {
        ::kill(pid_, SIGKILL);
        finish();
    }
}

// One write may take only part of the text, so it goes on from where the last one stopped. A
// failed write drops the rest without a report, as when the program has already ended.
void RunningProgram::type(const std::string& input) {
    for (std::size_t written = 0; written < input.size();) {
        ssize_t k = ::write(in_, input.data() + written, input.size() - written);
        if (k <= 0) return;
        written += static_cast<std::size_t>(k);
    }
}

// To be called before finish(): once the program is reaped, its process number may pass to another
// process.
void RunningProgram::send(int signal) { ::kill(pid_, signal); }

// A negative number addresses the process group. The group bears the program's number only when it
// was started with own_process_group.
void RunningProgram::send_to_group(int signal) { ::kill(-pid_, signal); }

// Take what is ready on standard output and standard error, waiting at most
// `timeout_ms`; an output at its end is closed.
void RunningProgram::read_some(int timeout_ms) {
    pollfd fds[2];
    int n = 0;
    if (out_ >= 0) fds[n++] = {out_, POLLIN, 0};
    if (err_ >= 0) fds[n++] = {err_, POLLIN, 0};
    if (n == 0 || ::poll(fds, n, timeout_ms) <= 0) return;
    char buf[65536];
    for (int i = 0; i < n; ++i) {
        if (!fds[i].revents) continue;
        // The place in the list does not tell the stream, since a closed one is left out, so the
        // descriptor does.
        const bool is_out = fds[i].fd == out_;
        ssize_t k = ::read(fds[i].fd, buf, sizeof buf);
        if (k > 0) {
            (is_out ? result_.console : result_.errors).append(buf, static_cast<std::size_t>(k));
        } else {
            ::close(fds[i].fd);
            (is_out ? out_ : err_) = -1;
        }
    }
}

// Makes up to 300 reads of at most 100 ms each, so it gives up within about 30 seconds, sooner
// when much output arrives in small pieces. It looks through all the console text gathered so far,
// so a text shown before the call counts, and it stops early when standard output ends.
bool RunningProgram::wait_for_console(const std::vector<std::string>& texts) {
    auto seen = [&] {
        for (const std::string& text : texts)
            if (result_.console.find(text) != std::string::npos) return true;
        return false;
    };
    for (int waited = 0; waited < 300 && !seen() && out_ >= 0; ++waited) read_some(100);
    return seen();
}

// Leaves standard input open, unlike finish(), so a program still waiting for input does not count
// as ended. The end is judged by both outputs being closed; the status still has to be collected
// with finish().
bool RunningProgram::ends_by_itself() {
    for (int waited = 0; (out_ >= 0 || err_ >= 0) && waited < 300; ++waited) read_some(100);
    return out_ < 0 && err_ < 0;
}

// Closes standard input, gathers the remaining output for at most 600 reads of 100 ms, and reaps
// the program. Later calls return the same result, because a process can be waited for only once.
RunResult RunningProgram::finish() {
    if (finished_) return result_;
    if (in_ >= 0) { ::close(in_); in_ = -1; }
    for (int waited = 0; (out_ >= 0 || err_ >= 0) && waited < 600; ++waited) read_some(100);
    if (out_ >= 0 || err_ >= 0) ::kill(pid_, SIGKILL);   // hung: given up after a minute
    if (out_ >= 0) { ::close(out_); out_ = -1; }
    if (err_ >= 0) { ::close(err_); err_ = -1; }
    result_.status = wait_status(pid_);
    finished_ = true;
    return result_;
}

// The terminal serves as standard input, output and error together, so error messages arrive in
// `console` among the rest and `errors` stays empty. What is typed shows there as well while the
// terminal echoes.
RunResult run_on_terminal(const std::string& program, const std::vector<std::string>& args,
                          const std::string& input, const std::string& work_dir,
                          const std::map<std::string, std::string>& env, TerminalSize size) {
    int master = -1;
    std::vector<std::string> storage;
    auto argv = argv_of(program, args, storage);
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(size.rows);
    ws.ws_col = static_cast<unsigned short>(size.columns);
    pid_t pid = ::forkpty(&master, nullptr, nullptr, &ws);
    if (pid == 0) {
        enter_child(work_dir, env);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    RunResult r;
    std::size_t written = 0;
    for (;;) {
        pollfd fd{master, POLLIN, 0};
        // While input remains, 200 ms of silence is taken to mean that the program waits for its
        // next line; after the last one it has a minute.
        int ready = ::poll(&fd, 1, written < input.size() ? 200 : 60000);
        if (ready < 0) break;
        if (ready == 0) {
            // A minute of silence with everything typed ends the reading; closing the master side
            // then hangs up the terminal.
            if (written >= input.size()) break;
            // The program is waiting: type the next line (or key) of the input.
            std::size_t end = input.find('\n', written);
            // The line goes with its line feed, and a last piece without one goes as it is: "a\nb"
            // is typed as 2 characters, then 1.
            std::size_t len = (end == std::string::npos ? input.size() : end + 1) - written;
            ssize_t k = ::write(master, input.data() + written, len);
            if (k > 0) written += static_cast<std::size_t>(k);
            continue;
        }
        char buf[65536];
        ssize_t k = ::read(master, buf, sizeof buf);
        // On Linux, reading the master fails once the program's side is closed, so an error here
        // is the usual end of a run.
        if (k <= 0) break;
        r.console.append(buf, static_cast<std::size_t>(k));
    }
    ::close(master);
    r.status = wait_status(pid);
    return r;
}

// Changes a setting for the life of the object; a null value removes it. The old value is copied
// before the change, since the text getenv points to may not outlive it.
ScopedSetting::ScopedSetting(std::string name, const char* value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) {
        had_old_ = true;
        old_ = old;
    }
    if (value) ::setenv(name_.c_str(), value, 1);
    else ::unsetenv(name_.c_str());
}

ScopedSetting::~ScopedSetting() {
    // The flag separates a setting that was empty from one that was not there, which must be
    // removed again.
    if (had_old_) ::setenv(name_.c_str(), old_.c_str(), 1);
    else ::unsetenv(name_.c_str());
}

namespace {

// A result other than zero stops the walk, so the removal ends at the first entry that cannot be
// deleted.
int remove_entry(const char* path, const struct stat*, int, FTW*) { return ::remove(path); }

// One folder per test process, removed with everything in it when the process
// ends (kept when TELAI_KEEP_TEST_DIRS is set, to look at a failing run).
const std::string& process_dir() {
    // Never destroyed: the removal at exit still reads it.
    static const std::string* dir = [] {
        std::string base = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
        auto* name = new std::string(base + "/telai-tests-XXXXXX");
        // mkdtemp writes the final name over the six X characters in place, so the string then
        // holds the real path.
        if (!::mkdtemp(name->data())) throw std::runtime_error("mkdtemp " + *name);
        // FTW_DEPTH visits the contents before their folder, which must be empty to be removed,
        // and FTW_PHYS keeps the walk from following symbolic links out of it.
        if (!std::getenv("TELAI_KEEP_TEST_DIRS"))
            std::atexit([] { ::nftw(process_dir().c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS); });
        return name;
    }();
    return *dir;
}

}  // namespace

std::string temp_dir(const std::string& tag) {
    // The tag only helps to recognise the folder; mkdtemp makes the name unique, so the same tag
    // can be used again and again.
    std::string name = process_dir() + "/" + tag + "-XXXXXX";
    if (!::mkdtemp(name.data())) throw std::runtime_error("mkdtemp " + name);
    return name;
}

// A file that cannot be opened gives "", the same as an empty one.
std::string read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void write_file(const std::string& path, const std::string& contents) {
    // Binary mode keeps CR LF and code page bytes as given; an existing file is replaced.
    std::ofstream f(path, std::ios::binary);
    f << contents;
}

// Cuts only at CR LF, so a line feed by itself stays inside its line. "a\r\nb\r\n" gives "a" and
// "b", with no empty line after the last end.
std::vector<std::string> report_lines(const std::string& report) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t end = report.find("\r\n", start);
        if (end == std::string::npos) { lines.push_back(report.substr(start)); break; }
        lines.push_back(report.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace telai::testing
