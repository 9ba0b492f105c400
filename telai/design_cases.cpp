/*
 * Builds a frame's numbered load cases and the combinations that refer to them. A case's number is
 * its position in the list plus one, so the list given to code_combinations must have the same
 * order as the one later written as data. area_loads turns a vertical case back into one load per
 * storey, and combinations_text writes the combinations with those same numbers. Nothing is kept
 * between calls.
 */
#include "design_cases.h"

#include <algorithm>

#include "data_text.h"

namespace catena {

// Each storey must have its vertical loads, since they are dereferenced without a test. Storeys
// with ψ2 0.3, 0.3 and 0.6 give four cases: G1, G2, "Q psi2=0.3" and "Q psi2=0.6"; with a single
// ψ2 the third is plainly "Q".
std::vector<DesignLoadCase> vertical_cases(const BuildingInput& building) {
    std::vector<DesignLoadCase> cases(2);
    cases[0].name = "G1";
    cases[0].kind = LoadKind::G1;
    cases[1].name = "G2";
    cases[1].kind = LoadKind::G2;
    std::vector<float> values;
    for (const StoreyInput& s : building.storeys)
        if (std::find(values.begin(), values.end(), s.vertical->psi2) == values.end())
            values.push_back(s.vertical->psi2);
    for (float psi : values) {
        DesignLoadCase q;
        q.name = values.size() == 1 ? "Q" : "Q psi2=" + number_text(psi);
        q.kind = LoadKind::Q;
        q.psi2 = psi;
        cases.push_back(q);
    }
    return cases;
}

std::vector<float> area_loads(const BuildingInput& building, const DesignLoadCase& c) {
    std::vector<float> loads;
    for (const StoreyInput& s : building.storeys) {
        const VerticalLoads& v = *s.vertical;
        switch (c.kind) {
            case LoadKind::G1: loads.push_back(v.G1); break;
            case LoadKind::G2: loads.push_back(v.G2); break;
            // The exact float comparison works because the case's ψ2 was copied from a storey, so
            // a storey's Q enters the one case of its own ψ2. The zeros keep one entry per storey.
            case LoadKind::Q: loads.push_back(v.psi2 == c.psi2 ? v.Q : 0.0f); break;
            case LoadKind::seismic: loads.push_back(0.0f); break;
        }
    }
    return loads;
}

std::vector<DesignLoadCase> seismic_cases(const std::vector<ShareRun>& runs, const std::vector<ForcePoints>& points,
                                          std::size_t frame, float factor_x, float factor_y) {
    std::vector<DesignLoadCase> cases;
    for (const char axis : {'x', 'y'}) {
        for (std::size_t k = 0; k < runs.size(); ++k) {
            // Runs and points are matched by index, so `points` needs at least as many entries as
            // `runs`.
            const int sign = points[k].name == "piu" ? 1 : points[k].name == "meno" ? -1 : 0;
            DesignLoadCase c;
            c.name = std::string("E") + axis + (sign > 0 ? " e+" : sign < 0 ? " e-" : "");
            c.kind = LoadKind::seismic;
            c.axis = axis;
            c.eccentricity_sign = sign;
            const std::vector<Share>& shares = axis == 'x' ? runs[k].along_x[frame] : runs[k].along_y[frame];
            const long double factor = axis == 'x' ? factor_x : factor_y;
            for (std::size_t j = 0; j < shares.size(); ++j) {
                // The share's total is a shear accumulated from the top, so a floor's force is its
                // storey's total less that of the storey above, and the top floor keeps its whole
                // total: 30, 20, 8 from the ground up give 10, 12, 8.
                const long double above = j + 1 < shares.size() ? shares[j + 1].total : 0.0f;
                const auto force = static_cast<float>(static_cast<long double>(shares[j].total) - above);
                c.storey_forces.push_back(factor == 1 ? force : static_cast<float>(force * factor));
            }
            cases.push_back(c);
        }
    }
    return cases;
}

namespace {

// Returns 0 when no case matches, and 0 is also the closing mark of a combinations line. Callers
// must therefore ask for existing pairs of axis and sign; seismic_cases ensures this by making an
// x and a y case for each run.
long case_number(const std::vector<DesignLoadCase>& cases, char axis, int sign) {
    for (std::size_t i = 0; i < cases.size(); ++i)
        if (cases[i].kind == LoadKind::seismic && cases[i].axis == axis && cases[i].eccentricity_sign == sign)
            return static_cast<long>(i) + 1;
    return 0;
}

}  // namespace

std::vector<DesignCombination> code_combinations(const BuildingInput& building,
                                                 const std::vector<DesignLoadCase>& cases) {
    const bool ec8 = building.seismic && building.seismic->site.code == sisma::Code::ec8;
    DesignCombination fundamental{"SLU", {}, ""};
    DesignCombination gravity{"", {}, ""};   // G1 + G2 + ψ2·Q of the seismic ones
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const long n = static_cast<long>(i) + 1;
        switch (cases[i].kind) {
            case LoadKind::G1: fundamental.factors.push_back({n, ec8 ? 1.35f : 1.3f}); break;
            case LoadKind::G2: fundamental.factors.push_back({n, ec8 ? 1.35f : 1.5f}); break;
            case LoadKind::Q: fundamental.factors.push_back({n, 1.5f}); break;
            // This `continue` goes on to the next case of the loop, so a seismic case never
            // reaches the gravity part below.
            case LoadKind::seismic: continue;
        }
        const float factor = cases[i].kind == LoadKind::Q ? cases[i].psi2 : 1.0f;
        // A Q case with ψ2 = 0 is left out of the seismic combinations but stays in the
        // fundamental one with 1.5.
        if (factor != 0.0f) gravity.factors.push_back({n, factor});
    }
    std::vector<DesignCombination> combinations = {fundamental};
    std::vector<int> signs;
    // Each x case gives one sign, and each sign gives 2 main directions times 4 sign pairs: 16
    // combinations for e+ and e-, 8 for sign 0. Without seismic cases only "SLU" remains.
    for (const DesignLoadCase& c : cases)
        if (c.kind == LoadKind::seismic && c.axis == 'x') signs.push_back(c.eccentricity_sign);
    for (const int e : signs)
        for (const char main : {'x', 'y'}) {
            const char other = main == 'x' ? 'y' : 'x';
            for (const int main_sign : {1, -1})
                for (const int other_sign : {1, -1}) {
                    DesignCombination c = gravity;
                    // Subtracting 32 makes an ASCII letter upper case ('x' 120 becomes 'X' 88).
                    // The longest name, "SIS+X+.3Y e+", has exactly the 12 characters allowed, so
                    // nothing can be added to it.
                    c.name = std::string("SIS") + (main_sign > 0 ? "+" : "-") + static_cast<char>(main - 32) +
                             (other_sign > 0 ? "+" : "-") + ".3" + static_cast<char>(other - 32) +
                             (e > 0 ? " e+" : e < 0 ? " e-" : "");
                    c.factors.push_back({case_number(cases, main, e), main_sign > 0 ? 1.0f : -1.0f});
                    c.factors.push_back({case_number(cases, other, e), other_sign > 0 ? 0.3f : -0.3f});
                    combinations.push_back(c);
                }
        }
    return combinations;
}

std::string combinations_text(const std::vector<DesignCombination>& combinations) {
    DataText text;
    for (const DesignCombination& c : combinations) {
        text.text(c.name);
        // For cases G1, G2 and Q under NTC 2018 the line holds SLU, 1, 1.3, 2, 1.5, 3, 1.5 and the
        // closing 0.
        for (const auto& [number, factor] : c.factors) text.number(static_cast<float>(number)).number(factor);
        text.number(0.0f).end_line();
    }
    return text.str();
}

}  // namespace catena
