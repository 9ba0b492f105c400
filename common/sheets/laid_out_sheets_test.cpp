#include "sheets/laid_out_sheets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "sheets/plot_render.h"
#include "testing/run_binary.h"

namespace {

using namespace telai::plot;
using telai::testing::temp_dir;

// A sheet with every kind of thing laid out: paths with and without a fill,
// dashed pens, circles, labels, notes in the title block.
Page busy_page() {
    Page page;
    page.title = "Condizione di carico 3";
    page.notes = {"Deformata", "Scala degli spostamenti 1:10"};
    page.polyline({{0, 0}, {6, 0}, {6, 3}}, pens::outline);
    page.polyline({{0, 0}, {0, 3}}, pens::axis);
    page.polygon({{0, 0}, {6, 0}, {6, 1.5}}, pens::result, {0.8, 0.9, 0.8, 1});
    page.circle({3, 1.5}, 0.4, pens::load);
    page.marker({6, 3}, MarkerShape::ring_cross, pens::measure);
    page.arrow({1, 4}, {1, 3}, pens::load, "F = 12.5 t");
    page.dimension({0, 0}, {6, 0}, 8, "6.00");
    page.label({3, 3}, "Trave 1 \x85", Side::above);
    return page;
}

// The SVG of a page, without the number Cairo gives each surface it makes in the
// process (id="surface6").
std::string svg_of(const LaidOutPage& page, const std::string& name) {
    const std::string path = temp_dir("laid_out") + "/" + name;
    write_drawing(std::vector<LaidOutPage>{page}, path);
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return std::regex_replace(text.str(), std::regex("id=\"surface[0-9]+\""), "id=\"surface\"");
}

SheetInfo info(int number, int count) { return {"KORVEL  vers. 1.0", "Dati: telaio.dat - Telaio di prova", number, count}; }

// A sheet kept and read back, then numbered, draws the same bytes as one laid
// out knowing its number and the count from the start.
TEST(LaidOutSheets, ASheetReadBackAndNumberedDrawsAsOneLaidOutWhole) {
    const Page page = busy_page();
    const LaidOutPage whole = lay_out(page, info(2, 12));
    for (const bool in_a_file : {false, true}) {
        LaidOutSheets sheets;
        if (in_a_file) sheets.keep_in_folder(temp_dir("laid_out"));
        sheets.add(lay_out(Page{}, info(1, 0)));
        sheets.add(lay_out(page, info(2, 0)));
        ASSERT_EQ(sheets.size(), 2u);
        LaidOutPage back;
        ASSERT_TRUE(sheets.read(1, back));
        fill_sheet_info(back, info(2, 12));
        EXPECT_EQ(svg_of(back, "back.svg"), svg_of(whole, "whole.svg")) << in_a_file;
    }
}

}  // namespace
