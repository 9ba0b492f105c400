/*
 * Gathers the building's figures and passes them to the sisma layer for the response and the
 * storey checks. The modal and the static path share prepared, which fills in layout, spectrum,
 * data and settings; each then adds the ultimate-state response, the damage-limitation one where
 * an SLD spectrum applies, and last the checks, which read both. frame_seismic_forces and
 * second_order_factor work afterwards on the finished AnalysisResponse. Both paths need a seismic
 * action in the chain's results.
 */
#include "seismic_response.h"

#include "failures.h"
#include "modal_analysis.h"
#include "seismic_figures.h"

namespace catena {

namespace {

// The pointer leads into action.spectra and holds only while the action lives unchanged; null
// means that the state was not given.
const sisma::Spectrum* spectrum_of(const SeismicAction& action, sisma::LimitState state) {
    for (const sisma::Spectrum& s : action.spectra)
        if (s.state == state) return &s;
    return nullptr;
}

// The storeys' heights and weights, the plans' extents across each direction of
// the action (along x the width in y, along y the width in x), the eccentricity.
sisma::ActionData action_data(const BuildingInput& b, const ChainResults& r, const sisma::BuildingModel& model) {
    sisma::ActionData d;
    // Storeys, plans and model storeys are read by one index, so the three must list the same
    // floors in the same order.
    for (std::size_t j = 0; j < b.storeys.size(); ++j) {
        d.heights.push_back(decimal_value(b.storeys[j].height));
        d.weights.push_back(model.storeys[j].weight);
        d.extents[0].push_back(decimal_value(r.plans[j].extent_y));
        d.extents[1].push_back(decimal_value(r.plans[j].extent_x));
    }
    // Without a value from the file the accidental eccentricity is 5 % of the floor's extent: 0.5
    // m across a width of 10 m.
    d.eccentricity = b.eccentricity ? decimal_value(*b.eccentricity) : 0.05;
    return d;
}

AnalysisResponse prepared(const BuildingInput& b, const ChainResults& r, const sisma::BuildingModel& model) {
    const SeismicAction& action = *r.seismic;
    AnalysisResponse a;
    a.layout = sisma::layout_of(model);
    for (const sisma::ModalFrame& f : model.frames) a.frame_names.push_back(f.name);
    // The action must hold an SLV spectrum by now. It is copied, so the response does not point
    // back into the action.
    a.slv = *spectrum_of(action, sisma::LimitState::SLV);
    a.data = action_data(b, r, model);
    a.damping = action.input.site.damping;
    a.settings = {action.input.site.code, action.input.drift_limit, action.input.nu};
    return a;
}

// The damage-limitation spectrum: NTC 2018's SLD when given; EC8 needs none.
const sisma::Spectrum* damage_spectrum(const SeismicAction& action) {
    if (action.input.site.code != sisma::Code::ntc2018) return nullptr;
    return spectrum_of(action, sisma::LimitState::SLD);
}

}  // namespace

AnalysisResponse modal_response(const BuildingInput& b, const ChainResults& r, const ModalAnalysis& m) {
    AnalysisResponse a = prepared(b, r, m.model);
    a.modal = true;
    // The periods are cut to the same count of modes that sisma::modal_response gets, so that
    // period j belongs to response mode j when modes are combined later.
    const long used = m.selection.modes_used;
    for (long j = 0; j < used; ++j) a.periods.push_back(m.results.modes[static_cast<std::size_t>(j)].period);
    a.uls = sisma::modal_response(m.model, m.results.modes, used, a.slv, a.damping, a.data);
    if (const sisma::Spectrum* sld = damage_spectrum(*r.seismic))
        a.sld = sisma::modal_response(m.model, m.results.modes, used, *sld, a.damping, a.data);
    a.checks = sisma::storey_checks(m.model, a.data, a.uls, a.sld, a.settings);
    return a;
}

std::optional<AnalysisResponse> static_response(const BuildingInput& b, const std::vector<Frame>& frames,
                                                const ChainResults& r, std::string& skipped) {
    sisma::BuildingModel model;
    try {
        model = building_model(b, frames, r);
    } catch (const StepStopped& stop) {
        // Only a leading prefix is cut: "analisi modale: X" becomes "X", while a message without
        // it is passed on whole.
        const std::string what = stop.what(), prefix = "analisi modale: ";   // the modal step's words
        skipped = what.rfind(prefix, 0) == 0 ? what.substr(prefix.size()) : what;
        return std::nullopt;
    }
    // The model's stiffness must be positive definite: the modal model's own test.
    const sisma::ModalResults solvable = sisma::modal_analysis(model);
    // Only the problem text matters here; the modes are dropped, since the static response works
    // with the T1 of the static analysis.
    if (!solvable.problem.empty()) {
        skipped = solvable.problem;
        return std::nullopt;
    }
    AnalysisResponse a = prepared(b, r, model);
    // Index 0 is x and 1 is y, so the action must carry both directions even where they share one
    // period.
    const std::array<double, 2> T1 = {r.seismic->directions[0].forces.T1, r.seismic->directions[1].forces.T1};
    a.uls = sisma::static_response(model, a.slv, T1, a.data);
    if (const sisma::Spectrum* sld = damage_spectrum(*r.seismic)) a.sld = sisma::static_response(model, *sld, T1, a.data);
    a.checks = sisma::storey_checks(model, a.data, a.uls, a.sld, a.settings);
    return a;
}

std::vector<FrameSeismicForces> frame_seismic_forces(const AnalysisResponse& a) {
    const sisma::ResponseLayout& l = a.layout;
    // A floor's force is the storey shear below it less the one above.
    auto forces = [&](const Eigen::VectorXd& response, long f) {
        std::vector<double> list;
        // Shears of 100 in the ground storey and 60 above give forces of 40 and 60; the top storey
        // has nothing above it and keeps its whole shear.
        for (long s = 0; s < l.storeys; ++s)
            list.push_back(response(l.frame_shear(f, s)) - (s + 1 < l.storeys ? response(l.frame_shear(f, s + 1)) : 0.0));
        return list;
    };
    std::vector<FrameSeismicForces> frames(static_cast<std::size_t>(l.frames));
    for (long f = 0; f < l.frames; ++f)
        for (std::size_t d = 0; d < 2; ++d) {
            const sisma::DirectionResponse& dir = a.uls.directions[d];
            FrameSeismicForces& out = frames[static_cast<std::size_t>(f)];
            // The forces stay apart by mode, with their signs: differences of shears already
            // combined by CQC would not give back the modes' own forces.
            for (const Eigen::VectorXd& mode : dir.modes) out.modes[d].push_back(forces(mode, f));
            out.torsion[d] = forces(dir.torsion, f);
        }
    return frames;
}

double second_order_factor(const AnalysisResponse& a, sisma::Axis axis) {
    return a.checks.factor[static_cast<std::size_t>(axis)];
}

}  // namespace catena
