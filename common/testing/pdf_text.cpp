/*
 * Runs the poppler-utils commands through the shell and turns what they print or write into words
 * with boxes, lines of text, page counts and pixels. The text functions share tool_output(), which
 * quotes the arguments and throws when a command fails; a page image goes by way of a PNG file in
 * a temporary folder, read back with libpng. The functions on words and on images work only on
 * what was already read, so one reading can serve several checks.
 */
#include "testing/pdf_text.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "testing/run_binary.h"

namespace telai::testing {

namespace {

std::string quoted(const std::string& word) {
    std::string q = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, stands escaped by
    // itself and opens it again: it's becomes 'it'\''s'.
    for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The standard output of a command of poppler-utils.
std::string tool_output(const std::string& tool, const std::vector<std::string>& args) {
    std::string command = tool;
    for (const std::string& a : args) command += " " + quoted(a);
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + tool);
    std::string out;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    // pclose gives the command's exit status, known only once its output has been read to the end;
    // any status but zero throws, so partial output is never returned.
    if (::pclose(pipe) != 0) throw std::runtime_error(command + " failed");
    return out;
}

std::string unescaped(std::string text) {
    // The ampersand comes last: "&amp;lt;" stands for the text "&lt;", and replacing "&amp;" first
    // would turn it into "<".
    const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                                            {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities)
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
            text.replace(at, std::string(entity).size(), character);
    return text;
}

}  // namespace

// The value of attribute `name` in the tag that starts at `at`.
double attribute(const std::string& html, std::size_t at, const std::string& name) {
    // The tag must carry the attribute: the search does not stop at the tag's end. The 2 skips the
    // equals sign and the opening quote.
    const std::size_t start = html.find(name + "=\"", at) + name.size() + 2;
    return std::stod(html.substr(start, html.find('"', start) - start));
}

std::vector<PdfWord> pdf_words(const std::string& pdf_path) {
    const std::string html = tool_output("pdftotext", {"-bbox", pdf_path, "-"});
    // A point is 1/72 inch and an inch 25.4 mm, so 72 points give 25.4 mm.
    constexpr double mm_per_point = 25.4 / 72;
    std::vector<PdfWord> words;
    int page = 0;
    // Goes from tag to tag in document order; a word belongs to the last page tag met before it,
    // so the first page is 1.
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        if (html.compare(at, 6, "<page ") == 0) {
            ++page;
        } else if (html.compare(at, 6, "<word ") == 0) {
            PdfWord w;
            w.page = page;
            w.left = attribute(html, at, "xMin") * mm_per_point;
            w.top = attribute(html, at, "yMin") * mm_per_point;
            w.right = attribute(html, at, "xMax") * mm_per_point;
            w.bottom = attribute(html, at, "yMax") * mm_per_point;
            const std::size_t text = html.find('>', at) + 1;
            w.text = unescaped(html.substr(text, html.find("</word>", text) - text));
            words.push_back(w);
        }
    }
    return words;
}

std::multiset<std::string> figures_on(const std::vector<PdfWord>& words) {
    std::multiset<std::string> figures;
    // "-36.000" passes; "12" has no point and "1.5e3" holds a letter, so both are left out.
    for (const PdfWord& w : words)
        if (w.text.find('.') != std::string::npos && w.text.find_first_not_of("-0123456789.") == std::string::npos)
            figures.insert(w.text);
    return figures;
}

std::vector<PdfWord> words_equal(const std::vector<PdfWord>& words, const std::string& text, int page) {
    std::vector<PdfWord> found;
    for (const PdfWord& w : words)
        if (w.text == text && (page == 0 || w.page == page)) found.push_back(w);
    return found;
}

std::string pdf_text(const std::string& pdf_path, const std::vector<std::string>& options) {
    std::vector<std::string> args = options;
    args.push_back(pdf_path);
    args.push_back("-");
    return tool_output("pdftotext", args);
}

int pdf_page_count(const std::string& pdf_path) {
    const std::string info = tool_output("pdfinfo", {pdf_path});
    // The line feed in the search ties the label to the start of a line. Those 7 characters and
    // one blank make the 8 skipped below, and stoi passes over the remaining blanks.
    const std::size_t at = info.find("\nPages:");
    if (at == std::string::npos) return -1;
    return std::stoi(info.substr(at + 8));
}

std::string first_line_not_shown(const std::string& pdf_path, const std::vector<std::string>& lines,
                                 double pitch_points) {
    auto blank = [](const std::string& l) { return l.find_first_not_of(' ') == std::string::npos; };
    std::vector<std::string> wanted;
    // Blanks at the end of a line are cut from the wanted lines, while those in front stay and
    // must be matched.
    for (const std::string& l : lines)
        if (!blank(l)) wanted.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
    if (wanted.empty()) return "";
    const std::string text = pdf_text(pdf_path, {"-layout", "-fixed", std::to_string(pitch_points)});
    std::vector<std::string> shown;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        shown.push_back(text.substr(start, end - start));
    // The margin: what stands before the first wanted line where it is shown.
    const std::string& first = wanted.front();
    std::size_t margin = std::string::npos;
    // The first wanted line must end a shown line with nothing but blanks before it. With "  Area"
    // (6 characters) shown as a line of 10, the margin is 4.
    for (const std::string& l : shown)
        if (l.size() >= first.size() && l.compare(l.size() - first.size(), first.size(), first) == 0 &&
            blank(l.substr(0, l.size() - first.size()))) {
            margin = l.size() - first.size();
            break;
        }
    // Without a margin the first line itself is nowhere in the text, so it is the one to report.
    if (margin == std::string::npos) return first;
    // The position only moves forward through the shown lines, which is what holds the wanted
    // lines to their order.
    std::size_t next = 0;
    for (const std::string& line : wanted) {
        const std::string expected = std::string(margin, ' ') + line;
        while (next < shown.size() && shown[next] != expected) ++next;
        if (next == shown.size()) return line;
    }
    return "";
}

Image read_png(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) throw std::runtime_error("cannot read " + path);
    // The format is set between the two reading steps: the size of the buffer is worked out from
    // it, and libpng converts the pixels to three bytes each.
    image.format = PNG_FORMAT_RGB;
    Image out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        throw std::runtime_error("cannot decode " + path);
    }
    return out;
}

Image render_pdf_page(const std::string& pdf_path, int page, int dpi) {
    // pdftoppm adds ".png" to the stem, and -singlefile keeps the page number out of the name, so
    // the file to read back is known.
    const std::string stem = temp_dir("pdf_page") + "/pagina";
    tool_output("pdftoppm", {"-png", "-singlefile", "-r", std::to_string(dpi), "-f", std::to_string(page), "-l",
                             std::to_string(page), pdf_path, stem});
    return read_png(stem + ".png");
}

double inked_share(const Image& image) {
    std::size_t inked = 0;
    for (int r = 0; r < image.height; ++r)
        for (int c = 0; c < image.width; ++c) {
            const std::uint8_t* p = image.at(c, r);
            // A pixel counts as inked when one channel falls below 250; fainter tints than that
            // pass for white paper.
            if (p[0] < 250 || p[1] < 250 || p[2] < 250) ++inked;
        }
    // An image without width gives 0 instead of a division by zero.
    return image.width > 0 ? static_cast<double>(inked) / (static_cast<double>(image.width) * image.height) : 0;
}

// A pixel's share of the model's colour: blended with white, the dark blue keeps
// its blue above its green in proportion to its cover; greys, black and the green
// of the results do not.
std::pair<double, double> outline_edges(const Image& image, bool columns) {
    const int length = columns ? image.width : image.height;
    // One sum for each column, or for each row: a stroke running along that direction piles up its
    // colour in a few neighbouring entries.
    std::vector<double> cover(static_cast<std::size_t>(length), 0);
    for (int r = 0; r < image.height; ++r)
        for (int c = 0; c < image.width; ++c) {
            const std::uint8_t* p = image.at(c, r);
            // A blue 102 above the green counts as one whole pixel, 51 as half; a pixel with more
            // green than blue counts as zero, not as a negative share.
            const double share = std::max(0, p[2] - p[1]) / 102.0;
            cover[static_cast<std::size_t>(columns ? c : r)] += share;
        }
    // Finds the entry with the most colour in [from, to), then takes the weighted mean of it and
    // up to three neighbours on each side, without leaving the half. Cover 1 at 10 and 3 at 11
    // gives (10 + 33) / 4 = 10.75.
    auto centre = [&](int from, int to) {
        int peak = from;
        for (int i = from; i < to; ++i)
            if (cover[static_cast<std::size_t>(i)] > cover[static_cast<std::size_t>(peak)]) peak = i;
        double sum = 0, weight = 0;
        for (int i = std::max(from, peak - 3); i <= std::min(to - 1, peak + 3); ++i) {
            sum += i * cover[static_cast<std::size_t>(i)];
            weight += cover[static_cast<std::size_t>(i)];
        }
        // A half with no trace of the colour gives -1, which no real position can be.
        return weight > 0 ? sum / weight : -1.0;
    };
    return {centre(0, length / 2), centre(length / 2, length)};
}

}  // namespace telai::testing
