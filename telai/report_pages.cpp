/*
 * Draws the pages of the building's report on a Cairo context and works out how much text fits on
 * them. Lengths are in mm and y grows downwards; text is placed by its baseline and measured with
 * the same face and size it is shown in. Headings and values too long for their place are cut by
 * fitted or broken into lines by wrapped. The index and the pages meet through the names made by
 * page_destination, so links do not depend on the order in which pages are drawn.
 */
#include "report_pages.h"

#include <algorithm>
#include <cmath>

#include "sheets/plot_text.h"

namespace catena {

namespace plot = telai::plot;
using plot::Face;

namespace {

constexpr double text_left = 20, text_right = 12, text_top = 18, text_bottom = 16;
constexpr double largest_em = 3.4, smallest_em = 1.2;
constexpr std::size_t usual_columns = 80;
constexpr double header_capitals = 2.0;
constexpr double index_top = 40, index_step = 6.5;

std::size_t code_points(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

// text_advance gives the width for a size of 1, which is scaled here to `em` mm.
double advance(const std::string& utf8, Face face, double em) { return plot::text_advance(utf8, face) * em; }

// Uses the font set last on `cr`: callers call use_font first, with the face and size they
// measured with.
void show(cairo_t* cr, const std::string& utf8, double x, double baseline) {
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, utf8.c_str());
}

void show_centred(cairo_t* cr, const std::string& utf8, Face face, double em, double baseline) {
    plot::use_font(cr, face, em);
    show(cr, utf8, a4_width / 2 - advance(utf8, face, em) / 2, baseline);
}

// A text cut at its end to fit `room` mm, "..." marking the cut.
std::string fitted(const std::string& utf8, Face face, double em, double room) {
    // A text that fits comes back unchanged. Otherwise the dots count towards the room, and when
    // not even one character fits beside them "..." alone is returned.
    if (advance(utf8, face, em) <= room) return utf8;
    std::string text = utf8;
    while (!text.empty() && advance(text + "...", face, em) > room) {
        text.pop_back();
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
        if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0xC0) text.pop_back();
    }
    return text + "...";
}

// The words of `utf8` in lines of at most `room` mm; a line feed ends a line.
std::vector<std::string> wrapped(const std::string& utf8, Face face, double em, double room) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The comparison is <= so that an empty text still gives one empty line, and a text ending
    // with a line feed gives an empty last line.
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string::npos) end = utf8.size();
        std::string line;
        std::size_t at = start;
        while (at < end) {
            std::size_t space = utf8.find(' ', at);
            // A space found beyond the line feed belongs to a later line; the word then ends at
            // `end`.
            if (space == std::string::npos || space > end) space = end;
            const std::string word = utf8.substr(at, space - at);
            const std::string longer = line.empty() ? word : line + " " + word;
            // The test on `line` lets the first word in whatever its width, since breaking before
            // it would only add an empty line.
            if (!line.empty() && advance(longer, face, em) > room) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
            at = space + 1;
        }
        lines.push_back(fitted(line, face, em, room));
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::string page_destination(std::size_t page) { return "pagina-" + std::to_string(page); }

void mark_page_destination(cairo_t* cr, std::size_t page) {
    // The name must be spelled exactly as in the link of draw_index_page; both take it from
    // page_destination.
    const std::string dest = "name='" + page_destination(page) + "' x=0 y=0";
    cairo_tag_begin(cr, CAIRO_TAG_DEST, dest.c_str());
    cairo_tag_end(cr, CAIRO_TAG_DEST);
}

std::size_t index_entries_per_page() {
    // (297 - 16 - 10 - 40) / 6.5 = 35.5, so 35 entries. The 10 mm keep the last entry clear of the
    // page number at the foot.
    return static_cast<std::size_t>((a4_height - text_bottom - 10 - index_top) / index_step);
}

void draw_title_page(cairo_t* cr, const TitlePage& t) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    const double room = a4_width - 2 * 25;
    show_centred(cr, "RELAZIONE DI CALCOLO", Face::sans, 4.0, 60);
    show_centred(cr, "Edificio intelaiato in cemento armato sotto azione sismica", Face::sans, 3.2, 68);
    // The work in the largest face that holds it on one line, down to 5 mm; a
    // longer one wraps.
    double em = 7.0;
    while (em > 5.0 && advance(t.work, Face::sans_bold, em) > room) em -= 0.25;
    double y = 95;
    for (const std::string& line : wrapped(t.work, Face::sans_bold, em, room)) {
        show_centred(cr, line, Face::sans_bold, em, y);
        // The line step follows the size chosen above: 9.1 mm at 7 mm, 6.5 mm at 5 mm.
        y += em * 1.3;
    }
    if (!t.building.empty())
        for (const std::string& line : wrapped(t.building, Face::sans, 4.2, room)) {
            show_centred(cr, line, Face::sans, 4.2, y);
            y += 6;
        }
    // The fields start at 140 mm on most title pages and move down only when the texts above need
    // it: one line of work at 7 mm ends at y = 104.1, and 116.1 is still above 140.
    y = std::max(y + 12, 140.0);
    for (const auto& [name, value] : t.fields) {
        plot::use_font(cr, Face::sans, 3.8);
        show(cr, name + ":", 30, y);
        // The first line of a value shares the baseline of its name, and the others follow 6 mm
        // apart. An empty value still takes its row, as wrapped returns one line for it.
        bool first = true;
        for (const std::string& line : wrapped(value, Face::sans_bold, 3.8, a4_width - 30 - 70)) {
            if (!first) y += 6;
            plot::use_font(cr, Face::sans_bold, 3.8);
            show(cr, line, 70, y);
            first = false;
        }
        y += 9;
    }
    if (!t.notes.empty()) {
        y += 4;
        plot::use_font(cr, Face::sans, 3.4);
        for (const std::string& line : wrapped(t.notes, Face::sans, 3.4, a4_width - 60)) {
            show(cr, line, 30, y);
            y += 5;
        }
    }
    // The rule and the two lines under it stand at fixed heights, whatever the length of the texts
    // above.
    cairo_set_line_width(cr, 0.3);
    cairo_move_to(cr, 25, 262);
    cairo_line_to(cr, a4_width - 25, 262);
    cairo_stroke(cr);
    plot::use_font(cr, Face::sans, 3.0);
    show_centred(cr, fitted("File dell'edificio: " + t.building_file, Face::sans, 3.0, room), Face::sans, 3.0, 269);
    show_centred(cr, "Calcolo eseguito con " + t.version, Face::sans, 3.0, 275);
}

void draw_index_page(cairo_t* cr, const std::vector<IndexEntry>& entries, std::size_t first, std::size_t count) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    if (first == 0) {
        plot::use_font(cr, Face::sans_bold, 5.5);
        show(cr, "Indice", text_left, index_top - 12);
    }
    const double right = a4_width - text_right;
    // The second condition ends the last index page, where `count` may ask for more entries than
    // are left.
    for (std::size_t k = 0; k < count && first + k < entries.size(); ++k) {
        const IndexEntry& e = entries[first + k];
        const double baseline = index_top + index_step * static_cast<double>(k);
        const double indent = e.level > 1 ? 8 : 0;
        const Face face = e.level > 1 ? Face::sans : Face::sans_bold;
        const double em = 3.6;
        const std::string page = std::to_string(e.page);
        const double page_width = advance(page, Face::sans, em);
        // The heading gives way to the page number, and the 12 mm leave room for some leader dots.
        // With right = 198, an indented heading has 158 mm less the width of the number.
        const std::string heading = fitted(e.heading, face, em, right - text_left - indent - page_width - 12);
        const std::string link = "dest='" + page_destination(e.page) + "'";
        // The tag stays open until the page number is shown, so that heading, leader and number
        // are all part of the link.
        cairo_tag_begin(cr, CAIRO_TAG_LINK, link.c_str());
        plot::use_font(cr, face, em);
        show(cr, heading, text_left + indent, baseline);
        // The dotted leader from the heading to its page.
        const double from = text_left + indent + advance(heading, face, em) + 2, to = right - page_width - 2;
        plot::use_font(cr, Face::sans, em);
        const double dot = advance(".", Face::sans, em) * 2;
        // Dots start at a multiple of their step from the page's edge, not at the end of the
        // heading, so that they stand in columns from one entry to the next.
        for (double x = std::ceil(from / dot) * dot; x + dot <= to; x += dot) show(cr, ".", x, baseline);
        show(cr, page, right - page_width, baseline);
        cairo_tag_end(cr, CAIRO_TAG_LINK);
    }
}

telai::TextSheet block_sheet(const std::vector<std::string>& utf8_lines) {
    // Starting from 80 columns keeps blocks of short lines at one common size; only a longer line
    // makes the face smaller.
    std::size_t longest = usual_columns;
    for (const std::string& line : utf8_lines) longest = std::max(longest, code_points(line));
    const double char_advance = plot::text_advance("0", Face::mono);
    const double width = a4_width - text_left - text_right;
    telai::TextSheet s;
    // The width of 178 mm is shared among the columns. If a character were 0.6 em wide, 80 columns
    // would give 3.7, held to 3.4, and 120 columns 2.47.
    s.em = std::clamp(width / (static_cast<double>(longest) * char_advance), smallest_em, largest_em);
    s.line_height = s.em * 1.18;
    // Rounded down to whole lines: an em of 3.4 gives a step of 4.012 mm and 263 / 4.012 = 65
    // lines.
    s.lines_per_page = static_cast<std::size_t>((a4_height - text_top - text_bottom) / s.line_height);
    return s;
}

void draw_text_page(cairo_t* cr, const std::vector<std::string>& lines, const telai::ReportPage& page,
                    const telai::TextSheet& sheet) {
    plot::use_font(cr, Face::mono, sheet.em);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (std::size_t i = 0; i < page.count && page.first + i < lines.size(); ++i) {
        const std::string& line = lines[page.first + i];
        // A blank line needs no drawing and still takes its space, because the baseline is worked
        // out from `i`.
        if (blank(line)) continue;
        // The baseline lies 0.8 of a step down, so that the first line stands below the top margin
        // and not across it.
        show(cr, line, text_left, text_top + sheet.line_height * (static_cast<double>(i) + 0.8));
    }
}

void draw_margins(cairo_t* cr, const PageMargins& m, double height, double left, double right, double content_top) {
    // The size is derived from the height wanted for the capitals, 2 mm, and not chosen directly.
    const double em = header_capitals / plot::capital_height;
    const double baseline = content_top - 3.5;
    cairo_set_source_rgb(cr, 0, 0, 0);
    const double room = right - left;
    plot::use_font(cr, Face::sans, em);
    const std::string date = m.date;
    const double date_width = advance(date, Face::sans, em);
    // The work is cut to 38% of the width, 67.6 mm on an A4 text page. The date is never cut, and
    // the section gets what is left between them, with gaps of 6 mm.
    const std::string work = fitted(m.work, Face::sans_bold, em, room * 0.38);
    const double work_end = left + advance(work, Face::sans_bold, em) + 6;
    const std::string section = fitted(m.section, Face::sans, em, right - date_width - 6 - work_end);
    plot::use_font(cr, Face::sans_bold, em);
    show(cr, work, left, baseline);
    plot::use_font(cr, Face::sans, em);
    show(cr, date, right - date_width, baseline);
    const double section_width = advance(section, Face::sans, em);
    const double centred = (left + right) / 2 - section_width / 2;
    // Centred on the page when it can be, otherwise moved just enough to clear the work or the
    // date. The max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    show(cr, section, std::clamp(centred, work_end, std::max(work_end, right - date_width - 6 - section_width)), baseline);
    cairo_set_line_width(cr, 0.2);
    cairo_move_to(cr, left, baseline + 1.2);
    cairo_line_to(cr, right, baseline + 1.2);
    cairo_stroke(cr);
    const std::string page = "pagina " + std::to_string(m.number) + " di " + std::to_string(m.count);
    show(cr, page, (left + right) / 2 - advance(page, Face::sans, em) / 2, height - 4.5);
}

void draw_text_margins(cairo_t* cr, const PageMargins& m) {
    draw_margins(cr, m, a4_height, text_left, a4_width - text_right, text_top);
}

}  // namespace catena
