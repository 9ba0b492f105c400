// The rows run as the lists of the JSON document: frames x before y, members in
// data order, storeys from the top; a frame as its position and direction.
#include "csv_tables.h"

#include <cstdint>
#include <string>
#include <vector>

#include "member_actions.h"
#include "results_export.h"

namespace dulik {

using telai::CsvCell;
using telai::CsvColumn;
using telai::CsvTable;

namespace {

CsvCell whole(long n) { return static_cast<std::int64_t>(n); }

CsvTable& table(const char* file_name, const std::vector<CsvColumn>& columns) {
    return telai::results_export().csv(file_name, columns);
}

CsvCell direction(const Building& b, long t) { return std::string(b.is_x_frame(t) ? "x" : "y"); }

void movement_rows(const Building& b, const Solution& s, long load_case) {
    CsvTable& rows = table("impalcati.csv",
                           {{"condizione", ""}, {"piano", ""}, {"dx", "m"}, {"dy", "m"}, {"rotazione", "rad"}});
    for (long i = b.storeys; i >= 1; --i)
        rows.add_row({whole(load_case), whole(i), s.storey_ux(i), s.storey_uy(i), s.storey_rotation(i)});
}

// A shear too large to be stored is an empty cell.
void displacement_rows(const Building& b, const LoadCaseResults& results, const char* force) {
    CsvTable& rows = table("spostamenti.csv", {{"condizione", ""},
                                               {"telaio", ""},
                                               {"direzione", ""},
                                               {"piano", ""},
                                               {"spostamento", "mm"},
                                               {"taglio", force}});
    for (const FrameFloorDisplacement& floor : results.floor_displacements) {
        const long t = floor.frame;
        const std::optional<float> shear = frame_shear(b, results.actions, t, floor.floor);
        rows.add_row({whole(results.load_case), whole(b.position(t)), direction(b, t), whole(floor.floor),
                      floor.displacement, shear ? CsvCell(*shear) : CsvCell()});
    }
}

void beam_rows(const Building& b, const LoadCaseResults& results, const UnitLabels& u) {
    CsvTable& rows = table("travi.csv", {{"condizione", ""},
                                         {"telaio", ""},
                                         {"direzione", ""},
                                         {"campata", ""},
                                         {"impalcato", ""},
                                         {"numero sinistro", ""},
                                         {"numero destro", ""},
                                         {"momento sinistro", u.moment},
                                         {"momento destro", u.moment},
                                         {"taglio sinistro", u.force},
                                         {"taglio destro", u.force}});
    const MemberActions& a = results.actions;
    for (long t = 1; t <= b.frames; ++t)
        for (long k = b.first_entry(t); k < b.last_entry(t); ++k)
            for (long i = b.storeys; i >= 1; --i)
                rows.add_row({whole(results.load_case), whole(b.position(t)), direction(b, t), whole(k), whole(i),
                              b.column_number(k), b.column_number(k + 1), a.beam_moment_left(k, i),
                              a.beam_moment_right(k, i), a.beam_shear_left(k, i), a.beam_shear_right(k, i)});
}

void column_rows(const Building& b, const LoadCaseResults& results, const UnitLabels& u) {
    CsvTable& rows = table("pilastri.csv", {{"condizione", ""},
                                            {"telaio", ""},
                                            {"direzione", ""},
                                            {"pilastro", ""},
                                            {"piano", ""},
                                            {"numero", ""},
                                            {"momento superiore", u.moment},
                                            {"momento inferiore", u.moment},
                                            {"taglio", u.force},
                                            {"sforzo normale", u.force}});
    const MemberActions& a = results.actions;
    for (long t = 1; t <= b.frames; ++t)
        for (long k = b.first_entry(t); k <= b.last_entry(t); ++k)
            for (long i = b.storeys; i >= 1; --i)
                rows.add_row({whole(results.load_case), whole(b.position(t)), direction(b, t), whole(k), whole(i),
                              b.column_number(k), a.column_moment_top(k, i), a.column_moment_bottom(k, i),
                              a.column_shear(k, i), a.column_axial(k, i)});
}

}  // namespace

void add_centre_rows(const Building& b) {
    CsvTable& rows = table("centri.csv", {{"piano", ""}, {"x", "m"}, {"y", "m"}});
    for (long i = b.storeys; i >= 1; --i) rows.add_row({whole(i), b.centre_x(i), b.centre_y(i)});
}

void add_csv_rows(const Building& b, const Solution& s, const LoadCaseResults& results, const Settings& settings) {
    movement_rows(b, s, results.load_case);
    displacement_rows(b, results, settings.units.force);
    beam_rows(b, results, settings.units);
    column_rows(b, results, settings.units);
}

}  // namespace dulik
