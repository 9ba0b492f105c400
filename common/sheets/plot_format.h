// The file formats of the drawings, told by the name's extension: known before
// anything is drawn, so that a name is checked when the options are taken.
#pragma once
#include <optional>
#include <string>

namespace telai::plot {

enum class FileFormat { svg, pdf, png };
// The format of a file by its extension, in any letter case: none for another one.
std::optional<FileFormat> format_of(const std::string& path);

}  // namespace telai::plot
