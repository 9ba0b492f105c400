/*
 * Tells a drawing's file format from the end of its name, without opening the file.
 */
#include "sheets/plot_format.h"

#include "core/text.h"

namespace telai::plot {

namespace {

std::string extension_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "out.d/plan" has no extension, while
    // "out.d/plan.SVG" gives ".svg".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return small_letters(path.substr(dot));
}

}  // namespace

std::optional<FileFormat> format_of(const std::string& path) {
    const std::string ext = extension_of(path);
    if (ext == ".svg") return FileFormat::svg;
    if (ext == ".pdf") return FileFormat::pdf;
    if (ext == ".png") return FileFormat::png;
    return std::nullopt;
}

}  // namespace telai::plot
