// The combinations step of a frame program, once every load case is known: the
// cases the combinations name checked, then each combination in the order of its
// file combined, taken into the envelope and reported (a break is met between two
// combinations, a stop is noted with the combination's name), and last the
// envelope reported. The program gives its own pieces:
//
//     telai::report_combinations(combinations, case_count,
//         [&] { return envelope record },
//         [&](const Combination& c) { return combined results },
//         [&](const Results& r, std::size_t n, Envelope& e) { take r, of combination n, into e },
//         [&](const Combination& c, const Results& r) { export and print them },
//         [&](const Envelope& e) { export and print the envelope });
#pragma once
#include <cstddef>

#include "combinations/combinations.h"
#include "core/errors.h"

namespace telai {

template <class MakeEnvelope, class Combine, class TakeIntoEnvelope, class ReportCombination, class ReportEnvelope>
void report_combinations(const LoadCombinations& combinations, long case_count, MakeEnvelope make_envelope,
                         Combine combine, TakeIntoEnvelope take_into_envelope, ReportCombination report_combination,
                         ReportEnvelope report_envelope) {
    if (!combinations.asked()) return;
    check_combination_cases(combinations, case_count);
    auto envelope = make_envelope();
    for (std::size_t n = 0; n < combinations.list.size(); ++n) {
        const Combination& combination = combinations.list[n];
        check_break();
        set_location("combinazione " + combination.name);
        const auto results = combine(combination);
        take_into_envelope(results, n, envelope);
        report_combination(combination, results);
    }
    report_envelope(envelope);
}

}  // namespace telai
