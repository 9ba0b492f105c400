// modi.pdf: for every mode the code's rule takes, a sheet with the plans of the
// floors undeformed and displaced by the mode (magnified, the factor written),
// its period and participating masses; then a sheet with the elevation of those
// modes' shapes along x and along y; then, per direction, the storey shears and
// the drift profile (response_sheet.h). Drawn by the common drawing layer.
#pragma once
#include <string>

#include "model.h"
#include "sheets/plot_page.h"

namespace catena {

// The magnification that makes the largest displacement of a plan's vertex
// about a fifth of the largest plan's extent, rounded down to 1, 2 or 5 times
// a power of ten.
double magnification(const BuildingInput& building, const ModalAnalysis& modal, std::size_t mode);

// The pages: one per mode taken, in period order, the elevation, the two directions.
telai::plot::Sheets mode_pages(const BuildingInput& building, const ModalAnalysis& modal);

// The pages laid out and written as the PDF `path`; a file that cannot be written
// stops the chain (StepStopped, exit status 2).
void write_mode_sheets(const std::string& path, const BuildingInput& building, const ModalAnalysis& modal);

}  // namespace catena
