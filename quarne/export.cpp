/*
 * Writes a run as data: settings, frames and each storey's input and results go into a JSON
 * document, and the results also into two CSV tables. The four exporting functions fetch the
 * shared results_export object and return at once when no export is wanted. Order matters:
 * export_frames sets up the input object with an empty "storeys" array that export_storey_data
 * then appends to, and start_storey_export starts the list that export_storey_results adds records
 * to. Results may stop partway, so the helpers test each optional and write just the figures
 * before the stop.
 */
#include "export.h"

#include "export/results_export.h"

namespace quarne {

using telai::CsvCell;
using telai::Json;

namespace {

// A storey number is a whole real; one too large for an integer stays a number.
Json storey_number(float storey) {
    // The limits lie just inside the 64-bit range (about ±9.22e18), since converting a float
    // beyond it is undefined. NaN fails the comparisons and so stays a float too.
    if (storey > -9.0e18f && storey < 9.0e18f) return static_cast<std::int64_t>(storey);
    return storey;
}

// Keeps the rule of storey_number, so a storey appears alike in JSON and CSV: 3.0f becomes the
// integer 3 in both.
CsvCell storey_cell(float storey) {
    if (storey > -9.0e18f && storey < 9.0e18f) return static_cast<std::int64_t>(storey);
    return storey;
}

Json point(float x, float y) { return {{"x", x}, {"y", y}}; }

Json frame_share_json(long frame, const char* direction, const FrameShare& s) {
    return {{"frame", std::int64_t{frame}}, {"direction", direction}, {"translational", s.translational_share},
            {"torsional", s.torsional_share}, {"total", s.total}};
}

// The block of the shear along one axis, as far as its figures got (the lines its
// report gets to): the eccentricity of that direction with its ratio, the radius
// of gyration with its ratio, the shear's components and torque, then the frames.
Json block_json(const ShearBlock& block, float eccentricity, float gyration) {
    // The early returns rely on the distribution filling a block in this same order. A value and
    // its ratio go out together: with no gyration ratio, the object ends after the two
    // eccentricity keys.
    Json j = Json::object();
    if (!block.eccentricity_ratio) return j;
    j["eccentricity"] = eccentricity;
    j["eccentricity_ratio"] = *block.eccentricity_ratio;
    if (!block.gyration_ratio) return j;
    j["radius_of_gyration"] = gyration;
    j["radius_of_gyration_ratio"] = *block.gyration_ratio;
    if (!block.shear_case) return j;
    j["components"] = point(block.shear_case->shear_component_x, block.shear_case->shear_component_y);
    j["torque"] = block.shear_case->torque;
    // A stop among the shares leaves these vectors short, so the loops follow their sizes and not
    // the frame counts. Numbers restart at 1 for the y frames, which makes the direction part of a
    // frame's identity.
    Json frames = Json::array();
    for (std::size_t i = 0; i < block.x_frame_shares.size(); ++i)
        frames.push_back(frame_share_json(static_cast<long>(i) + 1, "x", block.x_frame_shares[i]));
    for (std::size_t k = 0; k < block.y_frame_shares.size(); ++k)
        frames.push_back(frame_share_json(static_cast<long>(k) + 1, "y", block.y_frame_shares[k]));
    j["frames"] = frames;
    return j;
}

// The cells of one block in piani.csv: e, E, r, R, M; empty where the figures
// stop.
std::vector<CsvCell> block_cells(const ShearBlock& block, float eccentricity, float gyration) {
    // Five cells come back whatever is missing, because a shorter list would shift the later
    // columns of the row.
    const bool e = block.eccentricity_ratio.has_value(), r = block.gyration_ratio.has_value();
    return {e ? CsvCell{eccentricity} : CsvCell{}, e ? CsvCell{*block.eccentricity_ratio} : CsvCell{},
            r ? CsvCell{gyration} : CsvCell{}, r ? CsvCell{*block.gyration_ratio} : CsvCell{},
            block.shear_case ? CsvCell{block.shear_case->torque} : CsvCell{}};
}

// The order must match the row built in export_storey_results: twelve storey cells, then five for
// each shear direction, 22 in all. Technical labels are padded for the report ("t "), so the units
// are chosen by comparing with the SI label instead of being copied.
std::vector<telai::CsvColumn> storey_columns(const UnitLabels& u) {
    const std::string f = u.force == "kN" ? "kN" : "t", m = u.moment == "kNm" ? "kNm" : "tm";
    return {{"piano", ""},    {"forza", f},       {"x forza", "m"},  {"y forza", "m"}, {"taglio", f},
            {"xQ", "m"},      {"yQ", "m"},        {"xG", "m"},       {"yG", "m"},      {"somma kx", ""},
            {"somma ky", ""}, {"J", ""},          {"ex", "m"},       {"Ex", ""},       {"rkx", "m"},
            {"Rkx", ""},      {"M taglio x", m},  {"ey", "m"},       {"Ey", ""},       {"rky", "m"},
            {"Rky", ""},      {"M taglio y", m}};
}

std::vector<telai::CsvColumn> frame_columns(const UnitLabels& u) {
    const std::string f = u.force == "kN" ? "kN" : "t";
    return {{"piano", ""}, {"taglio secondo", ""}, {"telaio", ""}, {"direzione", ""},
            {"quota traslazionale", f}, {"quota torsionale", f}, {"totale", f}};
}

// One row for each frame under one shear. `along` is the direction of the shear, while the fourth
// cell is that of the frame; the two differ where a frame takes its share through torsion. A
// storey with two frames each way gives four rows per call, eight for both shears.
void add_frame_rows(telai::CsvTable& table, float storey, const char* along, const ShearBlock& block) {
    for (std::size_t i = 0; i < block.x_frame_shares.size(); ++i) {
        const FrameShare& s = block.x_frame_shares[i];
        table.add_row({storey_cell(storey), std::string(along), static_cast<std::int64_t>(i + 1), std::string("x"),
                       s.translational_share, s.torsional_share, s.total});
    }
    for (std::size_t j = 0; j < block.y_frame_shares.size(); ++j) {
        const FrameShare& s = block.y_frame_shares[j];
        table.add_row({storey_cell(storey), std::string(along), static_cast<std::int64_t>(j + 1), std::string("y"),
                       s.translational_share, s.torsional_share, s.total});
    }
}

}  // namespace

std::vector<std::string> switches_in_force(const Settings& settings) {
    if (settings.si_units) return {"/SI"};
    return {};
}

// The stiffnesses are in any consistent unit of the data: their unit is null.
void start_storey_export(const Settings& settings) {
    telai::ResultsExport& ex = telai::results_export();
    if (!ex.wanted()) return;
    ex.set_switches(switches_in_force(settings));
    ex.set_units(settings.si_units ? "SI" : "technical",
                 {{"length", "m"}, {"force", settings.si_units ? "kN" : "t"},
                  {"moment", settings.si_units ? "kNm" : "tm"}, {"stiffness", nullptr},
                  {"torsional_stiffness", nullptr}});
    // The name must stay the one export_storey_results passes to append_record.
    ex.start_list("storeys");
}

void export_frames(const Building& b) {
    telai::ResultsExport& ex = telai::results_export();
    if (!ex.wanted()) return;
    Json frames_x = Json::array(), frames_y = Json::array();
    for (long i = 1; i <= b.frame_count_x; ++i) frames_x.push_back({{"frame", std::int64_t{i}}, {"y", b.frame_ordinate(i)}});
    for (long j = 1; j <= b.frame_count_y; ++j) frames_y.push_back({{"frame", std::int64_t{j}}, {"x", b.frame_abscissa(j)}});
    // This assignment replaces the whole input object, so a call after export_storey_data would
    // drop the storeys already recorded.
    ex.input() = {{"storey_count", storey_number(b.storey_count)}, {"frames_x", frames_x}, {"frames_y", frames_y},
                  {"storeys", Json::array()}};
}

void export_storey_data(const Building& b, float storey, const StoreyLoad& load) {
    telai::ResultsExport& ex = telai::results_export();
    if (!ex.wanted()) return;
    // The building's tables hold the stiffnesses of the current storey alone, and read_storey
    // overwrites them for the next one. They must therefore be copied here between the two reads.
    // Element 0 belongs to frame 1.
    Json stiffness_x = Json::array(), stiffness_y = Json::array();
    for (long i = 1; i <= b.frame_count_x; ++i) stiffness_x.push_back(b.frame_stiffness_x(i));
    for (long j = 1; j <= b.frame_count_y; ++j) stiffness_y.push_back(b.frame_stiffness_y(j));
    ex.input()["storeys"].push_back({{"storey", storey_number(storey)}, {"stiffness_x", stiffness_x},
                                     {"stiffness_y", stiffness_y}, {"force", load.storey_load},
                                     {"force_point", point(load.load_x, load.load_y)}});
}

Json storey_results_json(const StoreyResults& r) {
    Json j = {{"storey", storey_number(r.storey)},
              {"force", r.load.storey_load},
              {"force_point", point(r.load.load_x, r.load.load_y)},
              {"shear", r.shear.shear},
              {"shear_point", point(r.shear.shear_x, r.shear.shear_y)}};
    // Force and shear are known before the distribution starts, so they are written even when it
    // stopped at the stiffness figures.
    if (!r.figures) return j;
    const StoreyFigures& f = *r.figures;
    j["stiffness_centre"] = point(f.centre_x, f.centre_y);
    j["stiffness_sum"] = point(f.stiffness_sum_x, f.stiffness_sum_y);
    j["torsional_stiffness"] = f.torsion_stiffness;
    // Tested here as well as in block_json, so that a direction without figures has no key at all
    // instead of an empty object.
    if (r.along_x.eccentricity_ratio) j["x"] = block_json(r.along_x, f.eccentricity_x, f.gyration_x);
    if (r.along_y.eccentricity_ratio) j["y"] = block_json(r.along_y, f.eccentricity_y, f.gyration_y);
    return j;
}

void export_storey_results(const Settings& settings, const StoreyResults& r) {
    telai::ResultsExport& ex = telai::results_export();
    if (!ex.wanted()) return;
    ex.append_record("storeys", storey_results_json(r));
    // The JSON record is already added at this point: a storey without stiffness figures appears
    // there but gets no row in either table.
    if (!r.figures) return;
    const StoreyFigures& f = *r.figures;
    std::vector<CsvCell> row = {storey_cell(r.storey), r.load.storey_load, r.load.load_x, r.load.load_y,
                                r.shear.shear, r.shear.shear_x, r.shear.shear_y, f.centre_x, f.centre_y,
                                f.stiffness_sum_x, f.stiffness_sum_y, f.torsion_stiffness};
    // The x block must come before the y block, as in storey_columns; 12 + 5 + 5 cells fill the 22
    // columns.
    for (const CsvCell& c : block_cells(r.along_x, f.eccentricity_x, f.gyration_x)) row.push_back(c);
    for (const CsvCell& c : block_cells(r.along_y, f.eccentricity_y, f.gyration_y)) row.push_back(c);
    ex.csv("piani.csv", storey_columns(settings.units)).add_row(row);
    telai::CsvTable& frames = ex.csv("telai.csv", frame_columns(settings.units));
    add_frame_rows(frames, r.storey, "x", r.along_x);
    add_frame_rows(frames, r.storey, "y", r.along_y);
}

}  // namespace quarne
