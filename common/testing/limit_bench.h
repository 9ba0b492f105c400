// Timing of a whole program at the limits of its tables, against the time needed
// just to write the same report bytes to a file: the benchmark starts the program
// as a process of its own in a folder that holds the data, the two answers on a
// pipe and the console on /dev/null (a console read back by the benchmark would
// time the benchmark's reading too), then has cp copy the report it wrote (a
// process that does nothing but write those bytes to a file). It shows the run's
// time and, as counters, the report size, the copy's time and the ratio of the two.
//
// Each benchmark of a program ends with limit_benchmark_main(), which also takes
// --write-data FILE: the data at the limits written to FILE, for timing the
// program by hand (/usr/bin/time -v).
#pragma once
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "testing/run_binary.h"

extern char** environ;

namespace telai::testing {

// The report of the whole runs: the second answer, in capitals as every program
// writes the name.
inline const std::string limit_report_name = "RISULTATI.TXT";

// Seconds from the start of `argv` in `dir` to its end, `input` on its standard
// input, its console on /dev/null; the exit status in `status`.
inline double process_seconds(const std::vector<std::string>& argv_words, const std::string& dir,
                              const std::string& input, int& status) {
    std::vector<std::string> words = argv_words;
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int answers[2];
    if (::pipe(answers) != 0) return 0;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, answers[0], 0);
    ::posix_spawn_file_actions_addclose(&actions, answers[1]);
    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(answers[0]);
    if (spawned == 0 && !input.empty()) {
        const ssize_t written = ::write(answers[1], input.data(), input.size());
        (void)written;
    }
    ::close(answers[1]);
    status = -1;
    if (spawned == 0) ::waitpid(pid, &status, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline void whole_run_against_writing(benchmark::State& state, const std::string& program,
                                      const std::vector<std::string>& args, const std::string& data) {
    const std::string dir = temp_dir(program + "-limiti");
    write_file(dir + "/limiti.dat", data);
    std::vector<std::string> run = {program_path(program)};
    run.insert(run.end(), args.begin(), args.end());
    const std::vector<std::string> copy = {"cp", limit_report_name, "copia.txt"};
    double run_total = 0, copy_total = 0;
    for (auto _ : state) {
        int status = 0;
        const double seconds = process_seconds(run, dir, "limiti.dat\n" + limit_report_name + "\n", status);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError((program + " did not end normally").c_str());
            return;
        }
        state.SetIterationTime(seconds);
        run_total += seconds;
        copy_total += process_seconds(copy, dir, "", status);
    }
    if (run_total <= 0 || copy_total <= 0) return;
    state.counters["report_KB"] = static_cast<double>(read_file(dir + "/" + limit_report_name).size()) / 1000;
    state.counters["write_ms"] = 1000 * copy_total / static_cast<double>(state.iterations());
    state.counters["ratio"] = run_total / copy_total;
}

inline int limit_benchmark_main(int argc, char** argv, const std::string& data) {
    if (argc == 3 && std::strcmp(argv[1], "--write-data") == 0) {
        write_file(argv[2], data);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace telai::testing
