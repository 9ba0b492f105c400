/*
 * Works out the static method in separate steps that share no state. A caller gets a period, for
 * instance from period_from_height, asks static_obstacles whether the method applies, and passes
 * the period to lateral_forces. That function tests no obstacle itself, so the question has to be
 * asked beforehand.
 */
#include "static_analysis.h"

#include <cmath>

namespace sisma {

double behaviour_factor(double q0, bool regular_in_height) { return q0 * (regular_in_height ? 1.0 : 0.8); }

std::optional<double> period_from_height(double C1, double H) {
    if (H > period_formula_height_limit) return std::nullopt;
    return C1 * std::pow(H, 0.75);
}

double correction_factor(Code code, long storeys, double T1, double TC) {
    // With TC = 0.5 s, three storeys and T1 = 1.0 s, NTC 2018 gives 1.0 and EC8 0.85; on whole
    // storeys the two counts agree.
    const bool reduced = code == Code::ntc2018 ? storeys >= 3 && T1 < 2 * TC : storeys > 2 && T1 <= 2 * TC;
    return reduced ? 0.85 : 1.0;
}

std::vector<StaticObstacle> static_obstacles(bool regular_in_height, double T1, const Spectrum& s) {
    std::vector<StaticObstacle> obstacles;
    if (!regular_in_height) obstacles.push_back({Obstacle::not_regular_in_height, 0});
    auto bound = [&](Obstacle which, double limit) {
        if (T1 > limit) obstacles.push_back({which, limit});
    };
    if (s.code == Code::ntc2018) {
        bound(Obstacle::beyond_2_5_TC, 2.5 * s.TC);
        bound(Obstacle::beyond_TD, s.TD);
    } else {
        bound(Obstacle::beyond_4_TC, 4 * s.TC);
        bound(Obstacle::beyond_2_s, 2.0);
    }
    return obstacles;
}

LateralForces lateral_forces(const Spectrum& s, double T1, const std::vector<double>& heights,
                             const std::vector<double>& weights) {
    LateralForces f;
    f.T1 = T1;
    f.Sd = design(s, T1);
    f.lambda = correction_factor(s.code, static_cast<long>(heights.size()), T1, s.TC);
    double z = 0, zW = 0;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        z += heights[i];
        f.levels.push_back(z);
        f.W += weights[i];
        zW += z * weights[i];
    }
    f.Fh = f.Sd * f.W * f.lambda;
    // A second pass, because each share needs the complete sum zW; `weights` must have an entry
    // for every height.
    for (std::size_t i = 0; i < heights.size(); ++i)
        f.forces.push_back(zW > 0 ? f.Fh * f.levels[i] * weights[i] / zW : 0.0);
    return f;
}

}  // namespace sisma
