#include "export/csv_table.h"

#include <charconv>

namespace telai {

namespace {

char separator(CsvStyle style) { return style == CsvStyle::italian ? ';' : ','; }

template <class Real>
std::string number_text(Real v, CsvStyle style) {
    if (v == 0) v = 0;   // a zero is written 0, as the report prints it, whatever its sign
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    std::string text(buffer, end);
    if (style == CsvStyle::italian)
        for (char& c : text)
            if (c == '.') c = ',';
    return text;
}

std::string quoted_if_needed(const std::string& text, CsvStyle style) {
    if (text.find_first_of(std::string("\"\r\n") + separator(style)) == std::string::npos) return text;
    std::string q = "\"";
    for (char c : text) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + '"';
}

}  // namespace

std::string csv_cell_text(const CsvCell& cell, CsvStyle style) {
    if (const float* v = std::get_if<float>(&cell)) return number_text(*v, style);
    if (const std::int64_t* n = std::get_if<std::int64_t>(&cell)) return std::to_string(*n);
    if (const double* v = std::get_if<double>(&cell)) return number_text(*v, style);
    if (const std::string* t = std::get_if<std::string>(&cell)) return quoted_if_needed(*t, style);
    return "";
}

CsvTable::CsvTable(std::vector<CsvColumn> columns, bool plain, bool italian)
    : columns_(std::move(columns)), plain_(plain), italian_(italian) {}

std::string CsvTable::line(const std::vector<CsvCell>& cells, CsvStyle style) const {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) text += separator(style);
        text += csv_cell_text(cells[i], style);
    }
    return text + "\r\n";
}

void CsvTable::add_row(std::vector<CsvCell> cells) {
    if (plain_) plain_rows_ += line(cells, CsvStyle::plain);
    if (italian_) italian_rows_ += line(cells, CsvStyle::italian);
    ++rows_;
}

std::string CsvTable::text(CsvStyle style) const {
    std::vector<CsvCell> header;
    for (const CsvColumn& c : columns_) header.emplace_back(c.unit.empty() ? c.name : c.name + " (" + c.unit + ")");
    // A spreadsheet set up for Italian opens a file without the mark in the local
    // code page, and each accented letter of a header comes out as two signs; the
    // plain style goes without it, as the tools that read RFC 4180 expect.
    const std::string mark = style == CsvStyle::italian ? "\xEF\xBB\xBF" : "";
    return mark + line(header, style) + (style == CsvStyle::italian ? italian_rows_ : plain_rows_);
}

}  // namespace telai
