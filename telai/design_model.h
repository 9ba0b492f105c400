// The design of every frame under its own share of the seismic action and the
// vertical loads of its floors: the load cases the chain writes into each frame's
// design data file, the combinations of the code, and the envelope of the member
// actions that the frame's program gives back.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace catena {

// The area loads of one storey's floor (t/m2 or kN/m2): structural and other
// permanent loads, the variable load with its combination factor ψ2 and, for
// Eurocode 8, φ of the seismic weight (absent: 1 for the top storey, 0.5 below).
struct VerticalLoads {
    float G1 = 0.0f;
    float G2 = 0.0f;
    float Q = 0.0f;
    float psi2 = 0.3f;
    std::optional<float> phi;
};

enum class LoadKind { G1, G2, Q, seismic };

// One load case of a frame's design data file, numbered from 1 in the file's order.
struct DesignLoadCase {
    std::string name;                    // "G1", "G2", "Q", "Q psi2=0.6", "Ex e+", ...
    LoadKind kind = LoadKind::G1;
    float psi2 = 0.0f;                   // of a Q case: the factor of its storeys
    char axis = 'x';                     // of a seismic case: the direction of the action
    int eccentricity_sign = 0;           // +1, -1, or 0 without the accidental eccentricity
    int mode = 0;                        // modal distribution: the mode (from 1), or 0 for the accidental torsion
    std::vector<float> storey_forces;    // of a seismic case: the frame's force at each floor, ground up
};

// One combination of the code: its name (at most 12 characters, as the programs'
// envelope prints it) and the factor of each load case it takes, by number.
struct DesignCombination {
    std::string name;
    std::vector<std::pair<long, float>> factors;
    std::string rule;                    // the modal ones: how the chain adds the seismic action E ("": none)
};

// The largest and smallest value of one action over the combinations, each with
// the combination that gives it; `given` is false where the program gives none
// (the axial force of a MISTRO beam).
struct Extreme {
    bool given = false;
    float max = 0.0f, min = 0.0f;
    std::string max_combination, min_combination;
};

struct EndActions {
    Extreme N, V, M;
};

// One member of a frame, named as its program names it: a KORVEL member by its
// number; a MISTRO beam by its floor and span, a column by its storey and column
// (positions from the left, floors and storeys from the ground up). `start` is the
// left end of a beam, the foot of a column, the first node of a KORVEL member.
struct MemberDesign {
    enum class Kind { member, beam, column } kind = Kind::member;
    long number = 0;                     // KORVEL's member
    long level = 0;                      // a beam's floor, a column's storey
    long place = 0;                      // a beam's span, a column's column
    EndActions start, end;
};

struct FrameDesign {
    std::string base;                    // "progetto/7_mistro_x1": the design run's files
    std::vector<DesignLoadCase> load_cases;
    std::vector<DesignCombination> combinations;
    std::vector<MemberDesign> members;
};

// The whole building's design step.
struct BuildingDesign {
    std::string distribution;            // "quarne", "dulik" (or "modale"): the frames' seismic shares
    std::string distribution_reason;     // "data nel file" or why it is the default
    bool eccentric = false;              // four seismic cases (with the accidental eccentricity) or two
    bool theta_checked = false;          // θ known from the response to a code's spectrum
    float theta_factor_x = 1.0f;         // 1/(1 - θ) of each direction's seismic effects
    float theta_factor_y = 1.0f;
    std::vector<FrameDesign> frames;     // in the order of the building file
};

}  // namespace catena
