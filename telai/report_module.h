// The drawing of the building's report as a module of its own, opened at run time
// by a chain asked for --pdf or --plot: the pages of the report and its sheets,
// drawn with Cairo (building_report.cpp, report_pages.cpp) on the drawing layer of
// the drawing module, which is opened first, so that a chain without the two
// options loads neither.
//
// The module is telai-relazione.so, found where the drawing module is
// (core/project_module.h); its one entry telai_report_module() gives the table
// below. It takes everything else it uses (the sections of the report, the
// chain's stops and signals, output files, texts) from telai, which exports them.
#pragma once
#include <string>
#include <vector>

#include "building_report.h"

namespace catena {

inline constexpr const char* report_module_file = "telai-relazione.so";
inline constexpr const char* report_module_entry = "telai_report_module";
// Raised with every change of the table: a module of another build is refused.
inline constexpr int report_module_interface = 1;

struct ReportModule {
    int interface = report_module_interface;
    const char* package_version = "";   // "telai 1.0.2", as --version shows it

    std::size_t (*write_building_pdf)(const std::string& path, telai::OutputFile& file, const ReportFront& front,
                                      const std::vector<ReportSection>& sections) = nullptr;
    std::vector<std::string> (*write_building_sheets)(const std::string& path, telai::OutputFile& file,
                                                      const std::vector<ReportSection>& sections) = nullptr;
};

// The module's table, opened the first time; nullptr, with the Italian message in
// `problem`, when it is missing or of another build.
const ReportModule* report_module(std::string& problem);

}  // namespace catena

// The module's entry: its table (a catena::ReportModule), made once.
extern "C" const void* telai_report_module();
