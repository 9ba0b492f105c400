/*
 * Decides whether a building needs the modal analysis, builds its model and solves it. The model
 * joins storey weights, plan centroids and radii with each frame's stiffness, condensed from its
 * data file. analysis_of then computes the modes and selects those needed to reach the code's mass
 * ratio. The two overloads differ in where weights, plans and code come from: the building file
 * before DURAZ runs, the chain's results after. A failed reading, condensation or analysis ends in
 * StepStopped.
 */
#include "modal_analysis.h"

#include "failures.h"
#include "seismic_action.h"
#include "seismic_figures.h"
#include "sisma/frame_condensation.h"
#include "sisma/frame_files.h"
#include "sisma/response_spectrum.h"

namespace catena {

namespace {

// Being noreturn, it lets condensed() dereference read.frame right after the check.
[[noreturn]] void cannot_analyse(const std::string& what) {
    throw StepStopped("analisi modale: " + what, {}, {}, 1);
}

// A frame's lateral stiffness condensed to the storeys, from its data file.
Eigen::MatrixXd condensed(const BuildingInput& b, const Frame& frame) {
    const FrameInput& f = frame.input;
    const std::string owner = "telaio \"" + f.name + "\" (" + f.data_as_written + "): ";
    sisma::CondensedFrame c;
    if (f.program == FrameProgram::mistro) {
        const auto read = sisma::read_mistro_frame_file(f.data_file, b.si_units);
        if (!read.frame) cannot_analyse(owner + read.problem);
        c = sisma::condense_mistro_frame(*read.frame, b.si_units);
    } else {
        const auto read = sisma::read_korvel_frame_file(f.data_file, b.si_units);
        if (!read.frame) cannot_analyse(owner + read.problem);
        // KORVEL's condensation also needs the node that stands for each floor, ground up;
        // MISTRO's does without.
        c = sisma::condense_korvel_frame(*read.frame, b.si_units, frame.floor_nodes);
    }
    if (!c.problem.empty()) cannot_analyse(owner + c.problem);
    return c.stiffness;
}

}  // namespace

// The key wins over the verdict: "statica" gives no reason even with obstacles in both directions.
// With any other value the axes having obstacles are joined, as in "x e y".
std::string modal_reason(const SeismicAction& action) {
    const std::string& given = action.input.analysis;
    if (given == "modale") return "analisi = \"modale\" nel file dell'edificio";
    if (given == "statica") return "";
    std::string directions;
    for (const SeismicDirection& d : action.directions)
        if (!d.obstacles.empty()) directions += (directions.empty() ? "" : " e ") + d.axis;
    if (directions.empty()) return "";
    return "l'analisi statica lineare non \u00e8 ammessa in direzione " + directions;
}

bool modal_analysis_runs(const BuildingInput& b) {
    if (!b.seismic) return false;
    // The weights are not known yet, so each storey gets 1; modal_reason reads just the key and
    // the obstacles.
    return !modal_reason(seismic_action(b, std::vector<float>(b.storeys.size(), 1.0f))).empty();
}

sisma::BuildingModel building_model(const BuildingInput& b, const std::vector<Frame>& frames,
                                    const std::vector<PlanResult>& plans, const std::vector<float>& weights) {
    sisma::BuildingModel model;
    model.si_units = b.si_units;
    // Plans and weights are matched to storeys by index, so both need an entry for every storey.
    for (std::size_t j = 0; j < b.storeys.size(); ++j) {
        const PlanResult& p = plans[j];
        model.storeys.push_back({decimal_value(weights[j]), decimal_value(p.centroid.x), decimal_value(p.centroid.y),
                                 decimal_value(p.radius_of_gyration)});
    }
    for (const Frame& frame : frames)
        model.frames.push_back({frame.input.name,
                                frame.input.direction == Direction::x ? sisma::FrameAxis::x : sisma::FrameAxis::y,
                                decimal_value(frame.input.position), condensed(b, frame)});
    return model;
}

// Takes the weights from the storey forces, which must follow the order of the storeys.
sisma::BuildingModel building_model(const BuildingInput& b, const std::vector<Frame>& frames, const ChainResults& r) {
    std::vector<float> weights;
    for (const StoreyForce& f : r.forces) weights.push_back(f.weight);
    return building_model(b, frames, r.plans, weights);
}

namespace {

ModalAnalysis analysis_of(sisma::BuildingModel model, sisma::Code code, const std::string& reason) {
    ModalAnalysis m;
    m.reason = reason;
    m.model = std::move(model);
    m.results = sisma::modal_analysis(m.model);
    // Checked before the modes are selected, so a failed analysis never reaches select_modes.
    if (!m.results.problem.empty()) cannot_analyse(m.results.problem);
    // Any code other than NTC 2018 takes the EC8 ratio.
    m.required = code == sisma::Code::ntc2018 ? sisma::ntc2018_cumulative_mass_ratio : sisma::ec8_cumulative_mass_ratio;
    m.selection = sisma::select_modes(m.results.modes, m.required);
    return m;
}

}  // namespace

ModalAnalysis modal_analysis(const BuildingInput& b, const std::vector<Frame>& frames,
                             const std::vector<PlanResult>& plans, const std::vector<float>& weights,
                             const std::string& reason) {
    // b.seismic must be set here: its site gives the code.
    return analysis_of(building_model(b, frames, plans, weights), b.seismic->site.code, reason);
}

ModalAnalysis modal_analysis(const BuildingInput& b, const std::vector<Frame>& frames, const ChainResults& r,
                             const std::string& reason) {
    return analysis_of(building_model(b, frames, r), r.seismic->input.site.code, reason);
}

std::array<double, 2> mode_periods(const ModalAnalysis& m) {
    // Searched among all the modes, not just the selected ones.
    return {sisma::fundamental_period(m.results.modes, sisma::Axis::x),
            sisma::fundamental_period(m.results.modes, sisma::Axis::y)};
}

}  // namespace catena
