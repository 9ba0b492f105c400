/*
 * Typesets a report as a PDF, with the drawing's pages inserted where the transcript asks for
 * them. text_sheet chooses one letter size for the whole report, report_pages cuts the text by the
 * resulting lines per page and weaves in the drawing pages, and write_report_pdf draws that list
 * in order. The list has to be complete before the first page is drawn, because each sheet shows
 * the total number of pages.
 */
#include "sheets/report_pdf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "core/errors.h"
#include "sheets/plot_render.h"
#include "sheets/plot_text.h"

namespace telai {

using plot::Face;

namespace {

// A4 upright for the text; the drawing sheets keep their own size, across.
constexpr double page_width = 210, page_height = 297;
// These margins leave 210 - 20 - 12 = 178 mm across and 297 - 18 - 16 = 263 mm down for the text.
constexpr double text_left = 20, text_right = 12, text_top = 18, text_bottom = 16;
constexpr double largest_em = 3.4;           // 9.6 pt
constexpr double smallest_em = 1.2;
constexpr std::size_t usual_columns = 80;
constexpr double header_capitals = 2.0;

// An empty line counts as blank too, as nothing but spaces is found in it.
bool blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

// "Dati: " and the data file's name, the name cut from the front to fit in `room`
// mm, so that the file's own name stays when its folders do not.
std::string data_text(const std::string& name_utf8, double em, double room) {
    auto fits = [&](const std::string& t) { return plot::text_advance(t, Face::sans) * em <= room; };
    std::string name = name_utf8;
    std::string text = "Dati: " + name;
    while (!fits(text) && name.size() > 1) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so `cut` moves past them: for the
        // bytes C3 A9 it ends at 2, and the remaining name still starts on a whole character.
        std::size_t cut = 1;   // one character, however many bytes it takes
        while (cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) ++cut;
        name = name.substr(cut);
        text = "Dati: ..." + name;
    }
    return text;
}

// Header and page number in the margins of a sheet `width` wide and `height`
// high whose content starts at `content_top`: the program on the left, the date on
// the right, the data file between them.
void draw_running_header(cairo_t* cr, const ReportHeader& h, double width, double left, double right,
                         double content_top, double height, std::size_t number, std::size_t count) {
    // The em follows from the wanted capitals: 2.0 / 0.73 gives about 2.74 mm.
    const double em = header_capitals / plot::capital_height;
    // With content starting at 18 mm the baseline lies at 14.5 mm and the rule under it, 1.2 mm
    // lower, at 15.7 mm.
    const double baseline = content_top - 3.5;
    plot::use_font(cr, Face::sans, em);
    cairo_set_source_rgb(cr, 0, 0, 0);
    auto show = [&](const std::string& utf8, double x) {
        cairo_move_to(cr, x, baseline);
        cairo_show_text(cr, utf8.c_str());
    };
    auto width_of = [&](const std::string& utf8) { return plot::text_advance(utf8, Face::sans) * em; };
    const std::string program = plot::text_for_fonts(h.program), date = plot::text_for_fonts(h.date);
    // A gap of 6 mm is kept after the program and before the date; what lies between the two
    // limits is the room for the data file.
    const double program_end = left + width_of(program) + 6;
    const double date_start = width - right - width_of(date) - 6;
    const std::string data = data_text(plot::text_for_fonts(h.data_file), em, date_start - program_end);
    show(program, left);
    show(date, width - right - width_of(date));
    const double centred = (left + width - right) / 2 - width_of(data) / 2;
    // Centred between the margins, then pushed aside if it would touch the program or the date.
    // The upper limit is raised to program_end when there is too little room, because std::clamp
    // needs its limits in order.
    show(data, std::clamp(centred, program_end, std::max(program_end, date_start - width_of(data))));
    cairo_set_line_width(cr, 0.2);
    cairo_move_to(cr, left, baseline + 1.2);
    cairo_line_to(cr, width - right, baseline + 1.2);
    cairo_stroke(cr);
    const std::string page = "pagina " + std::to_string(number) + " di " + std::to_string(count);
    cairo_move_to(cr, (left + width - right) / 2 - width_of(page) / 2, height - 4.5);
    cairo_show_text(cr, page.c_str());
}

void draw_lines(cairo_t* cr, const std::vector<std::string>& lines, const ReportPage& page, const TextSheet& sheet) {
    plot::use_font(cr, Face::mono, sheet.em);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (std::size_t i = 0; i < page.count; ++i) {
        const std::string& line = lines[page.first + i];
        // A skipped line still takes up its row, since the baseline is worked out from i.
        if (blank(line)) continue;
        // The baseline sits 0.8 of a row down, leaving the rest for descenders: with rows of 4 mm
        // the first is at 18 + 3.2 = 21.2 mm.
        const double baseline = text_top + sheet.line_height * (static_cast<double>(i) + 0.8);
        cairo_move_to(cr, text_left, baseline);
        cairo_show_text(cr, plot::text_for_fonts(line).c_str());
    }
}

}  // namespace

TextSheet text_sheet(const std::vector<std::string>& lines) {
    // Starting from 80 columns keeps a report of short lines at the size of an ordinary one, while
    // a single longer line shrinks the whole report. Bytes can be counted as columns because code
    // page 437 has one byte per character.
    std::size_t longest = usual_columns;
    for (const std::string& line : lines) longest = std::max(longest, line.size());
    const double advance = plot::text_advance("0", Face::mono);   // every character alike
    const double width = page_width - text_left - text_right;
    TextSheet s;
    // If a character advances 0.6 em, 80 columns give 178 / 48 = 3.71, held to 3.4, and 132
    // columns give 178 / 79.2 = 2.25. An em of 3.4 makes rows of 4.012 mm, so 65 of them fit in
    // 263 mm.
    s.em = std::clamp(width / (static_cast<double>(longest) * advance), smallest_em, largest_em);
    s.line_height = s.em * 1.18;
    s.lines_per_page = static_cast<std::size_t>((page_height - text_top - text_bottom) / s.line_height);
    return s;
}

std::vector<ReportPage> report_pages(const ReportTranscript& report, std::size_t lines_per_page) {
    const std::vector<std::string>& lines = report.lines();
    std::vector<ReportPage> pages;
    auto add_text = [&](std::size_t from, std::size_t to) {
        // Cuts a stretch of text into pages: 150 lines at 65 a page give 65, 65 and 20.
        // lines_per_page must be above zero, or the loop would not advance.
        for (std::size_t first = from; first < to; first += lines_per_page) {
            const std::size_t count = std::min(lines_per_page, to - first);
            const bool ink = std::any_of(lines.begin() + static_cast<long>(first),
                                         lines.begin() + static_cast<long>(first + count),
                                         [](const std::string& l) { return !blank(l); });
            // A page of blank lines alone is left out, so it does not count in the page numbers
            // either.
            if (ink) pages.push_back({false, first, count});
        }
    };
    std::size_t next_line = 0;
    for (const ReportTranscript::Insert& insert : report.inserts()) {
        // An insert placed past the end is taken at the end, and next_line never moves back, so
        // inserts out of order do not repeat text. Text after an insert starts on a new page.
        const std::size_t upto = std::min(insert.after_lines, lines.size());
        if (upto > next_line) add_text(next_line, upto);
        next_line = std::max(next_line, upto);
        // For a drawing page `first` is an index into the drawing's pages, not into the lines.
        for (std::size_t k = 0; k < insert.page_count; ++k) pages.push_back({true, insert.first_page + k, 1});
    }
    add_text(next_line, lines.size());
    return pages;
}

std::string report_date() {
    std::time_t now = std::time(nullptr);
    // SOURCE_DATE_EPOCH fixes the date for reproducible output. It is used only if the whole value
    // parses as a number; otherwise the clock stands. The day is local: 0 gives 01/01/1970 in UTC
    // but 31/12/1969 further west.
    if (const char* fixed = std::getenv("SOURCE_DATE_EPOCH"); fixed && *fixed) {
        char* end = nullptr;
        const long long seconds = std::strtoll(fixed, &end, 10);
        if (end && *end == '\0') now = static_cast<std::time_t>(seconds);
    }
    std::tm day{};
    localtime_r(&now, &day);
    char text[32];
    std::strftime(text, sizeof text, "%d/%m/%Y", &day);
    return text;
}

void write_report_pdf(const std::string& path, const ReportTranscript& report,
                      const std::vector<plot::LaidOutPage>& drawing, const ReportHeader& header,
                      OutputFile* held) {
    write_report_pdf(path, report, plot::pages_of(drawing), header, held);
}

void write_report_pdf(const std::string& path, const ReportTranscript& report, const plot::PageSource& drawing,
                      const ReportHeader& header, OutputFile* held) {
    const TextSheet sheet = text_sheet(report.lines());
    std::vector<ReportPage> pages = report_pages(report, sheet.lines_per_page);
    if (pages.empty()) pages.push_back({false, 0, 0});   // a report with nothing in it still has its header
    const std::string note = "relazione PDF " + path;
    OutputFile own;
    OutputFile& file = held ? *held : own;
    if (!file.is_open()) file.open(path, note);
    // Declared after `own`, so on a failure it is destroyed first, while the file it abandons
    // still exists.
    plot::PdfFile pdf(file, note);
    pdf.set_title(plot::text_for_fonts(header.program + " - " + header.data_file));
    plot::LaidOutPage d;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        check_break();
        const ReportPage& page = pages[n];
        if (page.drawing && page.first < drawing.count) {
            drawing.page(page.first, d);
            cairo_t* cr = pdf.begin_page(d.width_mm, d.height_mm);
            plot::draw_laid_out_page(cr, d);
            // The header measures its right margin from the sheet's right edge, so this
            // subtraction makes its `width - right` come back to frame_right.
            draw_running_header(cr, header, d.width_mm, plot::SheetSize::frame_left,
                                d.width_mm - plot::SheetSize::frame_right, plot::SheetSize::frame_top,
                                d.height_mm, n + 1, pages.size());
        } else {
            cairo_t* cr = pdf.begin_page(page_width, page_height);
            draw_lines(cr, report.lines(), page, sheet);
            draw_running_header(cr, header, page_width, text_left, text_right, text_top, page_height, n + 1,
                                pages.size());
        }
        pdf.end_page();
    }
    pdf.finish();
}

}  // namespace telai
