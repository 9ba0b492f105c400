// The pieces of the combination sections that the frame programs print alike: the
// heading of a combination with its factors, the heading of the envelope of a
// frame's beams and columns, a member's four rows in it, and the largest and the
// smallest value of an envelope row with the names of their combinations.
#pragma once
#include <string>

#include "combinations/combinations.h"
#include "combinations/envelope.h"
#include "report/printer.h"

namespace telai {

// "    COMBINAZIONE  SLU 1", then one row per case: the case number under
// `case_heading` ("condizione", "caso") and its factor.
void print_combination_factors(PrintTarget& out, const Combination& combination, const std::string& case_heading);

// The words over the extremes of an envelope row whose values fill `value_width`
// positions: "massimo  combinazione      minimo  combinazione".
std::string extremes_heading(int value_width);

// The rest of an envelope row: the largest value through `value_template`, its
// combination, the smallest and its combination; the line ends.
void print_extremes(PrintTarget& out, const std::string& value_template, const Extremes& extremes,
                    const LoadCombinations& combinations);

// The heading of the envelope of a frame's beams and columns: its title and the
// units of the actions, with the empty lines before and after them.
void print_envelope_heading(PrintTarget& out, const std::string& moment_unit, const std::string& force_unit);

// The four end actions of a beam and of a column, as an envelope labels them.
inline constexpr const char* beam_action_labels[4] = {"M sin", "M des", "T sin", "T des"};
inline constexpr const char* column_action_labels[4] = {"M sup", "M inf", "T", "N"};

// A member's four envelope rows, one per end action: the first opens with the
// member's own columns (written by `member_columns`), the others with `indent`
// blanks in their place; then the action's label and its extremes
// (`extremes_of(n)` for the action n, 0 to 3).
template <class MemberColumns, class ExtremesOf>
void print_member_envelope(PrintTarget& out, const LoadCombinations& combinations, const std::string& value_template,
                           const char* const (&labels)[4], int indent, MemberColumns member_columns,
                           ExtremesOf extremes_of) {
    for (std::size_t n = 0; n < 4; ++n) {
        if (n == 0) member_columns();
        else print(out, {std::string(static_cast<std::size_t>(indent), ' ')}, Sep::semicolon);
        print_using(out, "\\    \\", {labels[n]}, Sep::semicolon);
        print_extremes(out, value_template, extremes_of(n), combinations);
    }
}

}  // namespace telai
