// The rows run as the report prints them (members from the left, storeys from the
// top), with the positions the messages use beside the column numbers of the data.
#include "csv_tables.h"

#include <cstdint>
#include <vector>

#include "results_export.h"

namespace mistro {

using telai::CsvCell;
using telai::CsvColumn;
using telai::CsvTable;

namespace {

CsvCell whole(long n) { return static_cast<std::int64_t>(n); }

CsvTable& table(const char* file_name, const std::vector<CsvColumn>& columns) {
    return telai::results_export().csv(file_name, columns);
}

void floor_rows(const LoadCaseResults& results) {
    CsvTable& rows = table("spostamenti.csv", {{"condizione", ""}, {"impalcato", ""}, {"spostamento", "mm"}});
    for (const FloorDisplacement& floor : results.floor_displacements)
        rows.add_row({whole(results.load_case), whole(floor.floor), floor.displacement});
}

void beam_rows(const FrameData& frame, const UnitLabels& u, const LoadCaseResults& results) {
    CsvTable& rows = table("travi.csv", {{"condizione", ""},
                                         {"campata", ""},
                                         {"impalcato", ""},
                                         {"numero sinistro", ""},
                                         {"numero destro", ""},
                                         {"momento sinistro", u.moment},
                                         {"momento destro", u.moment},
                                         {"taglio sinistro", u.force},
                                         {"taglio destro", u.force}});
    const MemberActions& a = results.actions;
    for (long i = 1; i <= frame.span_count(); ++i)
        for (long j = frame.storey_count; j >= 1; --j)
            rows.add_row({whole(results.load_case), whole(i), whole(j), frame.column_label(i),
                          frame.column_label(i + 1), a.beam_moment_left(i, j), a.beam_moment_right(i, j),
                          a.beam_shear_left(i, j), a.beam_shear_right(i, j)});
}

void column_rows(const FrameData& frame, const UnitLabels& u, const LoadCaseResults& results) {
    CsvTable& rows = table("pilastri.csv", {{"condizione", ""},
                                            {"pilastro", ""},
                                            {"piano", ""},
                                            {"numero", ""},
                                            {"momento superiore", u.moment},
                                            {"momento inferiore", u.moment},
                                            {"taglio", u.force},
                                            {"sforzo normale", u.force}});
    const MemberActions& a = results.actions;
    for (long i = 1; i <= frame.column_count; ++i)
        for (long j = frame.storey_count; j >= 1; --j)
            rows.add_row({whole(results.load_case), whole(i), whole(j), frame.column_label(i),
                          a.column_moment_top(i, j), a.column_moment_bottom(i, j), a.column_shear(i, j),
                          a.column_axial_force(i, j)});
}

// No stiffness (a dash) is an empty cell.
void stiffness_rows(const UnitLabels& u, const LoadCaseResults& results) {
    CsvTable& rows = table("rigidezze.csv", {{"condizione", ""},
                                             {"telaio", ""},
                                             {"piano", ""},
                                             {"taglio", u.force},
                                             {"spostamento relativo", "mm"},
                                             {"rigidezza", u.stiffness}});
    for (const FrameStoreyStiffness& row : results.storey_stiffness)
        rows.add_row({whole(results.load_case), whole(row.frame), whole(row.storey), row.shear, row.drift,
                      row.stiffness ? CsvCell(*row.stiffness) : CsvCell()});
}

}  // namespace

void add_csv_rows(const FrameData& frame, const Settings& settings, const LoadCaseResults& results) {
    floor_rows(results);
    beam_rows(frame, settings.units, results);
    column_rows(frame, settings.units, results);
    if (settings.storey_stiffness) stiffness_rows(settings.units, results);
}

}  // namespace mistro
