// The rows run as the lists of the JSON document: frames x before y, members in
// data order, storeys from the top; a frame as its position and direction.
#include "csv_tables.h"

#include <cstdint>
#include <string>
#include <vector>

#include "combinations/combinations_csv.h"
#include "combine.h"
#include "report/console.h"
#include "member_actions.h"
#include "export/results_export.h"

namespace dulik {

using telai::CsvCell;
using telai::CsvColumn;
using telai::CsvRowKey;
using telai::add_envelope_row;
using telai::csv_whole;
using telai::envelope_columns;
using telai::joined_columns;
using telai::CsvTable;

namespace {

// For tables without a load case or combination key: the centres and the envelopes.
CsvTable& table(const char* file_name, const std::vector<CsvColumn>& columns) {
    return telai::results_export().csv(file_name, columns);
}

// Goes with the position, which restarts for the y frames: with 2 x frames, frame 3 is written as
// position 1, direction y.
CsvCell direction(const Building& b, long t) { return std::string(b.is_x_frame(t) ? "x" : "y"); }

void movement_rows(const CsvRowKey& key, const Building& b, const Solution& s) {
    // Four columns are named here but each row has five cells: the first is the key's own cell,
    // which tells load cases and combinations apart within the same file. The other keyed tables
    // work the same way.
    CsvTable& rows = key.table("impalcati.csv", {{"piano", ""}, {"dx", "m"}, {"dy", "m"}, {"rotazione", "rad"}});
    for (long i = b.storeys; i >= 1; --i)
        rows.add_row({key.cell, csv_whole(i), s.storey_ux(i), s.storey_uy(i), s.storey_rotation(i)});
}

// A shear too large to be stored is an empty cell.
void displacement_rows(const CsvRowKey& key, const Building& b, const LoadCaseResults& results, const char* force) {
    CsvTable& rows = key.table("spostamenti.csv", {{"telaio", ""},
                                                          {"direzione", ""},
                                                          {"piano", ""},
                                                          {"spostamento", "mm"},
                                                          {"taglio", force}});
    // Rows follow the order in which the displacements are stored, with no sorting here.
    for (const FrameFloorDisplacement& floor : results.floor_displacements) {
        const long t = floor.frame;
        rows.add_row({key.cell, csv_whole(b.position(t)), direction(b, t), csv_whole(floor.floor), floor.displacement,
                      floor.shear ? CsvCell(*floor.shear) : CsvCell()});
    }
}

// The identifying columns of a beam, shared by the results table and the envelope table. The cells
// that both write must keep this order.
const std::vector<CsvColumn> beam_columns = {{"telaio", ""},    {"direzione", ""},       {"campata", ""},
                                             {"impalcato", ""}, {"numero sinistro", ""}, {"numero destro", ""}};
// The same for a column, with one number in place of the left and right ones.
const std::vector<CsvColumn> column_columns = {
    {"telaio", ""}, {"direzione", ""}, {"pilastro", ""}, {"piano", ""}, {"numero", ""}};

void beam_rows(const CsvRowKey& key, const Building& b, const LoadCaseResults& results, const UnitLabels& u) {
    // The order of the action columns here must match the order of the cells in `add_row` below,
    // since nothing else ties a value to its heading.
    CsvTable& rows = key.table("travi.csv",
                                 joined_columns(beam_columns, {{"momento sinistro", u.moment},
                                                                      {"momento destro", u.moment},
                                                                      {"taglio sinistro", u.force},
                                                                      {"taglio destro", u.force}}));
    // The k written in the rows counts through the whole building, not within the frame: if the
    // first frame has 3 columns, the second starts at entry 4. The column numbers beside it are
    // those of the data file.
    const MemberActions& a = results.actions;
    for (long t = 1; t <= b.frames; ++t)
        for (long k = b.first_entry(t); k < b.last_entry(t); ++k)
            for (long i = b.storeys; i >= 1; --i)
                rows.add_row({key.cell, csv_whole(b.position(t)), direction(b, t), csv_whole(k), csv_whole(i),
                              b.column_number(k), b.column_number(k + 1), a.beam_moment_left(k, i),
                              a.beam_moment_right(k, i), a.beam_shear_left(k, i), a.beam_shear_right(k, i)});
}

void column_rows(const CsvRowKey& key, const Building& b, const LoadCaseResults& results, const UnitLabels& u) {
    CsvTable& rows = key.table("pilastri.csv",
                                 joined_columns(column_columns, {{"momento superiore", u.moment},
                                                                        {"momento inferiore", u.moment},
                                                                        {"taglio", u.force},
                                                                        {"sforzo normale", u.force}}));
    const MemberActions& a = results.actions;
    // Includes the last entry, unlike the spans: a frame of 3 columns on 2 storeys gives 6 rows
    // here and 4 in the beam table.
    for (long t = 1; t <= b.frames; ++t)
        for (long k = b.first_entry(t); k <= b.last_entry(t); ++k)
            for (long i = b.storeys; i >= 1; --i)
                rows.add_row({key.cell, csv_whole(b.position(t)), direction(b, t), csv_whole(k), csv_whole(i),
                              b.column_number(k), a.column_moment_top(k, i), a.column_moment_bottom(k, i),
                              a.column_shear(k, i), a.column_axial(k, i)});
}

// Shared by load cases and combinations, which differ just in the key, so both kinds of rows land
// in the same four files with the same columns.
void result_rows(const CsvRowKey& key, const Building& b, const Solution& s, const LoadCaseResults& results,
                 const Settings& settings) {
    movement_rows(key, b, s);
    displacement_rows(key, b, results, settings.units.force);
    beam_rows(key, b, results, settings.units);
    column_rows(key, b, results, settings.units);
}

}  // namespace

// The centres belong to the building and not to its loads, so these rows carry no key; one call
// for the run is enough, and a second would add the rows again.
void add_centre_rows(const Building& b) {
    CsvTable& rows = table("centri.csv", {{"piano", ""}, {"x", "m"}, {"y", "m"}});
    for (long i = b.storeys; i >= 1; --i) rows.add_row({csv_whole(i), b.centre_x(i), b.centre_y(i)});
}

void add_csv_rows(const Building& b, const Settings& settings, const Solution& s, const LoadCaseResults& results) {
    // The key comes from the number stored in the results, so that number must be set before this
    // call.
    result_rows(telai::load_case_key(results.load_case), b, s, results, settings);
}

void add_combination_csv_rows(const Building& b, const Settings& settings, const telai::Combination& combination,
                              const CaseResults& combined) {
    // The factors are written along with the results, so that a combination named in the result
    // rows can be traced to its load cases.
    telai::add_combination_factor_rows(combination);
    result_rows(telai::combination_key(combination), b, combined.solution, combined.results, settings);
}

// Meant for a finished envelope: the extremes are written as they stand, so the combinations must
// have been taken in before.
void add_envelope_csv_rows(const Building& b, const Settings& settings, const telai::LoadCombinations& combinations,
                           const ActionEnvelope& envelope) {
    const UnitLabels& u = settings.units;
    struct Named { const char* action; const char* unit; };
    // Listed in the order of the first four `end_actions`, because n picks the label here and the
    // envelope table there. A swap in one list alone would put values under the wrong action.
    const Named beam_actions[4] = {{"momento sinistro", u.moment}, {"momento destro", u.moment},
                                   {"taglio sinistro", u.force}, {"taglio destro", u.force}};
    // These line up with `end_actions` 4 to 7, reached below as 4 + n.
    const Named column_actions[4] = {{"momento superiore", u.moment}, {"momento inferiore", u.moment},
                                     {"taglio", u.force}, {"sforzo normale", u.force}};
    // One row for each action, not one for each member: a frame of 3 columns and 2 storeys has 2
    // spans and gives 2 x 2 x 4 = 16 rows. The action and its unit are therefore cells of the row,
    // as the unit changes from moments to forces within the table.
    CsvTable& beams = table("inviluppo_travi.csv", joined_columns(beam_columns, envelope_columns()));
    for (long t = 1; t <= b.frames; ++t)
        for (long k = b.first_entry(t); k < b.last_entry(t); ++k)
            for (long i = b.storeys; i >= 1; --i)
                for (std::size_t n = 0; n < 4; ++n)
                    add_envelope_row(beams,
                                     {csv_whole(b.position(t)), direction(b, t), csv_whole(k), csv_whole(i),
                                      b.column_number(k), b.column_number(k + 1)},
                                     beam_actions[n].action, beam_actions[n].unit,
                                     (envelope.*end_actions[n].envelope)(k, i), combinations);
    // The same frame gives 3 x 2 x 4 = 24 rows here, the last column being included.
    CsvTable& columns = table("inviluppo_pilastri.csv", joined_columns(column_columns, envelope_columns()));
    for (long t = 1; t <= b.frames; ++t)
        for (long k = b.first_entry(t); k <= b.last_entry(t); ++k)
            for (long i = b.storeys; i >= 1; --i)
                for (std::size_t n = 0; n < 4; ++n)
                    add_envelope_row(columns,
                                     {csv_whole(b.position(t)), direction(b, t), csv_whole(k), csv_whole(i),
                                      b.column_number(k)},
                                     column_actions[n].action, column_actions[n].unit,
                                     (envelope.*end_actions[4 + n].envelope)(k, i), combinations);
}

}  // namespace dulik
