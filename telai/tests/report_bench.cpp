// The building's report of the four-storey example (examples/edificio/
// quattro_piani_a_L.toml): the whole chain run with --pdf against the same run
// without it, the wall time of each and the largest memory the chain's own process
// held (the report holds one section at a time, so that its share stays about
// the size of the largest section, a frame's or the distribution's). The same for
// a building of QUARNE's 40 frames, whose report is more than twice as long: its
// memory should not grow with it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "testing/run_binary.h"

extern char** environ;

namespace {

struct ChainEnd {
    int status = -1;
    double seconds = 0;
    long peak_kb = 0;
};

const std::string four_storeys = "examples/edificio/quattro_piani_a_L.toml";

// Two storeys 20 x 20 m, 20 frames of MISTRO along each axis, 1 m apart.
std::string forty_frames() {
    static const std::string path = [] {
        const std::string folder = telai::testing::temp_dir("quaranta-telai");
        telai::testing::write_file(folder + "/a.dat",
                                   "\"TELAIO A, 4 CAMPATE\"  2  2\r\n1  2  3  4  5  0\r\n3.20  3.50\r\n5  5  5  5\r\n"
                                   "300000\r\n0.30  0.60\r\n0.40  0.40\r\n1  1  1  1\r\n1  1  1  1\r\n"
                                   "2  2  2  2  2\r\n2  2  2  2  2\r\n");
        std::string text = "titolo = \"QUARANTA TELAI\"\nunita = \"tecniche\"\n[sisma]\ncoefficienti = [0.07, 1, 1, 1.2, 1]\n";
        for (const char* height : {"3.5", "3.2"})
            text += std::string("[[piano]]\naltezza = ") + height +
                    "\npianta = [[0, 0], [20, 0], [20, 20], [0, 20]]\ncarico = 0.9\n";
        for (const char* axis : {"x", "y"})
            for (int k = 1; k <= 20; ++k)
                text += "[[telaio]]\nnome = \"" + std::string(axis) + std::to_string(k) + "\"\ndirezione = \"" + axis +
                        "\"\nposizione = " + std::to_string(k - 1) + "\nprogramma = \"mistro\"\ndati = \"a.dat\"\n";
        telai::testing::write_file(folder + "/edificio.toml", text);
        return folder + "/edificio.toml";
    }();
    return path;
}

// telai on `building`, its console on /dev/null; the time to its end and its own
// largest resident memory.
ChainEnd run_chain(const std::string& building, const std::vector<std::string>& options) {
    const std::string folder = telai::testing::temp_dir("relazione-bench");
    std::vector<std::string> words = {telai::testing::program_path("telai"), building, "--output", folder + "/risultati"};
    for (const std::string& o : options)
        words.push_back(o == "PDF" ? folder + "/relazione.pdf" : o == "SHEETS" ? folder + "/tavole.pdf" : o);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ChainEnd end;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status)) end.status = WEXITSTATUS(status);
        end.peak_kb = usage.ru_maxrss;
    }
    end.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return end;
}

void chain_benchmark(benchmark::State& state, const std::string& building, const std::vector<std::string>& options) {
    double seconds = 0;
    long peak = 0;
    for (auto _ : state) {
        const ChainEnd end = run_chain(building, options);
        if (end.status != 0) state.SkipWithError("telai did not end normally");
        seconds += end.seconds;
        peak = std::max(peak, end.peak_kb);
    }
    state.counters["seconds"] = seconds / static_cast<double>(state.iterations());
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024;
}

void BM_ChainAlone(benchmark::State& state) { chain_benchmark(state, telai::testing::source_path(four_storeys), {}); }
BENCHMARK(BM_ChainAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChainWithItsReport(benchmark::State& state) {
    chain_benchmark(state, telai::testing::source_path(four_storeys), {"--pdf", "PDF"});
}
BENCHMARK(BM_ChainWithItsReport)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChainWithItsReportAndSheets(benchmark::State& state) {
    chain_benchmark(state, telai::testing::source_path(four_storeys), {"--pdf", "PDF", "--plot", "SHEETS"});
}
BENCHMARK(BM_ChainWithItsReportAndSheets)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FortyFramesAlone(benchmark::State& state) { chain_benchmark(state, forty_frames(), {}); }
BENCHMARK(BM_FortyFramesAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FortyFramesWithItsReport(benchmark::State& state) { chain_benchmark(state, forty_frames(), {"--pdf", "PDF"}); }
BENCHMARK(BM_FortyFramesWithItsReport)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
