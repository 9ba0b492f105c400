/*
 * Passes the run's data to the export object in up to two forms, a JSON document and CSV tables.
 * The public functions follow the course of the run: settings, frame and equations once, then
 * loads and results for each condition, then combinations and their envelope. They share the
 * object that telai::results_export() returns, and each asks it first what is wanted, so callers
 * need no test of their own. The order matters, because the settings and frame steps set up lists
 * that the condition steps add to.
 */
#include "export.h"

#include <cstdint>
#include <string>
#include <vector>

#include "combinations/combinations_csv.h"
#include "report/console.h"
#include "json_records.h"
#include "program.h"
#include "export/results_export.h"

namespace korvel {

using telai::CsvCell;
using telai::CsvColumn;
using telai::csv_whole;

namespace {

// Conditions and combinations share these three tables; the key supplies both the table to write
// to and the first cell that identifies the row. The cells after it must keep the order of the
// column list, since nothing else ties a value to its heading.
void csv_tables(const Settings& settings, const telai::CsvRowKey& key, const ConditionResults& results) {
    const std::string& force = settings.units.force;
    const std::string& moment = settings.units.moment;

    auto& nodes = key.table("nodi.csv", {{"nodo", ""}, {"Vx", "cm"}, {"Vy", "cm"}, {"rotazione", "rad/100"}});
    for (const NodeMovement& n : results.nodes) nodes.add_row({key.cell, csv_whole(n.node), n.dx, n.dy, n.rotation});

    // The columns of the report's table, in its order.
    auto& members = key.table("aste.csv", {{"asta", ""}, {"M1", moment}, {"M2", moment}, {"T1", force},
                                           {"T2", force}, {"N1", force}, {"N2", force}});
    for (const MemberResult& m : results.members)
        members.add_row({key.cell, csv_whole(m.member), m.start.moment, m.end.moment, m.start.shear, m.end.shear,
                         m.start.axial, m.end.axial});

    // The table is requested before the loop, so this happens even when no node passes the support
    // threshold.
    auto& supports = key.table("vincoli.csv", {{"nodo", ""}, {"Fx", force}, {"Fy", force}, {"M", moment}});
    for (const SupportAction& s : results.supports)
        supports.add_row({key.cell, csv_whole(s.node), s.fx, s.fy, s.moment});
}

// The condition number is used twice: inside the key for the shared tables, and as a plain first
// cell for the storey table, which has no counterpart among the combinations.
void csv_results(const Settings& settings, const ConditionResults& results) {
    const std::string& force = settings.units.force;
    const CsvCell condition = csv_whole(results.condition);
    csv_tables(settings, telai::load_case_key(results.condition), results);

    // This leaves only the storey table out; the node, member and support rows are already added.
    if (!settings.storey_stiffness) return;
    auto& storeys = telai::results_export().csv("piani.csv", {{"condizione", ""}, {"piano", ""}, {"taglio", force},
                                                              {"spostamento relativo", "cm"},
                                                              {"rigidezza", force + "/mm"}});
    for (const StoreyResult& s : results.storeys)
        storeys.add_row({condition, csv_whole(s.storey), s.shear, s.drift, s.stiffness});
}

// The factors are added first, then the combination's key sends the results through the same code
// as a condition.
void csv_combination(const Settings& settings, const telai::Combination& combination,
                     const ConditionResults& results) {
    telai::add_combination_factor_rows(combination);
    csv_tables(settings, telai::combination_key(combination), results);
}

// One row per member end action, as the report's envelope lists them.
void csv_envelope(const Settings& settings, const telai::LoadCombinations& combinations,
                  const std::vector<MemberEnvelope>& envelope) {
    auto& rows = telai::results_export().csv("inviluppo_aste.csv",
                                             telai::joined_columns({{"asta", ""}}, telai::envelope_columns()));
    const std::string& force = settings.units.force;
    const std::string& moment = settings.units.moment;
    for (const MemberEnvelope& m : envelope) {
        // The pairs point into m and are used only within this pass of the loop, so nothing is
        // copied. Their order gives the order of the rows, and the first letter of the name
        // selects the unit: M1 and M2 take the moment unit, the other four the force unit.
        const std::pair<const char*, const telai::Extremes*> actions[] = {
            {"M1", &m.start.moment}, {"M2", &m.end.moment}, {"T1", &m.start.shear},
            {"T2", &m.end.shear},    {"N1", &m.start.axial}, {"N2", &m.end.axial}};
        for (const auto& [action, e] : actions)
            telai::add_envelope_row(rows, {csv_whole(m.member)}, action, action[0] == 'M' ? moment : force, *e,
                                    combinations);
    }
}

}  // namespace

// Runs for either form of export, as the test is on wanted() and not on the JSON document alone.
void export_settings(const Settings& settings) {
    auto& ex = telai::results_export();
    if (!ex.wanted()) return;
    ex.set_switches(switches_in_force(settings));
    ex.set_units(settings.si_units ? "SI" : "technical", units_json(settings));
    // Opens the list of results to which export_results later appends one record per condition.
    ex.start_list("load_conditions");
}

// The data and the equations go into the document only: a run with CSV tables
// alone does not build them.
void export_frame(const Frame& frame, const Settings& settings) {
    auto& ex = telai::results_export();
    if (!ex.json_wanted()) return;
    telai::Json& input = ex.input();
    // The frame's keys are merged into the input object, leaving its other keys in place. The
    // empty array is set after the merge, so it holds whatever frame_json returned, and
    // export_loads then fills it condition by condition.
    input.update(frame_json(frame, settings));
    input["load_conditions"] = telai::Json::array();
}

void export_equations(const Equations& eqs) {
    auto& ex = telai::results_export();
    if (ex.json_wanted()) ex.results()["equations"] = equations_json(eqs);
}

// Loads go under the input and results into a list of their own, so a condition's two records
// match by their order and number.
void export_loads(const Frame& frame, long condition, const Loads& loads) {
    auto& ex = telai::results_export();
    if (ex.json_wanted()) ex.input()["load_conditions"].push_back(loads_json(frame, condition, loads));
}

void export_results(const Settings& settings, const ConditionResults& results) {
    auto& ex = telai::results_export();
    if (!ex.wanted()) return;
    // The record is handed over as finished JSON text and not as a tree of values. The two forms
    // are tested separately, so a run may ask for both.
    if (ex.json_wanted()) ex.append_record_text("load_conditions", condition_json_text(settings, results));
    if (ex.csv_wanted()) csv_results(settings, results);
}

void export_combination(const Settings& settings, const telai::Combination& combination,
                        const ConditionResults& results) {
    auto& ex = telai::results_export();
    if (!ex.wanted()) return;
    if (ex.json_wanted()) ex.append_record_text("combinations", combination_json_text(combination, results));
    if (ex.csv_wanted()) csv_combination(settings, combination, results);
}

void export_envelope(const Settings& settings, const telai::LoadCombinations& combinations,
                     const std::vector<MemberEnvelope>& envelope) {
    auto& ex = telai::results_export();
    if (!ex.wanted()) return;
    // Unlike the condition and combination records, the envelope becomes part of the results tree,
    // so its text is parsed back into a value first.
    if (ex.json_wanted()) ex.results()["envelope"] = telai::Json::parse(envelope_json_text(combinations, envelope));
    if (ex.csv_wanted()) csv_envelope(settings, combinations, envelope);
}

}  // namespace korvel
