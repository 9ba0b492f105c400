// The horizontal response spectra of the two codes the chain designs to: NTC 2018
// (§3.2.3.2.1 elastic, §3.2.3.5 design) and Eurocode 8 (EN 1998-1 §3.2.2.2 elastic,
// §3.2.2.5 design), with the recommended values of EN 1998-1 for the ground types.
// Periods in s, spectral accelerations in units of g, damping in % of critical.
// Everything here is double precision: these are the chain's own figures.
#pragma once
#include <vector>

namespace sisma {

enum class Code { ntc2018, ec8 };
enum class Ground { A, B, C, D, E };
enum class LimitState { SLO, SLD, SLV, SLC };

// The ultimate limit states, where the design spectrum is reduced by q; at the
// serviceability states the design spectrum is the elastic one.
constexpr bool ultimate(LimitState s) { return s == LimitState::SLV || s == LimitState::SLC; }

// The site's hazard at one limit state: ag in g (EC8: γI·agR on type A ground);
// F0 and TC* (s) are NTC 2018's and unused by EC8.
struct Hazard {
    double ag = 0;
    double F0 = 0;
    double Tc_star = 0;
};

// What the spectra of every limit state of a building share.
struct Site {
    Code code = Code::ntc2018;
    Ground ground = Ground::A;
    double ST = 1;          // NTC 2018: topographic amplification (T1 1.0 ... T4 1.4)
    int ec8_type = 1;       // EC8: spectrum type 1 or 2
    double damping = 5;     // ξ, % of critical
};

// The parameters of the spectra of one limit state.
struct Spectrum {
    Code code = Code::ntc2018;
    LimitState state = LimitState::SLV;
    Hazard hazard;
    double SS = 1, CC = 1;  // NTC 2018 stratigraphic amplification and TC factor; 1 for EC8
    double ST = 1;          // NTC 2018 topographic amplification; 1 for EC8
    double S = 1;           // NTC 2018: SS·ST; EC8: the soil factor of the table
    double eta = 1;         // damping correction of the elastic spectrum
    double TB = 0, TC = 0, TD = 0;
    double q = 1;           // behaviour factor of the design spectrum (1 at SLO, SLD)
};

// η = sqrt(10 / (5 + ξ)), not below 0.55 (NTC 2018 §3.2.3.2.1, EN 1998-1 §3.2.2.2(3)).
double damping_correction(double damping_percent);

// NTC 2018 Tab. 3.2.IV: SS within its bounds and CC of a ground category.
double ntc_SS(Ground g, double ag, double F0);
double ntc_CC(Ground g, double Tc_star);

// The parameters of a limit state. `q` is the behaviour factor of the ultimate
// states; the serviceability states keep 1 whatever is given.
Spectrum make_spectrum(const Site& site, LimitState state, const Hazard& hazard, double q);

// Se(T), the elastic spectrum, g.
double elastic(const Spectrum& s, double T);

// Sd(T), the design spectrum, g: at SLV and SLC NTC 2018's with η replaced by 1/q
// and not below 0.2·ag, EC8's of §3.2.2.5(4) with β = 0.2; at SLO and SLD Se(T).
double design(const Spectrum& s, double T);

// The periods of a spectrum table: 0 to `last` s in steps of 1 / `steps_per_second`
// (0.05 s), each corner period TB, TC, TD within it added in its place; a corner
// that falls on the grid (to 1e-9 s) stands once, as the grid's period.
std::vector<double> table_periods(const Spectrum& s, int steps_per_second = 20, double last = 4.0);

}  // namespace sisma
