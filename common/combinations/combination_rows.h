// The pieces of the combination sections that the three frame programs print
// alike: the heading of a combination with its factors, and the largest and the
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

}  // namespace telai
