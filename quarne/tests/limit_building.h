// A building at the frame limits: 20 frames along x and 20 along y, `storeys`
// storeys given from the top, each with its frame stiffnesses growing towards the
// base and a storey force applied a little off the centre of the plan.
#pragma once
#include <cstdio>
#include <string>

namespace quarne::testing {

inline std::string limit_building_data(int storeys) {
    const int frames = 20;
    std::string d = std::to_string(frames) + ", " + std::to_string(frames) + ", " + std::to_string(storeys) + "\r\n";
    char value[32];
    for (int direction = 0; direction < 2; ++direction) {
        for (int t = 0; t < frames; ++t) d += std::to_string(5 * t) + (t + 1 < frames ? ", " : "\r\n");
    }
    for (int j = 0; j < storeys; ++j) {
        for (int direction = 0; direction < 2; ++direction)
            for (int t = 0; t < frames; ++t) {
                std::snprintf(value, sizeof value, "%.3f%s", 1.5 + 0.1 * ((t + direction) % 7) + 0.001 * (j % 400),
                              t + 1 < frames ? ", " : "\r\n");
                d += value;
            }
        std::snprintf(value, sizeof value, "%.2f, %.2f, %.2f\r\n", 40.0 - 0.01 * (j % 1000),
                      47.5 + 0.01 * (j % 300), 47.5 - 0.01 * (j % 200));
        d += value;
    }
    return d;
}

}  // namespace quarne::testing
