/*
 * Forwards drawing calls through a table of function pointers taken from the module. Each
 * forwarder gets the table from the_module(), which asks module_available() and turns a refusal
 * into ModuleMissing. The outcome of the one attempt to open is kept in a shared static, so later
 * calls reuse either the table or the message.
 */
#include "sheets/drawing.h"

#include "core/project_module.h"
#include "sheets/drawing_module.h"

namespace telai::drawing {

namespace {

// While tried is false the other two mean nothing yet. After the attempt, a null module means it
// cannot be used and problem holds the reason.
struct Opened {
    bool tried = false;
    const Module* module = nullptr;
    std::string problem;
};

Opened& opened() {
    static Opened o;
    return o;
}

// The module opened and its table checked; "" or the reason it cannot be used.
std::string open_module(const Module*& module) {
    std::string problem;
    const auto* table = static_cast<const Module*>(
        open_project_module("il modulo dei disegni", module_file, module_entry, problem));
    if (!table) return problem;
    // The interface number is compared first, and the version string is read only when it matches,
    // because a table with another layout may not have that pointer in the same place.
    if (table->interface != module_interface || std::string(table->package_version) != TELAI_PACKAGE_VERSION)
        return std::string("il modulo dei disegni ") + module_file + " non \u00e8 di questa versione (" +
               TELAI_PACKAGE_VERSION + ")";
    module = table;
    return "";
}

const Module& the_module() {
    std::string problem;
    if (!module_available(problem)) throw ModuleMissing(problem);
    return *opened().module;
}

}  // namespace

bool module_available(std::string& problem) {
    Opened& o = opened();
    if (!o.tried) {
        // Set before the attempt, so a failed opening is not repeated.
        o.tried = true;
        o.problem = open_module(o.module);
    }
    problem = o.problem;
    return o.module != nullptr;
}

plot::Box model_area() { return the_module().model_area(); }

plot::LaidOutPage lay_out(const plot::Page& page, const plot::SheetInfo& info) {
    return the_module().lay_out(page, info);
}

void fill_sheet_info(plot::LaidOutPage& page, const plot::SheetInfo& info) {
    the_module().fill_sheet_info(page, info);
}

void write_drawing(const std::vector<plot::LaidOutPage>& pages, const std::string& path, OutputFile* held) {
    the_module().write_drawing(pages, path, held);
}

// The two overloads have separate names in the table, since members of a struct cannot share one.
void write_drawing(const plot::PageSource& pages, const std::string& path, OutputFile* held) {
    the_module().write_drawing_pages(pages, path, held);
}

void write_report_pdf(const std::string& path, const ReportTranscript& report,
                      const std::vector<plot::LaidOutPage>& drawing, const ReportHeader& header, OutputFile* held) {
    the_module().write_report_pdf(path, report, drawing, header, held);
}

void write_report_pdf(const std::string& path, const ReportTranscript& report, const plot::PageSource& drawing,
                      const ReportHeader& header, OutputFile* held) {
    the_module().write_report_pdf_pages(path, report, drawing, header, held);
}

std::string report_date() { return the_module().report_date(); }

void write_png(const GraphicsScreen& screen, const std::string& path) {
    // Fetched before the pixels are collected, so a missing module raises at once. The module
    // receives plain bytes and needs no access to the screen class.
    const Module& module = the_module();
    std::vector<unsigned char> pixels;
    pixels.reserve(static_cast<std::size_t>(screen.width()) * static_cast<std::size_t>(screen.height()));
    for (int r = 0; r < screen.height(); ++r)
        for (int c = 0; c < screen.width(); ++c) pixels.push_back(screen.lit(c, r) ? 255 : 0);
    module.write_png(pixels, screen.width(), path);
}

}  // namespace telai::drawing
