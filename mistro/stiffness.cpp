#include "stiffness.h"

#include "core/errors.h"

namespace mistro {

using telai::divide;
using telai::store;
using telai::x;

void compute_member_terms(const FrameData& frame, MemberTerms& terms) {
    telai::set_location("rigidezze delle aste");
    const long nc = frame.column_count;
    const long ns = frame.storey_count;
    const float e = frame.elastic_modulus;

    for (long j = 1; j <= ns; ++j) {
        for (long i = 1; i <= frame.span_count(); ++i)               // E I / L
            terms.beam_stiffness(i, j) = store(divide(x(e) * x(frame.beam_inertia(i, j)), x(frame.span_length(i))));
        for (long i = 1; i <= nc; ++i)                               // E I / h
            terms.column_stiffness(i, j) =
                store(divide(x(e) * x(frame.column_inertia(i, j)), x(frame.column_height(i, j))));
    }

    // Sum of the stiffnesses of the members meeting at node (i, j): the column
    // below, the beams left and right, the column above, where they exist.
    for (long j = 1; j <= ns; ++j) {
        for (long i = 1; i <= nc; ++i) {
            telai::ext sum = x(terms.column_stiffness(i, j));
            if (i > 1) sum += x(terms.beam_stiffness(i - 1, j));
            if (i < nc) sum += x(terms.beam_stiffness(i, j));
            if (j < ns) sum += x(terms.column_stiffness(i, j + 1));
            terms.node_stiffness_sum(i, j) = store(sum);
        }
    }

    // Sum over the columns of k / h^2: the lateral stiffness of the storey / 12.
    for (long j = 1; j <= ns; ++j) {
        float sum = 0.0f;
        for (long i = 1; i <= nc; ++i) {
            float h = frame.column_height(i, j);
            sum = store(x(sum) + divide(x(terms.column_stiffness(i, j)), x(h) * x(h)));
        }
        terms.storey_lateral_sum(j) = sum;
    }
}

}  // namespace mistro
