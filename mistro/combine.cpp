/*
 * Forms the results of a combination from the stored load cases and gathers the extremes over the
 * combinations. Both functions walk end_actions, whose member pointers tie each result table to
 * its envelope table, so an action is described in one place. combined_results comes first, and
 * its output is then passed to take_into_envelope with the combination's index.
 */
#include "combine.h"

namespace mistro {

using telai::combined;

// Positions matter: the report and the CSV envelope take 0 to 3 as beams and 4 to 7 as columns.
const EndAction end_actions[8] = {
    {&MemberActions::beam_moment_left, &ActionEnvelope::beam_moment_left, true},
    {&MemberActions::beam_moment_right, &ActionEnvelope::beam_moment_right, true},
    {&MemberActions::beam_shear_left, &ActionEnvelope::beam_shear_left, true},
    {&MemberActions::beam_shear_right, &ActionEnvelope::beam_shear_right, true},
    {&MemberActions::column_moment_top, &ActionEnvelope::column_moment_top, false},
    {&MemberActions::column_moment_bottom, &ActionEnvelope::column_moment_bottom, false},
    {&MemberActions::column_shear, &ActionEnvelope::column_shear, false},
    {&MemberActions::column_axial_force, &ActionEnvelope::column_axial_force, false},
};

namespace {

// Gives the upper bound of the first index, which differs between beam and column tables.
long members_of(const FrameData& frame, const EndAction& action) {
    return action.of_beams ? frame.span_count() : frame.column_count;
}

}  // namespace

LoadCaseResults combined_results(const FrameData& frame, const telai::Combination& combination,
                                 const std::vector<LoadCaseResults>& kept) {
    // Load cases count from 1, so case 1 is kept[0]; at() throws if a combination names a case
    // that was not kept.
    const auto of = [&kept](long load_case) -> const LoadCaseResults& {
        return kept.at(static_cast<std::size_t>(load_case - 1));
    };
    LoadCaseResults results;
    for (const EndAction& action : end_actions)
        for (long i = 1; i <= members_of(frame, action); ++i)
            for (long j = 1; j <= frame.storey_count; ++j)
                (results.actions.*action.result)(i, j) =
                    combined(combination, [&](long c) { return (of(c).actions.*action.result)(i, j); });
    for (long j = frame.storey_count; j >= 1; --j) {
        // Floors are stored from the top: with 5 storeys, floor 5 is at 0 and floor 1 at 4. The
        // kept cases must use this same order.
        const auto n = static_cast<std::size_t>(frame.storey_count - j);
        results.floor_displacements.push_back(
            {.floor = j,
             .displacement = combined(combination, [&](long c) { return of(c).floor_displacements.at(n).displacement; })});
    }
    return results;
}

void take_into_envelope(const FrameData& frame, const LoadCaseResults& combined, std::size_t combination,
                        ActionEnvelope& envelope) {
    for (const EndAction& action : end_actions)
        for (long i = 1; i <= members_of(frame, action); ++i)
            for (long j = 1; j <= frame.storey_count; ++j)
                (envelope.*action.envelope)(i, j).take((combined.actions.*action.result)(i, j), combination);
}

}  // namespace mistro
