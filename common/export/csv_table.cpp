#include "export/csv_table.h"

#include <charconv>

namespace telai {

namespace {

constexpr std::size_t block_size = 64 * 1024;

char separator(CsvStyle style) { return style == CsvStyle::italian ? ';' : ','; }

// A float as the shortest decimal that reads back to the same float, a double to
// the same double; a zero is written 0, as the report prints it, whatever its
// sign; the Italian style has a decimal comma.
template <class Real>
void append_number(std::string& out, Real v, CsvStyle style) {
    if (v == 0) v = 0;
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    const std::size_t start = out.size();
    out.append(buffer, static_cast<std::size_t>(end - buffer));
    if (style == CsvStyle::italian)
        for (std::size_t i = start; i < out.size(); ++i)
            if (out[i] == '.') out[i] = ',';
}

void append_quoted_if_needed(std::string& out, const std::string& text, CsvStyle style) {
    const char special[] = {'"', '\r', '\n', separator(style), '\0'};
    if (text.find_first_of(special) == std::string::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

void append_csv_cell(std::string& out, const CsvCell& cell, CsvStyle style) {
    if (const float* v = std::get_if<float>(&cell)) return append_number(out, *v, style);
    if (const std::int64_t* n = std::get_if<std::int64_t>(&cell)) {
        char buffer[24];
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, *n).ptr);
        return;
    }
    if (const double* v = std::get_if<double>(&cell)) return append_number(out, *v, style);
    if (const std::string* t = std::get_if<std::string>(&cell)) append_quoted_if_needed(out, *t, style);
}

std::string csv_cell_text(const CsvCell& cell, CsvStyle style) {
    std::string text;
    append_csv_cell(text, cell, style);
    return text;
}

CsvTable::CsvTable(std::vector<CsvColumn> columns, bool plain, bool italian)
    : columns_(std::move(columns)), plain_(plain), italian_(italian) {}

void CsvTable::add_line(Blocks& blocks, std::span<const CsvCell> cells, CsvStyle style) {
    if (blocks.empty() || blocks.back().size() >= block_size) {
        blocks.emplace_back();
        blocks.back().reserve(block_size + 1024);
    }
    std::string& text = blocks.back();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) text += separator(style);
        append_csv_cell(text, cells[i], style);
    }
    text += "\r\n";
}

void CsvTable::add_cells(std::span<const CsvCell> cells) {
    if (plain_) add_line(plain_rows_, cells, CsvStyle::plain);
    if (italian_) add_line(italian_rows_, cells, CsvStyle::italian);
    ++rows_;
}

void CsvTable::write(CsvStyle style, const std::function<void(std::string_view)>& out) const {
    std::vector<CsvCell> header;
    for (const CsvColumn& c : columns_) header.emplace_back(c.unit.empty() ? c.name : c.name + " (" + c.unit + ")");
    // A spreadsheet set up for Italian opens a file without the mark in the local
    // code page, and each accented letter of a header comes out as two signs; the
    // plain style goes without it, as the tools that read RFC 4180 expect.
    Blocks head;
    add_line(head, header, style);
    if (style == CsvStyle::italian) out("\xEF\xBB\xBF");
    out(head.front());
    for (const std::string& block : style == CsvStyle::italian ? italian_rows_ : plain_rows_) out(block);
}

std::string CsvTable::text(CsvStyle style) const {
    std::string text;
    write(style, [&](std::string_view piece) { text += piece; });
    return text;
}

}  // namespace telai
