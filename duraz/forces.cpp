#include "forces.h"

#include <string>

#include "core/errors.h"

namespace duraz {

using telai::store;
using telai::x;

StoreyForces compute_storey_forces(const StoreyData& d) {
    const long n = d.storey_count;
    StoreyForces f;
    f.storeys.resize(d.storey_height.size());

    telai::set_location("livelli dei piani");
    f.storeys(1).level = d.storey_height(1);
    for (long i = 2; i <= n; ++i) f.storeys(i).level = store(x(f.storeys(i - 1).level) + x(d.storey_height(i)));

    for (long i = 1; i <= n; ++i) {
        f.weight_sum = store(x(f.weight_sum) + x(d.storey_weight(i)));
        f.weight_level_sum = store(x(f.weight_level_sum) + x(d.storey_weight(i)) * x(f.storeys(i).level));
    }

    const float* c = d.force_factors;
    for (long i = 1; i <= n; ++i) {
        telai::set_location("piano " + std::to_string(i));
        // gamma = level / (weight-averaged level of all floors)
        f.storeys(i).gamma = store(telai::divide(x(f.storeys(i).level) * x(f.weight_sum), x(f.weight_level_sum)));
    }
    for (long i = 1; i <= n; ++i) {
        telai::set_location("piano " + std::to_string(i));
        f.storeys(i).force = store(x(c[0]) * x(c[1]) * x(c[2]) * x(c[3]) * x(c[4]) * x(f.storeys(i).gamma) *
                                   x(d.storey_weight(i)));
    }

    // The storey shears, summed from the top down, one rounding per floor as the
    // forces are. Only the drawing sheet shows them: a sum beyond the single
    // precision stays infinite there (a storey drawn without its bar), it stops
    // nothing.
    float shear = 0;
    for (long i = n; i >= 1; --i) {
        shear = static_cast<float>(x(shear) + x(f.storeys(i).force));
        f.storeys(i).shear = shear;
    }
    telai::set_location("");
    return f;
}

}  // namespace duraz
