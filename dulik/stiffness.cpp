#include "stiffness.h"

namespace dulik {

using telai::divide;
using telai::store;
using telai::x;

namespace {

// Flexural stiffness E J / L of every beam and E J / h of every column.
void member_stiffness(Building& b) {
    const float e = b.e_modulus;
    for (long i = 1; i <= b.storeys; ++i) {
        for (long t = 1; t <= b.frames; ++t) {
            for (long k = b.first_entry(t); k < b.last_entry(t); ++k) {
                float j = b.section_inertia(b.beam_type(k, i));
                b.beam_stiffness(k, i) = store(divide(x(e) * x(j), x(b.span_length(k))));
            }
        }
        for (long k = 1; k <= b.column_entries; ++k) {
            float j = b.section_inertia(b.column_type(k, i));
            b.column_stiffness(k, i) = store(divide(x(e) * x(j), x(b.storey_height(i))));
        }
    }
}

// Sum of the stiffness of the members meeting at each node: the column below, the
// beams to the left and right, the column above.
void node_stiffness(Building& b) {
    for (long i = 1; i <= b.storeys; ++i) {
        for (long t = 1; t <= b.frames; ++t) {
            const long c = b.frame_columns(t);
            for (long j = 1; j <= c; ++j) {
                const long k = b.frame_offset(t) + j;
                float s = b.column_stiffness(k, i);
                if (j > 1) s = store(x(s) + x(b.beam_stiffness(k - 1, i)));
                if (j < c) s = store(x(s) + x(b.beam_stiffness(k, i)));
                if (i < b.storeys) s = store(x(s) + x(b.column_stiffness(k, i + 1)));
                b.node_stiffness(k, i) = s;
            }
        }
    }
}

struct StoreyCentre {
    float stiffness = 0;  // S = sum of the frame stiffness k(t)
    float centre = 0;     // c = stiffness-weighted mean of the distances
    float polar = 0;      // P = polar sum about c
};

// The frames first..last (one direction) in storey i: S = sum k(t),
// c = sum d(t) k(t) / S, P = sum d(t)^2 k(t) - c^2 S, with the frame stiffness
// k(t) = sum E J / h^3 over the frame's columns (the lateral stiffness of the
// columns divided by 12).
StoreyCentre storey_centre(const Building& b, long i, long first, long last) {
    float s = 0, d = 0, p = 0;
    const float h = b.storey_height(i);
    const float w = store(divide(1, x(h) * x(h)));           // w = 1 / h^2
    for (long t = first; t <= last; ++t) {
        float kt = 0;
        for (long k = b.first_entry(t); k <= b.last_entry(t); ++k)
            kt = store(x(kt) + x(b.column_stiffness(k, i)) * x(w));
        const float dist = b.frame_distance(t);
        s = store(x(s) + x(kt));
        d = store(x(d) + x(dist) * x(kt));
        p = store(x(p) + x(dist) * x(dist) * x(kt));
    }
    StoreyCentre r;
    r.stiffness = s;
    r.centre = s != 0 ? store(divide(x(d), x(s))) : d;
    r.polar = store(x(p) - x(r.centre) * x(r.centre) * x(s));  // moved to the centre
    return r;
}

}  // namespace

// Member and node stiffness, then per storey the centre and the torsional
// stiffness. The arms are signed so that a positive (clockwise) floor rotation moves
// an x frame by +arm along x and a y frame by +arm along y.
void compute_stiffness(Building& b) {
    telai::set_location("rigidezze");
    member_stiffness(b);
    node_stiffness(b);
    for (long i = 1; i <= b.storeys; ++i) {
        const StoreyCentre cx = storey_centre(b, i, 1, b.nx);
        b.stiffness_x(i) = cx.stiffness;
        b.centre_y(i) = cx.centre;
        for (long t = 1; t <= b.nx; ++t)
            b.frame_arm(t, i) = store(x(b.frame_distance(t)) - x(b.centre_y(i)));
        const StoreyCentre cy = storey_centre(b, i, b.nx + 1, b.frames);
        b.stiffness_y(i) = cy.stiffness;
        b.centre_x(i) = cy.centre;
        b.torsion_stiffness(i) = store(x(cx.polar) + x(cy.polar));
        for (long t = b.nx + 1; t <= b.frames; ++t)
            b.frame_arm(t, i) = store(x(b.centre_x(i)) - x(b.frame_distance(t)));
    }
}

}  // namespace dulik
