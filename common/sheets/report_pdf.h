// The calculation report typeset as a PDF on A4 sheets: the report's own lines, as
// the output unit got them, in a monospace face; a running header (program and
// version, data file, date) and "pagina n di m" on every page; the drawing pages
// the program placed in the flow of its report, where it placed them.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "sheets/plot_layout.h"
#include "sheets/plot_render.h"
#include "report/output_file.h"
#include "report/report_transcript.h"

namespace telai {

struct ReportHeader {
    std::string program;     // "QUARNE vers. 1.3 (rev. 02.94)", code page 437
    std::string data_file;   // as typed, code page 437
    std::string date;        // "12/05/2025"
};

// One page of the PDF: report lines first..first+count-1, or drawing page `first`.
struct ReportPage {
    bool drawing = false;
    std::size_t first = 0, count = 0;
};

// The report's text sheets: its lines in a face that fits the longest of them
// (at most 9.6 pt), and how many lines a sheet holds.
struct TextSheet {
    double em = 3.4;              // mm
    double line_height = 4;       // mm
    std::size_t lines_per_page = 65;
};
TextSheet text_sheet(const std::vector<std::string>& lines);

// The pages in order: the lines cut into sheets, each group of drawing pages after
// the lines written before it was placed. A sheet that would hold only blank lines
// is left out.
std::vector<ReportPage> report_pages(const ReportTranscript& report, std::size_t lines_per_page);

// Today's date as the header shows it; SOURCE_DATE_EPOCH, when set, fixes it.
std::string report_date();

// Write the PDF, an output file put in place whole (`held`, when given, the one
// already holding `path`). A file that cannot be written is a fatal error of an
// output unit; a break between pages stops the writing, nothing left under the name.
void write_report_pdf(const std::string& path, const ReportTranscript& report,
                      const std::vector<plot::LaidOutPage>& drawing, const ReportHeader& header,
                      OutputFile* held = nullptr);
// The same with the drawing pages given one at a time.
void write_report_pdf(const std::string& path, const ReportTranscript& report, const plot::PageSource& drawing,
                      const ReportHeader& header, OutputFile* held = nullptr);

}  // namespace telai
