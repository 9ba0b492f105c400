#include "program_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "signals.h"

extern char** environ;

namespace catena {

namespace {

constexpr std::size_t console_kept = 64 * 1024;

// All of `n` bytes into `fd`; the errno of the write that failed, or 0.
int write_all(int fd, const char* bytes, std::size_t n) {
    while (n > 0) {
        const ssize_t k = ::write(fd, bytes, n);
        if (k < 0 && errno == EINTR) continue;
        if (k < 0) return errno;
        if (k == 0) return EIO;
        bytes += k;
        n -= static_cast<std::size_t>(k);
    }
    return 0;
}

// Started in its own process group, with the chain's signal mask of before the
// start; -1 when it cannot be started.
pid_t start(const std::string& executable, const std::vector<std::string>& args, const std::string& folder,
            int console_pipe, const StepStart& starting) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(executable.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, console_pipe, 1);
    posix_spawn_file_actions_adddup2(&actions, console_pipe, 2);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigmask(&attributes, &starting.step_mask());
    pid_t pid = 0;
    const int started = posix_spawn(&pid, executable.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return started == 0 ? pid : -1;
}

// Waits for the step's end without reaping it, so that its process group is still
// its own when a signal is handed on; then reaps it.
int wait_for(pid_t pid) {
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {}
    step_ended();
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

ProgramEnd run_in_folder(const std::string& executable, const std::vector<std::string>& args,
                         const std::string& folder, const std::string& console_file) {
    ProgramEnd end;
    int console_pipe[2];
    if (::pipe2(console_pipe, O_CLOEXEC) != 0) return end;
    const int console = ::open(console_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (console < 0) end.console_error = errno;

    pid_t pid = -1;
    {
        StepStart starting;
        if (stop_signal() == 0) pid = start(executable, args, folder, console_pipe[1], starting);
        if (pid > 0) starting.started(pid);
    }
    ::close(console_pipe[1]);

    // The console text as it comes, into the file and kept; read to its end even
    // when the file can no longer be written, so that the program never waits.
    char buffer[65536];
    for (;;) {
        const ssize_t n = pid > 0 ? ::read(console_pipe[0], buffer, sizeof buffer) : 0;
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        end.console.append(buffer, static_cast<std::size_t>(n));
        if (end.console.size() > 2 * console_kept) end.console.erase(0, end.console.size() - console_kept);
        if (console >= 0 && end.console_error == 0)
            end.console_error = write_all(console, buffer, static_cast<std::size_t>(n));
    }
    ::close(console_pipe[0]);
    if (console >= 0 && ::close(console) != 0 && end.console_error == 0) end.console_error = errno;
    if (pid > 0) end.status = wait_for(pid);
    return end;
}

std::string own_folder() {
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    const std::string exe(path, static_cast<std::size_t>(n));
    const std::size_t slash = exe.find_last_of('/');
    return slash == std::string::npos ? "." : exe.substr(0, slash);
}

}  // namespace catena
