/*
 * Superposes solved load conditions and tracks the extremes of the sums. The data goes through
 * three steps: kept_for_combinations copies a condition's results while its loads are still at
 * hand, combined_results adds the copies with a combination's factors, and take_into_envelope
 * feeds the member part of that sum to running extremes. The steps find nodes and members by
 * position, number i at index i - 1, so the lists must be complete and in ascending order.
 */
#include "combine.h"

#include <algorithm>

#include "condition_results.h"

namespace korvel {

using telai::combined;

// Supports are taken from the nodal loads and not from results.supports, which lacks the nodes
// under the threshold. Small actions of several conditions may add up to a row, and the lookup by
// node needs an entry for each node.
KeptCondition kept_for_combinations(const Frame& frame, const Loads& loads, const ConditionResults& results) {
    KeptCondition kept{.nodes = results.nodes, .members = results.members, .supports = {}};
    kept.supports.reserve(static_cast<std::size_t>(std::max(frame.node_count, 0L)));
    for (long i = 1; i <= frame.node_count; ++i)
        kept.supports.push_back({.node = i, .fx = loads.nodal(i, 1), .fy = loads.nodal(i, 2), .moment = loads.nodal(i, 3)});
    return kept;
}

ConditionResults combined_results(const Frame& frame, const Settings& settings,
                                  const telai::Combination& combination, const std::vector<KeptCondition>& kept) {
    // Condition 1 is at index 0. A number outside the kept conditions throws from at() instead of
    // reading past the vector.
    const auto of = [&kept](long condition) -> const KeptCondition& {
        return kept.at(static_cast<std::size_t>(condition - 1));
    };
    ConditionResults results;
    results.node_rows = frame.node_count;
    for (long i = 1; i <= frame.node_count; ++i) {
        const auto n = static_cast<std::size_t>(i - 1);
        results.nodes.push_back(
            {.node = i,
             .dx = combined(combination, [&](long c) { return of(c).nodes.at(n).dx; }),
             .dy = combined(combination, [&](long c) { return of(c).nodes.at(n).dy; }),
             .rotation = combined(combination, [&](long c) { return of(c).nodes.at(n).rotation; })});
    }
    for (long m = 1; m <= frame.member_count; ++m) {
        const auto n = static_cast<std::size_t>(m - 1);
        // The pointer to member picks the start or the end of the member, so one lambda sums both.
        const auto end = [&](EndActions MemberResult::*which) {
            return EndActions{
                .axial = combined(combination, [&](long c) { return (of(c).members.at(n).*which).axial; }),
                .shear = combined(combination, [&](long c) { return (of(c).members.at(n).*which).shear; }),
                .moment = combined(combination, [&](long c) { return (of(c).members.at(n).*which).moment; })};
        };
        const EndActions start = end(&MemberResult::start);
        results.members.push_back({.member = m, .start = start, .end = end(&MemberResult::end)});
    }
    for (long i = 1; i <= frame.node_count; ++i) {
        const auto n = static_cast<std::size_t>(i - 1);
        const SupportAction s{.node = i,
                              .fx = combined(combination, [&](long c) { return of(c).supports.at(n).fx; }),
                              .fy = combined(combination, [&](long c) { return of(c).supports.at(n).fy; }),
                              .moment = combined(combination, [&](long c) { return of(c).supports.at(n).moment; })};
        // The threshold is applied to the sums: with factors 1 and 1, an fx of 5 and one of -5
        // give 0, and without other actions the node gets no row.
        if (has_support_row(settings, s.fx, s.fy, s.moment)) results.supports.push_back(s);
    }
    return results;
}

namespace {

void take_end(const EndActions& actions, std::size_t combination, EndEnvelope& envelope) {
    envelope.axial.take(actions.axial, combination);
    envelope.shear.take(actions.shear, combination);
    envelope.moment.take(actions.moment, combination);
}

}  // namespace

void take_into_envelope(const ConditionResults& combined, std::size_t combination,
                        std::vector<MemberEnvelope>& envelope) {
    // The first combination with members creates the entries. Later ones are matched by position
    // alone, so they must list the same members in the same order.
    if (envelope.empty())
        for (const MemberResult& m : combined.members) envelope.push_back({.member = m.member, .start = {}, .end = {}});
    for (std::size_t n = 0; n < combined.members.size(); ++n) {
        take_end(combined.members[n].start, combination, envelope.at(n).start);
        take_end(combined.members[n].end, combination, envelope.at(n).end);
    }
}

}  // namespace korvel
