#include "geometry.h"

namespace zento {

using telai::divide;
using telai::root;
using telai::store;
using telai::x;

// For each edge i-j (j the next vertex, 1 after the last) the triangle origin-i-j
// has the signed area a = (xi yj - xj yi) / 2, its centroid at (xi + xj) / 3,
// (yi + yj) / 3, and second moments (yi yi + yi yj + yj yj) a / 6 about x and
// (xi xi + xi xj + xj xj) a / 6 about y. The sums are single-precision
// accumulators in vertex order.
PlanResults compute_plan(const Plan& p) {
    float plan_area = 0;                      // m2
    float moment_x_sum = 0, moment_y_sum = 0; // first moments, m3
    float inertia_x = 0, inertia_y = 0;       // second moments, m4
    for (long i = 1; i <= p.n; ++i) {
        const long j = i % p.n + 1;
        const telai::ext xi = x(p.vertex_x(i)), yi = x(p.vertex_y(i));
        const telai::ext xj = x(p.vertex_x(j)), yj = x(p.vertex_y(j));
        const float a = store(divide(xi * yj - xj * yi, 2));
        plan_area = store(x(plan_area) + x(a));
        moment_x_sum = store(x(moment_x_sum) + divide(x(a) * (xi + xj), 3));
        moment_y_sum = store(x(moment_y_sum) + divide(x(a) * (yi + yj), 3));
        inertia_x = store(x(inertia_x) + divide((yi * yi + yi * yj + yj * yj) * x(a), 6));
        inertia_y = store(x(inertia_y) + divide((xi * xi + xi * xj + xj * xj) * x(a), 6));
    }
    PlanResults r;
    r.area = plan_area;
    // Zero area: 0 / 0 is "Overflow".
    r.centroid_x = store(divide(x(moment_x_sum), x(plan_area)));
    r.centroid_y = store(divide(x(moment_y_sum), x(plan_area)));
    // Parallel axes: I about the centroid = I about the axis - c c A.
    inertia_x = store(x(inertia_x) - x(r.centroid_y) * x(r.centroid_y) * x(plan_area));
    inertia_y = store(x(inertia_y) - x(r.centroid_x) * x(r.centroid_x) * x(plan_area));
    r.gyration_radius = store(root(divide(x(inertia_x) + x(inertia_y), x(plan_area))));
    return r;
}

}  // namespace zento
