// The pieces of the combination records that the three frame programs export
// alike: a combination's name and factors, and the extremes of an envelope entry.
#pragma once
#include "combinations/combinations.h"
#include "core/cp437.h"
#include "combinations/envelope.h"
#include "export/record_text.h"

namespace telai {

// "name": "SLU 1", "factors": [{"case": 1, "factor": 1.3}, ...], inside the record.
inline void combination_keys_text(RecordText& t, const Combination& combination) {
    t.key("name").text(cp437_to_utf8(combination.name));
    t.key("factors").open_list();
    for (const CombinationTerm& term : combination.terms)
        t.open_object().key("case").whole(term.load_case).key("factor").number(term.factor).close_object();
    t.close_list();
}

// {"max": ..., "max_combination": "SLU 1", "min": ..., "min_combination": "SLV -X"}
inline void extremes_text(RecordText& t, const Extremes& e, const LoadCombinations& combinations) {
    t.open_object();
    t.key("max").number(e.max).key("max_combination").text(cp437_to_utf8(combinations.list.at(e.max_combination).name));
    t.key("min").number(e.min).key("min_combination").text(cp437_to_utf8(combinations.list.at(e.min_combination).name));
    t.close_object();
}

}  // namespace telai
