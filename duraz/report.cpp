/*
 * Prints results already computed, joining three templates into one line per floor; the settings
 * choose the weight and force templates.
 */
#include "report.h"

namespace duraz {

void print_storey_forces(telai::PrintTarget& out, const StoreyData& d, const Settings& settings,
                         const StoreyForces& f) {
    using telai::Sep;
    const char* level_gamma = "    h =###.## m    gamma =##.###";
    for (long i = d.storey_count; i >= 1; --i) {
        const StoreyForce& storey = f.storeys(i);
        // Sep::semicolon leaves the line open for the next template; the third call omits it and
        // so ends the line.
        telai::print_using(out, settings.units.weight_template, {static_cast<float>(i), d.storey_weight(i)},
                           Sep::semicolon);
        telai::print_using(out, level_gamma, {storey.level, storey.gamma}, Sep::semicolon);
        telai::print_using(out, settings.units.force_template, {storey.force});
    }
    telai::print_empty_lines(out, 2);
}

}  // namespace duraz
