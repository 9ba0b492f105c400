/*
 * Turns the load cases solved for a frame into design values for its members. modal_cases lays out
 * the seismic cases, case_actions reads the solved member actions back, modal_combinations sets
 * the combinations, and modal_envelope merges them into a maximum and a minimum per action. These
 * steps share positions: the cases must keep one order throughout, with the vertical ones first,
 * and the envelope takes the combinations by index. The seismic effect has no factor in the
 * combinations; the envelope computes it and adds it to the gravity part or takes it away.
 */
#include "modal_design.h"

#include <cmath>

#include "design_cases.h"
#include "workspace.h"

namespace catena {

namespace {

MemberCase mistro_beam(const telai::Json& b) {
    // The axial force is a filler zero: identity() marks N as not given for beams, so the envelope
    // skips it.
    return {{0, json_number(b.at("shear_left")), json_number(b.at("moment_left"))},
            {0, json_number(b.at("shear_right")), json_number(b.at("moment_right"))}};
}

MemberCase mistro_column(const telai::Json& c) {
    // One axial force and one shear serve both ends; only the moment differs from bottom to top.
    const double N = json_number(c.at("axial_force")), V = json_number(c.at("shear"));
    return {{N, V, json_number(c.at("moment_bottom"))}, {N, V, json_number(c.at("moment_top"))}};
}

MemberCase korvel_member(const telai::Json& m) {
    auto end = [&](const char* key) {
        const telai::Json& e = m.at(key);
        return std::array<double, 3>{json_number(e.at("N")), json_number(e.at("V")), json_number(e.at("M"))};
    };
    return {end("start"), end("end")};
}

// MISTRO's members are known by level and place, KORVEL's by number; the fields not used stay 0.
MemberDesign identity(MemberDesign::Kind kind, long number, long level, long place) {
    MemberDesign m;
    m.kind = kind;
    m.number = number;
    m.level = level;
    m.place = place;
    const bool axial = kind != MemberDesign::Kind::beam;
    for (EndActions* e : {&m.start, &m.end}) {
        e->N.given = axial;
        e->V.given = e->M.given = true;
    }
    return m;
}

}  // namespace

// With two modes per direction the order is Ex modo 1, Ex modo 2, Ex torsione, then the same for
// y. Mode numbers start from 1 because 0 marks the torsion case, which direction_effect treats
// apart.
std::vector<DesignLoadCase> modal_cases(const FrameModalForces& forces) {
    std::vector<DesignLoadCase> cases;
    for (std::size_t d = 0; d < 2; ++d) {
        const char axis = d == 0 ? 'x' : 'y';
        auto seismic = [&](const std::string& name, int mode, const std::vector<double>& storey_forces) {
            DesignLoadCase c;
            c.name = std::string("E") + axis + " " + name;
            c.kind = LoadKind::seismic;
            c.axis = axis;
            c.mode = mode;
            for (double f : storey_forces) c.storey_forces.push_back(static_cast<float>(f));
            cases.push_back(c);
        };
        for (std::size_t k = 0; k < forces.modes[d].size(); ++k)
            seismic("modo " + std::to_string(k + 1), static_cast<int>(k) + 1, forces.modes[d][k]);
        seismic("torsione", 0, forces.torsion[d]);
    }
    return cases;
}

FrameCaseActions case_actions(const telai::Json& doc, bool mistro) {
    FrameCaseActions a;
    const telai::Json& results = doc.at("results").at(mistro ? "load_cases" : "load_conditions");
    for (std::size_t k = 0; k < results.size(); ++k) {
        const telai::Json& c = results.at(k);
        std::vector<MemberCase> members;
        if (mistro) {
            for (const telai::Json& b : c.at("beams")) {
                members.push_back(mistro_beam(b));
                // Identities are taken from the first case alone, so every case must list the same
                // members in the same order for the index [case][member] to hold.
                if (k == 0)
                    a.members.push_back(identity(MemberDesign::Kind::beam, 0, b.at("floor").get<long>(), b.at("span").get<long>()));
            }
            for (const telai::Json& col : c.at("columns")) {
                members.push_back(mistro_column(col));
                if (k == 0)
                    a.members.push_back(identity(MemberDesign::Kind::column, 0, col.at("storey").get<long>(),
                                                 col.at("column").get<long>()));
            }
        } else {
            for (const telai::Json& m : c.at("members")) {
                members.push_back(korvel_member(m));
                if (k == 0) a.members.push_back(identity(MemberDesign::Kind::member, m.at("member").get<long>(), 0, 0));
            }
        }
        a.cases.push_back(members);
    }
    return a;
}

// Symmetric in the two periods, and 1 when they are equal. With xi = 0.05, Ti = 1 and Tj = 0.5,
// beta is 0.5 and the result 0.00707 / 0.3825, about 0.018: modes so far apart hardly interact. xi
// must be above zero, since equal periods would otherwise give 0/0.
double cqc_correlation(double Ti, double Tj, double xi) {
    const double beta = Tj / Ti;
    return 8 * xi * xi * std::pow(beta, 1.5) /
           ((1 + beta) * ((1 - beta) * (1 - beta) + 4 * xi * xi * beta));
}

std::vector<DesignCombination> modal_combinations(const BuildingInput& building,
                                                  const std::vector<DesignLoadCase>& cases) {
    // The vertical cases come first, numbered as in `cases`: their fundamental combination.
    std::vector<DesignLoadCase> vertical;
    for (const DesignLoadCase& c : cases)
        if (c.kind != LoadKind::seismic) vertical.push_back(c);
    // The fundamental combination must stay at index 0, followed by SIS+E and SIS-E:
    // modal_envelope relies on these places.
    std::vector<DesignCombination> combinations = {code_combinations(building, vertical).front()};
    const std::string rule = "E: i modi combinati con la CQC, l'effetto della torsione accidentale sommato in valore "
                             "assoluto, ogni direzione per il suo 1/(1 - theta), E = max(Ex + 0.3 Ey, 0.3 Ex + Ey)";
    for (const char* name : {"SIS+E", "SIS-E"}) {
        DesignCombination c{name, {}, rule};
        for (std::size_t i = 0; i < cases.size(); ++i) {
            if (cases[i].kind == LoadKind::seismic) continue;
            // Variable loads enter with psi2, permanent ones in full. Case numbers start from 1,
            // so a Q at index 2 with psi2 = 0.3 becomes {3, 0.3}; a zero factor is left out.
            const float factor = cases[i].kind == LoadKind::Q ? cases[i].psi2 : 1.0f;
            if (factor != 0.0f) c.factors.push_back({static_cast<long>(i) + 1, factor});
        }
        combinations.push_back(c);
    }
    return combinations;
}

namespace {

// The value of one action of one member end under each case.
double value(const FrameCaseActions& a, std::size_t c, std::size_t m, bool start, int action) {
    const MemberCase& mc = a.cases[c][m];
    return (start ? mc.start : mc.end)[static_cast<std::size_t>(action)];
}

double factored(const FrameCaseActions& a, const DesignCombination& combination, std::size_t m, bool start, int action) {
    double sum = 0;
    // Factors number the cases from 1, the stored actions from 0.
    for (const auto& [number, factor] : combination.factors)
        sum += static_cast<double>(factor) * value(a, static_cast<std::size_t>(number - 1), m, start, action);
    return sum;
}

// E along one direction: the modes by CQC, the torsion added in size.
double direction_effect(const FrameCaseActions& a, const std::vector<DesignLoadCase>& cases, char axis,
                        const std::vector<double>& periods, double xi, std::size_t m, bool start, int action) {
    std::vector<std::pair<double, double>> modal;   // period, effect
    double torsion = 0;
    for (std::size_t c = 0; c < cases.size(); ++c) {
        if (cases[c].kind != LoadKind::seismic || cases[c].axis != axis) continue;
        const double v = value(a, c, m, start, action);
        // Torsion is taken by size, so its sign can never relieve the modal effect. For the others
        // the mode number picks the period, and at() throws if periods is too short.
        if (cases[c].mode == 0) torsion += std::fabs(v);
        else modal.push_back({periods.at(static_cast<std::size_t>(cases[c].mode - 1)), v});
    }
    // The double sum runs over every ordered pair, a mode with itself included, and keeps the
    // signs. Effects 3 and 4 give about 5 when the periods are far apart and 7 when they are
    // equal; 3 and -4 with equal periods give 1.
    double sum = 0;
    for (const auto& [Ti, Ei] : modal)
        for (const auto& [Tj, Ej] : modal) sum += cqc_correlation(Ti, Tj, xi) * Ei * Ej;
    // Rounding can leave a sum that should be zero slightly negative, and its square root would be
    // NaN.
    return std::sqrt(std::max(sum, 0.0)) + torsion;
}

}  // namespace

// Each action at each end gets its own extremes, so the N, V and M of one end may come from
// different combinations and need not act together.
std::vector<MemberDesign> modal_envelope(const FrameCaseActions& a, const std::vector<DesignLoadCase>& cases,
                                         const std::vector<DesignCombination>& combinations,
                                         const std::vector<double>& periods, double damping,
                                         std::array<double, 2> theta_factor) {
    // Damping arrives in percent: 5 becomes 0.05, the fraction cqc_correlation expects.
    const double xi = damping / 100;
    std::vector<MemberDesign> members = a.members;
    for (std::size_t m = 0; m < members.size(); ++m)
        for (const bool start : {true, false}) {
            EndActions& end = start ? members[m].start : members[m].end;
            // Same order as the arrays in MemberCase, because action indexes both.
            Extreme* extremes[] = {&end.N, &end.V, &end.M};
            for (int action = 0; action < 3; ++action) {
                Extreme& e = *extremes[action];
                if (!e.given) continue;
                const double Ex = theta_factor[0] * direction_effect(a, cases, 'x', periods, xi, m, start, action);
                const double Ey = theta_factor[1] * direction_effect(a, cases, 'y', periods, xi, m, start, action);
                // Ex = 10 and Ey = 4 give the larger of 11.2 and 7, so 11.2.
                const double E = std::max(Ex + 0.3 * Ey, 0.3 * Ex + Ey);
                const double fundamental = factored(a, combinations[0], m, start, action);
                // SIS+E and SIS-E carry the same vertical factors, so one sum serves both signs of
                // E.
                const double gravity = factored(a, combinations[1], m, start, action);
                const double up = gravity + E, down = gravity - E;
                // With gravity 50, E 11.2 and fundamental 70, the maximum is 70 from the
                // fundamental combination and the minimum 38.8 from SIS-E. On a tie the
                // fundamental combination is named.
                e.max = static_cast<float>(fundamental >= up ? fundamental : up);
                e.max_combination = fundamental >= up ? combinations[0].name : combinations[1].name;
                e.min = static_cast<float>(fundamental <= down ? fundamental : down);
                e.min_combination = fundamental <= down ? combinations[0].name : combinations[2].name;
            }
        }
    return members;
}

}  // namespace catena
