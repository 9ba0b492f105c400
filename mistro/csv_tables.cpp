// The rows run as the report prints them (members from the left, storeys from the
// top), with the positions the messages use beside the column numbers of the data.
#include "csv_tables.h"

#include <cstdint>
#include <string>
#include <vector>

#include "combinations/combinations_csv.h"
#include "combine.h"
#include "report/console.h"
#include "export/results_export.h"

namespace mistro {

using telai::CsvCell;
using telai::CsvColumn;
using telai::CsvRowKey;
using telai::add_envelope_row;
using telai::csv_whole;
using telai::envelope_columns;
using telai::joined_columns;
using telai::CsvTable;

namespace {

// Looks a table up by file name in the export the whole run shares. No row key is involved, so
// whoever uses it must name the leading columns and write their cells itself; the tables that
// start with a load case or a combination go through CsvRowKey, except that of stiffness_rows.
CsvTable& table(const char* file_name, const std::vector<CsvColumn>& columns) {
    return telai::results_export().csv(file_name, columns);
}

// The column list names two columns but each row has three cells: the first is the key's own cell.
// Floors come out in the order floor_displacements holds them, with no counting down from the top
// here.
void floor_rows(const CsvRowKey& key, const LoadCaseResults& results) {
    CsvTable& rows = key.table("spostamenti.csv", {{"impalcato", ""}, {"spostamento", "mm"}});
    for (const FloorDisplacement& floor : results.floor_displacements)
        rows.add_row({key.cell, csv_whole(floor.floor), floor.displacement});
}

// Shared by the load case, combination and envelope tables, so a change here needs the same change
// in the leading cells of beam_rows and of add_envelope_csv_rows. The first two cells are
// positions; the last two are the column numbers of the data.
const std::vector<CsvColumn> beam_columns = {{"campata", ""}, {"impalcato", ""}, {"numero sinistro", ""},
                                             {"numero destro", ""}};
const std::vector<CsvColumn> column_columns = {{"pilastro", ""}, {"piano", ""}, {"numero", ""}};

// Span i lies between columns i and i + 1, hence the two labels in each row. The four action cells
// must stay in the order of the four headings, since nothing else ties a value to its name.
void beam_rows(const CsvRowKey& key, const FrameData& frame, const UnitLabels& u, const LoadCaseResults& results) {
    CsvTable& rows = key.table("travi.csv",
                                 joined_columns(beam_columns, {{"momento sinistro", u.moment},
                                                                      {"momento destro", u.moment},
                                                                      {"taglio sinistro", u.force},
                                                                      {"taglio destro", u.force}}));
    const MemberActions& a = results.actions;
    // With three columns and two storeys the (span, floor) order is (1,2), (1,1), (2,2), (2,1).
    for (long i = 1; i <= frame.span_count(); ++i)
        for (long j = frame.storey_count; j >= 1; --j)
            rows.add_row({key.cell, csv_whole(i), csv_whole(j), frame.column_label(i), frame.column_label(i + 1),
                          a.beam_moment_left(i, j), a.beam_moment_right(i, j), a.beam_shear_left(i, j),
                          a.beam_shear_right(i, j)});
}

// Works as beam_rows does, but runs over the columns themselves, one more than the spans, and
// gives a single label.
void column_rows(const CsvRowKey& key, const FrameData& frame, const UnitLabels& u, const LoadCaseResults& results) {
    CsvTable& rows = key.table("pilastri.csv",
                                 joined_columns(column_columns, {{"momento superiore", u.moment},
                                                                        {"momento inferiore", u.moment},
                                                                        {"taglio", u.force},
                                                                        {"sforzo normale", u.force}}));
    const MemberActions& a = results.actions;
    for (long i = 1; i <= frame.column_count; ++i)
        for (long j = frame.storey_count; j >= 1; --j)
            rows.add_row({key.cell, csv_whole(i), csv_whole(j), frame.column_label(i), a.column_moment_top(i, j),
                          a.column_moment_bottom(i, j), a.column_shear(i, j), a.column_axial_force(i, j)});
}

// Serves load cases and combinations alike: the key alone decides which set of tables receives the
// rows and what stands in their first cell.
void result_rows(const CsvRowKey& key, const FrameData& frame, const Settings& settings, const LoadCaseResults& results) {
    floor_rows(key, results);
    beam_rows(key, frame, settings.units, results);
    column_rows(key, frame, settings.units, results);
}

// No stiffness (a dash) is an empty cell.
void stiffness_rows(const UnitLabels& u, const LoadCaseResults& results) {
    // This table has no row key, so the load case column is declared here and its number is
    // written at the head of each row.
    CsvTable& rows = table("rigidezze.csv", {{"condizione", ""},
                                             {"telaio", ""},
                                             {"piano", ""},
                                             {"taglio", u.force},
                                             {"spostamento relativo", "mm"},
                                             {"rigidezza", u.stiffness}});
    for (const FrameStoreyStiffness& row : results.storey_stiffness)
        rows.add_row({csv_whole(results.load_case), csv_whole(row.frame), csv_whole(row.storey), row.shear, row.drift,
                      row.stiffness ? CsvCell(*row.stiffness) : CsvCell()});
}

}  // namespace

// The stiffness rows depend on the switch; the other three tables are filled for every load case
// passed in.
void add_csv_rows(const FrameData& frame, const Settings& settings, const LoadCaseResults& results) {
    result_rows(telai::load_case_key(results.load_case), frame, settings, results);
    if (settings.storey_stiffness) stiffness_rows(settings.units, results);
}

// The storey stiffness switch is not consulted here, because that table is keyed by load case
// number and has no place for a combination.
void add_combination_csv_rows(const FrameData& frame, const Settings& settings,
                              const telai::Combination& combination, const LoadCaseResults& results) {
    telai::add_combination_factor_rows(combination);
    result_rows(telai::combination_key(combination), frame, settings, results);
}

void add_envelope_csv_rows(const FrameData& frame, const Settings& settings,
                           const telai::LoadCombinations& combinations, const ActionEnvelope& envelope) {
    const UnitLabels& u = settings.units;
    // The units are held as pointers into settings.units, which outlives this call, so no label is
    // copied.
    struct Named { const char* action; const std::string* unit; };
    // Index k picks the name and unit here and the envelope member in end_actions below, so both
    // lists must keep the same order. Entries 0 to 3 of end_actions are taken as the beam actions,
    // 4 to 7 as the column actions.
    const Named beam_actions[4] = {{"momento sinistro", &u.moment}, {"momento destro", &u.moment},
                                   {"taglio sinistro", &u.force}, {"taglio destro", &u.force}};
    const Named column_actions[4] = {{"momento superiore", &u.moment}, {"momento inferiore", &u.moment},
                                     {"taglio", &u.force}, {"sforzo normale", &u.force}};
    CsvTable& beams = table("inviluppo_travi.csv", joined_columns(beam_columns, envelope_columns()));
    // Three columns and two storeys give 2 spans x 2 floors x 4 actions = 16 calls for beams, and
    // 3 x 2 x 4 = 24 for columns further down.
    for (long i = 1; i <= frame.span_count(); ++i)
        for (long j = frame.storey_count; j >= 1; --j)
            for (std::size_t k = 0; k < 4; ++k)
                add_envelope_row(beams, {csv_whole(i), csv_whole(j), frame.column_label(i), frame.column_label(i + 1)},
                                 beam_actions[k].action, *beam_actions[k].unit,
                                 (envelope.*end_actions[k].envelope)(i, j), combinations);
    // The offset of 4 skips the beam entries: k = 2, the shear, reads end_actions[6].
    CsvTable& columns = table("inviluppo_pilastri.csv", joined_columns(column_columns, envelope_columns()));
    for (long i = 1; i <= frame.column_count; ++i)
        for (long j = frame.storey_count; j >= 1; --j)
            for (std::size_t k = 0; k < 4; ++k)
                add_envelope_row(columns, {csv_whole(i), csv_whole(j), frame.column_label(i)}, column_actions[k].action,
                                 *column_actions[k].unit, (envelope.*end_actions[4 + k].envelope)(i, j), combinations);
}

}  // namespace mistro
