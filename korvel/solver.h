// Gaussian elimination without pivoting, from the last equation to the first,
// carried out in place on the four pieces of the stiffness storage. The beam
// equations, numbered first, are eliminated last, so their couplings with far
// node equations never widen the band.
#pragma once
#include <functional>
#include <string>

#include "model.h"

namespace korvel {

// Names the node and direction of equation e for the note of a zero pivot.
using EquationPlace = std::function<std::string(long e)>;

// K := multipliers and reduced lower-triangular system, node equations N..1,
// then beam equations nb..2. A zero pivot met in a division is "Division by zero".
void factorise(Stiffness& k, const EquationPlace& place);

// f := K^-1 f, using the factors left in place by factorise(); f has nb + N terms.
void solve(const Stiffness& k, Table<float>& f, const EquationPlace& place);

}  // namespace korvel
