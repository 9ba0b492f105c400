// Gaussian elimination without pivoting, from the last equation to the first,
// carried out in place on the four pieces of the stiffness storage. The beam
// equations, numbered first, are eliminated last, so their couplings with far
// node equations never widen the band.
#pragma once
#include "model.h"

namespace korvel {

// What an elimination or a solution met: every pivot it divided by was nonzero,
// or the first equation whose pivot is zero (the work stops there).
struct PivotOutcome {
    long zero_pivot = 0;   // the equation, 0 when none
};

// K := multipliers and reduced lower-triangular system, node equations N..1,
// then beam equations nb..2. A pivot is met where it is first divided by,
// whatever the numerator.
PivotOutcome factorise(Stiffness& k);

// f := K^-1 f, using the factors left in place by factorise(); f has nb + N terms.
PivotOutcome solve(const Stiffness& k, Table<float>& f);

}  // namespace korvel
