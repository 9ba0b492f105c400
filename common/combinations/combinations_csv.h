// The pieces of the envelope tables that the three frame programs export alike:
// after the member's own columns, the action, its unit, the largest and the
// smallest value with the names of their combinations.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "combinations/combinations.h"
#include "core/cp437.h"
#include "export/csv_table.h"
#include "combinations/envelope.h"

namespace telai {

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
