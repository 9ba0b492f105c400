/*
 * Turns nodal and member loads into the right-hand side f, then turns the solved f into member end
 * actions, support actions and printed tables. load_terms must run before the solution, which
 * overwrites f; member_end_actions and print_results read the solved values. The nodal loads are
 * shared state: member_end_actions subtracts from them in place, so load_terms has to read them
 * first, and a second pass over the same loads would subtract the member forces twice.
 */
#include "results.h"

#include <cmath>
#include <string>

#include "run.h"
#include "member.h"
#include "printer.h"

namespace korvel {

using telai::print_line;
using telai::Sep;
using telai::store;
using telai::x;

void load_terms(const Frame& frame, const Equations& eqs, const Loads& loads, Table<float>& f) {
    // f may still hold an earlier solution, and the loops below only add to it.
    for (long e = 1; e <= eqs.ni; ++e) f(e) = 0.0f;
    for (long i = 1; i <= frame.nn; ++i)
        for (int j = 1; j <= 3; ++j) {
            const long e = eqs.number(i, j);
            // Adding instead of assigning keeps every contribution when several directions carry
            // the same equation number.
            if (e != 0) f(e) = store(x(f(e)) + x(loads.nodal(i, j)));
        }
    for (long m = 1; m <= frame.na; ++m) {
        const float px = loads.member(m, 1), py = loads.member(m, 2);
        if (px == 0.0f && py == 0.0f) continue;
        const MemberData md = member_geometry(frame, eqs, m);
        const auto fixed = fixed_end_forces(md, px, py);
        for (int k = 1; k <= 6; ++k) {
            const long e = md.eq[static_cast<std::size_t>(k)];
            // The fixed-end forces act on the member, so its nodes receive them with the opposite
            // sign; member_end_actions adds them back with a plus.
            if (e != 0) f(e) = store(x(f(e)) - x(fixed[static_cast<std::size_t>(k)]));
        }
    }
}

float node_displacement(const Equations& eqs, const Table<float>& f, long i, int j) {
    // Number 0 is no equation, so it must be tested before f is indexed.
    const long e = eqs.number(i, j);
    return e == 0 ? 0.0f : f(e);
}

void member_end_actions(const Frame& frame, const Equations& eqs, bool shear, const Table<float>& f,
                        Loads& loads, MemberActions& actions) {
    for (long m = 1; m <= frame.na; ++m) {
        // The geometry supplies the equation numbers and the rotation; member_stiffness then
        // completes md with the s_global that the product below reads.
        MemberData md = member_geometry(frame, eqs, m);
        member_stiffness(frame, shear, m, md);   // every section has passed the assembly
        std::array<float, 7> d{};
        for (int k = 1; k <= 6; ++k) {
            const long e = md.eq[static_cast<std::size_t>(k)];
            // A fixed direction contributes no displacement, yet its row of the product is still
            // formed, and that is where the support's share of the force comes from.
            d[static_cast<std::size_t>(k)] = e == 0 ? 0.0f : f(e);
        }
        // Global end forces: S x d, then the fixed-end forces of the member load.
        const float px = loads.member(m, 1), py = loads.member(m, 2);
        // Stays zero for an unloaded member, so the sum below needs no separate case.
        std::array<float, 7> fixed{};
        if (px != 0.0f || py != 0.0f) fixed = fixed_end_forces(md, px, py);
        std::array<float, 7> global{};
        for (int i = 1; i <= 6; ++i) {
            float sum = 0.0f;
            for (int k = 1; k <= 6; ++k)
                sum = store(x(sum) + x(md.s_global(i, k)) * x(d[static_cast<std::size_t>(k)]));
            global[static_cast<std::size_t>(i)] = store(x(sum) + x(fixed[static_cast<std::size_t>(i)]));
        }
        // What the member takes from its nodes leaves the rest for the supports.
        for (int j = 1; j <= 3; ++j) {
            // At a free node carrying 10, members taking 6 and 4 leave 10 - 6 - 4 = 0; at an
            // unloaded support, a member end force of -10 leaves 0 + 10 = 10.
            float& at_start = loads.nodal(frame.start(m), j);
            at_start = store(x(at_start) - x(global[static_cast<std::size_t>(j)]));
            float& at_end = loads.nodal(frame.end(m), j);
            at_end = store(x(at_end) - x(global[static_cast<std::size_t>(j + 3)]));
        }
        std::array<float, 7> local{};   // R^T x global
        for (int i = 1; i <= 6; ++i) {
            float sum = 0.0f;
            for (int k = 1; k <= 6; ++k)
                sum = store(x(sum) + x(md.r(k, i)) * x(global[static_cast<std::size_t>(k)]));
            local[static_cast<std::size_t>(i)] = sum;
        }
        // Tension positive; moments positive when they stretch the side opposite
        // to the transverse axis; shear T = dM/ds.
        actions.n1(m) = -local[1];
        actions.t1(m) = local[2];
        actions.m1(m) = -local[3];
        // The sign changes between the two ends: a tension of 5 gives local[1] = -5 and local[4] =
        // 5, and both are recorded as 5.
        actions.n2(m) = local[4];
        // Without a load along the member, local[2] = 3 comes with local[5] = -3, so both ends
        // show the same shear, 3.
        actions.t2(m) = -local[5];
        actions.m2(m) = local[6];
    }
}

void print_results(const Frame& frame, const Settings& settings, const Equations& eqs,
                   const Table<float>& f, const Loads& loads, const MemberActions& actions) {
    auto& out = telai::report();
    auto blank_lines = [&out](int count) { for (int i = 0; i < count; ++i) print_line(out); };

    blank_lines(3);
    print_line(out, "    SPOSTAMENTI E ROTAZIONI DEI NODI");
    print_line(out);
    print_line(out, "    nodo        Vx (cm)    Vy (cm)   rotaz.x100");
    print_line(out);
    // The factor 100 is applied only for printing, f itself is unchanged: 0.0125 prints as 1.25.
    for (long i = 1; i <= frame.nn; ++i) {
        // Displacements in cm, rotations in radians x 100.
        telai::print_using(out, "    ###       ####.####  ####.####  ####.####",
                           {i, store(100 * x(node_displacement(eqs, f, i, 1))),
                            store(100 * x(node_displacement(eqs, f, i, 2))),
                            store(100 * x(node_displacement(eqs, f, i, 3)))});
    }

    blank_lines(3);
    print_line(out, "    CARATTERISTICHE DI SOLLECITAZIONE NELLE ASTE");
    print_line(out);
    print_line(out, settings.units.member_actions);
    print_line(out);
    for (long m = 1; m <= frame.na; ++m) {
        // The semicolon keeps the line open for the six actions, whose order must match the
        // heading.
        telai::print_using(out, "    ###   ", {m}, Sep::semicolon);
        telai::print_using(out, settings.action_template,
                           {actions.m1(m), actions.m2(m), actions.t1(m), actions.t2(m),
                            actions.n1(m), actions.n2(m)});
    }

    blank_lines(3);
    print_line(out, "    AZIONI SUI VINCOLI ( ED EVENTUALE SQUILIBRIO DEI NODI )");
    print_line(out);
    print_line(out, settings.units.support_actions);
    print_line(out);
    for (long i = 1; i <= frame.nn; ++i) {
        const float fx = loads.nodal(i, 1), fy = loads.nodal(i, 2), mz = loads.nodal(i, 3);
        // Absolute values keep opposite components from cancelling: 3, -4 and 2 count as 9, not 1.
        // A sum equal to the threshold is also left out.
        if (std::fabs(x(fx)) + std::fabs(x(fy)) + std::fabs(x(mz)) <= x(settings.support_threshold)) continue;
        telai::print_using(out, "    ###  ", {i}, Sep::semicolon);
        // Puts two more digit positions in front of the template that the member table uses.
        telai::print_using(out, "##" + settings.action_template, {fx, fy, mz});
    }
    blank_lines(2);
}

}  // namespace korvel
