/*
 * Prints pieces of report rows through the run layer, with a semicolon separator that leaves the
 * row open for the caller.
 */
#include "report_rows.h"

#include "run/run.h"

namespace dulik {

using telai::Item;
using telai::report;
using telai::Sep;

std::string axis_letter(const Building& b, long t) { return b.is_x_frame(t) ? "x" : "y"; }

void print_text(const std::string& text) { telai::print(report(), {text}, Sep::semicolon); }

void print_frame_tag(const Building& b, long t, const char* tmpl, const std::string& letter) {
    telai::print_using(report(), tmpl, {Item(b.position(t)), Item(letter)}, Sep::semicolon);
}

void fold_storey_groups(const Building& b, long i, long groups_per_row, int indent) {
    // With 7 storeys and 3 groups per row, floors 4 and 1 start new rows.
    if (i < b.storeys && (b.storeys - i) % groups_per_row == 0) {
        telai::print_line(report());
        print_text(std::string(static_cast<std::size_t>(indent), ' '));
    }
}

}  // namespace dulik
