/*
 * Starts a program on three pipes, writes the input and leaves standard input open, then gathers
 * both outputs until each reaches its end. The first time the awaited text appears in either, the
 * program gets SIGINT and its input is closed, and the reading goes on for whatever it still
 * writes. The child is reaped last, once its outputs have ended or it has been killed.
 */
#include "testing/interrupted_run.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace telai::testing {

RunResult run_interrupted(const std::string& program, const std::vector<std::string>& args,
                          const std::string& input, const std::string& work_dir,
                          const std::string& wait_for) {
    int in[2], out[2], err[2];
    if (::pipe(in) || ::pipe(out) || ::pipe(err)) throw std::runtime_error("pipe");
    std::vector<std::string> storage = {program_path(program)};
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0); ::dup2(out[1], 1); ::dup2(err[1], 2);
        // The child must drop its own copy of in[1], or it would never see the end of its standard
        // input.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
        ::mkdir(work_dir.c_str(), 0755);
        if (::chdir(work_dir.c_str()) != 0) _exit(126);
        ::setenv("LC_ALL", "C", 1);
        ::unsetenv("TELAI_CONSOLE");
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    ::close(in[0]); ::close(out[1]); ::close(err[1]);
    ::signal(SIGPIPE, SIG_IGN);
    if (!input.empty() && ::write(in[1], input.data(), input.size()) < 0) throw std::runtime_error("write");
    RunResult r;
    bool interrupted = false, out_open = true, err_open = true;
    while (out_open || err_open) {
        // poll skips an entry whose descriptor is -1, so each stream keeps its slot after the
        // other has ended.
        pollfd fds[2] = {{out_open ? out[0] : -1, POLLIN, 0}, {err_open ? err[0] : -1, POLLIN, 0}};
        if (::poll(fds, 2, 60000) <= 0) break;
        char buf[4096];
        for (int k = 0; k < 2; ++k) {
            if (!fds[k].revents) continue;
            const ssize_t n = ::read(k == 0 ? out[0] : err[0], buf, sizeof buf);
            if (n <= 0) (k == 0 ? out_open : err_open) = false;
            else (k == 0 ? r.console : r.errors).append(buf, static_cast<std::size_t>(n));
        }
        // The search covers all the text so far, since the awaited text may arrive split over two
        // reads.
        if (!interrupted && (r.console.find(wait_for) != std::string::npos ||
                             r.errors.find(wait_for) != std::string::npos)) {
            interrupted = true;
            ::kill(pid, SIGINT);
            ::close(in[1]);
            in[1] = -1;
        }
    }
    if (in[1] >= 0) ::close(in[1]);
    // An output still open means poll timed out or failed; without the kill, waitpid could block
    // for good.
    if (out_open || err_open) ::kill(pid, SIGKILL);
    ::close(out[0]); ::close(err[0]);
    int st = 0;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {}
    // A program ended by a signal gives 128 plus its number, so one that dies of SIGINT (2) gives
    // 130.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : -1;
    return r;
}

}  // namespace telai::testing
