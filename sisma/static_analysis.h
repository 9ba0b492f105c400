// The static linear analysis, the lateral force method (NTC 2018 §7.3.3.2,
// EN 1998-1 §4.3.3.2): the behaviour factor, the fundamental period from the
// height, the storey forces from the design spectrum at that period, and whether
// the code allows the method for the building. Double precision, storeys from the
// ground up, weights and forces in the building's units.
#pragma once
#include <optional>
#include <vector>

#include "spectrum.h"

namespace sisma {

// q = q0·KR, KR = 1 for a building regular in height, 0.8 otherwise.
double behaviour_factor(double q0, bool regular_in_height);

// T1 = C1·H^(3/4) (s), H the height above the base (m): valid up to 40 m, none
// above. C1 = 0.075 for reinforced-concrete frames.
constexpr double period_formula_height_limit = 40;
constexpr double concrete_frame_C1 = 0.075;
std::optional<double> period_from_height(double C1, double H);

// λ: 0.85 when NTC 2018: at least 3 storeys and T1 < 2·TC; EC8: more than 2
// storeys and T1 <= 2·TC; otherwise 1.
double correction_factor(Code code, long storeys, double T1, double TC);

// Why the code does not allow the method: the building is not regular in height,
// or T1 passes one of the code's bounds (NTC 2018: 2.5·TC and TD; EC8: 4·TC and 2 s).
enum class Obstacle { not_regular_in_height, beyond_2_5_TC, beyond_TD, beyond_4_TC, beyond_2_s };
struct StaticObstacle {
    Obstacle which;
    double bound = 0;   // the bound on T1 that is passed, s (0 for the regularity)
};

// Every reason that rules the method out, in the order above: none when allowed.
std::vector<StaticObstacle> static_obstacles(bool regular_in_height, double T1, const Spectrum& s);

struct LateralForces {
    double T1 = 0;
    double Sd = 0;        // Sd(T1), g
    double lambda = 1;
    double W = 0;         // the seismic weight, Σ Wi
    double Fh = 0;        // Sd(T1)·W·λ
    std::vector<double> levels;   // zi, the floors' heights above the base
    std::vector<double> forces;   // Fi = Fh·zi·Wi / Σ zj·Wj, ground up
};

// The storey forces of the design spectrum `s` at T1 for the storeys of
// `heights` (each from the floor below) and `weights`. All weights nil: no force.
LateralForces lateral_forces(const Spectrum& s, double T1, const std::vector<double>& heights,
                             const std::vector<double>& weights);

}  // namespace sisma
