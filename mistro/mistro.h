// MISTRO: a regular multi-storey plane frame (column lines and storeys, rigid
// floors, fixed base) under beam loads, node moments and floor forces, solved by
// Gauss-Seidel relaxation of the slope-deflection equations.
//
// Indices: column i = 1..column_count from the left, span i between column i and
// column i+1, storey and floor j = 1..storey_count from the bottom (storey j lies
// between floor j-1 and floor j, floor 0 is the fixed base).
// Signs: forces, drifts and displacements positive to the right, rotations and
// moments positive clockwise, beam loads positive downwards.
#pragma once
#include <string>

#include "numeric.h"

namespace mistro {

using telai::Table;
using telai::Table2;

// Fixed sizes of the tables.
constexpr long max_storeys = 10;
constexpr long max_section_types = 50;
constexpr long max_columns = 120;

// Switches read from the command tail, set once at start-up.
struct Settings {
    bool use_si = false;           // "/SI": kN, m, kN/m, kNm; modulus in N/mm2
    bool echo_data = false;        // "/C": every value echoed as it is read
    bool frame_stiffness = false;  // "/R": storey stiffness of each frame
    float tolerance = 0.0005f;     // absolute residual of the relaxation
};
Settings settings_from_switches(bool use_si, bool echo_data, bool frame_stiffness);

// The frame as read from the data file.
struct FrameData {
    std::string title;
    long storey_count = 0;
    long section_type_count = 0;
    long column_count = 0;
    Table<float> column_label{max_columns + 1};
    Table<float> storey_height{max_storeys + 1};
    long positive_height_count = 0;                       // storeys with height > 0
    Table2<float> column_height{max_columns + 1, max_storeys + 1};
    Table<float> span_length{max_columns + 1};
    float modulus_as_read = 0.0f;                         // kg/cm2 or N/mm2
    float elastic_modulus = 0.0f;                         // t/m2 or kN/m2
    Table<float> section_width{max_section_types + 1};
    Table<float> section_depth{max_section_types + 1};
    Table<float> section_inertia{max_section_types + 1};
    Table2<float> beam_section{max_columns + 1, max_storeys + 1};    // span, floor
    Table2<float> column_section{max_columns + 1, max_storeys + 1};  // column, storey

    long span_count() const { return column_count > 1 ? column_count - 1 : 0; }
    float beam_inertia(long i, long j) const;    // inertia of the beam of span i, floor j
    float column_inertia(long i, long j) const;  // inertia of column i, storey j
};

// One load case as read.
struct LoadCase {
    long number = 0;  // 1, 2, ... in the order of the data file
    bool has_beam_loads = false;
    bool has_node_moments = false;
    bool has_floor_forces = false;
    Table2<float> beam_load{max_columns + 1, max_storeys + 1};    // span, floor
    Table2<float> node_moment{max_columns + 1, max_storeys + 1};  // column, floor
    Table<float> floor_force{max_storeys + 1};
};

// Member stiffness terms, computed once per run.
struct MemberTerms {
    Table2<float> beam_stiffness{max_columns + 1, max_storeys + 1};
    Table2<float> column_stiffness{max_columns + 1, max_storeys + 1};
    Table2<float> node_stiffness_sum{max_columns + 1, max_storeys + 1};
    Table<float> storey_lateral_sum{max_storeys + 1};
};

// Load terms of one load case.
struct LoadTerms {
    Table2<float> node_load{max_columns + 1, max_storeys + 1};
    Table<float> storey_shear{max_storeys + 1};
};

// Unknowns of one load case.
struct Solution {
    Table2<float> node_rotation{max_columns + 1, max_storeys + 1};  // radians
    Table<float> storey_drift{max_storeys + 1};                     // metres
    long sweeps = 0;
};

// End actions of one load case and the floor displacements.
struct MemberActions {
    Table2<float> beam_moment_left{max_columns + 1, max_storeys + 1};
    Table2<float> beam_moment_right{max_columns + 1, max_storeys + 1};
    Table2<float> beam_shear_left{max_columns + 1, max_storeys + 1};
    Table2<float> beam_shear_right{max_columns + 1, max_storeys + 1};
    Table2<float> column_moment_top{max_columns + 1, max_storeys + 1};
    Table2<float> column_moment_bottom{max_columns + 1, max_storeys + 1};
    Table2<float> column_shear{max_columns + 1, max_storeys + 1};
    Table2<float> column_axial_force{max_columns + 1, max_storeys + 1};
    Table<float> floor_displacement{max_storeys + 1};  // metres
};

// The separate plane frames of the data set (spans without beams divide them).
// One entry per column is enough for every possible layout.
struct Frames {
    Table<long> frame_end{max_columns + 1};  // last column of frame t
    long frame_count = 0;
};

// Input (the echo goes to the output unit under "/C", messages to the console).
void read_frame(FrameData& frame, const Settings& settings);
// False when the load cases have ended (end of data or three zero flags).
bool read_load_case(const FrameData& frame, const Settings& settings, LoadCase& load);

// Data tables of the report.
void print_frame_tables(const FrameData& frame, const Settings& settings);
void print_load_tables(const FrameData& frame, const Settings& settings, const LoadCase& load);

// Stiffness and load terms; a zero span or column height is a data error.
void compute_member_terms(const FrameData& frame, MemberTerms& terms);
void compute_load_terms(const FrameData& frame, const LoadCase& load, LoadTerms& load_terms);

// Relaxation sweeps until no equation changes its unknown.
constexpr long max_sweeps = 1000000;
void solve_load_case(const FrameData& frame, const MemberTerms& terms, const LoadTerms& load_terms,
                     const Settings& settings, long load_case_number, Solution& solution);

// Member actions from the solution; turns the drifts into floor displacements.
void compute_member_actions(const FrameData& frame, const MemberTerms& terms, const LoadCase& load,
                            Solution& solution, MemberActions& actions);
void print_results(const FrameData& frame, const Settings& settings, const MemberActions& actions);

// Storey stiffness of the frames ("/R").
void find_frames(const FrameData& frame, Frames& frames);
void print_frame_stiffness(const FrameData& frame, const Settings& settings, const Frames& frames,
                           const MemberActions& actions);

}  // namespace mistro
