// Writing the building's report: the PDF of telai --pdf, laid out in a first pass
// (every section made and its pages counted, then let go) and drawn in a second
// (every section made again, drawn and let go), so that "pagina n di m" and the
// index know the whole document while memory holds one section at a time; and
// the sheets alone of telai --plot.
#pragma once
#include <string>
#include <vector>

#include "report/output_file.h"
#include "report_document.h"
#include "report_pages.h"

namespace catena {

struct ReportFront {
    TitlePage title;
    std::string work;       // the running header's left text
    std::string date;       // its right text
};

// The PDF into `file`, held for `path`: its number of pages. A file that cannot be
// written, or a stop signal while it is written, is StepStopped, nothing left
// under the name.
std::size_t write_building_pdf(const std::string& path, telai::OutputFile& file, const ReportFront& front,
                               const std::vector<ReportSection>& sections);

// Every sheet of the sections, in order, written as --plot writes a program's
// (one PDF, or an SVG or PNG file per sheet numbered from 1): the files written.
std::vector<std::string> write_building_sheets(const std::string& path, telai::OutputFile& file,
                                               const std::vector<ReportSection>& sections);

// The pages of a section (tests, the layout pass).
std::size_t section_page_count(const SectionContent& content);

}  // namespace catena
