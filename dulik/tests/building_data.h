// Small buildings written as data files: one section type for the beams and one for
// the columns unless given member by member, and the load cases that go with them.
#pragma once
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

}  // namespace dulik_test
