#include "seismic_action.h"

#include "seismic_figures.h"

namespace catena {

namespace {

// The bound T1 passes, in words: "T1 = 1.32 s > 2.5·TC = 1.17 s".
std::string passed(double T1, const char* bound_name, double bound) {
    const int decimals = decimals_apart(T1, bound, 2);
    return "T1 = " + fixed(T1, decimals) + " s > " + bound_name + " = " + fixed(bound, decimals) + " s";
}

std::string reason_of(const std::vector<sisma::StaticObstacle>& obstacles, double T1) {
    std::string reason;
    for (const sisma::StaticObstacle& o : obstacles) {
        std::string part;
        switch (o.which) {
        case sisma::Obstacle::not_regular_in_height: part = "l'edificio non \u00e8 regolare in altezza"; break;
        case sisma::Obstacle::beyond_2_5_TC: part = passed(T1, "2.5\u00b7TC", o.bound); break;
        case sisma::Obstacle::beyond_TD: part = passed(T1, "TD", o.bound); break;
        case sisma::Obstacle::beyond_4_TC: part = passed(T1, "4\u00b7TC", o.bound); break;
        case sisma::Obstacle::beyond_2_s: part = "T1 = " + fixed(T1, decimals_apart(T1, o.bound, 2)) + " s > 2 s"; break;
        }
        reason += (reason.empty() ? "" : "; ") + part;
    }
    return reason;
}

}  // namespace

std::string code_name(sisma::Code code) { return code == sisma::Code::ntc2018 ? "NTC 2018" : "Eurocodice 8"; }

const char* state_name(sisma::LimitState state) {
    static constexpr const char* names[] = {"SLO", "SLD", "SLV", "SLC"};
    return names[static_cast<int>(state)];
}

SeismicAction seismic_action(const BuildingInput& building, const std::vector<float>& weights,
                             const std::optional<std::array<double, 2>>& mode_periods) {
    const SeismicInput& input = *building.seismic;
    SeismicAction a;
    a.input = input;
    for (const SeismicLimitState& s : input.limit_states)
        a.spectra.push_back(sisma::make_spectrum(input.site, s.state, s.hazard, input.q));
    const sisma::Spectrum* slv = nullptr;   // the building file has it
    for (const sisma::Spectrum& s : a.spectra)
        if (s.state == sisma::LimitState::SLV) slv = &s;
    std::vector<double> heights, storey_weights;
    for (const StoreyInput& s : building.storeys) {
        heights.push_back(decimal_value(s.height));
        a.H += heights.back();
    }
    for (float w : weights) storey_weights.push_back(decimal_value(w));

    // T1 of each direction from its modes where the modal analysis came first, else
    // one T1 for both: given, or from the height (checked against the formula's
    // 40 m when the file was read). A T1 given in the file is kept.
    const double formula_T1 = input.period ? *input.period : *sisma::period_from_height(input.C1, a.H);
    a.periods_from_modes = mode_periods && !input.period;
    for (const char* axis : {"x", "y"}) {
        const double T1 = a.periods_from_modes ? (*mode_periods)[axis[0] == 'x' ? 0 : 1] : formula_T1;
        SeismicDirection d;
        d.axis = axis;
        d.forces = sisma::lateral_forces(*slv, T1, heights, storey_weights);
        d.obstacles = sisma::static_obstacles(input.regular_in_height, T1, *slv);
        d.reason = reason_of(d.obstacles, T1);
        // DURAZ's forces are F = c1·c2·c3·c4·c5·zi·Wi·ΣW/Σ zj·Wj: the same form, with
        // the product Sd(T1)·λ.
        d.duraz_factors = {static_cast<float>(d.forces.Sd * d.forces.lambda), 1, 1, 1, 1};
        a.directions.push_back(d);
    }
    a.duraz_factors = a.directions.front().duraz_factors;
    return a;
}

std::string static_verdict(const SeismicDirection& d) {
    if (d.obstacles.empty()) return "analisi statica lineare ammessa";
    return "analisi statica lineare non ammessa: " + d.reason;
}

}  // namespace catena
