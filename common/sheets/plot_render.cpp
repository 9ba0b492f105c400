/*
 * Turns laid-out pages into Cairo drawing calls and sends the result to SVG, PDF or PNG files.
 * write_drawing picks the format from the extension and passes each page on to the code for that
 * format, which ends in draw_laid_out_page; there, neighbouring shapes or texts of one style are
 * gathered into one Cairo operation. Cairo's bytes come back through write callbacks that keep the
 * first errno, and close_file later turns it into a committed file or a raised failure.
 */
#include "sheets/plot_render.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/errors.h"
#include "report/output_unit.h"
#include "screen/screen_show.h"
#include "core/text.h"

namespace telai::plot {

namespace {

void set_colour(cairo_t* cr, const Colour& c) { cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha); }

void set_pen(cairo_t* cr, const Pen& pen) {
    set_colour(cr, pen.colour);
    cairo_set_line_width(cr, pen.width_mm);
    if (pen.dashed) {
        // Drawn and blank lengths alternate, in mm once the context is scaled: 4 drawn, 1 blank,
        // 0.6 drawn, 1 blank, so the pattern repeats every 6.6 mm.
        const double chain[4] = {4, 1, 0.6, 1};   // the chain line of axes
        cairo_set_dash(cr, chain, 4, 0);
    } else {
        // The dash pattern stays on the context from one stroke to the next, so a solid pen has to
        // clear it, or a line after an axis would come out dashed.
        cairo_set_dash(cr, nullptr, 0, 0);
    }
}

// Appends to the current path without starting a new one, which lets Strokes and Fills gather
// several outlines. The path needs at least one point, because points[0] is read without a check.
void add_path(cairo_t* cr, const PaperPath& path) {
    cairo_move_to(cr, path.points[0].x, path.points[0].y);
    for (std::size_t i = 1; i < path.points.size(); ++i) cairo_line_to(cr, path.points[i].x, path.points[i].y);
    if (path.closed) cairo_close_path(cr);
}

// Doubles are compared exactly: two pens that differ by a rounding just end the batch, and each
// gets its own stroke.
bool same_pen(const Pen& a, const Pen& b) {
    return a.width_mm == b.width_mm && a.dashed == b.dashed && a.colour.red == b.colour.red &&
           a.colour.green == b.colour.green && a.colour.blue == b.colour.blue && a.colour.alpha == b.colour.alpha;
}

// Lines drawn one after the other with the same pen, stroked as one path: a frame
// of many members is one stroke, not one per member.
class Strokes {
public:
    explicit Strokes(cairo_t* cr) : cr_(cr) {}
    // The points go to Cairo at once, while the pen is only remembered and set in flush().
    // Whatever starts a new path on this context must flush first, or the gathered lines are lost.
    void add(const PaperPath& path) {
        if (pending_ && !same_pen(pen_, path.pen)) flush();
        if (!pending_) {
            cairo_new_path(cr_);
            pen_ = path.pen;
            pending_ = true;
        }
        add_path(cr_, path);
    }
    void flush() {
        if (!pending_) return;
        set_pen(cr_, pen_);
        cairo_stroke(cr_);
        pending_ = false;
    }
private:
    cairo_t* cr_;
    Pen pen_;
    bool pending_ = false;
};

bool same_colour(const Colour& a, const Colour& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// Twice the area the path encloses, positive when it turns one way on the paper.
double signed_area(const PaperPath& path) {
    double sum = 0;
    for (std::size_t i = 0; i < path.points.size(); ++i) {
        const PaperPoint& a = path.points[i];
        // The index wraps to 0 after the last point, so an open path is measured as if closed,
        // just as Cairo fills it. The square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2.
        const PaperPoint& b = path.points[(i + 1) % path.points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// Areas drawn one after the other with the same fill and pen, filled and outlined
// as one path: the diagrams of a frame of many members are one fill and one
// stroke. Each area is taken the same way round, so that where two overlap the
// winding rule fills both.
class Fills {
public:
    explicit Fills(cairo_t* cr) : cr_(cr) {}
    // The path must have a fill, since it is dereferenced unchecked; draw_laid_out_page sends
    // paths without one to Strokes.
    void add(const PaperPath& path) {
        if (pending_ && (!same_pen(pen_, path.pen) || !same_colour(fill_, *path.fill))) flush();
        if (!pending_) {
            cairo_new_path(cr_);
            pen_ = path.pen;
            fill_ = *path.fill;
            pending_ = true;
        }
        // Under Cairo's default winding rule two overlapping areas that turn opposite ways would
        // cancel out into a hole. One with a negative sign is therefore walked backwards: points
        // 0, 1, 2, 3 go in as 3, 2, 1, 0.
        if (signed_area(path) >= 0) {
            add_path(cr_, path);
            return;
        }
        const auto& pts = path.points;
        cairo_move_to(cr_, pts.back().x, pts.back().y);
        // The test decrements before the body runs, so with 4 points i takes 2, 1, 0 and the
        // unsigned index stops before it could wrap inside the body. The last point was already
        // used as the start.
        for (std::size_t i = pts.size() - 1; i-- > 0;) cairo_line_to(cr_, pts[i].x, pts[i].y);
        if (path.closed) cairo_close_path(cr_);
    }
    void flush() {
        if (!pending_) return;
        // The fill comes first and keeps the path for the stroke. In the other order the fill
        // would cover the inner half of the outline.
        set_colour(cr_, fill_);
        cairo_fill_preserve(cr_);
        set_pen(cr_, pen_);
        cairo_stroke(cr_);
        pending_ = false;
    }
private:
    cairo_t* cr_;
    Pen pen_;
    Colour fill_;
    bool pending_ = false;
};

void draw_circle(cairo_t* cr, const PaperCircle& c) {
    // Without a fresh path cairo_arc would join a leftover current point to the start of the
    // circle with a line.
    cairo_new_path(cr);
    cairo_arc(cr, c.centre.x, c.centre.y, c.radius, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    if (c.fill) {
        set_colour(cr, *c.fill);
        cairo_fill_preserve(cr);
    }
    set_pen(cr, c.pen);
    cairo_stroke(cr);
}

// Texts of one face, size and colour shown in one call: the glyphs of each text
// placed at its baseline and handed to Cairo together.
class TextRun {
public:
    explicit TextRun(cairo_t* cr) : cr_(cr) {}

    void add(const PaperText& t) {
        // cairo_show_glyphs uses the font current at the time of the call, so glyphs gathered
        // under another face or size have to be shown before use_font replaces it.
        if (!glyphs_.empty() && (t.face != face_ || t.em != em_ || !same_colour(t.colour, colour_))) flush();
        // font_set_ matters for the first text: its face and em could equal the initial values
        // although no font has been set on the context yet.
        if (t.face != face_ || t.em != em_ || !font_set_) {
            use_font(cr_, t.face, t.em);
            face_ = t.face;
            em_ = t.em;
            font_set_ = true;
        }
        colour_ = t.colour;
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        // Cairo allocates the array because `glyphs` goes in as null, hence the cairo_glyph_free
        // after the copy. The glyph positions already include the baseline, so texts from
        // different places can share one run.
        cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr_), t.baseline.x, t.baseline.y, t.utf8.c_str(),
                                         static_cast<int>(t.utf8.size()), &glyphs, &count, nullptr, nullptr,
                                         nullptr);
        glyphs_.insert(glyphs_.end(), glyphs, glyphs + count);
        cairo_glyph_free(glyphs);
    }
    void flush() {
        if (glyphs_.empty()) return;
        set_colour(cr_, colour_);
        cairo_show_glyphs(cr_, glyphs_.data(), static_cast<int>(glyphs_.size()));
        glyphs_.clear();
    }
private:
    static bool same_colour(const Colour& a, const Colour& b) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
    }
    cairo_t* cr_;
    Face face_ = Face::sans;
    double em_ = 0;
    bool font_set_ = false;
    Colour colour_;
    std::vector<cairo_glyph_t> glyphs_;
};

// A text laid over a line gets a white ground first, so that it reads.
void knock_out(cairo_t* cr, const PaperText& t) {
    cairo_new_path(cr);
    // The ground reaches 0.3 mm past the box at each side and 0.2 mm above and below, so the width
    // grows by 0.6 and the height by 0.4.
    cairo_rectangle(cr, t.box.left - 0.3, t.box.top - 0.2, t.box.right - t.box.left + 0.6,
                    t.box.bottom - t.box.top + 0.4);
    set_colour(cr, colours::white);
    cairo_fill(cr);
}

// Gives the extension with its dot, or an empty string. A dot before the last slash belongs to a
// folder: in "dir.svg/b" the dot at 3 comes before the slash at 7, so there is no extension.
std::string extension_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return small_letters(path.substr(dot));
}

// A file of a drawing or of the report as a PDF, held and made with the failures
// of an output file, noted with what it holds and its name.
void open_file(OutputFile& file, const std::string& path, const std::string& note) {
    // A file the caller already holds open is used as it is.
    if (!file.is_open()) file.open(path, note);
}

// Put in place after its last byte: "Disk full" or "Device I/O error" when a
// write fell short (`write_error`, its errno), nothing left under its name.
void close_file(OutputFile& file, int write_error, const std::string& note) {
    if (write_error == 0) {
        file.commit();
        return;
    }
    file.abandon(true);
    write_failure(write_error, note);
}

std::string drawing_note(const std::string& path) { return "disegno " + path; }

// A file written through Cairo's stream interface; the surface is released before
// any failure is raised.
struct FileSink {
    std::FILE* fp = nullptr;
    int error = 0;
    static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length) {
        auto* sink = static_cast<FileSink*>(closure);
        // Once a write has failed, later calls are refused without touching the file, so `error`
        // keeps the first cause.
        if (sink->error != 0) return CAIRO_STATUS_WRITE_ERROR;
        if (std::fwrite(data, 1, length, sink->fp) != length) {
            // errno can still be 0 after a short write; EIO then takes its place, because 0 in
            // `error` means success.
            sink->error = errno != 0 ? errno : EIO;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        return CAIRO_STATUS_SUCCESS;
    }
};

void paint_white(cairo_t* cr) {
    set_colour(cr, colours::white);
    cairo_paint(cr);
}

void write_svg_page(const LaidOutPage& page, const std::string& path, OutputFile& file) {
    open_file(file, path, drawing_note(path));
    FileSink sink{file.stream()};
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(
        FileSink::write, &sink, page.width_mm * points_per_mm, page.height_mm * points_per_mm);
    cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
    cairo_t* cr = cairo_create(surface);
    // The surface is sized in points and the drawing is in mm: at 72 / 25.4 = 2.835 points per mm,
    // a 210 mm sheet is 595.3 points wide.
    cairo_scale(cr, points_per_mm, points_per_mm);
    paint_white(cr);
    draw_laid_out_page(cr, page);
    cairo_destroy(cr);
    // Finishing makes Cairo send what it still holds through the sink, so sink.error is complete
    // only after this. The sink must live until then.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    close_file(file, sink.error, drawing_note(path));
}

void write_png_page(const LaidOutPage& page, const std::string& path, OutputFile& file) {
    const double dots_per_mm = png_dots_per_inch / 25.4;
    // Rounded to whole pixels: at 150 / 25.4 = 5.906 dots per mm, 210 mm gives 1240.2 and so 1240
    // pixels.
    const int width = static_cast<int>(std::lround(page.width_mm * dots_per_mm));
    const int height = static_cast<int>(std::lround(page.height_mm * dots_per_mm));
    open_file(file, path, drawing_note(path));
    FileSink sink{file.stream()};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, dots_per_mm, dots_per_mm);
    // A new image surface is all zeros, which is black in RGB24, so the sheet has to be painted
    // first.
    paint_white(cr);
    draw_laid_out_page(cr, page);
    cairo_destroy(cr);
    // The page is drawn wholly in memory, and its bytes reach the file only in this call.
    cairo_surface_write_to_png_stream(surface, FileSink::write, &sink);
    cairo_surface_destroy(surface);
    close_file(file, sink.error, drawing_note(path));
}

}  // namespace

// Shapes are painted in their given order. Both batches build on the context's single current
// path, so one is flushed before the other takes a shape and at most one is pending at a time. The
// save and restore give the caller back its own pen, font and joins.
void draw_laid_out_page(cairo_t* cr, const LaidOutPage& page) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Strokes strokes(cr);
    Fills fills(cr);
    for (const PaperShape& shape : page.shapes) {
        if (const auto* p = std::get_if<PaperPath>(&shape)) {
            if (p->points.empty()) continue;
            if (!p->fill) {
                fills.flush();
                strokes.add(*p);
                continue;
            }
            strokes.flush();
            fills.add(*p);
        } else {
            strokes.flush();
            fills.flush();
            draw_circle(cr, std::get<PaperCircle>(shape));
        }
    }
    strokes.flush();
    fills.flush();
    // Texts come after the shapes, and every white ground before the first letter, so the ground
    // of one label cannot wipe out the letters of another.
    for (const PaperText& t : page.texts)
        if (t.knockout) knock_out(cr, t);
    TextRun texts(cr);
    for (const PaperText& t : page.texts) texts.add(t);
    texts.flush();
    cairo_restore(cr);
}

std::optional<FileFormat> format_of(const std::string& path) {
    const std::string ext = extension_of(path);
    if (ext == ".svg") return FileFormat::svg;
    if (ext == ".pdf") return FileFormat::pdf;
    if (ext == ".png") return FileFormat::png;
    return std::nullopt;
}

// The source keeps a reference to `pages` and copies one page out per request, so the vector must
// outlive it.
PageSource pages_of(const std::vector<LaidOutPage>& pages) {
    return {pages.size(), [&pages](std::size_t i, LaidOutPage& into) { into = pages[i]; }};
}

void write_drawing(const std::vector<LaidOutPage>& pages, const std::string& path, OutputFile* held) {
    write_drawing(pages_of(pages), path, held);
}

void write_drawing(const PageSource& pages, const std::string& path, OutputFile* held) {
    const std::optional<FileFormat> format = format_of(path);
    // An unknown extension or a drawing without pages returns with nothing written and `held`
    // untouched.
    if (!format || pages.count == 0) return;
    OutputFile own;
    OutputFile& file = held ? *held : own;
    LaidOutPage page;
    if (*format == FileFormat::pdf) {
        open_file(file, path, drawing_note(path));
        // If a page or a break throws inside the loop, the destructor of `pdf` abandons the file
        // on the way out.
        PdfFile pdf(file, drawing_note(path));
        for (std::size_t i = 0; i < pages.count; ++i) {
            check_break();
            pages.page(i, page);
            cairo_t* cr = pdf.begin_page(page.width_mm, page.height_mm);
            draw_laid_out_page(cr, page);
            pdf.end_page();
        }
        pdf.finish();
        return;
    }
    if (pages.count == 1) {
        pages.page(0, page);
        if (*format == FileFormat::svg) write_svg_page(page, path, file);
        else write_png_page(page, path, file);
        return;
    }
    file.abandon();
    // The pages already put in place are taken back when a later one fails.
    std::vector<OutputFile> written(pages.count);
    try {
        for (std::size_t i = 0; i < pages.count; ++i) {
            check_break();
            // Pages count from 0 and file names from 1, so page 0 of "d.svg" goes to "d-1.svg".
            const std::string name = numbered_path(path, static_cast<int>(i + 1));
            check_run_file(name, drawing_note(name));
            pages.page(i, page);
            if (*format == FileFormat::svg) write_svg_page(page, name, written[i]);
            else write_png_page(page, name, written[i]);
        }
    } catch (...) {
        for (OutputFile& page_file : written) page_file.take_back();
        throw;
    }
}

// ---------------------------------------------------------------------------

cairo_status_t PdfFile::write(void* closure, const unsigned char* data, unsigned int length) {
    auto* file = static_cast<PdfFile*>(closure);
    if (file->write_error_ != 0) return CAIRO_STATUS_WRITE_ERROR;
    if (std::fwrite(data, 1, length, file->file_->stream()) != length) {
        file->write_error_ = errno != 0 ? errno : EIO;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

// file_ points to own_ here and to the caller's file in the other constructor, so the other
// methods use file_ alone. The surface keeps `this` as its closure, so the object must stay where
// it is.
PdfFile::PdfFile(const std::string& path, const std::string& note) : note_(note), file_(&own_) {
    own_.open(path, note);
    start();
}

PdfFile::PdfFile(OutputFile& file, const std::string& note) : note_(note), file_(&file) { start(); }

// The size is set again for each page.
void PdfFile::start() {
    surface_ = cairo_pdf_surface_create_for_stream(write, this, 595, 842);
    cr_ = cairo_create(surface_);
}

PdfFile::~PdfFile() {
    // Context and surface go before the file, because releasing an unfinished surface can still
    // send bytes through write().
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    if (file_->is_open()) file_->abandon(true);
}

void PdfFile::set_title(const std::string& utf8) {
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, utf8.c_str());
}

cairo_t* PdfFile::begin_page(double width_mm, double height_mm) {
    // Cairo wants the page size set before anything is drawn on that page.
    cairo_pdf_surface_set_size(surface_, width_mm * points_per_mm, height_mm * points_per_mm);
    // Paired with the restore in end_page(); without it the scale would multiply from page to
    // page.
    cairo_save(cr_);
    cairo_scale(cr_, points_per_mm, points_per_mm);
    return cr_;
}

void PdfFile::end_page() {
    cairo_restore(cr_);
    cairo_show_page(cr_);
}

void PdfFile::finish() {
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_finish(surface_);
    // The status is read after the last bytes have gone through write() and before the surface is
    // released. An errno kept by write() takes precedence, as it names the cause; another Cairo
    // error is reported as EIO. The pointers are set to null so that the destructor does not
    // release them again.
    const cairo_status_t status = cairo_surface_status(surface_);
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    int error = write_error_;
    if (error == 0 && status != CAIRO_STATUS_SUCCESS) error = EIO;
    close_file(*file_, error, note_);
}

}  // namespace telai::plot
