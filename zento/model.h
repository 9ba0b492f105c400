// ZENTO: the floor plan as read and its results, and the window it is drawn in.
// ZENTO has no switches and prints in metres only, so it has no Settings.
#pragma once
#include "core/numeric.h"

namespace zento {

constexpr long vertex_capacity = 200;

// The plan being processed. The vertex tables are not cleared between plans: each
// plan overwrites the vertices it uses and only those are read.
struct Plan {
    telai::Table<float> vertex_x{vertex_capacity};   // m
    telai::Table<float> vertex_y{vertex_capacity};   // m
    float vertex_count = 0;                          // a real holding a whole number
    long n = 0;                                      // vertex_count as a count
};

// The results of one plan: what its report prints, its drawing marks and the
// export writes.
struct PlanResults {
    float area = 0;                         // signed: > 0 counter-clockwise, m2
    float centroid_x = 0, centroid_y = 0;   // m
    float gyration_radius = 0;              // polar, about the centroid, m
};

// The plan window: the bounding box scaled to the drawing area's proportions and
// centred, (left, bottom) to (right, top), in metres.
struct PlanWindow {
    float left = 0, bottom = 0, right = 0, top = 0;
};

}  // namespace zento
