// The modal model of a 30-storey building of 40 KORVEL frames (20 along x, 20
// along y, each of four bays and 155 nodes, 270 members, 450 equations): every
// frame condensed to its storeys, the building's stiffness and masses, all 90
// modes and the code's choice among them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "korvel/model.h"
#include "sisma/frame_condensation.h"
#include "sisma/modal_model.h"
#include "sisma/mode_selection.h"

namespace {

constexpr long storeys = 30;
constexpr long columns = 5;
constexpr float bay = 5.0f, storey_height = 3.2f;

// A frame of `columns` column lines, fixed at the base; columns of three sections
// getting slimmer every ten storeys, beams of one. Its floor nodes: the first
// column's at each level.
korvel::Frame tall_frame(float beam_depth) {
    korvel::Frame f;
    f.node_count = columns * (storeys + 1);
    f.section_count = 4;
    f.e_read = 300000.0f;
    const float sections[4][2] = {{0.6f, 0.6f}, {0.5f, 0.5f}, {0.4f, 0.4f}, {0.3f, beam_depth}};
    for (long s = 1; s <= 4; ++s) {
        f.width(s) = sections[s - 1][0];
        f.depth(s) = sections[s - 1][1];
    }
    auto node = [](long level, long column) { return level * columns + column + 1; };
    for (long level = 0; level <= storeys; ++level)
        for (long c = 0; c < columns; ++c) {
            const long i = node(level, c);
            f.node_x(i) = bay * static_cast<float>(c);
            f.node_y(i) = storey_height * static_cast<float>(level);
            f.code(i) = level == 0 ? "111" : "000";
        }
    long m = 0;
    for (long level = 1; level <= storeys; ++level) {
        for (long c = 0; c < columns; ++c) {
            ++m;
            f.start(m) = node(level - 1, c);
            f.end(m) = node(level, c);
            f.section(m) = 1 + (level - 1) / 10;
        }
        for (long c = 0; c + 1 < columns; ++c) {
            ++m;
            f.start(m) = node(level, c);
            f.end(m) = node(level, c + 1);
            f.section(m) = 4;
        }
    }
    f.member_count = m;
    return f;
}

std::vector<long> floor_nodes() {
    std::vector<long> nodes;
    for (long level = 1; level <= storeys; ++level) nodes.push_back(level * columns + 1);
    return nodes;
}

struct Building {
    std::vector<korvel::Frame> frames;   // 20 along x, then 20 along y
    std::vector<double> positions;
};

// Plan 20 x 20 m; the frames along x a little stiffer towards y = 0, so that the
// building is not symmetric.
const Building& building() {
    static const Building b = [] {
        Building b;
        for (long k = 0; k < 40; ++k) {
            b.frames.push_back(tall_frame(k < 20 ? 0.60f + 0.01f * static_cast<float>(k % 5) : 0.55f));
            b.positions.push_back(static_cast<double>(k % 20));
        }
        return b;
    }();
    return b;
}

sisma::BuildingModel model_of(const Building& b) {
    sisma::BuildingModel model;
    for (long s = 0; s < storeys; ++s) model.storeys.push_back({400.0, 10.0, 10.0, 8.16});
    const std::vector<long> nodes = floor_nodes();
    for (std::size_t k = 0; k < b.frames.size(); ++k) {
        sisma::CondensedFrame c = sisma::condense_korvel_frame(b.frames[k], false, nodes);
        model.frames.push_back({"T" + std::to_string(k + 1), k < 20 ? sisma::FrameAxis::x : sisma::FrameAxis::y,
                                b.positions[k], std::move(c.stiffness)});
    }
    return model;
}

void BM_CondenseKorvelFrame30Storeys(benchmark::State& state) {
    const korvel::Frame& f = building().frames.front();
    const std::vector<long> nodes = floor_nodes();
    for (auto _ : state) benchmark::DoNotOptimize(sisma::condense_korvel_frame(f, false, nodes));
}
BENCHMARK(BM_CondenseKorvelFrame30Storeys)->Unit(benchmark::kMillisecond);

void BM_AllModesOf30Storeys(benchmark::State& state) {
    const sisma::BuildingModel model = model_of(building());
    for (auto _ : state) benchmark::DoNotOptimize(sisma::modal_analysis(model));
}
BENCHMARK(BM_AllModesOf30Storeys)->Unit(benchmark::kMillisecond);

// The whole: 40 frames condensed, the building's model, all 90 modes, the rule.
void BM_ModalModel30Storeys40KorvelFrames(benchmark::State& state) {
    const Building& b = building();
    long used = 0;
    double longest = 0;
    for (auto _ : state) {
        const sisma::ModalResults r = sisma::modal_analysis(model_of(b));
        if (!r.problem.empty()) {
            state.SkipWithError(r.problem.c_str());
            break;
        }
        used = sisma::select_modes(r.modes, sisma::ntc2018_cumulative_mass_ratio).modes_used;
        longest = r.modes.front().period;
        benchmark::DoNotOptimize(used);
    }
    state.counters["modes_used"] = static_cast<double>(used);
    state.counters["T1_s"] = longest;
}
BENCHMARK(BM_ModalModel30Storeys40KorvelFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
