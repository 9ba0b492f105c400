// The checks of the storeys both codes ask after a linear analysis, static or
// modal: the damage-limitation drift of every frame and storey (NTC 2018
// §7.3.6.1 from the SLD response; EN 1998-1 §4.4.3.2 ν·dr from the ultimate
// state's amplified displacements) and the second-order coefficient θ of every
// storey and direction (NTC 2018 §7.3.1, EN 1998-1 §4.4.2.2), with the factor
// 1/(1 − θ) that the largest θ of a direction lays on all its seismic effects.
// A check's limit and value are ratios to the storey height.
#pragma once
#include <array>
#include <optional>
#include <vector>

#include "sisma/response_spectrum.h"

namespace sisma {

constexpr double default_drift_limit = 0.005;   // brittle infills tied to the frame
constexpr double default_nu = 0.5;               // EC8: importance classes I and II

struct DriftCheck {
    double drift = 0;     // the damage-limitation drift, m (EC8: ν·dr)
    double limit = 0;     // the limit over the storey height
    double value = 0;     // drift / h
    bool verified = true;
};

// value <= limit: verified (a value that equals the limit passes).
DriftCheck drift_check(double drift, double height, double limit);

enum class SecondOrderVerdict {
    negligible,        // θ <= 0.1
    amplified,         // 0.1 < θ <= 0.2: the effects times 1/(1 − θ)
    needs_analysis,    // 0.2 < θ <= 0.3: a second-order analysis is needed (not verified)
    not_allowed        // θ > 0.3
};

struct SecondOrderCheck {
    double theta = 0;     // P·dr / (V·h)
    double factor = 1;    // 1/(1 − θ) when amplified, else 1
    SecondOrderVerdict verdict = SecondOrderVerdict::negligible;
    bool verified() const { return verdict == SecondOrderVerdict::negligible || verdict == SecondOrderVerdict::amplified; }
};

// θ = P·dr / (V·h): P the weight at and above the storey, dr its drift (m), V its
// shear (P's units), h its height (m). A storey without shear and without drift
// has θ = 0; a drift without shear is not allowed.
SecondOrderCheck second_order(double P, double drift, double V, double height);

// The largest 1/(1 − θ) of a direction's storeys whose θ is in 0.1 ... 0.2; 1 when none.
double second_order_factor(const std::vector<SecondOrderCheck>& storeys);

// The checks of one analysis.
struct StoreyChecks {
    // Per direction (x, y), per storey: θ from that direction's response with the
    // torsion, amplified displacements, not combined; and its factor.
    std::array<std::vector<SecondOrderCheck>, 2> second_order;
    std::array<double, 2> factor{1, 1};
    // The design response: each direction's amplified response times its factor,
    // the two directions combined.
    Eigen::VectorXd design;
    // Per frame, per storey: the damage-limitation drift (none without SLD, NTC 2018).
    std::vector<std::vector<DriftCheck>> drift;
    bool drift_checked = false;
};

struct CheckSettings {
    Code code = Code::ntc2018;
    double drift_limit = default_drift_limit;
    double nu = default_nu;
};

// The checks of the ultimate response `uls` and, NTC 2018, the damage-limitation
// response `sld` (none: the drift check is not made).
StoreyChecks storey_checks(const BuildingModel& building, const ActionData& data, const SpectrumResponse& uls,
                           const std::optional<SpectrumResponse>& sld, const CheckSettings& settings);

// The response of a direction times its factor, the directions combined.
Eigen::VectorXd design_response(const SpectrumResponse& r, const std::array<double, 2>& factor);

}  // namespace sisma
