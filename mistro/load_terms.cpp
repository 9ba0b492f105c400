#include "load_terms.h"

namespace mistro {

using telai::store;
using telai::x;

void compute_load_terms(const FrameData& frame, const LoadCase& load, LoadTerms& load_terms) {
    const long nc = frame.column_count;
    const long ns = frame.storey_count;

    // Fixed-end moment F = L^2 q / 12 of each span: +F at its left node, -F at its right.
    for (long j = 1; j <= ns; ++j) {
        if (nc >= 1) load_terms.node_load(1, j) = load.node_moment(1, j);
        for (long i = 1; i <= frame.span_count(); ++i) {
            float l = frame.span_length(i);
            float f = store(x(l) * x(l) * x(load.beam_load(i, j)) / 12);
            load_terms.node_load(i, j) = store(x(load_terms.node_load(i, j)) + x(f));
            load_terms.node_load(i + 1, j) = store(x(load.node_moment(i + 1, j)) - x(f));
        }
    }

    // Storey shear: the floor forces at and above the storey.
    for (long j = 1; j <= ns; ++j) load_terms.storey_shear(j) = load.floor_force(j);
    for (long j = ns - 1; j >= 1; --j)
        load_terms.storey_shear(j) = store(x(load_terms.storey_shear(j)) + x(load_terms.storey_shear(j + 1)));
}

}  // namespace mistro
