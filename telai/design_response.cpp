/*
 * Takes from the building's response the second-order factors and, with modal analysis, each
 * frame's forces; without a response it gives neutral results.
 */
#include "design_response.h"

#include "response_model.h"

namespace catena {

std::array<double, 2> second_order_factors(const ChainResults& r) {
    const AnalysisResponse* response = r.design_response();
    // A factor of 1 leaves the seismic forces unchanged.
    if (!response) return {1.0, 1.0};
    return {second_order_factor(*response, sisma::Axis::x), second_order_factor(*response, sisma::Axis::y)};
}

std::optional<ModalDesignInput> modal_design_input(const ChainResults& r) {
    const AnalysisResponse* response = r.design_response();
    if (!response || !response->modal) return std::nullopt;
    ModalDesignInput input;
    // Keeps the order of the forces, because design_frames looks frames up by index.
    for (const FrameSeismicForces& f : frame_seismic_forces(*response)) input.frames.push_back({f.modes, f.torsion});
    input.periods = response->periods;
    input.damping = response->damping;
    return input;
}

}  // namespace catena
