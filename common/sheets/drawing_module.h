// The drawing layer as a module of its own, opened at run time: the layout of the
// sheets, their drawing with Cairo (SVG, PDF, PNG), the report as a PDF and the
// screen's PNG image, with the libraries they need (Cairo, fontconfig, libpng).
// A run that draws nothing never loads them.
//
// The module is telai-disegni.so, beside the programs in the build tree and in
// the library folder of the install (lib/telai): core/project_module.h. It holds
// the one entry telai_drawing_module(), which gives the table below; a program
// reaches the table through the plain functions of sheets/drawing.h. The module
// takes everything else it uses (output files, errors, breaks, texts) from the
// program that loads it, so that a run has one of each.
//
// A new use of the drawing layer from a program or from the chain is one entry
// here, its function in drawing_module_entry.cpp and its forwarder in drawing.cpp.
#pragma once
#include <string>
#include <vector>

#include "report/output_file.h"
#include "report/report_transcript.h"
#include "sheets/plot_layout.h"
#include "sheets/plot_render.h"
#include "sheets/report_pdf.h"

namespace telai::drawing {

// The file name of the module.
inline constexpr const char* module_file = "telai-disegni.so";
// The name of its entry.
inline constexpr const char* module_entry = "telai_drawing_module";
// Raised with every change of the table: a module of another build is refused.
inline constexpr int module_interface = 2;

struct Module {
    int interface = module_interface;
    const char* package_version = "";   // "telai 1.0.2", as --version shows it

    plot::Box (*model_area)() = nullptr;
    plot::LaidOutPage (*lay_out)(const plot::Page& page, const plot::SheetInfo& info) = nullptr;
    void (*fill_sheet_info)(plot::LaidOutPage& page, const plot::SheetInfo& info) = nullptr;
    void (*write_drawing)(const std::vector<plot::LaidOutPage>& pages, const std::string& path,
                          OutputFile* held) = nullptr;
    void (*write_drawing_pages)(const plot::PageSource& pages, const std::string& path, OutputFile* held) = nullptr;
    void (*write_report_pdf)(const std::string& path, const ReportTranscript& report,
                             const std::vector<plot::LaidOutPage>& drawing, const ReportHeader& header,
                             OutputFile* held) = nullptr;
    void (*write_report_pdf_pages)(const std::string& path, const ReportTranscript& report,
                                   const plot::PageSource& drawing, const ReportHeader& header,
                                   OutputFile* held) = nullptr;
    std::string (*report_date)() = nullptr;
    void (*write_png)(const std::vector<unsigned char>& pixels, int width, const std::string& path) = nullptr;
};

}  // namespace telai::drawing

// The module's entry: its table (a telai::drawing::Module), made once.
extern "C" const void* telai_drawing_module();
