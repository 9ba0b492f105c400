/*
 * Turns the response of an analysis into verdicts for each storey. The second-order coefficients
 * come first, because the factor they give a direction scales its response before the two
 * directions are combined. Under EC8 the drift check reads that scaled design response, under NTC
 * 2018 the separate SLD response. The layout taken from the building says where each drift and
 * shear lies in the vectors, so the responses must come from the same building.
 */
#include "sisma/storey_checks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sisma {

DriftCheck drift_check(double drift, double height, double limit) {
    DriftCheck c;
    c.drift = drift;
    c.limit = limit;
    c.value = drift / height;
    c.verified = c.value <= limit;
    return c;
}

SecondOrderCheck second_order(double P, double drift, double V, double height) {
    SecondOrderCheck c;
    // Zero drift is tested before zero shear, so 0/0 becomes 0 and not NaN. The infinity given to
    // a drift without shear fails every comparison below and ends as not_allowed.
    if (drift == 0) c.theta = 0;
    else if (V == 0) c.theta = std::numeric_limits<double>::infinity();
    else c.theta = P * drift / (V * height);
    if (c.theta <= 0.1) {
        c.verdict = SecondOrderVerdict::negligible;
    } else if (c.theta <= 0.2) {
        c.verdict = SecondOrderVerdict::amplified;
        c.factor = 1 / (1 - c.theta);
    } else if (c.theta <= 0.3) {
        c.verdict = SecondOrderVerdict::needs_analysis;
    } else {
        c.verdict = SecondOrderVerdict::not_allowed;
    }
    return c;
}

double second_order_factor(const std::vector<SecondOrderCheck>& storeys) {
    double factor = 1;
    // Storeys above 0.2 add nothing here: θ of 0.15 and 0.25 give 1/0.85 = 1.176, and the second
    // storey shows only in its own verdict.
    for (const SecondOrderCheck& c : storeys)
        if (c.verdict == SecondOrderVerdict::amplified) factor = std::max(factor, c.factor);
    return factor;
}

Eigen::VectorXd design_response(const SpectrumResponse& r, const std::array<double, 2>& factor) {
    return combine_directions(factor[0] * r.directions[0].amplified, factor[1] * r.directions[1].amplified);
}

StoreyChecks storey_checks(const BuildingModel& b, const ActionData& data, const SpectrumResponse& uls,
                           const std::optional<SpectrumResponse>& sld, const CheckSettings& settings) {
    const ResponseLayout l = layout_of(b);
    StoreyChecks c;

    // θ per direction and storey: P the weight at and above the storey.
    for (Axis a : {Axis::x, Axis::y}) {
        const DirectionResponse& d = uls.directions[static_cast<std::size_t>(a)];
        std::vector<SecondOrderCheck>& list = c.second_order[static_cast<std::size_t>(a)];
        for (long s = 0; s < l.storeys; ++s) {
            double P = 0;
            // Weights run from the ground up: 300, 280, 200 give P = 780, 480, 200.
            for (long j = s; j < l.storeys; ++j) P += data.weights[static_cast<std::size_t>(j)];
            list.push_back(second_order(P, d.amplified(l.drift(s, a)), d.with_torsion(l.shear(s, a)),
                                        data.heights[static_cast<std::size_t>(s)]));
        }
        c.factor[static_cast<std::size_t>(a)] = second_order_factor(list);
    }
    c.design = design_response(uls, c.factor);

    // The damage-limitation drift of every frame and storey: NTC 2018 the SLD
    // response (no amplification, no second-order factor); EC8 ν times the design drift.
    const bool ntc = settings.code == Code::ntc2018;
    c.drift_checked = !ntc || sld.has_value();
    // The second-order checks and the design response are already filled at this point; only the
    // drift list stays empty.
    if (!c.drift_checked) return c;
    const Eigen::VectorXd damage = ntc ? design_response(*sld, {1, 1}) : settings.nu * c.design;
    for (long f = 0; f < l.frames; ++f) {
        std::vector<DriftCheck> storeys;
        for (long s = 0; s < l.storeys; ++s)
            storeys.push_back(drift_check(damage(l.frame_drift(f, s)), data.heights[static_cast<std::size_t>(s)],
                                          settings.drift_limit));
        c.drift.push_back(storeys);
    }
    return c;
}

}  // namespace sisma
