#include "export.h"

#include <cstdint>
#include <string>
#include <vector>

#include "json_records.h"
#include "program.h"
#include "results_export.h"

namespace korvel {

using telai::CsvCell;
using telai::CsvColumn;

namespace {

CsvCell whole(long n) { return static_cast<std::int64_t>(n); }

std::string force_unit(const Settings& s) { return s.si_units ? "kN" : "t"; }
std::string moment_unit(const Settings& s) { return s.si_units ? "kNm" : "tm"; }

void csv_results(const Settings& settings, const ConditionResults& results) {
    auto& ex = telai::results_export();
    const std::string force = force_unit(settings), moment = moment_unit(settings);
    const CsvCell condition = whole(results.condition);

    auto& nodes = ex.csv("nodi.csv", {{"condizione", ""}, {"nodo", ""}, {"Vx", "cm"}, {"Vy", "cm"},
                                      {"rotazione", "rad/100"}});
    for (const NodeMovement& n : results.nodes) nodes.add_row({condition, whole(n.node), n.dx, n.dy, n.rotation});

    // The columns of the report's table, in its order.
    auto& members = ex.csv("aste.csv", {{"condizione", ""}, {"asta", ""}, {"M1", moment}, {"M2", moment},
                                        {"T1", force}, {"T2", force}, {"N1", force}, {"N2", force}});
    for (const MemberResult& m : results.members)
        members.add_row({condition, whole(m.member), m.start.moment, m.end.moment, m.start.shear, m.end.shear,
                         m.start.axial, m.end.axial});

    auto& supports = ex.csv("vincoli.csv", {{"condizione", ""}, {"nodo", ""}, {"Fx", force}, {"Fy", force},
                                            {"M", moment}});
    for (const SupportAction& s : results.supports)
        supports.add_row({condition, whole(s.node), s.fx, s.fy, s.moment});

    if (!settings.storey_stiffness) return;
    auto& storeys = ex.csv("piani.csv", {{"condizione", ""}, {"piano", ""}, {"taglio", force},
                                         {"spostamento relativo", "cm"},
                                         {"rigidezza", force + "/mm"}});
    for (const StoreyResult& s : results.storeys)
        storeys.add_row({condition, whole(s.storey), s.shear, s.drift, s.stiffness});
}

}  // namespace

void export_settings(const Settings& settings) {
    auto& ex = telai::results_export();
    if (!ex.wanted()) return;
    ex.set_switches(switches_in_force(settings));
    ex.set_units(settings.si_units ? "SI" : "technical", units_json(settings));
    ex.start_list("load_conditions");
}

void export_frame(const Frame& frame, const Settings& settings) {
    auto& ex = telai::results_export();
    if (!ex.wanted()) return;
    telai::Json& input = ex.input();
    input.update(frame_json(frame, settings));
    input["load_conditions"] = telai::Json::array();
}

void export_equations(const Equations& eqs) {
    auto& ex = telai::results_export();
    if (ex.wanted()) ex.results()["equations"] = equations_json(eqs);
}

void export_loads(long condition, const Frame& frame, const Loads& loads) {
    auto& ex = telai::results_export();
    if (ex.wanted()) ex.input()["load_conditions"].push_back(loads_json(condition, frame, loads));
}

void export_results(const Settings& settings, const ConditionResults& results) {
    auto& ex = telai::results_export();
    if (!ex.wanted()) return;
    if (ex.json_wanted()) ex.append_record_text("load_conditions", condition_json_text(settings, results));
    if (ex.csv_wanted()) csv_results(settings, results);
}

}  // namespace korvel
