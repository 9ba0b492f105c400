/*
 * Shapes the exported tables so that the results of a load case and of a combination go through
 * the same calls, differing only in the key's file prefix, first column and cell.
 */
#include "combinations/combinations_csv.h"

#include "export/results_export.h"

namespace telai {

CsvTable& CsvRowKey::table(const std::string& file_name, std::vector<CsvColumn> columns) const {
    // The list is a copy, so the caller's own columns stay without the key's.
    columns.insert(columns.begin(), column);
    return results_export().csv(prefix + file_name, columns);
}

CsvRowKey load_case_key(long load_case) {
    return {.prefix = "", .column = {"condizione", ""}, .cell = csv_whole(load_case)};
}

CsvRowKey combination_key(const Combination& combination) {
    return {.prefix = "combinazioni_", .column = {"combinazione", ""}, .cell = cp437_to_utf8(combination.name)};
}

void add_combination_factor_rows(const Combination& combination) {
    const CsvCell name = cp437_to_utf8(combination.name);
    CsvTable& factors = results_export().csv("combinazioni.csv", {{"combinazione", ""}, {"condizione", ""}, {"fattore", ""}});
    for (const CombinationTerm& term : combination.terms) factors.add_row({name, csv_whole(term.load_case), term.factor});
}

}  // namespace telai
