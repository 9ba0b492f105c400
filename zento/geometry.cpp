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
void compute_plan(Plan& p) {
    p.plan_area = 0;
    p.moment_x_sum = 0;
    p.moment_y_sum = 0;
    p.inertia_x = 0;
    p.inertia_y = 0;
    for (long i = 1; i <= p.n; ++i) {
        const long j = i % p.n + 1;
        const telai::ext xi = x(p.vertex_x(i)), yi = x(p.vertex_y(i));
        const telai::ext xj = x(p.vertex_x(j)), yj = x(p.vertex_y(j));
        const float a = store(divide(xi * yj - xj * yi, 2));
        p.plan_area = store(x(p.plan_area) + x(a));
        p.moment_x_sum = store(x(p.moment_x_sum) + divide(x(a) * (xi + xj), 3));
        p.moment_y_sum = store(x(p.moment_y_sum) + divide(x(a) * (yi + yj), 3));
        p.inertia_x = store(x(p.inertia_x) + divide((yi * yi + yi * yj + yj * yj) * x(a), 6));
        p.inertia_y = store(x(p.inertia_y) + divide((xi * xi + xi * xj + xj * xj) * x(a), 6));
    }
    // Zero area: 0 / 0 is "Overflow".
    p.centroid_x = store(divide(x(p.moment_x_sum), x(p.plan_area)));
    p.centroid_y = store(divide(x(p.moment_y_sum), x(p.plan_area)));
    // Parallel axes: I about the centroid = I about the axis - c c A.
    p.inertia_x = store(x(p.inertia_x) - x(p.centroid_y) * x(p.centroid_y) * x(p.plan_area));
    p.inertia_y = store(x(p.inertia_y) - x(p.centroid_x) * x(p.centroid_x) * x(p.plan_area));
    p.gyration_radius = store(root(divide(x(p.inertia_x) + x(p.inertia_y), x(p.plan_area))));
}

}  // namespace zento
