/*
 * Turns a site and its hazard into the parameters of one limit state's spectrum, then evaluates
 * that spectrum at a period. make_spectrum fills the Spectrum once; elastic, design and
 * table_periods only read it. Both ordinates pick their branch by comparing T with the corner
 * periods, so TB, TC and TD must ascend. NTC 2018 shares one shape between the two spectra, while
 * EC8 has separate expressions. Inputs are not validated here.
 */
#include "spectrum.h"

#include <algorithm>
#include <cmath>

namespace sisma {

namespace {

// EN 1998-1 Tables 3.2 and 3.3, the recommended values: S, TB, TC, TD.
struct Ec8Row {
    double S, TB, TC, TD;
};

Ec8Row ec8_row(Ground g, int type) {
    // Rows follow the order of Ground, whose value is the index: reordering the enum shifts both
    // tables.
    static constexpr Ec8Row type_1[] = {
        {1.00, 0.15, 0.4, 2.0}, {1.20, 0.15, 0.5, 2.0}, {1.15, 0.20, 0.6, 2.0}, {1.35, 0.20, 0.8, 2.0},
        {1.40, 0.15, 0.5, 2.0}};
    static constexpr Ec8Row type_2[] = {
        {1.00, 0.05, 0.25, 1.2}, {1.35, 0.05, 0.25, 1.2}, {1.50, 0.10, 0.25, 1.2}, {1.80, 0.10, 0.30, 1.2},
        {1.60, 0.05, 0.25, 1.2}};
    const auto i = static_cast<std::size_t>(g);
    // Any type other than 2 reads the type 1 table.
    return type == 2 ? type_2[i] : type_1[i];
}

// The four ranges of the spectra, by the corner periods: 0..TB, TB..TC, TC..TD, TD..
enum class Range { rising, plateau, velocity, displacement };

// A corner belongs to the range that starts there: T = TB is already plateau. With TB = 0, T = 0
// therefore skips the rising branch and its division by TB.
Range range_of(const Spectrum& s, double T) {
    if (T < s.TB) return Range::rising;
    if (T < s.TC) return Range::plateau;
    if (T < s.TD) return Range::velocity;
    return Range::displacement;
}

// NTC 2018's shape with `factor` in the place of η (η for Se, 1/q for Sd).
double ntc_shape(const Spectrum& s, double factor, double T) {
    const double ag = s.hazard.ag, F0 = s.hazard.F0;
    const double top = ag * s.S * factor * F0;                  // the plateau
    switch (range_of(s, T)) {
    // At T = 0 factor·F0 cancels against the one in `top`, leaving ag·S whatever η or q is. F0
    // must not be zero.
    case Range::rising: return top * (T / s.TB + (1 / (factor * F0)) * (1 - T / s.TB));
    case Range::plateau: return top;
    case Range::velocity: return top * (s.TC / T);
    case Range::displacement: return top * (s.TC * s.TD / (T * T));
    }
    return 0;
}

}  // namespace

double damping_correction(double damping_percent) {
    // The bound takes over at about 28 % damping, where 10 / (5 + ξ) falls to 0.55² = 0.3025.
    return std::max(0.55, std::sqrt(10 / (5 + damping_percent)));
}

double ntc_SS(Ground g, double ag, double F0) {
    const double f = F0 * ag;
    switch (g) {
    case Ground::A: return 1.00;
    case Ground::B: return std::clamp(1.40 - 0.40 * f, 1.00, 1.20);
    case Ground::C: return std::clamp(1.70 - 0.60 * f, 1.00, 1.50);
    // The only ground whose lower bound is under 1, so strong shaking can reduce the motion: f =
    // 1.56 gives 0.06, raised to 0.90.
    case Ground::D: return std::clamp(2.40 - 1.50 * f, 0.90, 1.80);
    case Ground::E: return std::clamp(2.00 - 1.10 * f, 1.00, 1.60);
    }
    return 1.00;
}

double ntc_CC(Ground g, double Tc_star) {
    switch (g) {
    case Ground::A: return 1.00;
    // The negative exponents need TC* above zero; a shorter TC* gives a larger factor.
    case Ground::B: return 1.10 * std::pow(Tc_star, -0.20);
    case Ground::C: return 1.05 * std::pow(Tc_star, -0.33);
    case Ground::D: return 1.25 * std::pow(Tc_star, -0.50);
    case Ground::E: return 1.15 * std::pow(Tc_star, -0.40);
    }
    return 1.00;
}

Spectrum make_spectrum(const Site& site, LimitState state, const Hazard& hazard, double q) {
    Spectrum s;
    s.code = site.code;
    s.state = state;
    s.hazard = hazard;
    s.eta = damping_correction(site.damping);
    s.q = ultimate(state) ? q : 1;
    if (site.code == Code::ntc2018) {
        s.SS = ntc_SS(site.ground, hazard.ag, hazard.F0);
        s.CC = ntc_CC(site.ground, hazard.Tc_star);
        s.ST = site.ST;
        s.S = s.SS * s.ST;
        // CC must be set before TC, and TC before TB: 1.5622·0.30 = 0.4687 s, then 0.1562 s.
        s.TC = s.CC * hazard.Tc_star;
        s.TB = s.TC / 3;
        s.TD = 4.0 * hazard.ag + 1.6;
    } else {
        // SS, CC and ST keep their default of 1 on this path, so the site's ST has no effect.
        const Ec8Row row = ec8_row(site.ground, site.ec8_type);
        s.S = row.S;
        s.TB = row.TB;
        s.TC = row.TC;
        s.TD = row.TD;
    }
    return s;
}

double elastic(const Spectrum& s, double T) {
    if (s.code == Code::ntc2018) return ntc_shape(s, s.eta, T);
    const double base = s.hazard.ag * s.S;
    switch (range_of(s, T)) {
    case Range::rising: return base * (1 + T / s.TB * (2.5 * s.eta - 1));
    case Range::plateau: return base * s.eta * 2.5;
    case Range::velocity: return base * s.eta * 2.5 * (s.TC / T);
    case Range::displacement: return base * s.eta * 2.5 * (s.TC * s.TD / (T * T));
    }
    return 0;
}

double design(const Spectrum& s, double T) {
    if (!ultimate(s.state)) return elastic(s, T);
    const double ag = s.hazard.ag;
    // The floor covers the whole NTC 2018 curve, whereas the EC8 branches below apply it only from
    // TC on.
    if (s.code == Code::ntc2018) return std::max(ntc_shape(s, 1 / s.q, T), 0.2 * ag);
    const double base = ag * s.S, beta = 0.2;
    switch (range_of(s, T)) {
    // Starts at 2/3 of ag·S and reaches 2.5/q at TB. With q = 3.9 that is 0.641, so the branch
    // descends.
    case Range::rising: return base * (2.0 / 3 + T / s.TB * (2.5 / s.q - 2.0 / 3));
    case Range::plateau: return base * 2.5 / s.q;
    case Range::velocity: return std::max(base * 2.5 / s.q * (s.TC / T), beta * ag);
    case Range::displacement: return std::max(base * 2.5 / s.q * (s.TC * s.TD / (T * T)), beta * ag);
    }
    return 0;
}

std::vector<double> table_periods(const Spectrum& s, int steps_per_second, double last) {
    constexpr double same = 1e-9;
    std::vector<double> periods;
    // k / 20 is the double nearest to each period of the grid; k · 0.05 is not always.
    const long steps = std::lround(last * steps_per_second);
    for (long k = 0; k <= steps; ++k) periods.push_back(static_cast<double>(k) / steps_per_second);
    for (double corner : {s.TB, s.TC, s.TD}) {
        // The negated test also drops a NaN corner, which would compare false with everything.
        if (!(corner > 0) || corner > last + same) continue;
        // Searching from just below the corner finds a grid period that rounding left slightly
        // under it, which would otherwise be missed and doubled.
        const auto at = std::lower_bound(periods.begin(), periods.end(), corner - same);
        if (at != periods.end() && std::abs(*at - corner) <= same) continue;
        // Inserting at the lower bound keeps the list sorted for the next corner's search, which
        // looks up its position afresh because insertion invalidates iterators.
        periods.insert(at, corner);
    }
    return periods;
}

}  // namespace sisma
