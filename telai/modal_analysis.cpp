#include "modal_analysis.h"

#include "failures.h"
#include "seismic_action.h"
#include "seismic_figures.h"
#include "sisma/frame_condensation.h"
#include "sisma/frame_files.h"

namespace catena {

namespace {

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
        c = sisma::condense_korvel_frame(*read.frame, b.si_units, frame.floor_nodes);
    }
    if (!c.problem.empty()) cannot_analyse(owner + c.problem);
    return c.stiffness;
}

}  // namespace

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
    return !modal_reason(seismic_action(b, std::vector<float>(b.storeys.size(), 1.0f))).empty();
}

sisma::BuildingModel building_model(const BuildingInput& b, const std::vector<Frame>& frames, const ChainResults& r) {
    sisma::BuildingModel model;
    model.si_units = b.si_units;
    for (std::size_t j = 0; j < b.storeys.size(); ++j) {
        const PlanResult& p = r.plans[j];
        model.storeys.push_back({decimal_value(r.forces[j].weight), decimal_value(p.centroid.x),
                                 decimal_value(p.centroid.y), decimal_value(p.radius_of_gyration)});
    }
    for (const Frame& frame : frames)
        model.frames.push_back({frame.input.name,
                                frame.input.direction == Direction::x ? sisma::FrameAxis::x : sisma::FrameAxis::y,
                                decimal_value(frame.input.position), condensed(b, frame)});
    return model;
}

ModalAnalysis modal_analysis(const BuildingInput& b, const std::vector<Frame>& frames, const ChainResults& r,
                             const std::string& reason) {
    ModalAnalysis m;
    m.reason = reason;
    m.model = building_model(b, frames, r);
    m.results = sisma::modal_analysis(m.model);
    if (!m.results.problem.empty()) cannot_analyse(m.results.problem);
    m.required = r.seismic->input.site.code == sisma::Code::ntc2018 ? sisma::ntc2018_cumulative_mass_ratio
                                                                     : sisma::ec8_cumulative_mass_ratio;
    m.selection = sisma::select_modes(m.results.modes, m.required);
    return m;
}

}  // namespace catena
