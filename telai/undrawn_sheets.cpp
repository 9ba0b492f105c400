/*
 * Keeps one list for the whole process of the sheets that were not drawn, and builds the closing
 * line from it.
 */
#include "undrawn_sheets.h"

namespace catena {

namespace {

struct Undrawn {
    std::vector<std::string> names;
    std::string reason;
};

Undrawn& undrawn() {
    static Undrawn u;
    return u;
}

}  // namespace

void note_undrawn_sheet(const std::string& name, const std::string& reason) {
    undrawn().names.push_back(name);
    // The names add up but the reason is replaced, so the line gives the last one noted.
    undrawn().reason = reason;
}

const std::vector<std::string>& undrawn_sheets() { return undrawn().names; }

std::string undrawn_sheets_line() {
    const Undrawn& u = undrawn();
    std::string line = "Tavole non disegnate:";
    for (std::size_t i = 0; i < u.names.size(); ++i) line += (i == 0 ? " " : ", ") + u.names[i];
    return line + " (" + u.reason + ")";
}

}  // namespace catena
