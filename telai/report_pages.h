// The pages of the building's report drawn with Cairo, in mm on A4: the title
// page, the index with a link to each section, the text pages of a block, and the
// margins of every page (the running header with the work, the section and the
// date, "pagina n di m" at the foot).
#pragma once
#include <cairo.h>

#include <cstddef>
#include <string>
#include <vector>

#include "sheets/report_pdf.h"

namespace catena {

inline constexpr double a4_width = 210, a4_height = 297;

struct TitlePage {
    std::string work;                     // the [progetto] "opera", or the building's title
    std::string building;                 // the building's title, when the work is another text
    std::vector<std::pair<std::string, std::string>> fields;   // {"Committente", "..."}, those given
    std::string notes;
    std::string building_file;
    std::string version;                  // "TELAI vers. 1.0 - telai 1.4.0"
};

struct IndexEntry {
    std::string heading;
    int level = 1;
    std::size_t page = 0;                 // from 1, of the whole document
};

struct PageMargins {
    std::string work, section, date;
    std::size_t number = 0, count = 0;
};

// Every page is a named destination ("pagina-12"), which the index links to (a
// link to a page by its number must have the page drawn before it).
std::string page_destination(std::size_t page);
void mark_page_destination(cairo_t* cr, std::size_t page);

// How many index entries an index page holds.
std::size_t index_entries_per_page();

void draw_title_page(cairo_t* cr, const TitlePage& title);

// Entries first..first+count-1 on one index page (the first one headed "Indice"),
// each a link to its page.
void draw_index_page(cairo_t* cr, const std::vector<IndexEntry>& entries, std::size_t first, std::size_t count);

// The text sheet of a block: its lines in a face that fits the longest of them.
telai::TextSheet block_sheet(const std::vector<std::string>& utf8_lines);

void draw_text_page(cairo_t* cr, const std::vector<std::string>& utf8_lines, const telai::ReportPage& page,
                    const telai::TextSheet& sheet);

// The margins of a sheet `height` mm high whose content spans `left` to `right`
// (from the left edge) and starts at `content_top`.
void draw_margins(cairo_t* cr, const PageMargins& m, double height, double left, double right, double content_top);

// The margins of an A4 text page.
void draw_text_margins(cairo_t* cr, const PageMargins& m);

}  // namespace catena
