// The sheets of the chain (spettri.pdf, modi.pdf) that could not be drawn because
// the drawing module cannot be opened: the chain writes its texts and documents
// all the same and names these sheets at its end.
#pragma once
#include <string>
#include <vector>

namespace catena {

// The sheet `name` ("spettri.pdf") not drawn, for `reason` (the module's message).
void note_undrawn_sheet(const std::string& name, const std::string& reason);

// The sheets not drawn in this run, in order; empty when every sheet was drawn.
const std::vector<std::string>& undrawn_sheets();

// The line that names them ("Tavole non disegnate: spettri.pdf, modi.pdf (...)").
std::string undrawn_sheets_line();

}  // namespace catena
