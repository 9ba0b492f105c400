/*
 * Prints a plan's finished results in fixed-width fields, in one layout for the screen and another
 * for the output unit.
 */
#include "report.h"

#include "report/console.h"

namespace zento {

void print_screen_report(telai::PrintTarget& screen, const PlanResults& r) {
    telai::print_using(screen, "Area =####.## m2", {r.area});
    // The semicolon keeps the line open, so x and y follow on it and the results take three lines.
    telai::print(screen, {"Coordinate del baricentro:"}, telai::Sep::semicolon);
    telai::print_using(screen, "    x =###.## m    y =###.## m", {r.centroid_x, r.centroid_y});
    telai::print_using(screen, "Raggio d'inerzia:             r =###.## m", {r.gyration_radius});
    // Only the console has its cursor moved; another target gets the prompt right after the radius
    // line.
    if (screen.is_console()) telai::console_locate(5, 1);
    telai::print(screen, {"premi un tasto per continuare"}, telai::Sep::semicolon);
}

// The output unit's template has no unit after x.
void print_unit_report(telai::PrintTarget& unit, const PlanResults& r) {
    telai::print_empty_lines(unit, 2);
    telai::print_using(unit, "Area =####.## m2", {r.area});
    telai::print(unit, {"Coordinate del baricentro:"}, telai::Sep::semicolon);
    telai::print_using(unit, "     x =###.##      y =###.## m", {r.centroid_x, r.centroid_y});
    telai::print_using(unit, "Raggio d'inerzia:             r =###.## m", {r.gyration_radius});
}

}  // namespace zento
