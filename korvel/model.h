// The tables of one KORVEL run: its settings, the frame as read, the equation
// numbering, the four pieces of the stiffness storage and the tables of the
// current load condition. Every quantity is a stored single-precision real;
// node, member and section numbers are whole numbers counted from 1.
#pragma once
#include <string>
#include <vector>

#include "combinations/envelope.h"
#include "core/figures_up_to_stop.h"
#include "core/numeric.h"

namespace korvel {

using telai::Table;
using telai::Table2;

// Fixed sizes of the frame tables.
constexpr long max_nodes = 300;
constexpr long max_members = 500;
constexpr long max_beams = 12;           // inextensible horizontal beams
constexpr long max_sections = 50;
constexpr long max_equations = 600;
constexpr long beam_list_capacity = max_nodes + max_beams;  // terminators included

// The unit names of the report tables, as they are printed (the headings keep
// their column alignment in each system of units).
struct UnitLabels {
    std::string modulus;           // after both moduli of the data report
    std::string nodal_loads;       // heading of the nodal loads
    std::string member_loads;      // heading of the loads on the members
    std::string member_actions;    // heading of the member end actions
    std::string support_actions;   // heading of the actions on the supports
    std::string force;             // "t" / "kN"
    std::string moment;            // "tm" / "kNm"
};

// The switches of the run and what the system of units chooses: technical units
// (t, m, kg/cm2) or, under /SI, the international system (kN, m, N/mm2). Made
// once from the command tail (settings_from_switches), passed to the steps.
struct Settings {
    bool si_units = false;            // /SI
    bool echo_data = false;           // /C: data echoed on the output unit as read
    bool shear_deformation = false;   // /D: members with shear deformation
    bool storey_stiffness = false;    // /R: storey stiffness after each load condition
    UnitLabels units;
    int modulus_factor = 0;           // E for computation: kg/cm2 x 10 = t/m2, N/mm2 x 1000 = kN/m2
    std::string load_template;        // one load value of the load report
    std::string action_template;      // one member end action (support actions: "##" before it)
    float support_threshold = 0.0f;   // |Fx| + |Fy| + |M| up to which a node has no support row
};

// The frame group of the data file.
struct Frame {
    std::string title;
    long node_count = 0;
    long member_count = 0;
    long beam_count = 0;      // inextensible horizontal beams
    long section_count = 0;   // section types

    Table<float> node_x{max_nodes}, node_y{max_nodes};    // m
    Table<std::string> code{max_nodes};                   // constraint code as read
    Table2<float> spring{max_nodes, 3};                   // spring constant per direction
    bool elastic = false;                                 // some direction coded "C"

    Table<long> beam_list{beam_list_capacity};  // nodes of each beam, each list closed by 0

    float e_read = 0.0f;   // modulus as read: kg/cm2 or N/mm2
    float e = 0.0f;        // modulus for computation: t/m2 or kN/m2
    float g = 0.0f;        // shear modulus for computation: 0.45 E
    float g_read = 0.0f;   // shear modulus in the units of the modulus as read: 0.45 E (shown under /D)

    Table<float> width{max_sections}, depth{max_sections};          // b, h (m)
    Table<float> sec_area{max_sections}, sec_inertia{max_sections}; // A = b h, I = b h^3/12

    Table<long> start{max_members}, end{max_members}, section{max_members};
    Table<float> start_as_read{max_members}, end_as_read{max_members};   // end nodes as printed
    Table<float> area{max_members}, inertia{max_members};           // copied from the section
};

// Character j (1..3) of a node's constraint code, 0 when the code is shorter.
char code_char(const Frame& frame, long node, int j);

// Equation numbers: per node and direction (1 horizontal, 2 vertical, 3 rotation)
// 0 for a fixed direction, k > 0 for equation k. Beam equations come first.
struct Equations {
    Table2<long> number{max_nodes, 3};
    long nb = 0;   // beam equations 1..nb
    long ni = 0;   // all equations
    long n = 0;    // node equations nb+1..ni
    long sb = 0;   // semiband of the node band
    long bw = 1;   // band width 2 sb + 1
    Table<long> beam_equation{max_beams};   // per beam, its equation (0 when fixed)
};

// The global stiffness matrix in four pieces, sized from the numbering.
// After the factorisation the same storage holds the multipliers (upper
// positions of each pivot column) and the reduced lower-triangular system.
struct Stiffness {
    long nb = 0, n = 0, sb = 0, bw = 1;
    Table2<float> beam;        // BB: nb x nb
    Table2<float> beam_node;   // BN: nb x N, (l, i) couples beam equation l with node equation nb + i
    Table2<float> node_beam;   // NB: N x nb
    Table2<float> band;        // N x bw, node equations (i, j) in row i, column j - i + sb + 1

    // Coefficient of node equations i and j, |i - j| <= sb.
    float& a(long i, long j) { return band(i, j - i + sb + 1); }
};

// Loads of one load condition; after the results the nodal loads hold the
// actions passed to the supports.
struct Loads {
    float nodal_load_count_read = 0, member_load_count_read = 0;   // record counts as read
    long nodal_load_count = 0, member_load_count = 0;              // the same, rounded: records read
    Table2<float> nodal{max_nodes, 3};     // Fx, Fy, M
    Table2<float> member{max_members, 2};  // px, py per metre of member
};

// End actions of every member for the current load condition.
struct MemberActions {
    Table<float> m1{max_members}, m2{max_members};
    Table<float> t1{max_members}, t2{max_members};
    Table<float> n1{max_members}, n2{max_members};
};

// Storey table: one row per nodal-load record of the load condition.
struct StoreyRow {
    long node = 0;
    float force = 0.0f;   // Fx of the record as read
    float shear = 0.0f;   // sum of the forces of this row and the rows above
};

// The results of one load condition, held as the report prints them and as the
// export hands them on: displacements in cm, rotations in radians x 100, end
// actions and support actions in the force and moment units of the run, storey
// drift in cm and storey stiffness in t/mm (kN/mm).
struct NodeMovement {
    long node = 0;
    float dx = 0.0f, dy = 0.0f, rotation = 0.0f;
};

// The actions at one end of a member, in the member's own axes: N positive in
// tension, M positive when it stretches the side opposite to the transverse axis,
// V = dM/ds.
struct EndActions {
    float axial = 0.0f, shear = 0.0f, moment = 0.0f;
};

struct MemberResult {
    long member = 0;
    EndActions start = {}, end = {};
};

// What a node passes to its support (or, for a free node, its out-of-balance);
// only the nodes the report lists, those with |Fx| + |Fy| + |M| over the threshold.
struct SupportAction {
    long node = 0;
    float fx = 0.0f, fy = 0.0f, moment = 0.0f;
};

struct StoreyResult {
    long storey = 0;          // 1 the lowest, in the order of the nodal-load records
    float shear = 0.0f;       // storey shear
    float drift = 0.0f;       // displacement relative to the storey below, cm
    float stiffness = 0.0f;   // shear over drift, t/mm (kN/mm)
};

// The results of a load condition (or of a combination), computed before the
// report prints them, table by table. The first result that cannot be had, a value
// too large to be stored ("Overflow") or a storey that does not move ("Division by
// zero"), ends them: its error is kept in `stop`, and the report prints the rows
// before it and raises the stop at that row. The rows each table is due are
// counted here, so that a table holding fewer of them is the one the stop falls
// in; the tables after the node table are there only when every node's movement
// could be stored.
struct ConditionResults : telai::FiguresUpToStop {
    long condition = 0;
    long node_rows = 0;     // rows due in the node table: one per node of the frame
    std::vector<NodeMovement> nodes = {};
    std::vector<MemberResult> members = {};
    std::vector<SupportAction> supports = {};
    long storey_rows = 0;   // under /R, rows due in the storey table: one per nodal-load record
    std::vector<StoreyResult> storeys = {};

    bool nodes_complete() const { return static_cast<long>(nodes.size()) >= node_rows; }
};

// A load condition's results kept for the load combinations: the rows of its
// record, and what every node passes to its support (the record lists only the
// nodes over the threshold, a combination may lift another one over it).
struct KeptCondition {
    std::vector<NodeMovement> nodes = {};
    std::vector<MemberResult> members = {};
    std::vector<SupportAction> supports = {};   // nodes 1..node_count
};

// The envelope of the combinations at the two ends of one member.
struct EndEnvelope {
    telai::Extremes axial, shear, moment;
};
struct MemberEnvelope {
    long member = 0;
    EndEnvelope start, end;
};

}  // namespace korvel
