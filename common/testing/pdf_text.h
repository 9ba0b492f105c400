// Reading back what a drawing or a PDF report shows, with the tools of
// poppler-utils (pdftotext, pdfinfo, pdftoppm) and libpng: the words of a PDF with
// their boxes, its page count, the ink of a page, the pixels of a PNG.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace telai::testing {

// A word of a PDF page and its box, in mm from the page's top left corner.
struct PdfWord {
    std::string text;   // UTF-8
    int page = 1;
    double left = 0, top = 0, right = 0, bottom = 0;
    double centre_x() const { return (left + right) / 2; }
    double centre_y() const { return (top + bottom) / 2; }
};
std::vector<PdfWord> pdf_words(const std::string& pdf_path);
// The decimal figures among the words ("-36.000", "18.00"): words of digits, signs
// and points with a point among them, each as many times as it stands.
std::multiset<std::string> figures_on(const std::vector<PdfWord>& words);
// The words equal to `text`, on `page` (0: any page).
std::vector<PdfWord> words_equal(const std::vector<PdfWord>& words, const std::string& text, int page = 0);

// The text of a PDF as pdftotext gives it, with the options given ("-layout", ...).
std::string pdf_text(const std::string& pdf_path, const std::vector<std::string>& options = {});
int pdf_page_count(const std::string& pdf_path);

// The first of `lines` (UTF-8, blank ones skipped) that the PDF does not show, in
// their order and with their blanks, or "" when it shows them all. pdftotext lays
// the text out at the pitch of the report's monospace face (`pitch_points`), so
// each line stands whole behind the same margin of blanks.
std::string first_line_not_shown(const std::string& pdf_path, const std::vector<std::string>& lines,
                                 double pitch_points);

// An image: width x height pixels, 3 bytes each (red, green, blue), row by row.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* at(int col, int row) const {
        return &rgb[3 * (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(col))];
    }
};
Image read_png(const std::string& path);
// Page `page` of a PDF rendered at `dpi` by pdftoppm.
Image render_pdf_page(const std::string& pdf_path, int page, int dpi = 50);
// The share of the image's pixels that are not white.
double inked_share(const Image& image);

// The centres, to a fraction of a pixel, of the two strokes in the model's colour
// (dark blue) that hold most of it, one in each half of the image: the left and
// right edges of a plan's outline (`columns`), or its top and bottom edges.
std::pair<double, double> outline_edges(const Image& image, bool columns);

}  // namespace telai::testing
