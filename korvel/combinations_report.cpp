/*
 * Writes two parts of the report to the stream that telai::report() gives: one combination at a
 * time, then the closing envelope table. A combination is printed as its factors followed by
 * print_results, which takes the combined results in the same form as those of a condition. The
 * envelope builds its own rows, six to a member, from extremes already gathered over the
 * combinations.
 */
#include "combinations_report.h"

#include <string>

#include "combinations/combination_rows.h"
#include "report/printer.h"
#include "results_report.h"
#include "run/run.h"

namespace korvel {

using telai::print_line;

void print_combination(const Settings& settings, const telai::Combination& combination,
                       const ConditionResults& results) {
    auto& out = telai::report();
    telai::print_empty_lines(out, 3);
    telai::print_combination_factors(out, combination, "condizione");
    print_results(settings, results);
}

void print_envelope(const Settings& settings, const telai::LoadCombinations& combinations,
                    const std::vector<MemberEnvelope>& envelope) {
    auto& out = telai::report();
    const UnitLabels& u = settings.units;
    const auto label = [](const char* action, const std::string& unit) { return std::string(action) + " (" + unit + ")"; };
    // The label ends with a semicolon separator, which leaves the line open so that print_extremes
    // goes on along it.
    const auto row = [&](const std::string& start, const std::string& action, const telai::Extremes& extremes) {
        telai::print_using(out, start + "\\      \\", {action}, telai::Sep::semicolon);
        telai::print_extremes(out, settings.action_template, extremes, combinations);
    };

    telai::print_empty_lines(out, 3);
    print_line(out, "    INVILUPPO DELLE CARATTERISTICHE DI SOLLECITAZIONE NELLE ASTE");
    print_line(out);
    print_line(out, "    asta  azione  " + telai::extremes_heading(static_cast<int>(settings.action_template.size())));
    for (const MemberEnvelope& m : envelope) {
        print_line(out);
        telai::print_using(out, "    ###   ", {m.member}, telai::Sep::semicolon);
        row("", label("M1", u.moment), m.start.moment);
        // Ten blanks equal the width of the member field, 4 spaces + 3 digits + 3 spaces, so the
        // rows from M2 on line up under M1.
        const std::string blanks(10, ' ');
        row(blanks, label("M2", u.moment), m.end.moment);
        row(blanks, label("T1", u.force), m.start.shear);
        row(blanks, label("T2", u.force), m.end.shear);
        row(blanks, label("N1", u.force), m.start.axial);
        row(blanks, label("N2", u.force), m.end.axial);
    }
    telai::print_empty_lines(out, 2);
}

}  // namespace korvel
