/*
 * Writes the calculation report as one numbered PDF, and its drawings alone to a separate output.
 * The PDF takes two passes: the first makes each section just to count its pages, the second makes
 * it again and draws it, because the index and the page margins need the totals before anything is
 * drawn. Both passes split the blocks by the same rule, and the page numbers found by the first
 * bind the second. A stop signal is looked for between sections and pages, and a failed write
 * reaches the caller as StepStopped.
 */
#include "building_report.h"

#include <cairo-pdf.h>

#include <cstdlib>
#include <ctime>

#include "core/errors.h"
#include "failures.h"
#include "signals.h"
#include "screen/screen_show.h"
#include "sheets/plot_render.h"

namespace catena {

namespace plot = telai::plot;

namespace {

// A stop signal while the report is written: nothing more of it is made.
void check_stop_signal() {
    if (!stop_signal()) return;
    // 128 plus the signal number is the usual shell status for a process ended by a signal:
    // SIGINT, 2, gives 130.
    StepStopped stop("relazione di calcolo", {}, {}, 128 + stop_signal());
    stop.signal = stop_signal();
    throw stop;
}

std::vector<telai::ReportPage> block_pages(const ReportBlock& block) {
    return telai::report_pages(block.text, block_sheet(block.text.lines()).lines_per_page);
}

// The section a page's header names: a part (a frame) with the section it stands in.
std::string header_text(const std::vector<ReportSection>& sections, std::size_t i) {
    // A part looks back for the nearest level 1 section: headings A (level 1) and B (level 2) give
    // "A - B". With none before it, its own heading stands alone.
    if (sections[i].level == 1) return sections[i].heading;
    for (std::size_t k = i; k-- > 0;)
        if (sections[k].level == 1) return sections[k].heading + " - " + sections[i].heading;
    return sections[i].heading;
}

struct Layout {
    std::size_t index_pages = 1;
    std::vector<std::size_t> first_page;   // of each section, from 1
    std::size_t page_count = 0;
};

Layout lay_out_document(const std::vector<ReportSection>& sections) {
    Layout layout;
    const std::size_t per_page = index_entries_per_page();
    // Rounds up: with 40 entries to a page, 41 sections give (41 + 39) / 40 = 2 pages. Without
    // sections there is still one index page.
    layout.index_pages = std::max<std::size_t>(1, (sections.size() + per_page - 1) / per_page);
    // The title page and the index come first, so the first section starts on page 3 when the
    // index takes one page.
    std::size_t next = 1 + layout.index_pages + 1;
    for (const ReportSection& s : sections) {
        check_stop_signal();
        layout.first_page.push_back(next);
        // A section without pages leaves next as it is and shares its first page with the
        // following one; at the end of the document its first page is page_count + 1.
        next += section_page_count(s.make());
    }
    layout.page_count = next - 1;
    return layout;
}

// The pages of the document as they are drawn: each numbered of the whole, its
// margins drawn, a named destination for the index's links.
class DocumentPages {
public:
    DocumentPages(plot::PdfFile& pdf, const ReportFront& front, std::size_t count)
        : pdf_(pdf), front_(front), count_(count) {}

    cairo_surface_t* surface() const { return surface_; }

    // The caller draws on the context returned and must then call end_page(); sheet_page() ends
    // its page itself.
    cairo_t* begin_text_page(const std::string& section) {
        check_stop_signal();
        cairo_t* cr = begin(a4_width, a4_height);
        draw_text_margins(cr, margins(section));
        return cr;
    }
    void sheet_page(const plot::LaidOutPage& page, const std::string& section) {
        check_stop_signal();
        cairo_t* cr = begin(page.width_mm, page.height_mm);
        plot::draw_laid_out_page(cr, page);
        draw_margins(cr, margins(section), page.height_mm, plot::SheetSize::frame_left,
                     plot::SheetSize::frame_right, plot::SheetSize::frame_top);
        end_page();
    }
    // A drawing that put Cairo in error would leave every later page blank: the
    // report stops there instead.
    void end_page() {
        // (A write that failed is told by finish(), as the disk full it is.)
        if (const cairo_status_t status = cairo_status(cr_);
            status != CAIRO_STATUS_SUCCESS && status != CAIRO_STATUS_WRITE_ERROR)
            throw StepStopped("la relazione di calcolo non si \u00e8 potuta disegnare a pagina " +
                                  std::to_string(number_) + " (" + cairo_status_to_string(status) + ")",
                              {}, {}, 2);
        pdf_.end_page();
    }

private:
    cairo_t* begin(double width, double height) {
        // Raised before anything is drawn, so that the destination and the margins of a page carry
        // the same number, from 1.
        ++number_;
        cr_ = pdf_.begin_page(width, height);
        surface_ = cairo_get_target(cr_);
        mark_page_destination(cr_, number_);
        return cr_;
    }
    PageMargins margins(const std::string& section) const {
        return {.work = front_.work, .section = section, .date = front_.date, .number = number_, .count = count_};
    }
    plot::PdfFile& pdf_;
    // Held by reference, like the PDF: both must outlive this object.
    const ReportFront& front_;
    std::size_t count_;
    std::size_t number_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// A section's pages drawn, exactly `pages` of them: a section that comes out
// shorter the second time (a program run that gave nothing back) is filled with
// blank pages, so that every page number stays the one the index gives.
void draw_section(DocumentPages& doc, const SectionContent& content, const std::string& section, std::size_t pages) {
    std::size_t drawn = 0;
    for (const ReportBlock& block : content.blocks) {
        const telai::TextSheet sheet = block_sheet(block.text.lines());
        for (const telai::ReportPage& page : telai::report_pages(block.text, sheet.lines_per_page)) {
            // The opposite case, more pages than were counted: the rest is dropped, or the next
            // section would start later than the index says.
            if (drawn == pages) return;
            ++drawn;
            // For a drawing, first is the index into the sheets of the block. When there is no
            // such sheet the page still goes out, with its margins only, to keep the count.
            if (page.drawing && page.first < block.sheets.size()) {
                doc.sheet_page(block.sheets[page.first], section);
                continue;
            }
            cairo_t* cr = doc.begin_text_page(section);
            if (!page.drawing) draw_text_page(cr, block.text.lines(), page, sheet);
            doc.end_page();
        }
    }
    for (; drawn < pages; ++drawn) {
        doc.begin_text_page(section);
        doc.end_page();
    }
}

void add_outline(cairo_surface_t* surface, const std::vector<ReportSection>& sections, const Layout& layout) {
    auto link = [](std::size_t page) { return "page=" + std::to_string(page); };
    cairo_pdf_surface_add_outline(surface, CAIRO_PDF_OUTLINE_ROOT, "Frontespizio", link(1).c_str(),
                                  static_cast<cairo_pdf_outline_flags_t>(0));
    cairo_pdf_surface_add_outline(surface, CAIRO_PDF_OUTLINE_ROOT, "Indice", link(2).c_str(),
                                  static_cast<cairo_pdf_outline_flags_t>(0));
    // Outline id of the latest level 1 entry; a part that comes before any section hangs from the
    // root.
    int parent = CAIRO_PDF_OUTLINE_ROOT;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // An empty last section would point to page_count + 1, which does not exist, so it is held
        // to the last page.
        const std::string target = link(std::min(layout.first_page[i], layout.page_count));
        // A section's parts (the frames) shown under it from the start.
        const int id = cairo_pdf_surface_add_outline(surface, sections[i].level == 1 ? CAIRO_PDF_OUTLINE_ROOT : parent,
                                                     sections[i].heading.c_str(), target.c_str(),
                                                     CAIRO_PDF_OUTLINE_FLAG_OPEN);
        if (sections[i].level == 1) parent = id;
    }
}

// SOURCE_DATE_EPOCH, when set, is also the file's date of creation, so that the
// same data give the same PDF byte for byte.
void fix_creation_date(cairo_surface_t* surface) {
    const char* fixed = std::getenv("SOURCE_DATE_EPOCH");
    if (!fixed || !*fixed) return;
    char* end = nullptr;
    const std::time_t seconds = static_cast<std::time_t>(std::strtoll(fixed, &end, 10));
    // A value with anything after the digits is ignored, and no date is set here.
    if (!end || *end != '\0') return;
    std::tm day{};
    // Broken down in UTC, as the Z in the text says: 0 gives 1970-01-01T00:00:00Z.
    gmtime_r(&seconds, &day);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &day);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, text);
}

[[noreturn]] void cannot_write(const std::string& path, const telai::FatalError& e) {
    throw StepStopped("il file " + path + " non si pu\u00f2 scrivere (" + e.what() +
                          (e.where.empty() ? "" : " in " + e.where) + ")",
                      {}, {}, 2);
}

}  // namespace

std::size_t section_page_count(const SectionContent& content) {
    std::size_t pages = 0;
    for (const ReportBlock& block : content.blocks) pages += block_pages(block).size();
    return pages;
}

std::size_t write_building_pdf(const std::string& path, telai::OutputFile& file, const ReportFront& front,
                               const std::vector<ReportSection>& sections) {
    const Layout layout = lay_out_document(sections);
    try {
        plot::PdfFile pdf(file, "relazione PDF " + path);
        pdf.set_title(front.work);
        DocumentPages doc(pdf, front, layout.page_count);

        draw_title_page(doc.begin_text_page(""), front.title);
        // The surface is known only once the title page has been begun, hence this place between
        // its drawing and its end.
        fix_creation_date(doc.surface());
        doc.end_page();
        std::vector<IndexEntry> entries;
        for (std::size_t i = 0; i < sections.size(); ++i)
            entries.push_back({sections[i].heading, sections[i].level, std::min(layout.first_page[i], layout.page_count)});
        const std::size_t per_page = index_entries_per_page();
        for (std::size_t p = 0; p < layout.index_pages; ++p) {
            draw_index_page(doc.begin_text_page("Indice"), entries, p * per_page, per_page);
            doc.end_page();
        }
        for (std::size_t i = 0; i < sections.size(); ++i) {
            // The distance to the first page of the next section: first pages 3 and 8 give 5
            // pages. The last section is measured to page_count + 1.
            const std::size_t pages =
                (i + 1 < sections.size() ? layout.first_page[i + 1] : layout.page_count + 1) - layout.first_page[i];
            draw_section(doc, sections[i].make(), header_text(sections, i), pages);
        }
        add_outline(doc.surface(), sections, layout);
        pdf.finish();
    } catch (const telai::FatalError& e) {
        cannot_write(path, e);
    }
    return layout.page_count;
}

std::vector<std::string> write_building_sheets(const std::string& path, telai::OutputFile& file,
                                               const std::vector<ReportSection>& sections) {
    std::vector<plot::LaidOutPage> sheets;
    for (const ReportSection& s : sections) {
        check_stop_signal();
        // The text of the blocks plays no part here; the sheets are moved out into one list, in
        // the order of the sections.
        for (ReportBlock& block : s.make().blocks)
            for (plot::LaidOutPage& page : block.sheets) sheets.push_back(std::move(page));
    }
    std::vector<std::string> names;
    if (sheets.empty()) {
        // Without a drawing nothing is written, and the empty list tells the caller so.
        file.abandon();
        return names;
    }
    try {
        plot::write_drawing(sheets, path, &file);
    } catch (const telai::FatalError& e) {
        cannot_write(path, e);
    }
    // A PDF takes all the sheets in one file. In another format more than one sheet means a name
    // for each, numbered from 1, so three sheets give three names; a single sheet keeps the path
    // as given.
    const bool one_file = sheets.size() == 1 || plot::format_of(path) == plot::FileFormat::pdf;
    for (std::size_t i = 1; i <= (one_file ? 1 : sheets.size()); ++i)
        names.push_back(one_file ? path : telai::numbered_path(path, static_cast<int>(i)));
    return names;
}

}  // namespace catena
