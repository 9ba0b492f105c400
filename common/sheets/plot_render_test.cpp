/*
 * Checks the writers end to end: pages are laid out, written to a temporary folder and read back
 * as words, pixels or file names. It also covers the texts of the fatal errors for destinations
 * that cannot be opened, and the choice of format by extension.
 */
#include "sheets/plot_render.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/errors.h"
#include "testing/pdf_text.h"
#include "testing/run_binary.h"

namespace {

using namespace telai::plot;
using telai::testing::pdf_words;
using telai::testing::read_png;
using telai::testing::temp_dir;
using telai::testing::words_equal;

// Labels centred on their anchors come out of the PDF where the mapping puts
// the anchors.
TEST(Render, PdfTextStandsWhereTheMappingPutsIt) {
    Page page;
    page.polyline({{0, 3}, {12, 3}}, pens::outline);
    page.label({0, 0}, "ALFA", Side::centre);
    page.label({12, 6}, "BETA", Side::centre);
    const LaidOutPage out = lay_out(page, {});
    const std::string path = temp_dir("render") + "/d.pdf";
    write_drawing({out}, path);
    const auto words = pdf_words(path);
    for (const auto& [text, point] : {std::pair{"ALFA", Point{0, 0}}, std::pair{"BETA", Point{12, 6}}}) {
        const auto found = words_equal(words, text);
        // Exactly one match is required before found[0] is read; ASSERT leaves the test here if
        // the word is missing or doubled.
        ASSERT_EQ(found.size(), 1u) << text;
        const PaperPoint expected = out.mapping(point);
        EXPECT_NEAR(found[0].centre_x(), expected.x, 0.5) << text;
        EXPECT_NEAR(found[0].centre_y(), expected.y, 0.8) << text;
    }
}

TEST(Render, PngKeepsTheModelsProportionsWithinOnePixel) {
    for (const auto& [w, h] : {std::pair{4.0, 3.0}, std::pair{3.0, 7.0}}) {
        Page page;
        page.polyline({{0, 0}, {w, 0}, {w, h}, {0, h}}, pens::outline, true);
        const std::string path = temp_dir("render") + "/d.png";
        write_drawing({lay_out(page, {})}, path);
        const auto img = read_png(path);
        const auto [left, right] = telai::testing::outline_edges(img, true);
        const auto [top, bottom] = telai::testing::outline_edges(img, false);
        // Only the ratio is checked, not the scale: for the 4 x 3 box, a height of 300 pixels
        // calls for a width of 400, give or take 1.
        EXPECT_NEAR(right - left, (bottom - top) * w / h, 1.0) << w << " x " << h;
    }
}

// One file per page for SVG and PNG, numbered when there are several; a PDF
// holds them all.
TEST(Render, PagesMakeOneFileEachOrOnePdf) {
    const LaidOutPage one = lay_out(Page{}, {});
    const std::string dir = temp_dir("render");
    write_drawing({one, one}, dir + "/d.svg");
    write_drawing({one}, dir + "/e.png");
    write_drawing({one, one, one}, dir + "/f.pdf");
    for (const char* name : {"d-1.svg", "d-2.svg", "e.png", "f.pdf"})
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + name)) << name;
    // With several pages the plain name must not appear beside the numbered ones.
    EXPECT_FALSE(std::filesystem::exists(dir + "/d.svg"));
    // rfind with position 0 can match only at the start, so this asks that the file begin with the
    // XML declaration.
    EXPECT_EQ(telai::testing::read_file(dir + "/d-1.svg").rfind("<?xml", 0), 0u);
    EXPECT_EQ(telai::testing::pdf_page_count(dir + "/f.pdf"), 3);
}

TEST(Render, DestinationThatCannotBeWrittenIsAnOutputUnitError) {
    const std::string dir = temp_dir("render");
    // A folder bearing the output's own name makes the opening fail differently from the absent
    // folder "manca", hence the two error texts.
    std::filesystem::create_directory(dir + "/cartella.pdf");
    const LaidOutPage one = lay_out(Page{}, {});
    const struct {
        std::string path, error;
    } cases[] = {{dir + "/manca/d.pdf", "Path not found"}, {dir + "/cartella.pdf", "Path/File access error"},
                 {dir + "/manca/d.svg", "Path not found"}};
    for (const auto& c : cases) {
        try {
            write_drawing({one}, c.path);
            // Reached only when nothing was thrown, so a silent return counts as a failure.
            ADD_FAILURE() << c.path;
        } catch (const telai::FatalError& e) {
            EXPECT_EQ(std::string(e.what()), c.error) << c.path;
        }
    }
}

TEST(Render, FormatComesFromTheExtensionInAnyLetterCase) {
    EXPECT_EQ(format_of("a/b.SVG"), FileFormat::svg);
    EXPECT_EQ(format_of("b.Pdf"), FileFormat::pdf);
    EXPECT_EQ(format_of("b.png"), FileFormat::png);
    EXPECT_EQ(format_of("b.jpg"), std::nullopt);
    // The dot belongs to the folder, so the file itself has no extension.
    EXPECT_EQ(format_of("dir.svg/b"), std::nullopt);
}

}  // namespace
