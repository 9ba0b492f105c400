// telai --pdf FILE and --plot FILE: the building's report and its sheets. The
// names are checked as the programs check theirs: the extension before anything
// is read; then, before anything runs, the destination against every file of the
// run (never an input, never a file the chain writes, never the other of the two)
// and held to the end of the run, written when the chain has come to its end.
#pragma once
#include <string>
#include <vector>

#include "model.h"
#include "report/output_file.h"
#include "workspace.h"

namespace catena {

struct ReportRequest {
    std::string pdf, plot;                // "" when not asked for
    telai::OutputFile pdf_file, plot_file;
    bool asked() const { return !pdf.empty() || !plot.empty(); }
};

// The names' extensions and the two not one file: "" when accepted, otherwise the
// message.
std::string report_names_problem(const std::string& pdf, const std::string& plot);

// The destinations checked against the run's inputs and the files of `work`'s
// folder, and held. A clash, a missing folder, a file held by another run: the
// message (nothing written), "" when held.
std::string hold_report_destinations(ReportRequest& request, const BuildingInput& building,
                                     const std::vector<Frame>& frames, const Workspace& work);

// The report and the sheets asked for written, from the chain's results: the
// console lines that name them. `other_files` are the files written outside the
// folder (the tables).
std::string write_report_request(ReportRequest& request, const BuildingInput& building,
                                 const std::vector<Frame>& frames, const ChainResults& results,
                                 const Workspace& work, const std::vector<std::string>& other_files);

// The chain stopped: nothing of the report and the sheets is left under their
// names, not even an earlier run's file, which would not be this run's.
void abandon_report_request(ReportRequest& request);

}  // namespace catena
