// Small buildings written as data files, and the two ways the tests run them: the
// program from build/bin through a pipe, or the computation steps in process.
#pragma once
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "building.h"
#include "console.h"
#include "run.h"
#include "input.h"
#include "loads.h"
#include "relaxation.h"
#include "run_binary.h"
#include "stiffness.h"

namespace dulik_test {

struct FrameData {
    std::vector<int> columns;
    float distance = 0;
    std::vector<float> spans;  // columns.size() - 1 values
};

// A building with one beam section type and one column section type everywhere
// (types can be overridden per member through the two tables).
struct BuildingData {
    std::string title = "EDIFICIO DI PROVA";
    int nx = 1, ny = 0;
    std::vector<float> heights_top_down = {3.0f};
    std::vector<FrameData> frames;
    float modulus = 300000;                           // kg/cm2
    std::vector<std::pair<float, float>> sections = {{0.30f, 0.60f}, {0.40f, 0.40f}};
    float beam_type = 1, column_type = 2;
    // Optional explicit section types, in data order (floor from the top, frame, member).
    std::vector<float> beam_types, column_types;

    // One value per line: a group with no values (a frame without spans) must not
    // leave an empty line, which would read as a value.
    std::string text() const {
        std::ostringstream o;
        o << '"' << title << "\"\r\n" << nx << "\r\n" << ny << "\r\n" << heights_top_down.size()
          << "\r\n" << sections.size() << "\r\n";
        auto put = [&o](auto v) { o << v << "\r\n"; };
        for (const auto& f : frames) {
            for (int c : f.columns) put(c);
            put(0);
        }
        for (float h : heights_top_down) put(h);
        for (const auto& f : frames) put(f.distance);
        for (const auto& f : frames)
            for (float l : f.spans) put(l);
        put(modulus);
        for (const auto& sec : sections) {
            put(sec.first);
            put(sec.second);
        }
        const std::size_t storeys = heights_top_down.size();
        std::size_t n = 0;
        for (std::size_t i = 0; i < storeys; ++i)
            for (const auto& f : frames)
                for (std::size_t k = 0; k + 1 < f.columns.size(); ++k)
                    put(beam_types.empty() ? beam_type : beam_types[n++]);
        n = 0;
        for (std::size_t i = 0; i < storeys; ++i)
            for (const auto& f : frames)
                for (std::size_t k = 0; k < f.columns.size(); ++k)
                    put(column_types.empty() ? column_type : column_types[n++]);
        return o.str();
    }
};

// Floor forces of one load case, from the top floor down: x, y, Fx, Fy, M.
struct FloorForce {
    float x, y, fx, fy, m;
};

inline std::string floor_force_case(const std::vector<FloorForce>& forces) {
    std::ostringstream o;
    o << "0, 0, 1\r\n";
    for (const auto& f : forces) o << f.x << ", " << f.y << ", " << f.fx << ", " << f.fy << ", " << f.m << "\r\n";
    return o.str();
}

// A uniform beam load q on every span of every floor.
inline std::string beam_load_case(const BuildingData& b, float q) {
    std::ostringstream o;
    o << "1, 0, 0\r\n";
    for (std::size_t i = 0; i < b.heights_top_down.size(); ++i)
        for (const auto& f : b.frames)
            for (std::size_t k = 0; k + 1 < f.columns.size(); ++k) o << q << "\r\n";
    return o.str();
}

struct Run {
    telai::testing::RunResult result;
    std::vector<std::string> report;
};

// The program on `data`, answering the questions with dati.dat and rapporto.txt.
inline Run run_dulik(const std::string& data, const std::vector<std::string>& args = {}) {
    Run r;
    const std::string dir = telai::testing::temp_dir("dulik");
    telai::testing::write_file(dir + "/dati.dat", data);
    r.result = telai::testing::run_binary("dulik", args, "dati.dat\nrapporto.txt\n", dir);
    r.report = telai::testing::report_lines(telai::testing::read_file(dir + "/rapporto.txt"));
    return r;
}

// Index of the first report line equal to `line`, or -1.
inline long find_line(const std::vector<std::string>& lines, const std::string& line, long from = 0) {
    for (long j = from; j < static_cast<long>(lines.size()); ++j)
        if (lines[static_cast<std::size_t>(j)] == line) return j;
    return -1;
}

// The computation in process: the building read from text, its stiffness, and one
// load case solved.
struct Solved {
    std::unique_ptr<dulik::Building> b = std::make_unique<dulik::Building>();
    std::unique_ptr<dulik::LoadCase> lc = std::make_unique<dulik::LoadCase>();
    std::unique_ptr<dulik::Solution> s = std::make_unique<dulik::Solution>();
};

inline void read_building(const std::string& text, dulik::Building& b) {
    dulik::set_unit_system(false);
    dulik::settings().echo_input = false;
    telai::data().open_text(text);
    dulik::read_building_data(b);
    dulik::compute_stiffness(b);
}

inline Solved solve(const std::string& building, const std::string& load_case) {
    Solved r;
    read_building(building + load_case, *r.b);
    r.lc->number = 1;
    dulik::read_load_case(*r.b, *r.lc);
    dulik::compute_load_terms(*r.b, *r.lc);
    dulik::solve_relaxation(*r.b, *r.lc, *r.s);
    dulik::compute_member_actions(*r.b, *r.lc, *r.s);
    return r;
}

// The n-th load case (1-based) of a whole data file.
inline Solved solve_case(const std::string& file_text, long n) {
    Solved r;
    read_building(file_text, *r.b);
    for (long c = 1; c <= n; ++c) {
        r.lc->number = c;
        dulik::read_load_case(*r.b, *r.lc);
    }
    dulik::compute_load_terms(*r.b, *r.lc);
    dulik::solve_relaxation(*r.b, *r.lc, *r.s);
    dulik::compute_member_actions(*r.b, *r.lc, *r.s);
    return r;
}

inline std::string example(const std::string& name) {
    return telai::testing::read_file(telai::testing::source_path("examples/dulik/" + name));
}

}  // namespace dulik_test
