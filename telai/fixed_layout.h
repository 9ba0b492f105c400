// The fixed layout of the chain's own texts (azione_sismica.txt,
// analisi_modale.txt): columns of figures right-aligned in their widths under
// two heading lines, rows of data "  description ..... value". Texts are UTF-8
// here, one place per character; the texts become code page 437 when written.
#pragma once
#include <string>
#include <vector>

namespace catena {

std::string right(const std::string& text, int width);
std::string left(const std::string& text, int width);

// A column of a table: its name and unit, right-aligned in its width.
struct TextColumn {
    std::string name, unit;
    int width;
};

// The two heading lines of a table (the units' line without trailing blanks).
std::string headings(const std::vector<TextColumn>& columns);

// A figure with `decimals`, right-aligned in `width` places (seismic_figures.h's fixed).
std::string column(double v, int decimals, int width);

// A row "  description ..... value" of the data.
std::string datum(const std::string& description, const std::string& value);

// The text in code page 437 with CR LF line ends, as the reports are written.
std::string report_bytes(const std::string& utf8);

}  // namespace catena
