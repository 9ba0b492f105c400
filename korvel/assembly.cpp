/*
 * Equations up to nb and those after it are stored in separate blocks, and add_to_stiffness picks
 * the block for each coefficient. assemble_stiffness sums the member matrices and then any node
 * springs into storage that allocate_stiffness must first have sized from the same numbering.
 * load_terms uses that numbering to build the right-hand side of one load condition and leaves the
 * matrix alone, so one assembly serves them all.
 */
#include "assembly.h"

#include <new>

#include "core/errors.h"
#include "member.h"

namespace korvel {

using telai::store;
using telai::x;

Stiffness allocate_stiffness(const Equations& eqs) {
    Stiffness k;
    k.nb = eqs.nb;
    k.n = eqs.n;
    k.sb = eqs.sb;
    k.bw = eqs.bw;
    try {
        k.beam.resize(eqs.nb, eqs.nb);
        k.beam_node.resize(eqs.nb, eqs.n);
        k.node_beam.resize(eqs.n, eqs.nb);
        k.band.resize(eqs.n, eqs.bw);
    } catch (const std::bad_alloc&) {
        telai::fatal_error("Out of memory", "matrice di rigidezza");
    }
    return k;
}

void add_to_stiffness(Stiffness& k, long r, long q, float value) {
    const long nb = k.nb;
    float* cell;
    // Past nb, indices are shifted to restart at 1: with nb = 2, (2, 5) lands in beam_node(2, 3)
    // and (5, 4) in a(3, 2).
    if (r <= nb && q <= nb)
        cell = &k.beam(r, q);
    else if (r <= nb)
        cell = &k.beam_node(r, q - nb);
    else if (q <= nb)
        cell = &k.node_beam(r - nb, q);
    else
        cell = &k.a(r - nb, q - nb);
    *cell = store(x(*cell) + x(value));
}

AssemblyOutcome assemble_stiffness(const Frame& frame, const Equations& eqs, bool shear, Stiffness& k) {
    for (long m = 1; m <= frame.member_count; ++m) {
        MemberData md = member_geometry(frame, eqs, m);
        if (!member_stiffness(frame, shear, m, md)) return {m};
        for (int i = 1; i <= 6; ++i) {
            // Equation 0 marks a direction without an unknown, so it has no row or column to add
            // to.
            if (md.eq[i] == 0) continue;
            for (int j = 1; j <= 6; ++j)
                if (md.eq[j] != 0) add_to_stiffness(k, md.eq[i], md.eq[j], md.s_global(i, j));
        }
    }
    if (!frame.elastic) return {};
    for (long i = 1; i <= frame.node_count; ++i)
        for (int j = 1; j <= 3; ++j) {
            long e = eqs.number(i, j);
            if (e != 0) add_to_stiffness(k, e, e, frame.spring(i, j));
        }
    return {};
}

void load_terms(const Frame& frame, const Equations& eqs, const Loads& loads, Table<float>& f) {
    // The caller reuses f, which still holds the previous condition's solution.
    for (long e = 1; e <= eqs.ni; ++e) f(e) = 0.0f;
    for (long i = 1; i <= frame.node_count; ++i)
        for (int j = 1; j <= 3; ++j) {
            const long e = eqs.number(i, j);
            // Added, not assigned, so directions sharing an equation number sum their loads.
            if (e != 0) f(e) = store(x(f(e)) + x(loads.nodal(i, j)));
        }
    for (long m = 1; m <= frame.member_count; ++m) {
        const float px = loads.member(m, 1), py = loads.member(m, 2);
        if (px == 0.0f && py == 0.0f) continue;
        const MemberData md = member_geometry(frame, eqs, m);
        const auto fixed = fixed_end_forces(md, px, py);
        for (int k = 1; k <= 6; ++k) {
            const long e = md.eq[static_cast<std::size_t>(k)];
            if (e != 0) f(e) = store(x(f(e)) - x(fixed[static_cast<std::size_t>(k)]));
        }
    }
}

}  // namespace korvel
