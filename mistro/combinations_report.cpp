#include "combinations_report.h"

#include <string>

#include "combinations/combination_rows.h"
#include "combine.h"
#include "report_fields.h"
#include "results_report.h"
#include "run/run.h"

namespace mistro {

using telai::print_empty_lines;
using telai::print_line;
using telai::print_using;
using telai::report;
using telai::Sep;

namespace {

// The four end actions of a member, from `first` in end_actions, one row each
// under the member's own columns (written by `member_columns` on the first row).
template <class MemberColumns>
void print_member(const telai::LoadCombinations& combinations, const std::string& value, const ActionEnvelope& envelope,
                  std::size_t first, const char* const (&labels)[4], long i, long j, MemberColumns member_columns) {
    for (std::size_t k = 0; k < 4; ++k) {
        if (k == 0) member_columns();
        else telai::print(report(), {std::string(20, ' ')}, Sep::semicolon);
        print_using(report(), "\\    \\", {labels[k]}, Sep::semicolon);
        telai::print_extremes(report(), value, (envelope.*end_actions[first + k].envelope)(i, j), combinations);
    }
}

}  // namespace

void print_combination(const FrameData& frame, const Settings& settings, const telai::Combination& combination,
                       const LoadCaseResults& results) {
    print_empty_lines(report(), 5);
    telai::print_combination_factors(report(), combination, "condizione");
    print_results(frame, settings, results);
}

void print_envelope(const FrameData& frame, const Settings& settings, const telai::LoadCombinations& combinations,
                    const ActionEnvelope& envelope) {
    const UnitLabels& u = settings.units;
    const std::string value = figure(9, u.force_decimals);
    const std::string extremes = telai::extremes_heading(9);
    const long ns = frame.storey_count;

    print_empty_lines(report(), 5);
    print_line(report(), "    INVILUPPO DELLE COMBINAZIONI");
    print_line(report());
    print_line(report(), "    momenti in " + u.moment + ", tagli e sforzi normali in " + u.force);
    print_empty_lines(report(), 3);

    print_line(report(), "    CARATTERISTICHE DI SOLLECITAZIONE NELLE TRAVI");
    print_line(report());
    print_line(report(), "     campata  piano azione" + extremes);
    static const char* const beam_labels[4] = {"M sin", "M des", "T sin", "T des"};
    for (long i = 1; i <= frame.span_count(); ++i) {
        for (long j = ns; j >= 1; --j) {
            print_line(report());
            print_member(combinations, value, envelope, 0, beam_labels, i, j, [&] {
                print_using(report(), "    ### -###   ##   ", {frame.column_label(i), frame.column_label(i + 1), j},
                            Sep::semicolon);
            });
        }
    }

    print_empty_lines(report(), 3);
    print_line(report(), "    CARATTERISTICHE DI SOLLECITAZIONE NEI PILASTRI");
    print_line(report());
    print_line(report(), "     pilastro piano azione" + extremes);
    static const char* const column_labels[4] = {"M sup", "M inf", "T", "N"};
    for (long i = 1; i <= frame.column_count; ++i) {
        for (long j = ns; j >= 1; --j) {
            print_line(report());
            print_member(combinations, value, envelope, 4, column_labels, i, j, [&] {
                print_using(report(), "       ###     ##   ", {frame.column_label(i), j}, Sep::semicolon);
            });
        }
    }
    print_empty_lines(report(), 3);
}

}  // namespace mistro
