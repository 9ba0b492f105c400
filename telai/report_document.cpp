/*
 * Fills the blocks of the building's report with lines of text and drawing sheets, turning code
 * page 437 into UTF-8 on the way. A block holds its sheets in one vector, while its transcript
 * records after which lines they stand, as an index into that vector and a count. Sheets are
 * therefore placed in the text and appended to the vector together, with the index taken from the
 * vector's size before the append.
 */
#include "report_document.h"

#include "core/cp437.h"

namespace catena {

namespace {

// A line of a program's report as the fonts show it, in UTF-8: its control
// characters blanks, as the sheets' texts are made in the drawing module.
std::string shown_text(std::string_view cp437) {
    std::string clean(cp437);
    // The cleaning works on the bytes of code page 437, before the conversion, while one byte is
    // still one character.
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    return telai::cp437_to_utf8(clean);
}

}  // namespace

void add_line(ReportBlock& block, const std::string& line) {
    block.text.add_text(line);
    block.text.end_line();
}

// A line feed at the very end adds no empty line, while empty lines inside the text are kept:
// "a\n\nb\n" gives "a", "" and "b".
void add_lines(ReportBlock& block, const std::string& text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        add_line(block, line);
        start = end + 1;
    }
}

void add_cp437_lines(ReportBlock& block, const std::string& cp437) {
    // Split first and converted afterwards: shown_text turns line feeds and carriage returns into
    // blanks, so the line ends would be lost in the other order.
    ReportBlock lines;
    add_lines(lines, cp437);
    for (const std::string& line : lines.text.lines()) add_line(block, shown_text(line));
}

void add_sheets(ReportBlock& block, std::vector<telai::plot::LaidOutPage> sheets) {
    // Must come before the loop, while sheets.size() is still the index of the first new sheet.
    block.text.place_pages(block.sheets.size(), sheets.size());
    for (telai::plot::LaidOutPage& page : sheets) block.sheets.push_back(std::move(page));
}

void add_report(ReportBlock& block, const telai::ReportTranscript& cp437, std::vector<telai::plot::LaidOutPage> sheets) {
    // The program numbers its sheets from its own first one; with 3 sheets already in the block,
    // its sheet 1 becomes sheet 4 here.
    const std::size_t first_sheet = block.sheets.size();
    const std::vector<std::string>& lines = cp437.lines();
    std::size_t line = 0;
    auto add_up_to = [&](std::size_t count) {
        for (; line < count && line < lines.size(); ++line) add_line(block, shown_text(lines[line]));
    };
    for (const telai::ReportTranscript::Insert& insert : cp437.inserts()) {
        add_up_to(insert.after_lines);
        block.text.place_pages(first_sheet + insert.first_page, insert.page_count);
    }
    add_up_to(lines.size());
    for (telai::plot::LaidOutPage& page : sheets) block.sheets.push_back(std::move(page));
}

}  // namespace catena
