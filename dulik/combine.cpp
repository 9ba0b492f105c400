/*
 * Forms combined results from solved load cases and feeds them to the envelope. Each solved case
 * is first reduced to a kept copy, a combination is then summed from those copies, and its end
 * actions are finally taken into the envelope under the combination's index. The end actions are
 * handled in one loop over a table of member pointers, so results and envelope are visited over
 * the same members.
 */
#include "combine.h"

#include "member_actions.h"

namespace dulik {

using telai::combined;

// Order matters: the report and the CSV tables pick the beam actions as 0 to 3 and the column
// actions as 4 to 7. Each row must also pair a result with the envelope table of the same action.
const EndAction end_actions[8] = {
    {&MemberActions::beam_moment_left, &ActionEnvelope::beam_moment_left, MemberRows::spans},
    {&MemberActions::beam_moment_right, &ActionEnvelope::beam_moment_right, MemberRows::spans},
    {&MemberActions::beam_shear_left, &ActionEnvelope::beam_shear_left, MemberRows::spans},
    {&MemberActions::beam_shear_right, &ActionEnvelope::beam_shear_right, MemberRows::spans},
    {&MemberActions::column_moment_top, &ActionEnvelope::column_moment_top, MemberRows::columns},
    {&MemberActions::column_moment_bottom, &ActionEnvelope::column_moment_bottom, MemberRows::columns},
    {&MemberActions::column_shear, &ActionEnvelope::column_shear, MemberRows::columns},
    {&MemberActions::column_axial, &ActionEnvelope::column_axial, MemberRows::columns},
};

namespace {

// Every (member, storey) of the action's rows, frame by frame.
template <class Visit>
void for_each_member(const Building& b, const EndAction& action, Visit visit) {
    // The row kind of the action sets the last k of each frame, so spans and columns share this
    // loop.
    for (long t = 1; t <= b.frames; ++t)
        for (long k = b.first_entry(t); k <= b.last_row(t, action.rows); ++k)
            for (long i = 1; i <= b.storeys; ++i) visit(k, i);
}

}  // namespace

std::unique_ptr<CaseResults> kept_for_combinations(const Building& b, const Solution& solution,
                                                   const LoadCaseResults& results) {
    auto kept = std::make_unique<CaseResults>();
    // The results are copied whole, but of the solution just the three storey movements follow.
    // The other tables of the kept solution are not filled and must not be read from it.
    kept->results = results;
    for (long i = 1; i <= b.storeys; ++i) {
        kept->solution.storey_ux(i) = solution.storey_ux(i);
        kept->solution.storey_uy(i) = solution.storey_uy(i);
        kept->solution.storey_rotation(i) = solution.storey_rotation(i);
    }
    return kept;
}

std::unique_ptr<CaseResults> combined_results(const Building& b, const telai::Combination& combination,
                                              const std::vector<std::unique_ptr<CaseResults>>& kept) {
    const auto of = [&kept](long load_case) -> const CaseResults& {
        // Load cases count from 1 and the vector from 0, so case 3 is element 2. A case number
        // outside the kept ones makes `at` throw instead of reading past the end.
        return *kept.at(static_cast<std::size_t>(load_case - 1));
    };
    auto c = std::make_unique<CaseResults>();
    // Each value is summed on its own: with factors 1.5 and 1 and moments 10 and 4 in two cases,
    // the result is 15 + 4 = 19.
    for (const EndAction& action : end_actions)
        for_each_member(b, action, [&](long k, long i) {
            (c->results.actions.*action.result)(k, i) =
                combined(combination, [&](long n) { return (of(n).results.actions.*action.result)(k, i); });
        });
    // The first term's case supplies the list of frames and floors, so a combination must have at
    // least one term. The other cases must list the same frames and floors in the same order, as
    // they are matched by position alone.
    const std::vector<FrameFloorDisplacement>& floors = of(combination.terms.front().load_case).results.floor_displacements;
    for (std::size_t f = 0; f < floors.size(); ++f) {
        const float mm = combined(combination, [&](long n) { return of(n).results.floor_displacements.at(f).displacement; });
        const long frame = floors[f].frame, floor = floors[f].floor;
        // The shear is worked out from the combined end actions, not summed from the cases. The
        // loop over `end_actions` must therefore have run before this one.
        c->results.floor_displacements.push_back(
            {.frame = frame, .floor = floor, .displacement = mm, .shear = frame_shear(b, c->results.actions, frame, floor)});
    }
    for (long i = 1; i <= b.storeys; ++i) {
        c->solution.storey_ux(i) = combined(combination, [&](long n) { return of(n).solution.storey_ux(i); });
        c->solution.storey_uy(i) = combined(combination, [&](long n) { return of(n).solution.storey_uy(i); });
        c->solution.storey_rotation(i) =
            combined(combination, [&](long n) { return of(n).solution.storey_rotation(i); });
    }
    return c;
}

// Call it once for each combination with the same envelope, which gathers the extremes across the
// calls. Inside, `combined` is the parameter and hides the function of that name used above.
void take_into_envelope(const Building& b, const LoadCaseResults& combined, std::size_t combination,
                        ActionEnvelope& envelope) {
    for (const EndAction& action : end_actions)
        for_each_member(b, action, [&](long k, long i) {
            (envelope.*action.envelope)(k, i).take((combined.actions.*action.result)(k, i), combination);
        });
}

}  // namespace dulik
