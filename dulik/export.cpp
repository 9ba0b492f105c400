/*
 * Passes the data and results of the run to the one shared results export, building JSON or CSV
 * rows only when that form was asked for. Data read from the file goes under input(), while
 * results go under results() or are appended as finished record text to a named list.
 * export_settings has to come before the load cases, since it starts the list their records are
 * appended to.
 */
#include "export.h"

#include "csv_tables.h"
#include "json_records.h"
#include "export/results_export.h"

namespace dulik {

void export_settings(const Settings& settings) {
    telai::ResultsExport& ex = telai::results_export();
    if (!ex.wanted()) return;
    ex.set_switches(switches_in_force(settings));
    ex.set_units(settings.si_units ? "SI" : "technical", units_json(settings));
    ex.start_list("load_cases");
}

void export_building(const Building& b) {
    telai::ResultsExport& ex = telai::results_export();
    if (!ex.json_wanted()) return;
    const telai::Json data = building_json(b);
    // The keys are copied one at a time, so whatever input() already holds under other keys stays
    // in place.
    for (const auto& [key, value] : data.items()) ex.input()[key] = value;
    // The list of load cases is created only when the whole section was read; after an earlier
    // stop this function leaves the key out.
    if (b.read_through == BuildingGroup::member_sections) ex.input()["load_cases"] = telai::Json::array();
}

void export_stiffness_centres(const Building& b) {
    telai::ResultsExport& ex = telai::results_export();
    if (ex.json_wanted()) ex.results()["stiffness_centres"] = stiffness_centres_json(b);
    if (ex.csv_wanted()) add_centre_rows(b);
}

void export_load_case_data(const Building& b, const LoadCase& lc) {
    telai::ResultsExport& ex = telai::results_export();
    if (!ex.json_wanted()) return;
    // Cases stand in the order of the calls, one element for each.
    ex.input()["load_cases"].push_back(load_case_data_json(b, lc));
}

void export_load_case_results(const Building& b, const Settings& settings, const Solution& s,
                              const LoadCaseResults& results) {
    telai::ResultsExport& ex = telai::results_export();
    // The record arrives as text and is appended as such, without building a Json tree for every
    // member of every case.
    if (ex.json_wanted()) ex.append_record_text("load_cases", load_case_results_text(b, s, results));
    if (ex.csv_wanted()) add_csv_rows(b, settings, s, results);
}

void export_combination(const Building& b, const Settings& settings, const telai::Combination& combination,
                        const CaseResults& combined) {
    telai::ResultsExport& ex = telai::results_export();
    if (ex.json_wanted()) ex.append_record_text("combinations", combination_results_text(b, combination, combined));
    if (ex.csv_wanted()) add_combination_csv_rows(b, settings, combination, combined);
}

void export_envelope(const Building& b, const Settings& settings, const telai::LoadCombinations& combinations,
                     const ActionEnvelope& envelope) {
    telai::ResultsExport& ex = telai::results_export();
    // results() holds Json values, so the envelope's text is parsed back into one before it is
    // stored.
    if (ex.json_wanted()) ex.results()["envelope"] = telai::Json::parse(envelope_json_text(b, combinations, envelope));
    if (ex.csv_wanted()) add_envelope_csv_rows(b, settings, combinations, envelope);
}

}  // namespace dulik
