// Tables of DULIK: a building of plane frames parallel to x and y, tied at every
// floor by a slab rigid in its own plane. All quantities are single-precision reals;
// the tables are dimensioned once to the program's limits and indexed from 1.
#pragma once
#include <string>

#include "numeric.h"

namespace dulik {

using telai::Table;
using telai::Table2;

constexpr long max_frames = 40;
constexpr long max_storeys = 7;
constexpr long max_section_types = 50;
constexpr long max_column_entries = 160;

// Switch values, set once at start-up.
struct Settings {
    bool si_units = false;    // "/I": kN, kN/m, kNm, modulus in N/mm2
    bool echo_input = false;  // "/C": echo the data as they are read
    float tolerance = 0.0005f;
};
Settings& settings();
void set_unit_system(bool si_units);
inline bool echo() { return settings().echo_input; }

// The line of hyphens that frames the echo of each data group.
inline constexpr const char* hyphens = "------------------------------------------------------------";

// The building section of the data file and the stiffness terms derived from it.
struct Building {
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

// Degrees of freedom of one load case and the member actions derived from them.
struct Solution {
    Table2<float> node_rotation{max_column_entries, max_storeys};  // floor 0: column bases
    Table<float> storey_ux{max_storeys}, storey_uy{max_storeys}, storey_rotation{max_storeys};
    Table2<float> frame_drift{max_frames, max_storeys};  // drift, then floor displacement
    long sweeps = 0;

    Table2<float> beam_moment_left{max_column_entries, max_storeys};
    Table2<float> beam_moment_right{max_column_entries, max_storeys};
    Table2<float> beam_shear_left{max_column_entries, max_storeys};
    Table2<float> beam_shear_right{max_column_entries, max_storeys};
    Table2<float> column_moment_top{max_column_entries, max_storeys};
    Table2<float> column_moment_bottom{max_column_entries, max_storeys};
    Table2<float> column_shear{max_column_entries, max_storeys};
    Table2<float> column_axial{max_column_entries, max_storeys};
};

// " 3 x", "12 x": the frame's position in its direction and its axis letter.
std::string frame_label(const Building& b, long t);

}  // namespace dulik
