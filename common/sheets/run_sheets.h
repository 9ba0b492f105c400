// The sheets a run is asked for on the command line: `--plot FILE`, the engineering
// drawings of the model and its results (SVG, PDF or PNG by the extension), and
// `--pdf FILE`, the calculation report typeset as a PDF with the sheets in its flow.
// (The line drawings of ZENTO and KORVEL on the virtual screen are their screen
// drawings, apart from these.)
//
// A program says where its sheets go in the flow of its report:
//
//     print_storey_report(...);
//     telai::place_sheets([&] { return storey_pages(...); });
//
// The sheets are made only when --plot or --pdf asks for them; they join the sheets
// of --plot and stand in the PDF after the report lines written so far. Both files
// are held from before the first datum and written when the run finishes (after a
// stop, with what was made by then; after a break, not at all).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/run_end.h"
#include "report/report_transcript.h"
#include "sheets/plot_page.h"
#include "sheets/plot_render.h"

namespace telai {

// The names given to --plot and --pdf ("" when absent), checked before the run:
// false, with the Italian message in `problem`, when a name has an extension that
// is not accepted.
bool accept_sheet_requests(const std::string& program, const std::string& version,
                           const std::string& plot_path, const std::string& pdf_path, std::string& problem);

// True when the run writes sheets or the report as a PDF.
bool sheets_requested();

// The sheets `make_pages` gives go here, in the flow of the report.
void place_sheets(const std::function<plot::Sheets()>& make_pages);

// The title of the data, for the title block beside the data file's name.
void set_sheet_data_title(const std::string& cp437);

// What the run layer tells: the data file opened, the file the report goes to.
void note_data_file(const std::string& name);
void note_report_file(const std::string& name);

// A run whose report lines and laid-out sheets go, at its end, to `take` rather
// than into files (the building's report of the chain gathers a program's so): set
// before the run, kept across its fresh start. An empty `take` ends it.
using SheetsTaker = std::function<void(const ReportTranscript&, const plot::PageSource&)>;
void hand_sheets_to(SheetsTaker take);

// A fresh run: no sheet asked for, nothing made.
void forget_sheet_requests();

// The destinations asked for checked against the run's other files (the data
// file, the combinations file, the report, the other outputs) and held, before the
// first datum: the fatal errors of an output file (report/output_file.h).
void open_sheet_destinations();

// Write the files asked for, each put in place whole; a destination that cannot be
// written is a fatal error of an output unit, and a break while they are written
// stops it; either leaves nothing under the names asked for. Once in a run.
void write_requested_sheets();
// The same after a stop that ended the run as `end`, with what the run made;
// failures are left unsaid. After a break nothing is made and no file of the
// sheets is left.
void write_requested_sheets_quietly(const RunEnd& end);

}  // namespace telai
