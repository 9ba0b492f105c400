// Load combinations: the file that names them and the sums they stand for.
//
// The combinations file is free-format text, cut into values as a data file is:
// for each combination its name in double quotes, then pairs of load-case number
// and factor, closed by a 0. The end of the file, or nothing but blanks and line
// ends before it, ends the list:
//
//     "SLU 1", 1, 1.3, 2, 1.5, 0
//     "SLV +X", 1, 1, 2, 0.3, 3, 1, 0
//
// A case named twice in one combination adds its factors. Every wrong value is an
// Italian message naming the combination and the value, then the data-error stop
// noted with the file and the line.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "core/numeric.h"
#include "reading/reader.h"

namespace telai {

// The name of a combination fills a column of this width in the envelope tables.
constexpr std::size_t combination_name_width = 12;

struct CombinationTerm {
    long load_case = 0;
    float factor = 0.0f;   // the factors given for the case, added
    long line = 0;         // line of the file where the case is first named
};

struct Combination {
    std::string name;                     // as written (code page 437)
    std::vector<CombinationTerm> terms;   // one per case, in the order first named
    long line = 0;                        // line of the file where the name stands
};

struct LoadCombinations {
    std::string file_name;            // as given on the command line
    std::vector<Combination> list;    // in the order of the file; empty: none asked
    bool asked() const { return !list.empty(); }
};

// The combinations of the file `path` (the one --combinations names), read and
// checked (all but the existence of the cases, known at the end of the data). A
// file that cannot be opened is the fatal error of a data file ("File not found"),
// noted with its name.
LoadCombinations read_combinations_file(const std::string& path);

// The combinations of the text open in `reader`, read from the file `file_name`.
// A file without any combination is wrong too: it was asked for.
LoadCombinations read_combinations(DataReader& reader, const std::string& file_name);

// Every case the combinations name is one of the `case_count` load cases of the run.
void check_combination_cases(const LoadCombinations& combinations, long case_count);

// The combined value of one result: the sum over the combination's cases, in their
// order, of factor times the case's stored value, evaluated in extended precision
// and stored once.
template <class CaseValue>
float combined(const Combination& combination, CaseValue value_of_case) {
    ext sum = 0;
    for (const CombinationTerm& term : combination.terms) sum += x(term.factor) * x(value_of_case(term.load_case));
    return store(sum);
}

}  // namespace telai
