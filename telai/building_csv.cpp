/*
 * Turns the results of a finished chain run into CSV files: storeys, frames by storey and, when
 * the run has a code's seismic action, spectra and static storey forces. One entry point makes and
 * checks a folder; the other builds each table a single time, then writes its text into every
 * folder in that folder's style. The builders only read the results, and they index plans, forces,
 * shears and stiffnesses by the same storey number, ground up. A folder or file that cannot be
 * used ends in StepStopped.
 */
#include "building_csv.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <fstream>

#include "failures.h"
#include "frame_names.h"
#include "frame_shares.h"
#include "seismic_action.h"
#include "sisma/spectrum.h"

namespace catena {

namespace {

using telai::CsvCell;
using telai::CsvColumn;
using telai::CsvTable;
using telai::csv_whole;

// Throws in every case, so the checks in make_table_folder need no else after a failed condition.
// The reason is the end of an Italian sentence that starts with the path.
[[noreturn]] void unusable(const std::string& path, const std::string& why) {
    throw StepStopped("la cartella CSV " + path + " " + why, {}, {}, 2);
}

// A sign of 0 gives an empty-made cell, not the figure 0; building_document writes null for the
// same case.
CsvCell sign_cell(int sign) { return sign != 0 ? csv_whole(sign) : CsvCell{}; }

CsvTable storey_table(const BuildingInput& b, const ChainResults& r, bool plain, bool italian) {
    const std::string force = b.si_units ? "kN" : "t";
    // The fifteen columns must keep the order of the cells in add_row below, since nothing but
    // position ties a value to its heading.
    CsvTable table({{"piano", ""},
                    {"altezza", "m"},
                    {"quota", "m"},
                    {"area", "m2"},
                    {"x baricentro", "m"},
                    {"y baricentro", "m"},
                    {"raggio d'inerzia", "m"},
                    {"peso", force},
                    {"forza", force},
                    {"forza x", force},
                    {"forza y", force},
                    {"taglio x", force},
                    {"taglio y", force},
                    {"x centro delle rigidezze", "m"},
                    {"y centro delle rigidezze", "m"}},
                   plain, italian);
    // Shears and stiffness centres come from the first QUARNE run, so the list of runs must hold
    // at least one.
    const ShareRun& quarne = r.quarne_runs.front();
    for (std::size_t j = 0; j < r.plans.size(); ++j) {
        const PlanResult& p = r.plans[j];
        const StoreyForce& f = r.forces[j];
        // r.forces holds the forces along x; those along y are asked for separately because they
        // may differ.
        const float force_y = r.forces_along(Direction::y)[j].force;
        // The x force fills both "forza" and "forza x". The area is written without its sign.
        table.add_row({csv_whole(static_cast<long>(j) + 1), b.storeys[j].height, f.level, std::fabs(p.area),
                       p.centroid.x, p.centroid.y, p.radius_of_gyration, f.weight, f.force, f.force, force_y,
                       quarne.shear[j], quarne.shear_along(Direction::y)[j], quarne.stiffness_centre[j].x,
                       quarne.stiffness_centre[j].y});
    }
    return table;
}

// A row per frame and storey: under the forces along x and along y, QUARNE's
// three shares and DULIK's total, each with the sign of the eccentricity that
// gave the larger total.
CsvTable frame_table(const BuildingInput& b, const std::vector<Frame>& frames, const ChainResults& r, bool plain,
                     bool italian) {
    const std::string force = b.si_units ? "kN" : "t";
    // Six columns that do not depend on the distribution; the loops below add eight for QUARNE
    // and, where it ran, four for DULIK, so a row has 14 or 18 cells.
    std::vector<CsvColumn> columns = {{"telaio", ""},    {"numero", ""}, {"direzione", ""},
                                      {"posizione", "m"}, {"piano", ""},  {"rigidezza", b.si_units ? "kN/mm" : "t/mm"}};
    const std::string sign = " segno dell'eccentricit\u00e0";
    // All the columns of x come before those of y, each axis closing with its sign; the loops that
    // fill the row go in the same order.
    for (const char* axis : {"x", "y"}) {
        for (const char* part : {" traslazionale", " torsionale", " totale"})
            columns.push_back({std::string("QUARNE ") + axis + part, force});
        columns.push_back({std::string("QUARNE ") + axis + sign, ""});
    }
    // The same test guards the DULIK cells of each row: changing one without the other would shift
    // values under wrong headings.
    if (r.share_dulik)
        for (const char* axis : {"x", "y"}) {
            columns.push_back({std::string("DULIK ") + axis + " totale", force});
            columns.push_back({std::string("DULIK ") + axis + sign, ""});
        }
    CsvTable table(columns, plain, italian);

    // Held in a local for the whole function, because the four names below are references into it.
    const MethodShares shares = method_shares_of(r);
    const auto &qx = shares.quarne_x, &qy = shares.quarne_y, &dx = shares.dulik_x, &dy = shares.dulik_y;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const FrameInput& f = frames[i].input;
        for (std::size_t j = 0; j < r.plans.size(); ++j) {
            std::vector<CsvCell> row = {f.name, csv_whole(frame_number(frames, i)),
                                        std::string(f.direction == Direction::x ? "x" : "y"), f.position,
                                        csv_whole(static_cast<long>(j) + 1), r.stiffness[i][j]};
            for (const auto* q : {&qx, &qy}) {
                const GoverningShare& g = (*q)[i][j];
                // The float alternative of the cell is named outright, so the share is stored as
                // the float it is.
                for (float v : {g.share.translational, g.share.torsional, g.share.total})
                    row.emplace_back(std::in_place_type<float>, v);
                row.push_back(sign_cell(g.eccentricity_sign));
            }
            if (r.share_dulik)
                for (const auto* d : {&dx, &dy}) {
                    // DULIK gives a total only, with no translational and torsional parts.
                    row.emplace_back(std::in_place_type<float>, (*d)[i][j].share.total);
                    row.push_back(sign_cell((*d)[i][j].eccentricity_sign));
                }
            table.add_row(row);
        }
    }
    return table;
}

// The spectra of each limit state given, as the table of azione_sismica.txt.
CsvTable spectrum_table(const SeismicAction& a, bool plain, bool italian) {
    CsvTable table({{"stato limite", ""}, {"T", "s"}, {"Se", "g"}, {"Sd", "g"}}, plain, italian);
    // The periods are chosen for each spectrum on its own, so two limit states need not have the
    // same number of rows.
    for (const sisma::Spectrum& s : a.spectra)
        for (double T : sisma::table_periods(s))
            table.add_row({std::string(state_name(s.state)), T, sisma::elastic(s, T), sisma::design(s, T)});
    return table;
}

// The storey forces of the static linear analysis along each direction, the
// chain's doubles (those handed to the frames are DURAZ's, in piani.csv).
CsvTable static_force_table(const BuildingInput& b, const SeismicAction& a, bool plain, bool italian) {
    CsvTable table({{"direzione", ""}, {"piano", ""}, {"quota", "m"}, {"forza", b.si_units ? "kN" : "t"}}, plain,
                   italian);
    // The levels are read with at(): a list shorter than that of the forces throws instead of
    // being read past its end.
    for (const SeismicDirection& d : a.directions)
        for (std::size_t j = 0; j < d.forces.forces.size(); ++j)
            table.add_row({d.axis, csv_whole(static_cast<long>(j) + 1), d.forces.levels.at(j), d.forces.forces[j]});
    return table;
}

void write_table(const std::string& path, const std::string& text) {
    // Binary mode keeps the line ends exactly as the table's text has them; an existing file of
    // that name is emptied first.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test, so that a failure in flushing the last bytes, as on a full disk, is
    // seen too. A file that could not be opened is caught by the same test.
    out.close();
    if (!out) throw StepStopped("il file " + path + " non si pu\u00f2 scrivere", {}, {}, 2);
}

}  // namespace

void make_table_folder(const std::string& path) {
    // Makes the last folder of the path only. One that is already there is accepted, which lets a
    // run write again where an earlier one did.
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) unusable(path, "non si pu\u00f2 creare");
    // EEXIST is also the answer when the path is an ordinary file, so what stands there is looked
    // at again.
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) unusable(path, "non \u00e8 una cartella");
    // Adding a file to a folder takes both permissions: to write in it and to pass through it.
    if (::access(path.c_str(), W_OK | X_OK) != 0) unusable(path, "non si pu\u00f2 scrivere");
}

std::vector<std::string> write_building_tables(const std::vector<TableFolder>& folders, const BuildingInput& b,
                                               const std::vector<Frame>& frames, const ChainResults& r) {
    // Which styles the folders ask for, gathered first because each table is told of them when it
    // is made. The conditional picks the variable that is set to true.
    bool plain = false, italian = false;
    for (const TableFolder& f : folders) (f.style == telai::CsvStyle::italian ? italian : plain) = true;
    std::vector<std::pair<std::string, CsvTable>> tables;
    tables.emplace_back("piani.csv", storey_table(b, r, plain, italian));
    tables.emplace_back("telai.csv", frame_table(b, frames, r, plain, italian));
    // Both tables read *r.seismic, which exists only when a code's action was given.
    if (r.seismic) {
        tables.emplace_back("spettri.csv", spectrum_table(*r.seismic, plain, italian));
        tables.emplace_back("forze_statiche.csv", static_force_table(b, *r.seismic, plain, italian));
    }
    // Each name is listed once however many folders there are, in the order the tables were added.
    std::vector<std::string> names;
    for (const auto& [name, table] : tables) names.push_back(name);
    for (const TableFolder& f : folders)
        for (const auto& [name, table] : tables) write_table(f.path + "/" + name, table.text(f.style));
    return names;
}

}  // namespace catena
