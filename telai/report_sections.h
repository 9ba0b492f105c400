// The sections of the building's report, in the order an engineer reads the
// calculation, each made by its own procedure from the chain's results and the
// files the chain wrote:
//
//   the building file as given; the building in figures with ZENTO's plans;
//   the seismic action (with a code); the storey forces with DURAZ's report;
//   the modal analysis (where it ran); the distribution, with QUARNE's and
//   DULIK's reports; each frame's stiffness run; the summary and the files written.
//
// A step of the chain that adds figures adds its section here, where it stands in
// that order.
#pragma once
#include <string>
#include <vector>

#include "model.h"
#include "report_document.h"
#include "report_pages.h"
#include "workspace.h"

namespace catena {

// What the sections are made from; it outlives the writing of the report.
struct ReportInputs {
    const BuildingInput& building;
    const std::vector<Frame>& frames;
    const ChainResults& results;
    const Workspace& work;
    std::vector<std::string> other_files;   // written outside the folder of the results (tables, the report)
};

std::vector<ReportSection> report_sections(const ReportInputs& in);

// The title page from [progetto], the building's title where "opera" is not given.
TitlePage title_page(const BuildingInput& building, const std::string& date);

// The section of each kind (tests).
SectionContent building_file_section(const BuildingInput& building);
SectionContent building_figures_section(const ReportInputs& in);
SectionContent frame_numbers_section(const ReportInputs& in);

}  // namespace catena
