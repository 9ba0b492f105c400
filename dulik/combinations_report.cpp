/*
 * Writes combined results and their envelope to the report. A combination goes through the same
 * results printer as a single load case, so the two share their tables and formats. The envelope
 * is laid out here: for each member a callback prints the identifying columns and a second one
 * fetches the extremes of the n-th action. That second callback reads `end_actions` by position,
 * beams from 0 and columns from 4, so the order of that table is part of the layout.
 */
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
    // Cuts from the first to the last character that is not blank: in "  ####.## " these are 2 and
    // 8, so 8 - 2 + 1 = 7 characters remain. The template must hold such a character, as `substr`
    // throws when the search finds none.
    const std::string with_blanks = settings.units.action_value;
    const std::size_t first = with_blanks.find_first_not_of(' ');
    return with_blanks.substr(first, with_blanks.find_last_not_of(' ') - first + 1);
}

// The frame tag on the first row of a frame's first member, blanks in its place after.
void frame_tag_or_blanks(const Building& b, long t, bool first_of_frame) {
    // The blanks stand in for the tag so that the columns after it stay aligned.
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
    // The trimmed template sets both the figures and the width of the headings above them, which
    // keeps the two in line.
    const std::string value = value_template(settings);
    const std::string extremes = telai::extremes_heading(static_cast<int>(value.size()));

    telai::print_envelope_heading(report(), settings.units.moment, settings.units.force);

    print_line(report(), "    CARATTERISTICHE DI SOLLECITAZIONE NELLE TRAVI");
    print_line(report());
    print_line(report(), "    telaio campata piano azione" + extremes);
    for (long t = 1; t <= b.frames; ++t) {
        // Stops before the last entry, because a span also prints the column number of entry k +
        // 1.
        for (long k = b.first_entry(t); k < b.last_entry(t); ++k) {
            for (long i = b.storeys; i >= 1; --i) {
                print_line(report());
                // The 25 is the width of the text to the left of the actions: 9 characters of
                // frame tag and 16 of the template below. A change to either template has to be
                // carried into this number.
                telai::print_member_envelope(
                    report(), combinations, value, telai::beam_action_labels, 25,
                    [&] {
                        // Storeys run downwards, so the first row of a frame is its first entry at
                        // the top storey.
                        frame_tag_or_blanks(b, t, k == b.first_entry(t) && i == b.storeys);
                        print_using(report(), " ### -###  ##   ",
                                    {Item(b.column_number(k)), Item(b.column_number(k + 1)), Item(i)}, Sep::semicolon);
                    },
                    [&](std::size_t n) { return (envelope.*end_actions[n].envelope)(k, i); });
            }
        }
    }

    print_empty_lines(report(), 3);
    print_line(report(), "    CARATTERISTICHE DI SOLLECITAZIONE NEI PILASTRI");
    print_line(report());
    print_line(report(), "    telaio pilastro piano azione" + extremes);
    for (long t = 1; t <= b.frames; ++t) {
        // Here the last entry is included, since each entry is a column, the last one too.
        for (long k = b.first_entry(t); k <= b.last_entry(t); ++k) {
            for (long i = b.storeys; i >= 1; --i) {
                print_line(report());
                // The width is one more than for the beams, 9 + 17 = 26, because the column
                // template is one character longer. The labels count from 0 again, so 4 is added
                // to reach the column actions in `end_actions`.
                telai::print_member_envelope(
                    report(), combinations, value, telai::column_action_labels, 26,
                    [&] {
                        frame_tag_or_blanks(b, t, k == b.first_entry(t) && i == b.storeys);
                        print_using(report(), "    ###    ##    ", {Item(b.column_number(k)), Item(i)}, Sep::semicolon);
                    },
                    [&](std::size_t n) { return (envelope.*end_actions[4 + n].envelope)(k, i); });
            }
        }
    }
    print_empty_lines(report(), 3);
}

}  // namespace dulik
