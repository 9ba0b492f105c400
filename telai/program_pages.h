// A program's report and sheets for the building's report: the program run again
// on its step's data file, inside a child of the chain (its own copy of the
// programs' state, its console and key waits on /dev/null), its report lines and
// its sheets laid out as its own --pdf lays them out, handed back over a pipe. The
// chain's folder is left as the step left it: the run writes no file.
#pragma once
#include <string>
#include <vector>

#include "report/report_transcript.h"
#include "sheets/plot_layout.h"

namespace catena {

struct ProgramPages {
    bool made = false;                              // false: the run gave nothing back
    telai::ReportTranscript report;                 // its lines, code page 437, and where its sheets stand
    std::vector<telai::plot::LaidOutPage> sheets;
};

// `program` is "zento" ... "dulik"; `args` its switches and options as the step
// gave them, run in `folder`.
ProgramPages program_pages(const std::string& program, const std::vector<std::string>& args,
                           const std::string& folder);

}  // namespace catena
