// The drawing layer as a program reaches it: plain functions that open the drawing
// module (sheets/drawing_module.h) the first time one of them is called and call
// its function. A run that draws nothing never opens it, and never loads Cairo,
// fontconfig or libpng.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "report/output_file.h"
#include "report/report_transcript.h"
#include "screen/graphics.h"
#include "sheets/plot_layout.h"
#include "sheets/plot_render.h"
#include "sheets/report_pdf.h"

namespace telai::drawing {

// The module cannot be opened: its Italian message says where it was looked for
// and why it could not be used.
struct ModuleMissing : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// True when the module is open, or opens now; otherwise false, with the Italian
// message in `problem` ("il modulo dei disegni telai-disegni.so non si trova ...").
bool module_available(std::string& problem);

// The functions of the module (plot_layout.h, plot_render.h, report_pdf.h,
// screen/screen_png.h); each raises ModuleMissing when the module cannot be opened.
plot::Box model_area();
plot::LaidOutPage lay_out(const plot::Page& page, const plot::SheetInfo& info);
void fill_sheet_info(plot::LaidOutPage& page, const plot::SheetInfo& info);
void write_drawing(const std::vector<plot::LaidOutPage>& pages, const std::string& path, OutputFile* held = nullptr);
void write_drawing(const plot::PageSource& pages, const std::string& path, OutputFile* held = nullptr);
void write_report_pdf(const std::string& path, const ReportTranscript& report,
                      const std::vector<plot::LaidOutPage>& drawing, const ReportHeader& header,
                      OutputFile* held = nullptr);
void write_report_pdf(const std::string& path, const ReportTranscript& report, const plot::PageSource& drawing,
                      const ReportHeader& header, OutputFile* held = nullptr);
std::string report_date();
void write_png(const GraphicsScreen& screen, const std::string& path);

}  // namespace telai::drawing
