// Timing of a whole program at the limits of its tables, against the time needed
// just to write the same report bytes to a file: the benchmark runs the program as
// a user starts it (the two answers on a pipe, the data and the report in a folder
// of their own), then has cp copy the report it wrote (a process that does nothing
// but write those bytes to a file). It shows the run's time and, as counters, the
// report size, the copy's time and the ratio of the two.
//
// Each benchmark of a program ends with limit_benchmark_main(), which also takes
// --write-data FILE: the data at the limits written to FILE, for timing the
// program by hand (/usr/bin/time -v).
#pragma once
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "run_binary.h"

extern char** environ;

namespace telai::testing {

// The report of the whole runs: the second answer, in capitals as every program
// writes the name.
inline const std::string limit_report_name = "RISULTATI.TXT";

// Seconds taken by `cp source target`.
inline double copy_seconds(const std::string& source, const std::string& target) {
    std::vector<std::string> words = {"cp", source, target};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "cp", nullptr, nullptr, argv.data(), environ) != 0) return 0;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline void whole_run_against_writing(benchmark::State& state, const std::string& program,
                                      const std::vector<std::string>& args, const std::string& data) {
    const std::string dir = temp_dir(program + "-limiti");
    write_file(dir + "/limiti.dat", data);
    const std::string report = dir + "/" + limit_report_name;
    double run_total = 0, copy_total = 0;
    std::size_t report_bytes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const RunResult r = run_binary(program, args, "limiti.dat\n" + limit_report_name + "\n", dir);
        const double run = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (r.status != 0) {
            state.SkipWithError((program + " did not end normally").c_str());
            return;
        }
        state.SetIterationTime(run);
        run_total += run;
        copy_total += copy_seconds(report, dir + "/copia.txt");
        report_bytes = read_file(report).size();
    }
    if (run_total <= 0 || copy_total <= 0) return;
    const double n = static_cast<double>(state.iterations());
    state.counters["report_KB"] = static_cast<double>(report_bytes) / 1000;
    state.counters["write_ms"] = 1000 * copy_total / n;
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
