// One CSV table of results: a header row "name (unit)", then one row per node,
// member, storey or frame. Each row is turned into text as it is added, in the
// styles asked for: the plain style (comma, decimal point) and the Italian one
// (semicolon, decimal comma), both RFC 4180 with CR LF line ends and UTF-8 text,
// the Italian one after a byte-order mark.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace telai {

// One column: its name and unit, written in the header as "name (unit)", or
// "name" alone when the unit is empty.
struct CsvColumn {
    std::string name;
    std::string unit;
};

// One cell: a stored float, a whole number, a text (UTF-8), empty (a value the
// report leaves out), or a double of the design chain's own figures.
using CsvCell = std::variant<std::monostate, float, std::int64_t, std::string, double>;

// A count or a number of the data (node, member, storey) as a whole-number cell.
inline CsvCell csv_whole(long n) { return static_cast<std::int64_t>(n); }

enum class CsvStyle { plain, italian };

// The text of one cell in a style: a float as the shortest decimal that reads
// back to the same float (a double, to the same double; a decimal comma in the
// Italian style), a text quoted
// when it holds the separator, a quote or a line end.
std::string csv_cell_text(const CsvCell& cell, CsvStyle style);

// The text of a cell added at the end of `out`.
void append_csv_cell(std::string& out, const CsvCell& cell, CsvStyle style);

class CsvTable {
public:
    CsvTable() = default;
    CsvTable(std::vector<CsvColumn> columns, bool plain, bool italian);
    void add_row(std::initializer_list<CsvCell> cells) { add_cells({cells.begin(), cells.size()}); }
    void add_row(const std::vector<CsvCell>& cells) { add_cells(cells); }
    long row_count() const { return rows_; }
    // The whole file in a style: the header row and every row, each ended by CR LF;
    // the Italian style starts with the UTF-8 byte-order mark.
    std::string text(CsvStyle style) const;
    // The same handed to `out` a block at a time.
    void write(CsvStyle style, const std::function<void(std::string_view)>& out) const;
private:
    // The rows as text in blocks of about 64 KiB: a table of a hundred thousand
    // rows grows without being copied again and again.
    using Blocks = std::vector<std::string>;
    void add_cells(std::span<const CsvCell> cells);
    static void add_line(Blocks& blocks, std::span<const CsvCell> cells, CsvStyle style);
    std::vector<CsvColumn> columns_;
    bool plain_ = false, italian_ = false;
    Blocks plain_rows_, italian_rows_;
    long rows_ = 0;
};

}  // namespace telai
