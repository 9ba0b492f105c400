// Floor plans at the limits of the vertex table: `plans` plans of 200 vertices each,
// regular polygons of growing radius about moving centres, so that every plan has
// its own area, centroid and radius of gyration.
#pragma once
#include <cmath>
#include <string>

namespace zento::testing {

inline std::string limit_plans_data(int plans) {
    const int vertices = 200;
    std::string d;
    char line[64];
    for (int p = 0; p < plans; ++p) {
        d += std::to_string(vertices) + "\r\n";
        const double radius = 5 + p % 17, cx = p % 23, cy = p % 11;
        for (int v = 0; v < vertices; ++v) {
            const double angle = 2 * M_PI * v / vertices;
            std::snprintf(line, sizeof line, "%.2f, %.2f\r\n", cx + radius * std::cos(angle),
                          cy + radius * std::sin(angle));
            d += line;
        }
    }
    return d;
}

}  // namespace zento::testing
