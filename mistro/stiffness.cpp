// Member stiffness terms (once per run) and load terms (per load case) of the
// slope-deflection equations.
#include "console.h"
#include "run.h"
#include "mistro.h"

namespace mistro {

using telai::console;
using telai::divide;
using telai::print;
using telai::store;
using telai::x;

namespace {

// A zero span or column height would divide the member terms by zero: every such
// member is named, then the run stops.
void check_member_lengths(const FrameData& frame) {
    bool zero_length = false;
    for (long i = 1; i <= frame.span_count(); ++i) {
        if (frame.span_length(i) == 0.0f) {
            print(console(), {"LUCE NULLA PER LA CAMPATA", i});
            zero_length = true;
        }
    }
    for (long j = frame.storey_count; j >= 1; --j) {
        for (long i = 1; i <= frame.column_count; ++i) {
            if (frame.column_height(i, j) == 0.0f) {
                print(console(), {"ALTEZZA NULLA PER IL RITTO", i, j});
                zero_length = true;
            }
        }
    }
    if (zero_length) telai::data_error_stop("luci e altezze delle aste");
}

}  // namespace

void compute_member_terms(const FrameData& frame, MemberTerms& terms) {
    telai::set_location("rigidezze delle aste");
    check_member_lengths(frame);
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
