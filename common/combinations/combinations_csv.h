// The pieces of the result tables that the three frame programs export alike: the
// first column of a row (the load case, or the combination whose results it holds),
// the factors of each combination, and the envelope tables (after the member's own
// columns, the action, its unit, the largest and the smallest value with the names
// of their combinations).
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "combinations/combinations.h"
#include "core/cp437.h"
#include "export/csv_table.h"
#include "combinations/envelope.h"

namespace telai {

// The first column of a row of results: the load case whose results it holds, or
// the combination; the tables of the combinations' results have their names
// beginning with "combinazioni_".
struct CsvRowKey {
    std::string prefix;   // of the file names: "" or "combinazioni_"
    CsvColumn column;
    CsvCell cell;

    // The table `file_name` of the results this key stands for, its first column the key's.
    CsvTable& table(const std::string& file_name, std::vector<CsvColumn> columns) const;
};
// The key of a load case's rows: its number under "condizione".
CsvRowKey load_case_key(long load_case);
// The key of a combination's rows: its name under "combinazione".
CsvRowKey combination_key(const Combination& combination);

// The factors of a combination, one row per case it takes, in "combinazioni.csv".
void add_combination_factor_rows(const Combination& combination);

// The columns `first`, then `more`.
inline std::vector<CsvColumn> joined_columns(std::vector<CsvColumn> first, const std::vector<CsvColumn>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// The columns of an envelope table after the member's own: the action, named as
// the column of the results table, its unit, and its extremes.
inline const std::vector<CsvColumn>& envelope_columns() {
    static const std::vector<CsvColumn> columns = {{"azione", ""},
                                                   {"unit\xc3\xa0", ""},
                                                   {"massimo", ""},
                                                   {"combinazione del massimo", ""},
                                                   {"minimo", ""},
                                                   {"combinazione del minimo", ""}};
    return columns;
}

// One row of an envelope table: the member's own cells, then the action, its
// unit and its extremes with the names of their combinations.
inline void add_envelope_row(CsvTable& rows, std::vector<CsvCell> member, const std::string& action,
                             const std::string& unit, const Extremes& e, const LoadCombinations& combinations) {
    const auto name = [&combinations](std::size_t n) -> CsvCell {
        return cp437_to_utf8(combinations.list.at(n).name);
    };
    member.insert(member.end(), {action, unit, e.max, name(e.max_combination), e.min, name(e.min_combination)});
    rows.add_row(std::move(member));
}

}  // namespace telai
