/*
 * Turns the storey data and the computed forces into JSON records and CSV rows. The export
 * functions share the one object returned by telai::results_export() and leave it untouched when
 * no export is wanted. start_storey_export comes first, since it opens the "storeys" list to which
 * export_storey_forces appends; export_storey_data fills the input part on its own. The two JSON
 * builders only read their arguments.
 */
#include "export.h"

#include "export/results_export.h"

namespace duraz {

using telai::Json;

namespace {

std::string force_unit(const Settings& settings) { return settings.si_units ? "kN" : "t"; }

// The order here must match the values passed to add_row in export_storey_forces, which are placed
// by position.
std::vector<telai::CsvColumn> storey_columns(const Settings& settings) {
    return {{"piano", ""}, {"quota", "m"}, {"peso", force_unit(settings)}, {"gamma", ""},
            {"forza", force_unit(settings)}};
}

}  // namespace

std::vector<std::string> switches_in_force(const Settings& settings) {
    if (settings.si_units) return {"/SI"};
    return {};
}

void start_storey_export(const Settings& settings) {
    telai::ResultsExport& ex = telai::results_export();
    if (!ex.wanted()) return;
    ex.set_switches(switches_in_force(settings));
    ex.set_units(settings.si_units ? "SI" : "technical",
                 {{"length", "m"}, {"weight", force_unit(settings)}, {"force", force_unit(settings)}});
    ex.start_list("storeys");
}

// Storeys are numbered from 1 and listed upwards, the reverse of the results. The length of
// storey_height, not storey_count, sets how many are written.
Json storey_data_json(const StoreyData& d) {
    Json storeys = Json::array();
    for (long i = 1; i <= d.storey_height.size(); ++i)
        storeys.push_back({{"storey", std::int64_t{i}}, {"height", d.storey_height(i)}, {"weight", d.storey_weight(i)}});
    Json factors = Json::array();
    for (float c : d.force_factors) factors.push_back(c);
    return {{"storey_count", std::int64_t{d.storey_count}}, {"force_factors", factors}, {"storeys", storeys}};
}

// The weight is taken from the input data; level, gamma and force come from the computed result.
Json storey_force_json(const StoreyData& d, long storey, const StoreyForces& f) {
    const StoreyForce& s = f.storeys(storey);
    return {{"storey", std::int64_t{storey}}, {"level", s.level}, {"weight", d.storey_weight(storey)},
            {"gamma", s.gamma}, {"force", s.force}};
}

void export_storey_data(const StoreyData& d) {
    telai::ResultsExport& ex = telai::results_export();
    if (ex.wanted()) ex.input() = storey_data_json(d);
}

void export_storey_forces(const StoreyData& d, const Settings& settings, const StoreyForces& f) {
    telai::ResultsExport& ex = telai::results_export();
    if (!ex.wanted()) return;
    for (long i = d.storey_count; i >= 1; --i) {
        ex.append_record("storeys", storey_force_json(d, i, f));
        const StoreyForce& s = f.storeys(i);
        ex.csv("piani.csv", storey_columns(settings))
            .add_row({std::int64_t{i}, s.level, d.storey_weight(i), s.gamma, s.force});
    }
}

}  // namespace duraz
