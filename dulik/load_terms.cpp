#include "load_terms.h"

namespace dulik {

using telai::store;
using telai::x;

void compute_load_terms(const Building& b, LoadCase& lc) {
    lc.node_load.fill(0);
    // Fixed-end moments f = q L^2 / 12: clockwise at the left node, counter-clockwise
    // at the right node.
    for (long i = 1; i <= b.storeys; ++i) {
        for (long t = 1; t <= b.frames; ++t) {
            for (long k = b.first_entry(t); k <= b.last_entry(t); ++k)
                lc.node_load(k, i) = lc.node_moment(k, i);
            for (long k = b.first_entry(t); k < b.last_entry(t); ++k) {
                const float l = b.span_length(k);
                const float f = store(x(l) * x(l) * x(lc.beam_load(k, i)) / 12);
                lc.node_load(k, i) = store(x(lc.node_load(k, i)) + x(f));
                lc.node_load(k + 1, i) = store(x(lc.node_load(k + 1, i)) - x(f));
            }
        }
    }
    // Torque of each floor's force about the centre of its storey (clockwise positive).
    for (long i = 1; i <= b.storeys; ++i) {
        lc.shear_x(i) = lc.floor_fx(i);
        lc.shear_y(i) = lc.floor_fy(i);
        lc.storey_torque(i) =
            store((x(lc.floor_point_y(i)) - x(b.centre_y(i))) * x(lc.floor_fx(i)) -
                  (x(lc.floor_point_x(i)) - x(b.centre_x(i))) * x(lc.floor_fy(i)) +
                  x(lc.floor_moment(i)));
    }
    // Shears and torques summed from the top; the torque of the storeys above is moved
    // from the centre of storey j to the centre of storey i.
    for (long i = b.storeys - 1; i >= 1; --i) {
        const long j = i + 1;
        lc.shear_x(i) = store(x(lc.shear_x(i)) + x(lc.shear_x(j)));
        lc.shear_y(i) = store(x(lc.shear_y(i)) + x(lc.shear_y(j)));
        lc.storey_torque(i) =
            store(x(lc.storey_torque(i)) + x(lc.storey_torque(j)) +
                  (x(b.centre_y(j)) - x(b.centre_y(i))) * x(lc.shear_x(j)) -
                  (x(b.centre_x(j)) - x(b.centre_x(i))) * x(lc.shear_y(j)));
    }
}

}  // namespace dulik
