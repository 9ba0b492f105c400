#include "sheets/plot_figures.h"

#include <algorithm>
#include <cmath>

#include "report/printer.h"

namespace telai::plot {

namespace {

// Number field `number` of a template (the fields of numbers counted alone, read
// as the report reads them) and where it ends.
struct FoundField {
    TemplateField field;
    std::size_t end = std::string::npos;
};

FoundField number_field(const std::string& t, int number) {
    FoundField found;
    std::size_t j = 0;
    for (int n = 1; n <= std::max(number, 1); ++n) {   // a number below 1 is the first
        j = t.find('#', j);
        if (j == std::string::npos) return FoundField{};
        parse_number_field(t, j, found.field);
    }
    found.end = j;
    return found;
}

}  // namespace

std::string tidy(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ') {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

std::string report_figure(const std::string& tmpl, float value, int field) {
    const FoundField found = number_field(tmpl, field);
    if (found.end == std::string::npos) return "";
    if (!std::isfinite(value)) return "***";
    return tidy(template_field_text(found.field, Item(value)));
}

std::string report_figure_with_unit(const std::string& tmpl, float value, int field) {
    const FoundField found = number_field(tmpl, field);
    if (found.end == std::string::npos) return "";
    // The unit: the literal after the field, up to the next field of any kind.
    const std::size_t next = tmpl.find_first_of("#\\!", found.end);
    const std::string unit = tidy(tmpl.substr(found.end, next == std::string::npos ? std::string::npos : next - found.end));
    const std::string figure = report_figure(tmpl, value, field);
    return unit.empty() ? figure : figure + " " + unit;
}

}  // namespace telai::plot
