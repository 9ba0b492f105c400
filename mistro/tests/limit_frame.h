// A frame at the limits of the tables: 120 columns, 10 storeys of 3.2 m (a taller
// ground storey), 119 spans of 4 to 6 m, three section types, followed by
// `load_cases` load cases with beam loads, node moments and floor forces.
#pragma once
#include <string>

namespace mistro::testing {

inline std::string limit_frame_data(int load_cases) {
    const int columns = 120, storeys = 10, spans = columns - 1;
    std::string d = "\"TELAIO AI LIMITI: 120 PILASTRI, 10 PIANI\"  10  3\r\n";
    auto row = [&](int count, auto value) {
        for (int k = 1; k <= count; ++k) d += value(k) + (k < count ? " " : "\r\n");
    };
    auto text = [](int v) { return std::to_string(v); };
    for (int k = 1; k <= columns; ++k) d += text(k) + " ";
    d += "0\r\n";
    row(storeys, [](int j) { return std::string(j == storeys ? "4.00" : "3.20"); });
    row(spans, [](int k) { return std::string(k % 3 == 0 ? "6.00" : k % 3 == 1 ? "4.00" : "5.00"); });
    d += "300000\r\n0.30  0.60\r\n0.40  0.40\r\n0.50  0.50\r\n";
    for (int floor = 1; floor <= storeys; ++floor) row(spans, [](int) { return std::string("1"); });
    for (int storey = 1; storey <= storeys; ++storey)
        row(columns, [storey](int) { return std::string(storey > 6 ? "2" : "3"); });
    for (int c = 1; c <= load_cases; ++c) {
        d += "1  1  1\r\n";
        for (int floor = 1; floor <= storeys; ++floor)
            row(spans, [&](int k) { return text(2 + (k + c) % 3) + ".50"; });
        for (int floor = 1; floor <= storeys; ++floor)
            row(columns, [&](int k) { return std::string((k + floor + c) % 5 == 0 ? "1.5" : "0"); });
        row(storeys, [&](int floor) { return text(10 * c + 3 * (storeys - floor)); });
    }
    return d;
}

}  // namespace mistro::testing
