/*
 * Tests how a report transcript is cut into PDF pages and how the finished file reads. The first
 * tests build transcripts by hand and check the page list and the choice of type size without
 * writing anything. The last one writes a real PDF to a temporary folder, then reads it back as
 * text and as a rendered image, deriving the expected page count and character pitch from the same
 * sheet measurements the writer's interface offers.
 */
#include "sheets/report_pdf.h"

#include <gtest/gtest.h>

#include "report/console.h"
#include "testing/pdf_text.h"
#include "sheets/plot_render.h"
#include "testing/run_binary.h"

namespace {

using namespace telai;
using telai::testing::pdf_text;
using telai::testing::temp_dir;

// An empty string becomes a bare line end, so it still takes up a line of its sheet.
ReportTranscript transcript_of(const std::vector<std::string>& lines) {
    ReportTranscript t;
    for (const std::string& line : lines) {
        if (!line.empty()) t.add_text(line);
        t.end_line();
    }
    return t;
}

std::vector<std::string> numbered_lines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("riga " + std::to_string(i));
    return lines;
}

// 25 lines in sheets of 10, two drawing pages after line 12, one at the end.
TEST(ReportPages, LinesCutIntoSheetsWithTheDrawingsWhereTheyWerePlaced) {
    ReportTranscript t;
    for (int i = 1; i <= 25; ++i) {
        t.add_text("riga " + std::to_string(i));
        t.end_line();
        if (i == 12) t.place_pages(0, 2);
    }
    // Indexes go on from the two pages placed earlier, and no lines follow, so this drawing closes
    // the report.
    t.place_pages(2, 1);
    const std::vector<ReportPage> pages = report_pages(t, 10);
    const std::vector<std::tuple<bool, std::size_t, std::size_t>> expected = {
        {false, 0, 10}, {false, 10, 2}, {true, 0, 1}, {true, 1, 1}, {false, 12, 10}, {false, 22, 3}, {true, 2, 1}};
    ASSERT_EQ(pages.size(), expected.size());
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(std::tuple(pages[i].drawing, pages[i].first, pages[i].count), expected[i]) << i;
}

TEST(ReportPages, SheetOfBlankLinesIsLeftOutAndAnOpenLineCounts) {
    ReportTranscript t;
    t.add_text("titolo");
    t.end_line();
    for (int i = 0; i < 12; ++i) t.end_line();   // blank lines fill the rest of the sheet and one more
    // Index 13, after the title at 0 and blanks at 1 to 12: the second sheet opens with three
    // blanks but is kept for this text.
    t.add_text("ultima riga senza fine");
    const std::vector<ReportPage> pages = report_pages(t, 10);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].first, 10u);
    EXPECT_EQ(t.lines().back(), "ultima riga senza fine");
}

TEST(ReportPages, LongLinesTakeASmallerFaceThatFitsThem) {
    const TextSheet usual = text_sheet(numbered_lines(3));
    const TextSheet wide = text_sheet({std::string(160, 'x')});
    EXPECT_NEAR(wide.em, usual.em / 2, usual.em * 0.1);
    EXPECT_GT(wide.lines_per_page, usual.lines_per_page);
}

// The report's lines, accented letters and blanks as written, come back from
// the PDF; every page has its header and number; the drawing page is inked.
TEST(ReportPdf, HoldsTheReportLinesHeaderAndDrawing) {
    // Byte 0x85 is "à" in code page 437; the space after it ends the hex escape.
    std::vector<std::string> lines = {"    PIANO  4", "",
                                      "    eccentricit\x85 :                         ex =  0.70 m      Ex =  0.0500"};
    for (const std::string& l : numbered_lines(100)) lines.push_back("    " + l);
    ReportTranscript t = transcript_of(lines);
    t.place_pages(0, 1);
    plot::Page page;
    page.polyline({{0, 0}, {10, 0}, {10, 5}}, plot::pens::outline);
    const std::string path = temp_dir("report_pdf") + "/r.pdf";
    write_report_pdf(path, t, {plot::lay_out(page, {})}, {.program = "QUARNE vers. 1.3", .data_file = "dati.dat", .date = "01/02/2025"});

    const TextSheet sheet = text_sheet(lines);
    // Rounded up: at 65 lines a sheet, these 103 lines would need two. The drawing placed after
    // the last line adds one page.
    const std::size_t text_pages = (lines.size() + sheet.lines_per_page - 1) / sheet.lines_per_page;
    const int pages = static_cast<int>(text_pages) + 1;
    EXPECT_EQ(telai::testing::pdf_page_count(path), pages);

    // At the pitch of the monospace face pdftotext keeps the columns.
    std::vector<std::string> utf8;
    for (const std::string& l : lines) utf8.push_back(cp437_to_utf8(l));
    // Em in millimetres, times the advance of one character per em, times points per millimetre:
    // the column width in points.
    const double pitch = sheet.em * plot::text_advance("0", plot::Face::mono) * plot::points_per_mm;
    EXPECT_EQ(telai::testing::first_line_not_shown(path, utf8, pitch), "");

    const std::string plain = pdf_text(path);
    for (int p = 1; p <= pages; ++p)
        EXPECT_NE(plain.find("pagina " + std::to_string(p) + " di " + std::to_string(pages)), std::string::npos) << p;
    EXPECT_NE(plain.find("QUARNE vers. 1.3"), std::string::npos);
    EXPECT_NE(plain.find("Dati: dati.dat"), std::string::npos);
    EXPECT_NE(plain.find("01/02/2025"), std::string::npos);
    // The drawing is the last page, so the total doubles as its page number.
    EXPECT_GT(telai::testing::inked_share(telai::testing::render_pdf_page(path, pages)), 0.005);
}

}  // namespace
