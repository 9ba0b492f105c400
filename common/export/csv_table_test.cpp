#include "export/csv_table.h"

#include <gtest/gtest.h>

namespace {

using telai::CsvCell;
using telai::CsvStyle;
using telai::CsvTable;

TEST(CsvTable, HeaderNamesEachColumnWithItsUnitAndRowsEndInCrLf) {
    CsvTable table({{"piano", ""}, {"forza", "t"}, {"nota", ""}}, true, false);
    table.add_row({std::int64_t{3}, 12.6f, std::string("ultimo")});
    table.add_row({std::int64_t{2}, CsvCell{}, std::string()});
    EXPECT_EQ(table.text(CsvStyle::plain), "piano,forza (t),nota\r\n3,12.6,ultimo\r\n2,,\r\n");
    EXPECT_EQ(table.row_count(), 2);
}

// The Italian style opens with the UTF-8 byte-order mark, so that a spreadsheet set
// up for Italian reads "unità" as written; the plain style has none.
TEST(CsvTable, ItalianStyleHasSemicolonsDecimalCommasAndTheByteOrderMark) {
    CsvTable table({{"x", "m"}, {"unit\u00e0", ""}}, true, true);
    table.add_row({0.3f, -1250.5f});
    EXPECT_EQ(table.text(CsvStyle::plain), "x (m),unit\u00e0\r\n0.3,-1250.5\r\n");
    EXPECT_EQ(table.text(CsvStyle::italian), "\xEF\xBB\xBFx (m);unit\u00e0\r\n0,3;-1250,5\r\n");
}

// A number is the shortest decimal that reads back to the same float; a zero is
// 0 whatever its sign, as the report prints it.
TEST(CsvCellText, NumbersReadBackToTheSameFloat) {
    struct Case { float v; const char* plain; const char* italian; };
    const Case cases[] = {
        {0.3f, "0.3", "0,3"},
        {1.0f / 3.0f, "0.33333334", "0,33333334"},
        {16777216.0f, "16777216", "16777216"},
        {1.0e-7f, "1e-07", "1e-07"},
        {-0.0f, "0", "0"},
        {25.0f, "25", "25"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(telai::csv_cell_text(c.v, CsvStyle::plain), c.plain) << c.plain;
        EXPECT_EQ(telai::csv_cell_text(c.v, CsvStyle::italian), c.italian) << c.plain;
        EXPECT_EQ(std::strtof(telai::csv_cell_text(c.v, CsvStyle::plain).c_str(), nullptr), c.v) << c.plain;
    }
}

// A double (the design chain's own figures) reads back to the same double, not
// to a float: 0.1 stays 0.1, 1/3 keeps its seventeen digits.
TEST(CsvCellText, DoublesReadBackToTheSameDouble) {
    struct Case { double v; const char* plain; const char* italian; };
    const Case cases[] = {
        {0.1, "0.1", "0,1"},
        {1.0 / 3.0, "0.3333333333333333", "0,3333333333333333"},
        {0.5311478705531656, "0.5311478705531656", "0,5311478705531656"},
        {-0.0, "0", "0"},
        {4.0, "4", "4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(telai::csv_cell_text(c.v, CsvStyle::plain), c.plain) << c.plain;
        EXPECT_EQ(telai::csv_cell_text(c.v, CsvStyle::italian), c.italian) << c.plain;
        EXPECT_EQ(std::strtod(telai::csv_cell_text(c.v, CsvStyle::plain).c_str(), nullptr), c.v) << c.plain;
    }
}

TEST(CsvCellText, TextIsQuotedWhenItHoldsTheSeparatorAQuoteOrALineEnd) {
    struct Case { const char* text; CsvStyle style; const char* cell; };
    const Case cases[] = {
        {"telaio 1", CsvStyle::plain, "telaio 1"},
        {"a,b", CsvStyle::plain, "\"a,b\""},
        {"a,b", CsvStyle::italian, "a,b"},
        {"a;b", CsvStyle::italian, "\"a;b\""},
        {"trave \"A\"", CsvStyle::plain, "\"trave \"\"A\"\"\""},
        {"riga\r\naltra", CsvStyle::plain, "\"riga\r\naltra\""},
        {"pi\xc3\xb9", CsvStyle::plain, "pi\xc3\xb9"},
    };
    for (const Case& c : cases) EXPECT_EQ(telai::csv_cell_text(std::string(c.text), c.style), c.cell) << c.text;
}

}  // namespace
