// A building at the limits of the tables: 20 frames along x and 20 along y of four
// columns each (160 column entries), 7 storeys, three section types, followed by
// `load_cases` load cases with beam loads, node moments and floor forces.
#pragma once
#include <string>

namespace dulik::testing {

inline std::string limit_building_data(int load_cases) {
    const int frames_per_direction = 20, columns = 4, storeys = 7;
    const int frames = 2 * frames_per_direction, spans = frames * (columns - 1), entries = frames * columns;
    std::string d = "\"EDIFICIO AI LIMITI: 40 TELAI, 160 PILASTRI, 7 PIANI\"\r\n";
    d += "20, 20, 7, 3\r\n";
    auto row = [&](int count, auto value) {
        for (int k = 1; k <= count; ++k) d += value(k) + (k < count ? ", " : "\r\n");
    };
    auto text = [](int v) { return std::to_string(v); };
    for (int t = 0; t < frames; ++t) {
        for (int k = 1; k <= columns; ++k) d += text(t * columns + k) + ", ";
        d += "0\r\n";
    }
    row(storeys, [](int j) { return std::string(j == storeys ? "4.0" : "3.2"); });
    row(frames, [&](int t) { return text(2 * ((t - 1) % frames_per_direction)); });
    for (int t = 0; t < frames; ++t) row(columns - 1, [](int k) { return std::string(k == 2 ? "6" : "5"); });
    d += "300000\r\n.30, .60\r\n.40, .40\r\n.50, .50\r\n";
    for (int floor = 1; floor <= storeys; ++floor) row(spans, [](int) { return std::string("1"); });
    for (int storey = 1; storey <= storeys; ++storey)
        row(entries, [storey](int) { return std::string(storey > 4 ? "2" : "3"); });
    for (int c = 1; c <= load_cases; ++c) {
        d += "1, 1, 1\r\n";
        for (int floor = 1; floor <= storeys; ++floor)
            row(spans, [&](int k) { return text(2 + (k + c) % 3) + ".5"; });
        for (int floor = 1; floor <= storeys; ++floor)
            row(entries, [&](int k) { return std::string((k + floor + c) % 5 == 0 ? "1.5" : "0"); });
        for (int floor = storeys; floor >= 1; --floor)
            d += "19, 3, " + text(c % 2 == 1 ? 20 + 5 * floor : 0) + ", " +
                 text(c % 2 == 0 ? 20 + 5 * floor : 0) + ", " + text(c) + "\r\n";
    }
    return d;
}

}  // namespace dulik::testing
