// A building of `storeys` storeys for the storey forces: the five seismic factors, a
// taller ground storey and floor weights falling slowly towards the roof.
#pragma once
#include <cstdio>
#include <string>

namespace duraz::testing {

inline std::string limit_building_data(int storeys) {
    std::string d = std::to_string(storeys) + "\r\n0.07, 1, 1, 1.2, 1\r\n";
    char value[32];
    for (int i = 0; i < storeys; ++i) {
        std::snprintf(value, sizeof value, "%.2f\r\n", i == 0 ? 4.5 : 3.0 + 0.01 * (i % 50));
        d += value;
    }
    for (int i = 0; i < storeys; ++i) {
        std::snprintf(value, sizeof value, "%.1f\r\n", 420.0 - 0.1 * (i % 1000));
        d += value;
    }
    return d;
}

}  // namespace duraz::testing
