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
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "combinations/envelope.h"
#include "core/figures_up_to_stop.h"
#include "core/numeric.h"

namespace mistro {

using telai::Table;
using telai::Table2;

// Fixed sizes of the tables.
constexpr long max_storeys = 10;
constexpr long max_section_types = 50;
constexpr long max_columns = 120;
// Sweeps of the relaxation after which a load case counts as not converging.
constexpr long max_sweeps = 1000000;

// The units of the report: the names it prints and the decimals its figures keep
// (one fewer in SI, a kN being about a tenth of a t).
struct UnitLabels {
    std::string force;          // "t" / "kN"
    std::string moment;         // "tm" / "kNm"
    std::string load;           // "t/m" / "kN/m"
    std::string stiffness;      // "t/mm" / "kN/mm"
    std::string modulus;        // "kg/cm2" / "N/mm2": the modulus as read
    int force_decimals = 0;     // forces, moments and beam loads
    int stiffness_decimals = 0; // storey stiffness of the frames
};

// The switches of the run and what the units decide, made once at start-up.
struct Settings {
    bool si_units = false;          // "/SI" or "/I": kN, m, kN/m, kNm; modulus in N/mm2
    bool echo_data = false;         // "/C": every value echoed as it is read
    bool storey_stiffness = false;  // "/R": storey stiffness of each frame
    UnitLabels units;
    long modulus_factor = 0;        // modulus as read to t/m2 or kN/m2
    float tolerance = 0.0f;         // absolute residual of the relaxation
    long sweep_cap = max_sweeps;    // sweeps of a load case before it counts as not converging
};

// The groups of the frame's data, in the order of the data file.
enum class FrameGroup { none, counts, column_labels, heights, spans_and_modulus, section_types, member_sections };

// The frame as read from the data file.
struct FrameData {
    FrameGroup read_through = FrameGroup::none;           // the last group read in full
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
    // Inertia of the beam of span i, floor j.
    float beam_inertia(long i, long j) const { return section_inertia(telai::to_index(beam_section(i, j))); }
    // Inertia of column i, storey j.
    float column_inertia(long i, long j) const { return section_inertia(telai::to_index(column_section(i, j))); }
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

// How the relaxation of a load case ended.
struct RelaxationOutcome {
    enum Kind {
        converged,               // a whole sweep changed no unknown
        zero_lateral_stiffness,  // a storey to be moved has no column stiffness
        sweep_cap,               // settings.sweep_cap sweeps without converging
        values_repeat,           // out of balance, while the sweeps leave the values as they were
                                 // or bring them back to an earlier sweep's: they would repeat to the cap
    } kind = converged;
    long storey = 0;             // the storey without lateral stiffness
    long period = 0;             // values_repeat: sweeps between equal values (1: unchanged)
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

// The storey shear of each separate frame and the drift they share, per load case.
struct FrameShears {
    Table2<float> frame_shear{max_columns + 1, max_storeys + 1};  // frame, storey
    Table<float> relative_displacement{max_storeys + 1};          // storey drift, metres
};

// The displacement of one floor as the report prints it.
struct FloorDisplacement {
    long floor = 0;
    float displacement = 0.0f;  // mm
};

// One separate frame in one storey ("/R"), as the report prints it.
struct FrameStoreyStiffness {
    long frame = 0;
    long storey = 0;
    float shear = 0.0f;              // the frame's share of the storey shear
    float drift = 0.0f;              // storey drift, mm
    std::optional<float> stiffness;  // shear per mm of drift; none when the storey does not drift
};

// The results of one load case, read by the report, the export and the drawing
// sheets: the end actions of the members and the figures derived from them (floor
// displacements in mm; under "/R" the shears, drifts and stiffness of the separate
// frames). The derived figures are worked out before the report, in the order it
// prints them; the first that cannot be stored (a fatal error such as "Overflow")
// ends them, its error is kept in `stop`, and the report raises it at that
// figure's row.
struct LoadCaseResults : telai::FiguresUpToStop {
    long load_case = 0;
    MemberActions actions;
    std::vector<FloorDisplacement> floor_displacements;   // floors from the top
    bool frame_shears_known = false;                      // "/R": frame_shears worked out
    FrameShears frame_shears;
    std::vector<FrameStoreyStiffness> storey_stiffness;   // frame by frame, storeys from the top
};

// The envelope of the load combinations: for every end action of the report's
// tables, its extremes over the combinations, indexed as MemberActions.
struct ActionEnvelope {
    Table2<telai::Extremes> beam_moment_left{max_columns + 1, max_storeys + 1};
    Table2<telai::Extremes> beam_moment_right{max_columns + 1, max_storeys + 1};
    Table2<telai::Extremes> beam_shear_left{max_columns + 1, max_storeys + 1};
    Table2<telai::Extremes> beam_shear_right{max_columns + 1, max_storeys + 1};
    Table2<telai::Extremes> column_moment_top{max_columns + 1, max_storeys + 1};
    Table2<telai::Extremes> column_moment_bottom{max_columns + 1, max_storeys + 1};
    Table2<telai::Extremes> column_shear{max_columns + 1, max_storeys + 1};
    Table2<telai::Extremes> column_axial_force{max_columns + 1, max_storeys + 1};
};

}  // namespace mistro
