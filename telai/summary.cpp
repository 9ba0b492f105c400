/*
 * Builds the Italian summary of a run as one string from the building, its frames and results
 * already gathered; the per cent difference between two shears is worked out here. General
 * sections come first, some only when their results are present, then a table of storeys and a
 * table for each frame. Headings come from a list of columns and rows from right-aligned figures,
 * so both must use the same widths and the same conditions.
 */
#include "summary.h"

#include <cmath>

#include "data_text.h"
#include "design_report.h"
#include "frame_names.h"
#include "modal_report.h"
#include "response_report.h"
#include "seismic_report.h"
#include "report/printer.h"

namespace catena {

namespace {

std::string right(const std::string& text, int width);

// A figure as the reports print one, rounded half away from zero on the float's
// exact value, `decimals` after the point, right-aligned in `width` places.
std::string figure(float v, int width, int decimals) {
    telai::TemplateField field;
    field.kind = telai::TemplateField::fixed;
    field.before = 12;
    field.decimals = decimals;
    field.point = decimals > 0;
    // The field is made wide, so 2 decimals give 12 + 1 + 2 = 15 places; its leading blanks are
    // then stripped and the text padded again to the caller's width.
    field.width = field.before + (field.point ? 1 + decimals : 0);
    std::string text = telai::template_field_text(field, telai::Item(v));
    text.erase(0, text.find_first_not_of(' '));
    return right(text, width);
}

// Text that is too long is returned whole, so a large figure pushes its row to the right instead
// of losing digits. Widths count bytes, so an accented letter in UTF-8 would take two places.
std::string right(const std::string& text, int width) {
    const auto w = static_cast<std::size_t>(width);
    return text.size() >= w ? text : std::string(w - text.size(), ' ') + text;
}

// A table of figures: each column a heading, a unit and a width.
struct Column {
    const char* heading;
    std::string unit;
    int width;
};

std::string heading_lines(const std::vector<Column>& columns) {
    std::string names, units;
    for (const Column& c : columns) {
        names += right(c.heading, c.width);
        units += right(c.unit, c.width);
    }
    return names + "\n" + units + "\n";
}

struct Units {
    std::string force, stiffness;
};

// Labels only: the figures are printed as the results hold them, with no conversion.
Units units_of(const BuildingInput& b) {
    if (b.si_units) return {"kN", "kN/mm"};
    return {"t", "t/mm"};
}

// The difference of DULIK's share from QUARNE's, in per cent of QUARNE's.
std::string difference(float quarne, float dulik) {
    // A zero share has no percentage; the empty text has no width either, so the caller must fill
    // the column when another follows.
    if (quarne == 0.0f) return "";
    // Shares of 20 and 21 give 5.0, and so do -20 and -21, since the divisor keeps its sign.
    const auto percent = static_cast<float>(100.0L * (static_cast<long double>(dulik) - quarne) / quarne);
    return figure(percent, 12, 1);
}

}  // namespace

// Results are matched by position: plans and forces by storey, stiffness and shares by frame and
// then storey, in the order of b.storeys and frames. They must hold an entry for each, as no size
// is checked here.
std::string summary_text(const BuildingInput& b, const std::vector<Frame>& frames, const ChainResults& r) {
    const Units u = units_of(b);
    std::string t;
    t += "RIEPILOGO DELLA CATENA DI CALCOLO\n";
    t += "Edificio: " + b.title + "\n";
    t += "File dell'edificio: " + b.file + "\n";
    t += std::string("Unit\u00e0: ") + (b.si_units ? "SI (kN, m)" : "tecniche (t, m)") + "\n";
    if (b.eccentricity)
        t += "Eccentricit\u00e0 accidentale: " + number_text(*b.eccentricity) +
             " volte l'estensione della pianta; i tagli sono i massimi fra le posizioni spostate\n";
    else
        t += "Forze di piano nei baricentri delle piante\n";
    if (r.seismic) t += seismic_summary(b, *r.seismic);
    t += "\n";
    if (r.modal) t += modal_summary(*r.modal) + "\n";
    // Three outcomes: the storey checks when the static response exists, the reason when it was
    // skipped, nothing when there is no seismic part.
    if (r.seismic && r.seismic->response)
        t += checks_summary(b, frames, *r.seismic->response, "analisi statica lineare") + "\n";
    else if (r.seismic)
        t += "Verifiche dei piani dell'analisi statica lineare non eseguite: " + r.seismic->response_skipped + "\n\n";
    if (const AnalysisResponse* modal = r.modal ? r.modal->written_response() : nullptr)
        t += checks_summary(b, frames, *modal, "analisi modale") + "\n";
    if (!r.warnings.empty()) {
        t += "AVVERTENZE\n";
        for (const std::string& w : r.warnings) t += w + "\n";
        t += "\n";
    }
    if (r.design) t += design_summary(b, frames, *r.design) + "\n";

    // Where DURAZ ran for each direction, the forces along x and along y.
    const bool per_direction = !r.forces_y.empty();
    t += "PIANI (dal basso)\n";
    std::vector<Column> columns = {{"piano", "", 5},         {"altezza", "m", 10},     {"area", "m2", 11},
                                   {"x baric.", "m", 11},    {"y baric.", "m", 11},    {"peso", u.force, 11},
                                   {per_direction ? "forza x" : "forza", u.force, 11}};
    // The rows below test the same flag, so heading and figure appear together.
    if (per_direction) columns.push_back({"forza y", u.force, 11});
    t += heading_lines(columns);
    for (std::size_t j = 0; j < b.storeys.size(); ++j) {
        const PlanResult& p = r.plans[j];
        // The area is printed without its sign, while the centroid keeps its own.
        t += right(std::to_string(j + 1), 5) + figure(b.storeys[j].height, 10, 2) + figure(std::fabs(p.area), 11, 2) +
             figure(p.centroid.x, 11, 3) + figure(p.centroid.y, 11, 3) + figure(r.forces[j].weight, 11, 2) +
             figure(r.forces[j].force, 11, 2) + (per_direction ? figure(r.forces_y[j].force, 11, 2) : "") + "\n";
    }
    t += "\n";

    t += "RIGIDEZZE DI PIANO E TAGLI DEI TELAI (dal basso)\n";
    t += "Le rigidezze di piano vengono dalle esecuzioni di MISTRO e KORVEL in rigidezze/, ogni telaio sotto le forze "
         "di piano dell'intero edificio: servono alla ripartizione, non sono calcoli di progetto\n";
    if (!r.share_dulik) t += "DULIK non eseguito: " + r.dulik_skipped + "\n";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const FrameInput& f = frames[i].input;
        // A frame along x is placed by its y, and the other way round.
        const bool along_x = f.direction == Direction::x;
        t += "\n";
        t += frame_label(frames, i) + ": parallelo a " + (along_x ? "x, y = " : "y, x = ") + number_text(f.position) +
             " m, " + (f.program == FrameProgram::mistro ? "MISTRO" : "KORVEL") + ", " + f.data_as_written + "\n";
        std::vector<Column> columns = {{"piano", "", 5}, {"rigidezza", u.stiffness, 12}, {"taglio QUARNE", u.force, 16}};
        if (r.share_dulik) {
            columns.push_back({"taglio DULIK", u.force, 15});
            columns.push_back({"differenza", "%", 12});
        }
        // The modal analysis's design shear of the frame: CQC, torsion, directions combined.
        const AnalysisResponse* modal = r.modal ? r.modal->written_response() : nullptr;
        if (modal) columns.push_back({"taglio modale", u.force, 15});
        t += heading_lines(columns);
        for (std::size_t j = 0; j < b.storeys.size(); ++j) {
            const float q = r.share_quarne[i][j];
            std::string line = right(std::to_string(j + 1), 5) + figure(r.stiffness[i][j], 12, 3) + figure(q, 16, 2);
            if (r.share_dulik) {
                const float d = (*r.share_dulik)[i][j];
                line += figure(d, 15, 2) + difference(q, d);
            }
            if (modal) {
                // For a zero QUARNE share the difference is an empty text; these 12 blanks, the
                // width of its column, keep the modal shear under its heading.
                if (r.share_dulik && q == 0.0f) line += std::string(12, ' ');
                const double shear = modal->checks.design(modal->layout.frame_shear(static_cast<long>(i), static_cast<long>(j)));
                line += figure(static_cast<float>(shear), 15, 2);
            }
            t += line + "\n";
        }
    }
    return t;
}

}  // namespace catena
