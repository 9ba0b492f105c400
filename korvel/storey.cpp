#include "storey.h"

#include <string>

#include "condition_results.h"
#include "end_actions.h"

namespace korvel {

using telai::x;

namespace {

std::string storey_place(long l) { return "piano " + std::to_string(l); }

}  // namespace

void storey_stiffness(const Equations& eqs, const Table<float>& f, const std::vector<StoreyRow>& storeys,
                      long rows, ConditionResults& results) {
    auto stop_at = [&](const std::string& text, const std::string& where) { keep_stop(results, text, where); };
    results.storey_rows = rows;
    float below = 0.0f;   // displacement of the storey below (the ground for storey 1)
    for (long l = 1; l <= rows; ++l) {
        const StoreyRow& row = storeys.at(static_cast<std::size_t>(l - 1));
        // A storey node fixed horizontally does not move.
        const float displacement = node_displacement(eqs, f, row.node, 1);
        float drift = displacement;
        // A drift too large to be stored is named at the storey below, the last
        // row the report has written when it meets the stop.
        if (l > 1 && !stored(x(displacement) - x(below), drift)) return stop_at("Overflow", storey_place(l - 1));
        // A storey that does not move has no stiffness to show: the run stops
        // here, after the rows above, whatever its shear.
        if (drift == 0.0f) return stop_at("Division by zero", storey_place(l));
        float stiffness = 0.0f;
        StoreyResult result{.storey = l, .shear = row.shear};
        if (!stored(telai::divide(x(row.shear), x(drift)), stiffness) ||
            !stored(100 * x(drift), result.drift) || !stored(0.001f * x(stiffness), result.stiffness))
            return stop_at("Overflow", storey_place(l));
        below = displacement;
        results.storeys.push_back(result);
    }
}

}  // namespace korvel
