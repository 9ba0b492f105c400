/*
 * Builds the wording of the chain's stops: an input fault leaves as a BadInput exception, and a
 * hint leads to the trace of the values read.
 */
#include "failures.h"

namespace catena {

void bad_input(const std::string& file, long line, const std::string& text) {
    throw BadInput(file + ", riga " + std::to_string(line) + ": " + text);
}

std::string trace_hint(const std::string& trace_file) {
    if (!trace_file.empty()) return "i valori letti, con la riga, la colonna e il significato di ciascuno: " + trace_file;
    return "per vedere ogni valore letto, con la riga, la colonna e il significato: telai --trace CARTELLA";
}

}  // namespace catena
