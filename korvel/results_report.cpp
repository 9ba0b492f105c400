#include "results_report.h"

#include <cmath>
#include <string>

#include "end_actions.h"
#include "printer.h"
#include "run.h"

namespace korvel {

using telai::print_line;
using telai::Sep;
using telai::store;
using telai::x;

void print_results(const Frame& frame, const Settings& settings, const Equations& eqs,
                   const Table<float>& f, const Loads& loads, const MemberActions& actions) {
    auto& out = telai::report();

    telai::print_empty_lines(out, 3);
    print_line(out, "    SPOSTAMENTI E ROTAZIONI DEI NODI");
    print_line(out);
    print_line(out, "    nodo        Vx (cm)    Vy (cm)   rotaz.x100");
    print_line(out);
    for (long i = 1; i <= frame.nn; ++i) {
        // Displacements in cm, rotations in radians x 100.
        telai::print_using(out, "    ###       ####.####  ####.####  ####.####",
                           {i, store(100 * x(node_displacement(eqs, f, i, 1))),
                            store(100 * x(node_displacement(eqs, f, i, 2))),
                            store(100 * x(node_displacement(eqs, f, i, 3)))});
    }

    telai::print_empty_lines(out, 3);
    print_line(out, "    CARATTERISTICHE DI SOLLECITAZIONE NELLE ASTE");
    print_line(out);
    print_line(out, settings.units.member_actions);
    print_line(out);
    for (long m = 1; m <= frame.na; ++m) {
        telai::print_using(out, "    ###   ", {m}, Sep::semicolon);
        telai::print_using(out, settings.action_template,
                           {actions.m1(m), actions.m2(m), actions.t1(m), actions.t2(m),
                            actions.n1(m), actions.n2(m)});
    }

    telai::print_empty_lines(out, 3);
    print_line(out, "    AZIONI SUI VINCOLI ( ED EVENTUALE SQUILIBRIO DEI NODI )");
    print_line(out);
    print_line(out, settings.units.support_actions);
    print_line(out);
    for (long i = 1; i <= frame.nn; ++i) {
        const float fx = loads.nodal(i, 1), fy = loads.nodal(i, 2), mz = loads.nodal(i, 3);
        if (std::fabs(x(fx)) + std::fabs(x(fy)) + std::fabs(x(mz)) <= x(settings.support_threshold)) continue;
        telai::print_using(out, "    ###  ", {i}, Sep::semicolon);
        telai::print_using(out, "##" + settings.action_template, {fx, fy, mz});
    }
    telai::print_empty_lines(out, 2);
}

}  // namespace korvel
