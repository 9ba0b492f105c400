/*
 * Turns the solved state of one load condition into rows ready to be printed, exported or
 * combined. Node movements are gathered first because they can fail, then the member actions and
 * the support actions are copied. The nodal loads must already have been reduced by the member end
 * forces, since the support rows are read straight from them.
 */
#include "condition_results.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "end_actions.h"

namespace korvel {

using telai::x;

// The narrowing is done before the test, so a value that is finite in the wider type but too large
// for a float is caught. The result is written even when false is returned.
bool stored(telai::ext value, float& result) {
    result = static_cast<float>(value);
    return std::isfinite(result);
}

void keep_stop(ConditionResults& results, const std::string& text, const std::string& where) {
    results.stop = std::make_exception_ptr(telai::FatalError(text, where));
}

namespace {

// Displacements in cm, rotations in radians x 100: the solution times 100.
bool gather_nodes(const Frame& frame, const Equations& eqs, const Table<float>& f, ConditionResults& results) {
    // A row is added only once its three values are stored. If node 3 of 5 overflows, rows 1 and 2
    // remain while node_rows stays 5.
    for (long i = 1; i <= frame.node_count; ++i) {
        NodeMovement row{.node = i};
        if (!stored(100 * x(node_displacement(eqs, f, i, 1)), row.dx) ||
            !stored(100 * x(node_displacement(eqs, f, i, 2)), row.dy) ||
            !stored(100 * x(node_displacement(eqs, f, i, 3)), row.rotation)) {
            keep_stop(results, "Overflow", "condizione di carico " + std::to_string(results.condition));
            return false;
        }
        results.nodes.push_back(row);
    }
    return true;
}

void gather_members(const Frame& frame, const MemberActions& actions, ConditionResults& results) {
    // A count read may be negative.
    results.members.reserve(static_cast<std::size_t>(std::max(frame.member_count, 0L)));
    for (long m = 1; m <= frame.member_count; ++m)
        results.members.push_back({.member = m,
                                   .start = {actions.n1(m), actions.t1(m), actions.m1(m)},
                                   .end = {actions.n2(m), actions.t2(m), actions.m2(m)}});
}

void gather_supports(const Frame& frame, const Settings& settings, const Loads& loads,
                     ConditionResults& results) {
    for (long i = 1; i <= frame.node_count; ++i) {
        const float fx = loads.nodal(i, 1), fy = loads.nodal(i, 2), mz = loads.nodal(i, 3);
        if (!has_support_row(settings, fx, fy, mz)) continue;
        results.supports.push_back({.node = i, .fx = fx, .fy = fy, .moment = mz});
    }
}

}  // namespace

// Absolute values are added so that opposite signs cannot cancel: 0.5, -0.5 and 0 give 1. Forces
// and moment are summed as bare numbers, and a sum equal to the threshold gives no row.
bool has_support_row(const Settings& settings, float fx, float fy, float moment) {
    return std::fabs(x(fx)) + std::fabs(x(fy)) + std::fabs(x(moment)) > x(settings.support_threshold);
}

ConditionResults condition_results(long condition, const Frame& frame, const Settings& settings,
                                   const Equations& eqs, const Table<float>& f, const Loads& loads,
                                   const MemberActions& actions) {
    ConditionResults results;
    results.condition = condition;
    results.node_rows = frame.node_count;
    results.nodes.reserve(static_cast<std::size_t>(std::max(frame.node_count, 0L)));
    if (!gather_nodes(frame, eqs, f, results)) return results;
    gather_members(frame, actions, results);
    gather_supports(frame, settings, loads, results);
    return results;
}

}  // namespace korvel
