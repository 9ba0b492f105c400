// The start of the programs timed against a program that does nothing, and the
// design chain timed whole, for the README's timing table (scripts/startup_timing.sh
// runs it). Every command is started RUNS times as a process of its own, input
// from /dev/null, output to /dev/null, each run of a command paired with a run of
// the program that does nothing just before it, so that both see the same load.
//
//   startup_timing RUNS [--through-time] BARE -- COMMAND [ARGS...]
//
// prints one line: the median wall time of BARE, of COMMAND, their ratio, and the
// median time COMMAND's own process spent on a processor (without the processes it
// started: the programs run by the chain), all in ms. --through-time starts both
// through /usr/bin/time -v, as the timing table's other figures are taken.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double wall_ms = 0;
    double own_cpu_ms = 0;
};

// Nanoseconds the process `pid` (a zombie not yet reaped) spent on a processor.
double own_cpu_ms(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = 0;
    in >> ns;
    return ns / 1e6;
}

Run run(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(2);
    }
    siginfo_t info;
    waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
    const auto end = std::chrono::steady_clock::now();
    Run r;
    r.wall_ms = std::chrono::duration<double, std::milli>(end - start).count();
    r.own_cpu_ms = own_cpu_ms(pid);
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 4) {
        std::fprintf(stderr, "uso: startup_timing RUNS [--through-time] BARE -- COMMAND [ARGS...]\n");
        return 2;
    }
    const int runs = std::atoi(args[0].c_str());
    std::size_t next = 1;
    std::vector<std::string> wrapper;
    if (args[next] == "--through-time") {
        wrapper = {"/usr/bin/time", "-v", "-o", "/dev/null"};
        ++next;
    }
    std::vector<std::string> bare = wrapper, command = wrapper;
    bare.push_back(args[next++]);
    if (next >= args.size() || args[next] != "--") {
        std::fprintf(stderr, "startup_timing: manca -- prima del comando\n");
        return 2;
    }
    command.insert(command.end(), args.begin() + static_cast<std::ptrdiff_t>(next + 1), args.end());

    std::vector<double> bare_ms, command_ms, command_cpu_ms;
    run(bare);   // the first start of each fills the caches
    run(command);
    for (int i = 0; i < runs; ++i) {
        bare_ms.push_back(run(bare).wall_ms);
        const Run c = run(command);
        command_ms.push_back(c.wall_ms);
        command_cpu_ms.push_back(c.own_cpu_ms);
    }
    const double b = median(bare_ms), c = median(command_ms);
    std::printf("%.3f %.3f %.2f %.3f\n", b, c, b > 0 ? c / b : 0, median(command_cpu_ms));
    return 0;
}
