// Numbering of the equations of the displacement method and sizing of the band.
#pragma once
#include <string>

#include "model.h"

namespace korvel {

// Beams first (one common horizontal displacement per beam, none when any of its
// nodes is fixed horizontally), then nodes in input order, directions x, y,
// rotation. Every direction is numbered, however many there are: the count is
// checked afterwards.
Equations number_equations(const Frame& frame);

// The semiband: the widest spread of node equation numbers over one member.
long semiband(const Frame& frame, const Equations& eqs);

// Node and direction that own equation e, for the notes of a failed solution.
std::string equation_place(const Frame& frame, const Equations& eqs, long e);

// The count of equations (beam equations among them) and the band, on the console
// before the assembly.
void print_equation_counts(const Equations& eqs);

}  // namespace korvel
