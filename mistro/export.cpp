/*
 * Passes each stage of the run to the shared export, testing first which format was asked for.
 * Input goes into the JSON input object, results into record lists or CSV rows, and the envelope
 * straight into the results object. export_settings opens the load case list before results are
 * appended to it. export_frame must run before export_load_case_data, because it sets the input's
 * load cases to a new empty array and would drop those already there.
 */
#include "export.h"

#include "csv_tables.h"
#include "json_records.h"
#include "export/results_export.h"

namespace mistro {

void export_settings(const Settings& settings) {
    telai::ResultsExport& ex = telai::results_export();
    // Tests for either format, while the input steps below need JSON.
    if (!ex.wanted()) return;
    ex.set_switches(switches_in_force(settings));
    ex.set_units(settings.si_units ? "SI" : "technical", units_json(settings));
    ex.start_list("load_cases");
}

void export_frame(const FrameData& frame) {
    telai::ResultsExport& ex = telai::results_export();
    if (!ex.json_wanted()) return;
    const telai::Json data = frame_json(frame);
    for (const auto& [key, value] : data.items()) ex.input()[key] = value;
    // The array is added only when the frame was read through its member sections; a reading that
    // stopped earlier gets none here.
    if (frame.read_through == FrameGroup::member_sections) ex.input()["load_cases"] = telai::Json::array();
}

void export_load_case_data(const FrameData& frame, const LoadCase& load) {
    telai::ResultsExport& ex = telai::results_export();
    if (!ex.json_wanted()) return;
    ex.input()["load_cases"].push_back(load_case_data_json(frame, load));
}

void export_load_case_results(const FrameData& frame, const Settings& settings, const LoadCaseResults& results) {
    telai::ResultsExport& ex = telai::results_export();
    if (ex.json_wanted()) ex.append_record_text("load_cases", load_case_results_text(frame, settings, results));
    if (ex.csv_wanted()) add_csv_rows(frame, settings, results);
}

void export_combination(const FrameData& frame, const Settings& settings, const telai::Combination& combination,
                        const LoadCaseResults& results) {
    telai::ResultsExport& ex = telai::results_export();
    if (ex.json_wanted()) ex.append_record_text("combinations", combination_results_text(frame, combination, results));
    if (ex.csv_wanted()) add_combination_csv_rows(frame, settings, combination, results);
}

void export_envelope(const FrameData& frame, const Settings& settings, const telai::LoadCombinations& combinations,
                     const ActionEnvelope& envelope) {
    telai::ResultsExport& ex = telai::results_export();
    // The envelope is parsed because it is stored as a JSON value, whereas the records above are
    // handed over as text.
    if (ex.json_wanted())
        ex.results()["envelope"] = telai::Json::parse(envelope_json_text(frame, combinations, envelope));
    if (ex.csv_wanted()) add_envelope_csv_rows(frame, settings, combinations, envelope);
}

}  // namespace mistro
