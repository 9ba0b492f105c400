// Drawing laid-out pages with Cairo, and writing them as SVG, PDF or PNG files: the
// same drawing code for the three, so that they show the same sheet. A file that
// cannot be written stops the run with the fatal texts of an output unit.
#pragma once
#include <cairo.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "report/output_file.h"
#include "sheets/plot_layout.h"

namespace telai::plot {

inline constexpr double points_per_mm = 72 / 25.4;
inline constexpr double png_dots_per_inch = 150;

// Draw `page` on `cr`, whose user units are mm from the sheet's top left corner.
void draw_laid_out_page(cairo_t* cr, const LaidOutPage& page);

enum class FileFormat { svg, pdf, png };
// The format of a file by its extension, in any letter case: none for another one.
std::optional<FileFormat> format_of(const std::string& path);

// Write the pages of a drawing to `path`: a PDF holds them all; an SVG or a PNG
// holds one page, so several pages make one file each, numbered from 1
// ("disegno.svg" gives "disegno-1.svg", "disegno-2.svg", ...). Each file is an
// output file (report/output_file.h), put in place whole; `held`, when given, is
// the one already holding `path` (let go unused when numbered files are written).
// A break between pages stops the writing, nothing left under the names.
void write_drawing(const std::vector<LaidOutPage>& pages, const std::string& path, OutputFile* held = nullptr);

// Pages given one at a time, so that only the one being drawn is in memory:
// `count` of them, `page(i, into)` filling page i (from 0), raising the fatal
// error of an output when it cannot.
struct PageSource {
    std::size_t count = 0;
    std::function<void(std::size_t, LaidOutPage&)> page;
};
PageSource pages_of(const std::vector<LaidOutPage>& pages);
void write_drawing(const PageSource& pages, const std::string& path, OutputFile* held = nullptr);

// A PDF written page by page to an output file, put in place by finish(); its
// failures are noted with `note` ("relazione PDF r.pdf"). Destroyed unfinished
// (a failure, a break), it leaves nothing under the file's name.
class PdfFile {
public:
    PdfFile(const std::string& path, const std::string& note);
    // Into a file already held.
    PdfFile(OutputFile& file, const std::string& note);
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;
    void set_title(const std::string& utf8);
    // A new page of the size given; the context returned draws on it in mm.
    cairo_t* begin_page(double width_mm, double height_mm);
    void end_page();
    // All bytes written and the file closed ("Disk full", "Device I/O error").
    void finish();
private:
    void start();
    std::string note_;
    OutputFile own_;
    OutputFile* file_ = nullptr;
    int write_error_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length);
};

}  // namespace telai::plot
