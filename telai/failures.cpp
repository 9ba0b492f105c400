#include "failures.h"

namespace catena {

void bad_input(const std::string& file, long line, const std::string& text) {
    throw BadInput(file + ", riga " + std::to_string(line) + ": " + text);
}

}  // namespace catena
