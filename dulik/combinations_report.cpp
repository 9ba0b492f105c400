#include "combinations_report.h"

#include <string>

#include "combinations/combination_rows.h"
#include "combine.h"
#include "report_rows.h"
#include "results_report.h"
#include "run/run.h"

namespace dulik {

using telai::Item;
using telai::print_empty_lines;
using telai::print_line;
using telai::print_using;
using telai::report;
using telai::Sep;

namespace {

// The figure of one end action: the report's template without its blanks.
std::string value_template(const Settings& settings) {
    const std::string with_blanks = settings.units.action_value;
    const std::size_t first = with_blanks.find_first_not_of(' ');
    return with_blanks.substr(first, with_blanks.find_last_not_of(' ') - first + 1);
}

// The four end actions of member (k, i), from `first` in end_actions, one row
// each; the first row opens with the member's own columns (`member_columns`), the
// others with blanks in their place, `indent` wide.
template <class MemberColumns>
void print_member(const telai::LoadCombinations& combinations, const std::string& value, const ActionEnvelope& envelope,
                  std::size_t first, const char* const (&labels)[4], long k, long i, int indent,
                  MemberColumns member_columns) {
    for (std::size_t n = 0; n < 4; ++n) {
        if (n == 0) member_columns();
        else print_text(std::string(static_cast<std::size_t>(indent), ' '));
        print_using(report(), "\\    \\", {Item(labels[n])}, Sep::semicolon);
        telai::print_extremes(report(), value, (envelope.*end_actions[first + n].envelope)(k, i), combinations);
    }
}

// The frame tag on the first row of a frame's first member, blanks in its place after.
void frame_tag_or_blanks(const Building& b, long t, bool first_of_frame) {
    if (first_of_frame) print_frame_tag(b, t, "    ### !", axis_letter(b, t));
    else print_text(frame_tag_blanks);
}

}  // namespace

void print_combination(const Building& b, const Settings& settings, const telai::Combination& combination,
                       const LoadCaseResults& results) {
    print_empty_lines(report(), 3);
    telai::print_combination_factors(report(), combination, "caso");
    print_results_report(b, settings, results);
}

void print_envelope(const Building& b, const Settings& settings, const telai::LoadCombinations& combinations,
                    const ActionEnvelope& envelope) {
    const std::string value = value_template(settings);
    const std::string extremes = telai::extremes_heading(static_cast<int>(value.size()));

    print_empty_lines(report(), 5);
    print_line(report(), "    INVILUPPO DELLE COMBINAZIONI");
    print_line(report());
    print_line(report(), std::string("    momenti in ") + settings.units.moment + ", tagli e sforzi normali in " +
                             settings.units.force);
    print_empty_lines(report(), 3);

    print_line(report(), "    CARATTERISTICHE DI SOLLECITAZIONE NELLE TRAVI");
    print_line(report());
    print_line(report(), "    telaio campata piano azione" + extremes);
    static const char* const beam_labels[4] = {"M sin", "M des", "T sin", "T des"};
    for (long t = 1; t <= b.frames; ++t) {
        for (long k = b.first_entry(t); k < b.last_entry(t); ++k) {
            for (long i = b.storeys; i >= 1; --i) {
                print_line(report());
                print_member(combinations, value, envelope, 0, beam_labels, k, i, 25, [&] {
                    frame_tag_or_blanks(b, t, k == b.first_entry(t) && i == b.storeys);
                    print_using(report(), " ### -###  ##   ", {Item(b.column_number(k)), Item(b.column_number(k + 1)), Item(i)},
                                Sep::semicolon);
                });
            }
        }
    }

    print_empty_lines(report(), 3);
    print_line(report(), "    CARATTERISTICHE DI SOLLECITAZIONE NEI PILASTRI");
    print_line(report());
    print_line(report(), "    telaio pilastro piano azione" + extremes);
    static const char* const column_labels[4] = {"M sup", "M inf", "T", "N"};
    for (long t = 1; t <= b.frames; ++t) {
        for (long k = b.first_entry(t); k <= b.last_entry(t); ++k) {
            for (long i = b.storeys; i >= 1; --i) {
                print_line(report());
                print_member(combinations, value, envelope, 4, column_labels, k, i, 26, [&] {
                    frame_tag_or_blanks(b, t, k == b.first_entry(t) && i == b.storeys);
                    print_using(report(), "    ###    ##    ", {Item(b.column_number(k)), Item(i)}, Sep::semicolon);
                });
            }
        }
    }
    print_empty_lines(report(), 3);
}

}  // namespace dulik
