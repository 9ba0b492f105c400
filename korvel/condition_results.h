// The results of a load condition gathered in the units the report prints them in:
// node movements, member end actions, the actions on the supports.
#pragma once
#include <string>

#include "model.h"

namespace korvel {

// The stored value of an expression; false when it is not finite, the value that
// the run stops on with "Overflow".
bool stored(telai::ext value, float& result);

// The fatal error `text` at `where` kept as the stop of `results`, for the report
// to raise at the row it falls on.
void keep_stop(ConditionResults& results, const std::string& text, const std::string& where);

// A node whose three actions add up to more than the threshold passes them on:
// it has a row among the support actions.
bool has_support_row(const Settings& settings, float fx, float fy, float moment);

// The results of condition `condition` from its solution `f`, the end actions and
// the support actions left in `loads`. A movement too large to be stored ends the
// node rows there (the stop is kept, the rest is not gathered).
ConditionResults condition_results(long condition, const Frame& frame, const Settings& settings,
                                   const Equations& eqs, const Table<float>& f, const Loads& loads,
                                   const MemberActions& actions);

}  // namespace korvel
