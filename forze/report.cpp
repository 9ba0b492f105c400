/*
 * Prints each floor through three templates on one line: the semicolon separator keeps the line
 * open, and the third call, without it, ends the line.
 */
#include "model.h"

namespace duraz {

void print_storey_forces(telai::PrintTarget& out, const StoreyData& d, bool si_units) {
    using telai::Sep;
    // SI output has one decimal instead of two for weight and force; no value is converted.
    const char* floor_weight = si_units ? "piano ##    W =#####.# kN" : "piano ##    W =####.## t";
    const char* level_gamma = "    h =###.## m    gamma =##.###";
    const char* force = si_units ? "    F =####.# kN" : "    F =###.## t";
    for (long i = d.storey_count; i >= 1; --i) {
        telai::print_using(out, floor_weight, {static_cast<float>(i), d.storey_weight(i)}, Sep::semicolon);
        telai::print_using(out, level_gamma, {d.floor_level(i), d.gamma(i)}, Sep::semicolon);
        telai::print_using(out, force, {d.storey_force(i)});
    }
    telai::print_line(out);
    telai::print_line(out);
}

}  // namespace duraz
