// The model of DULIK: a building of plane frames parallel to x and y, tied at every
// floor by a slab rigid in its own plane; the settings of the run, the tables of the
// data and the results. All quantities are single-precision reals; the tables are
// dimensioned once to the program's limits and indexed from 1.
#pragma once
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "combinations/envelope.h"
#include "core/figures_up_to_stop.h"
#include "core/numeric.h"

namespace dulik {

using telai::Table;
using telai::Table2;

constexpr long max_frames = 40;
constexpr long max_storeys = 7;
constexpr long max_section_types = 50;
constexpr long max_column_entries = 160;

constexpr long max_sweeps = 1000000;  // relaxation sweeps of one load case

// The labels of the unit system in the reports, in their fields, and the templates
// whose decimals follow the unit (two in t and tm, one in kN and kNm).
struct UnitLabels {
    const char* force;                // unit names: "t" / "kN"
    const char* moment;               // "tm" / "kNm"
    const char* load;                 // "t/m" / "kN/m"
    const char* modulus_unit;         // "kg/cm2" / "N/mm2": the modulus as typed
    const char* modulus;              // after the modulus of elasticity as typed
    const char* beam_load;            // head of one storey's column of beam loads
    const char* node_moment;          // head of one storey's column of node moments
    const char* floor_forces_line;    // units under the heading of the floor forces
    const char* beam_actions_line;    // units under the heading of the beam actions
    const char* column_actions_line;  // units under the heading of the column actions
    const char* load_value;           // storey and value of a beam load or node moment
    const char* floor_force_values;   // Fx, Fy and M of one floor
    const char* action_value;         // one end moment, shear or axial force
};

// Technical units: t, m, modulus in kg/cm2.
inline constexpr UnitLabels technical_labels{
    .force = "t",
    .moment = "tm",
    .load = "t/m",
    .modulus_unit = "kg/cm2",
    .modulus = " kg/cm2",
    .beam_load = "         (t/m) ",
    .node_moment = "         (tm)  ",
    .floor_forces_line = "               (m)         (m)         (t)         (t)         (tm)",
    .beam_actions_line = "                         sinistra (tm) destra (tm) sinistra (t)  destra (t)",
    .column_actions_line = "                           sup.  (tm)   inf.  (tm)       (t)    normale (t)",
    .load_value = "   ##  ####.## ",
    .floor_force_values = "     ####.##",
    .action_value = "   ######.## ",
};

// International units: kN, m, modulus in N/mm2.
inline constexpr UnitLabels si_labels{
    .force = "kN",
    .moment = "kNm",
    .load = "kN/m",
    .modulus_unit = "N/mm2",
    .modulus = " N/mm2 ",
    .beam_load = "         (kN/m)",
    .node_moment = "         (kNm) ",
    .floor_forces_line = "               (m)         (m)        (kN)        (kN)        (kNm)",
    .beam_actions_line = "                         sinistra(kNm) destra(kNm) sinistra(kN)  destra(kN)",
    .column_actions_line = "                           sup. (kNm)   inf. (kNm)      (kN)    normale(kN)",
    .load_value = "   ##  #####.# ",
    .floor_force_values = "     #####.#",
    .action_value = "   #######.# ",
};

// The switches of the run and what the unit system decides; made once at start-up.
struct Settings {
    bool si_units = false;               // "/I" or "/SI": kN, kN/m, kNm, modulus in N/mm2
    bool echo_data = false;              // "/C": echo the data as they are read
    float tolerance = 0.0005f;           // out-of-balance moment or force kept, in the run's units
    float modulus_to_force_per_m2 = 10;  // kg/cm2 to t/m2 (10) or N/mm2 to kN/m2 (1000)
    UnitLabels units = technical_labels;
    long sweep_cap = max_sweeps;         // sweeps of a load case before it counts as not converging
};

// The rows of a table given member by member in every frame: one per span (beam
// loads, beam sections) or one per column entry (node moments, column sections).
enum class MemberRows { spans, columns };

// The groups of the building section, in the order of the data file.
enum class BuildingGroup { none, counts, column_lists, geometry, materials, member_sections };

// The building section of the data file and the stiffness terms derived from it.
struct Building {
    BuildingGroup read_through = BuildingGroup::none;  // the last group read in full
    std::string title;
    long nx = 0, ny = 0, frames = 0;     // frames 1..nx parallel to x, then the y frames
    long storeys = 0, section_types = 0;
    float section_types_read = 0.0f;     // section types are tested against it
    long column_entries = 0;

    Table<long> frame_offset{max_frames};     // entries stored before the frame
    Table<long> frame_columns{max_frames};
    Table<float> frame_distance{max_frames};  // y of an x frame, x of a y frame (m)
    Table<float> column_number{max_column_entries};
    Table<float> storey_height{max_storeys};  // storey 1 is the lowest
    Table<float> span_length{max_column_entries};
    Table<float> section_b{max_section_types}, section_h{max_section_types};
    Table<float> section_inertia{max_section_types};
    float modulus_read = 0.0f;   // as typed, kg/cm2 or N/mm2
    float e_modulus = 0.0f;      // force per m2
    Table2<float> beam_section{max_column_entries, max_storeys};    // (span, floor)
    Table2<float> column_section{max_column_entries, max_storeys};  // (entry, storey)

    // Stiffness terms, computed once per run.
    Table2<float> beam_stiffness{max_column_entries, max_storeys};   // E J / L
    Table2<float> column_stiffness{max_column_entries, max_storeys}; // E J / h
    Table2<float> node_stiffness{max_column_entries, max_storeys};
    Table<float> stiffness_x{max_storeys}, stiffness_y{max_storeys};
    Table<float> centre_x{max_storeys}, centre_y{max_storeys};
    Table<float> torsion_stiffness{max_storeys};
    Table2<float> frame_arm{max_frames, max_storeys};   // signed lever arm about the centre

    bool is_x_frame(long t) const { return t <= nx; }
    // Position of the frame within its own direction (1, 2, ...).
    long position(long t) const { return is_x_frame(t) ? t : t - nx; }
    long first_entry(long t) const { return frame_offset(t) + 1; }
    long last_entry(long t) const { return frame_offset(t) + frame_columns(t); }
    // The last row of frame t in a table of spans (one fewer than the columns) or of columns.
    long last_row(long t, MemberRows rows) const {
        return rows == MemberRows::spans ? last_entry(t) - 1 : last_entry(t);
    }
    // Section type of a member, as a table index (checked when it was read).
    long beam_type(long k, long i) const { return telai::to_index(beam_section(k, i)); }
    long column_type(long k, long i) const { return telai::to_index(column_section(k, i)); }
};

// The loads of one load case and the load terms of the relaxation.
struct LoadCase {
    long number = 0;  // 1, 2, ... in the order of the data file
    bool beam_loads_present = false;
    bool node_moments_present = false;
    bool floor_forces_present = false;

    Table2<float> beam_load{max_column_entries, max_storeys};    // (span, floor)
    Table2<float> node_moment{max_column_entries, max_storeys};  // (entry, floor)
    Table<float> floor_point_x{max_storeys}, floor_point_y{max_storeys};
    Table<float> floor_fx{max_storeys}, floor_fy{max_storeys}, floor_moment{max_storeys};

    Table2<float> node_load{max_column_entries, max_storeys};
    Table<float> shear_x{max_storeys}, shear_y{max_storeys}, storey_torque{max_storeys};
};

// Degrees of freedom of one load case: node rotations, and for every storey its
// translations along x and y and its rotation about the storey's stiffness centre,
// each relative to the floor below (metres, radians; the rotation clockwise in plan).
struct Solution {
    Table2<float> node_rotation{max_column_entries, max_storeys};  // floor 0: column bases
    Table<float> storey_ux{max_storeys}, storey_uy{max_storeys}, storey_rotation{max_storeys};
    Table2<float> frame_drift{max_frames, max_storeys};  // drift, then floor displacement
    long sweeps = 0;
};

// End actions of every beam (span, floor) and column (entry, storey) of one load case.
struct MemberActions {
    Table2<float> beam_moment_left{max_column_entries, max_storeys};
    Table2<float> beam_moment_right{max_column_entries, max_storeys};
    Table2<float> beam_shear_left{max_column_entries, max_storeys};
    Table2<float> beam_shear_right{max_column_entries, max_storeys};
    Table2<float> column_moment_top{max_column_entries, max_storeys};
    Table2<float> column_moment_bottom{max_column_entries, max_storeys};
    Table2<float> column_shear{max_column_entries, max_storeys};
    Table2<float> column_axial{max_column_entries, max_storeys};
};

// The displacement of one floor at one frame, as the report prints it, and the
// shear the frame carries in the storey below that floor, which the export gives.
struct FrameFloorDisplacement {
    long frame = 0;
    long floor = 0;
    float displacement = 0.0f;  // mm
    std::optional<float> shear; // none when it cannot be stored (see frame_shear)
};

// The results of one load case, read by the report, the export and the drawing
// sheets: the end actions of the members and the floor displacements of every
// frame in mm, each with the frame's storey shear. The displacements are worked
// out before the report, in the order it prints them; the first that cannot be
// stored (a fatal error such as "Overflow") ends them, its error is kept in `stop`,
// and the report raises it at that figure's row.
struct LoadCaseResults : telai::FiguresUpToStop {
    long load_case = 0;
    MemberActions actions;
    std::vector<FrameFloorDisplacement> floor_displacements;  // frame by frame, floors from the top
};

// A load case's results as the combinations take them, and a combination's
// results: what the report prints, and the storey movements that the export gives
// (in `solution`, storey_ux, storey_uy and storey_rotation only).
struct CaseResults {
    LoadCaseResults results;
    Solution solution;
};

// The envelope of the load combinations: for every end action of the report's
// tables, its extremes over the combinations, indexed as MemberActions.
struct ActionEnvelope {
    Table2<telai::Extremes> beam_moment_left{max_column_entries, max_storeys};
    Table2<telai::Extremes> beam_moment_right{max_column_entries, max_storeys};
    Table2<telai::Extremes> beam_shear_left{max_column_entries, max_storeys};
    Table2<telai::Extremes> beam_shear_right{max_column_entries, max_storeys};
    Table2<telai::Extremes> column_moment_top{max_column_entries, max_storeys};
    Table2<telai::Extremes> column_moment_bottom{max_column_entries, max_storeys};
    Table2<telai::Extremes> column_shear{max_column_entries, max_storeys};
    Table2<telai::Extremes> column_axial{max_column_entries, max_storeys};
};

}  // namespace dulik
