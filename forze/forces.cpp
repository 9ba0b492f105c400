/*
 * Turns storey heights into cumulative levels, totals the weights and the weight-level products,
 * then derives gamma and the force of each floor; each loop needs the finished results of the one
 * before.
 */
#include "model.h"

namespace duraz {

using telai::store;
using telai::x;

void compute_storey_forces(StoreyData& d) {
    const long n = d.storey_count;
    telai::set_location("livelli dei piani");
    d.floor_level(1) = d.storey_height(1);
    for (long i = 2; i <= n; ++i) d.floor_level(i) = store(x(d.floor_level(i - 1)) + x(d.storey_height(i)));

    d.weight_sum = 0;
    d.weight_level_sum = 0;
    for (long i = 1; i <= n; ++i) {
        d.weight_sum = store(x(d.weight_sum) + x(d.storey_weight(i)));
        d.weight_level_sum = store(x(d.weight_level_sum) + x(d.storey_weight(i)) * x(d.floor_level(i)));
    }

    const float* c = d.force_factors;
    // Both sums must be complete here. Three floors of 3 m and 100 t give 300 and 1800, so the top
    // gamma is 9 * 300 / 1800 = 1.5.
    for (long i = 1; i <= n; ++i) {
        telai::set_location("piano " + std::to_string(i));
        // gamma = level / (weight-averaged level of all floors)
        d.gamma(i) = store(telai::divide(x(d.floor_level(i)) * x(d.weight_sum), x(d.weight_level_sum)));
    }
    for (long i = 1; i <= n; ++i) {
        telai::set_location("piano " + std::to_string(i));
        d.storey_force(i) = store(x(c[0]) * x(c[1]) * x(c[2]) * x(c[3]) * x(c[4]) * x(d.gamma(i)) *
                                  x(d.storey_weight(i)));
    }
    telai::set_location("");
}

}  // namespace duraz
