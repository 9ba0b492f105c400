#include "combinations/combinations.h"

#include <cmath>
#include <map>

#include "core/errors.h"
#include "report/data_error.h"

namespace telai {

namespace {

const char* const kind_of_file = "file delle combinazioni";

// The text of a number as written, whole: a sign, digits with at most one point,
// an exponent. The reader takes the digits it can and drops the rest, which in a
// combination would hide a mistyped factor.
bool is_plain_number(const std::string& written) {
    const std::size_t first = written.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const std::string text = written.substr(first, written.find_last_not_of(" \t") - first + 1);
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') digits = true;
        else if (text[i] == '.' && !point) point = true;
        else break;
    }
    if (!digits) return false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponent = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i == exponent) return false;
    }
    return i == text.size();
}

// Reads the combinations one value at a time, knowing which combination it is in.
class CombinationsReader {
public:
    CombinationsReader(DataReader& reader, const std::string& file_name) : in_(reader), file_(file_name) {}

    LoadCombinations read() {
        LoadCombinations result{.file_name = file_, .list = {}};
        while (!in_.only_blanks_left()) result.list.push_back(read_one(result.list));
        if (result.list.empty()) {
            data_error_message("IL FILE DELLE COMBINAZIONI NON CONTIENE ALCUNA COMBINAZIONE");
            data_error_stop(std::string(kind_of_file) + " " + file_);
        }
        return result;
    }

private:
    Combination read_one(const std::vector<Combination>& before) {
        number_ = static_cast<long>(before.size()) + 1;
        who_ = "N. " + std::to_string(number_);
        Combination c;
        c.name = in_.read_text();
        c.line = in_.last_value().line;
        check_name(c, before);
        who_ = "\"" + c.name + "\"";

        std::map<long, ext> factor_sums;   // the cases named, their factors added
        for (;;) {
            if (in_.only_blanks_left()) stop("IL FILE FINISCE SENZA LO 0 CHE LA CHIUDE");
            const float number = read_plain("IL CASO DI CARICO NON E' UN NUMERO");
            if (number == 0.0f) break;
            // No case is numbered -2, 1.5 or beyond the range of the counts.
            if (number < 1.0f || number != std::nearbyint(number) || number > 1.0e9f)
                stop("IL CASO DI CARICO " + in_.last_value().text + " NON ESISTE");
            const long load_case = to_index(number);
            const long line = in_.last_value().line;
            const std::string of_case = " DEL CASO DI CARICO " + std::to_string(load_case);
            if (in_.only_blanks_left()) stop("MANCA IL FATTORE" + of_case);
            const float factor = read_plain("IL FATTORE" + of_case + " NON E' UN NUMERO");
            auto [place, first] = factor_sums.try_emplace(load_case, 0.0L);
            if (first) c.terms.push_back({.load_case = load_case, .factor = 0.0f, .line = line});
            place->second += x(factor);
        }
        if (c.terms.empty()) stop("NESSUN CASO DI CARICO PRIMA DELLO 0");
        for (CombinationTerm& term : c.terms) {
            try {
                term.factor = store(factor_sums[term.load_case]);
            } catch (const FatalError& error) {   // factors whose sum no float holds
                fatal_error(error.what(), place(term.line));
            }
        }
        return c;
    }

    void check_name(const Combination& c, const std::vector<Combination>& before) {
        const std::string& written = in_.last_value().text;
        if (written.empty() || written.front() != '"')
            stop("IL NOME, FRA VIRGOLETTE, MANCA DAVANTI AI CASI DI CARICO: " + (written.empty() ? "\"\"" : written));
        if (c.name.find_first_not_of(' ') == std::string::npos) stop("IL NOME E' VUOTO");
        if (c.name.size() > combination_name_width)
            stop("IL NOME \"" + c.name + "\" E' PIU' LUNGO DI " + std::to_string(combination_name_width) +
                 " CARATTERI");
        for (std::size_t k = 0; k < before.size(); ++k)
            if (before[k].name == c.name)
                stop("IL NOME \"" + c.name + "\" E' GIA' DATO ALLA COMBINAZIONE N. " + std::to_string(k + 1));
    }

    // A number whose text is a number and nothing else. A name in its place is
    // the next combination: the 0 before it is missing.
    float read_plain(const std::string& otherwise) {
        float v = 0.0f;
        try {
            v = in_.read_number();
        } catch (const FatalError& error) {   // a number beyond the range of a float
            if (error.what() != std::string("Overflow")) throw;
            fatal_error(error.what(), place(in_.last_value().line));
        }
        const std::string& written = in_.last_value().text;
        if (!written.empty() && written.front() == '"')
            stop("MANCA LO 0 CHE LA CHIUDE, PRIMA DI " + written);
        if (!is_plain_number(written)) stop(otherwise + ": " + (written.empty() ? "(VUOTO)" : written));
        return v;
    }

    // The file, the line and the combination, for a fatal error of its numbers.
    std::string place(long line) const {
        return std::string(kind_of_file) + " " + file_ + ", riga " + std::to_string(line) + ", combinazione " + who_;
    }

    [[noreturn]] void stop(const std::string& what) {
        data_error("COMBINAZIONE " + who_ + ": " + what,
                   std::string(kind_of_file) + " " + file_ + ", riga " + std::to_string(in_.last_value().line));
    }

    DataReader& in_;
    std::string file_;
    long number_ = 0;
    std::string who_;   // how the messages name the combination being read
};

}  // namespace

LoadCombinations read_combinations(DataReader& reader, const std::string& file_name) {
    return CombinationsReader(reader, file_name).read();
}

LoadCombinations read_combinations_file(const std::string& path) {
    DataReader reader;
    reader.open(path, kind_of_file);
    return read_combinations(reader, path);
}

void check_combination_cases(const LoadCombinations& combinations, long case_count) {
    for (const Combination& c : combinations.list)
        for (const CombinationTerm& term : c.terms)
            if (term.load_case > case_count)
                data_error("COMBINAZIONE \"" + c.name + "\": IL CASO DI CARICO " + std::to_string(term.load_case) +
                               " NON ESISTE (I CASI SONO " + std::to_string(case_count) + ")",
                           std::string(kind_of_file) + " " + combinations.file_name + ", riga " +
                               std::to_string(term.line));
}

}  // namespace telai
