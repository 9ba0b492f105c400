/*
 * Lays out in fixed columns the text that the combination sections share and writes it to the
 * target passed in. Headings are padded to the same widths as the rows below them, so
 * extremes_heading must be given the width that the row's value template fills. print_extremes
 * continues a line its caller has begun and ends it.
 */
#include "combinations/combination_rows.h"

namespace telai {

namespace {

std::string padded(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string right_aligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

void print_combination_factors(PrintTarget& out, const Combination& combination, const std::string& case_heading) {
    print_line(out, "    COMBINAZIONE  " + combination.name);
    print_line(out);
    // The headings end where the digits end: 4 + 10 = 14 positions for the case number, then 6 + 7
    // = 13 more to the end of the factor, as in the template below.
    print_line(out, "    " + right_aligned(case_heading, 10) + "      fattore");
    print_line(out);
    for (const CombinationTerm& term : combination.terms)
        print_using(out, "          ####    ####.####", {term.load_case, term.factor});
}

std::string extremes_heading(int value_width) {
    const auto width = static_cast<std::size_t>(value_width);
    return right_aligned("massimo", width) + "  " + padded("combinazione", combination_name_width) + "  " +
           right_aligned("minimo", width) + "  combinazione";
}

void print_extremes(PrintTarget& out, const std::string& value_template, const Extremes& extremes,
                    const LoadCombinations& combinations) {
    // Both backslashes count in the field's width, so 10 blanks between them make 12.
    const std::string name_field = "\\" + std::string(combination_name_width - 2, ' ') + "\\";
    print_using(out, value_template + "  " + name_field + "  " + value_template,
                {extremes.max, combinations.list.at(extremes.max_combination).name, extremes.min},
                Sep::semicolon);
    print(out, {"  " + combinations.list.at(extremes.min_combination).name});
}

void print_envelope_heading(PrintTarget& out, const std::string& moment_unit, const std::string& force_unit) {
    print_empty_lines(out, 5);
    print_line(out, "    INVILUPPO DELLE COMBINAZIONI");
    print_line(out);
    print_line(out, "    momenti in " + moment_unit + ", tagli e sforzi normali in " + force_unit);
    print_empty_lines(out, 3);
}

}  // namespace telai
