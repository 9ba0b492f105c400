// What the frames' design takes of the building's response to the spectrum: the
// factor 1/(1 - θ) of each direction's seismic effects, and with the modal
// distribution every frame's modal storey forces and the accidental torsion's.
#pragma once
#include <array>
#include <optional>

#include "modal_design.h"
#include "model.h"

namespace catena {

// 1/(1 - θ) along x and along y, the largest θ of the direction's storeys
// between 0.1 and 0.2 (1 where every θ is at most 0.1, and without a code).
std::array<double, 2> second_order_factors(const ChainResults& results);

// The modal analysis's forces of every frame, the periods of the modes used and
// the damping; none without the modal analysis's response.
std::optional<ModalDesignInput> modal_design_input(const ChainResults& results);

}  // namespace catena
