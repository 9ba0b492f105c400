// spettri.pdf: one A4 sheet per limit state given, with the elastic and the design
// spectrum over the periods 0 to 4 s, the corner periods and T1 marked with their
// values, drawn by the common drawing layer.
#pragma once
#include <string>

#include "model.h"
#include "sheets/plot_layout.h"
#include "sheets/plot_page.h"

namespace catena {

// The pages, in the order SLO, SLD, SLV, SLC of the limit states given.
telai::plot::Sheets spectra_pages(const SeismicAction& action);

// Sheets of the chain laid out with its title block (its version, the building
// file).
std::vector<telai::plot::LaidOutPage> laid_out_chain_sheets(const BuildingInput& building,
                                                            const telai::plot::Sheets& pages);

// The same written as the PDF `path`; a file that cannot be written stops the
// chain (StepStopped, exit status 2). Without the drawing module nothing is
// written and the sheet is noted as not drawn (undrawn_sheets.h).
void write_chain_sheets(const std::string& path, const BuildingInput& building, const telai::plot::Sheets& pages);

// The spectra's pages written so.
void write_spectra_sheets(const std::string& path, const BuildingInput& building, const SeismicAction& action);

}  // namespace catena
