#include "sisma/frame_condensation.h"

#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>
#include <cmath>
#include <functional>
#include <set>

#include "core/numeric.h"
#include "korvel/model.h"
#include "korvel/numbering.h"
#include "mistro/model.h"

namespace sisma {

namespace {

// A frame's stiffness over its degrees of freedom 0..count-1 (-1: fixed), as the
// entries of its members, and the degree of freedom of each storey's sway.
struct Assembly {
    long count = 0;
    std::vector<long> sways;   // storey 1 first
    std::vector<Eigen::Triplet<double>> entries;

    void add(long r, long c, double v) {
        if (r >= 0 && c >= 0 && v != 0) entries.emplace_back(static_cast<int>(r), static_cast<int>(c), v);
    }
};

CondensedFrame cannot(std::string problem) { return {Eigen::MatrixXd(), std::move(problem)}; }

// K = Kss − Ksi·Kii⁻¹·Kis, the sways s kept in their order, every other degree of
// freedom i eliminated through a sparse Cholesky factorisation of Kii (the frame
// held at its floors). `name_of` names an eliminated degree of freedom.
CondensedFrame condense(const Assembly& a, const std::function<std::string(long)>& name_of) {
    const long ns = static_cast<long>(a.sways.size());
    std::vector<long> sway_of(static_cast<std::size_t>(a.count), -1), inner_of(static_cast<std::size_t>(a.count), -1);
    for (long s = 0; s < ns; ++s) sway_of[static_cast<std::size_t>(a.sways[static_cast<std::size_t>(s)])] = s;
    std::vector<long> inner_dof;
    for (long d = 0; d < a.count; ++d)
        if (sway_of[static_cast<std::size_t>(d)] < 0) {
            inner_of[static_cast<std::size_t>(d)] = static_cast<long>(inner_dof.size());
            inner_dof.push_back(d);
        }
    const long ni = static_cast<long>(inner_dof.size());

    Eigen::MatrixXd kss = Eigen::MatrixXd::Zero(ns, ns);
    Eigen::MatrixXd kis = Eigen::MatrixXd::Zero(ni, ns);
    std::vector<Eigen::Triplet<double>> inner;
    for (const auto& t : a.entries) {
        const long rs = sway_of[static_cast<std::size_t>(t.row())], cs = sway_of[static_cast<std::size_t>(t.col())];
        const long ri = inner_of[static_cast<std::size_t>(t.row())], ci = inner_of[static_cast<std::size_t>(t.col())];
        if (rs >= 0 && cs >= 0)
            kss(rs, cs) += t.value();
        else if (ri >= 0 && cs >= 0)
            kis(ri, cs) += t.value();   // its transpose, Ksi, is the entry (sway, inner)
        else if (ri >= 0 && ci >= 0)
            inner.emplace_back(static_cast<int>(ri), static_cast<int>(ci), t.value());
    }
    if (ni == 0) return {0.5 * (kss + kss.transpose()), ""};

    Eigen::SparseMatrix<double> kii(ni, ni);
    kii.setFromTriplets(inner.begin(), inner.end());
    const Eigen::VectorXd diagonal = kii.diagonal();
    for (long i = 0; i < ni; ++i)
        if (!(diagonal(i) > 0))
            return cannot("con i piani fermi il telaio \u00e8 labile: nessuna rigidezza per " +
                          name_of(inner_dof[static_cast<std::size_t>(i)]));
    Eigen::SimplicialLLT<Eigen::SparseMatrix<double>> factors(kii);
    if (factors.info() != Eigen::Success)
        return cannot("con i piani fermi il telaio \u00e8 labile: la sua matrice di rigidezza non \u00e8 definita positiva");
    const Eigen::MatrixXd x = factors.solve(kis);            // Kii⁻¹·Kis
    const Eigen::MatrixXd k = kss - kis.transpose() * x;
    if (!k.allFinite()) return cannot("la rigidezza laterale del telaio non \u00e8 un numero finito");
    return {0.5 * (k + k.transpose()), ""};
}

std::string number(long n) { return std::to_string(n); }

// MISTRO's unknowns assembled into `a`; the rotation unknown of each node (-1:
// none). "" when the frame can be assembled.
std::string assemble_mistro(const mistro::FrameData& f, bool si_units, Assembly& a, telai::Table2<long>& rotation) {
    const long nc = f.column_count, ns = f.storey_count;
    if (ns < 1 || nc < 1) return "il telaio non ha piani o pilastri";
    const double e = static_cast<double>(f.modulus_as_read) * modulus_factor(si_units);
    if (!(e > 0)) return "il modulo di elasticit\u00e0 del telaio non \u00e8 positivo";
    for (long i = 1; i <= f.span_count(); ++i)
        if (!(f.span_length(i) > 0.0f)) return "la campata " + number(i) + " ha luce nulla o negativa";
    for (long j = 1; j <= ns; ++j)
        for (long i = 1; i <= nc; ++i)
            if (!(f.column_height(i, j) > 0.0f))
                return "il pilastro " + number(i) + " del piano " + number(j) + " ha altezza nulla o negativa";

    auto inertia = [&](float type) {
        const long k = telai::to_index(type);
        const double b = f.section_width(k), h = f.section_depth(k);
        return b * h * h * h / 12;
    };
    auto column = [&](long i, long j) { return e * inertia(f.column_section(i, j)) / f.column_height(i, j); };
    auto beam = [&](long i, long j) { return e * inertia(f.beam_section(i, j)) / f.span_length(i); };

    for (long j = 1; j <= ns; ++j) a.sways.push_back(j - 1);
    a.count = ns;
    rotation.resize(nc, ns, -1);
    for (long j = 1; j <= ns; ++j)
        for (long i = 1; i <= nc; ++i) {
            const bool stiff = column(i, j) != 0 || (j < ns && column(i, j + 1) != 0) ||
                               (i > 1 && beam(i - 1, j) != 0) || (i < nc && beam(i, j) != 0);
            if (stiff) rotation(i, j) = a.count++;
        }

    for (long j = 1; j <= ns; ++j) {
        for (long i = 1; i <= nc; ++i) {
            const double k = column(i, j), h = f.column_height(i, j);
            const long ut = j - 1, ub = j >= 2 ? j - 2 : -1;
            const long pt = rotation(i, j), pb = j >= 2 ? rotation(i, j - 1) : -1;
            const double sway = 12 * k / (h * h), coupling = 6 * k / h;
            a.add(ut, ut, sway);
            a.add(ub, ub, sway);
            a.add(ut, ub, -sway);
            a.add(ub, ut, -sway);
            for (long p : {pt, pb}) {
                a.add(ut, p, -coupling);
                a.add(p, ut, -coupling);
                a.add(ub, p, coupling);
                a.add(p, ub, coupling);
            }
            a.add(pt, pt, 4 * k);
            a.add(pb, pb, 4 * k);
            a.add(pt, pb, 2 * k);
            a.add(pb, pt, 2 * k);
        }
        for (long i = 1; i < nc; ++i) {
            const double kb = beam(i, j);
            const long pl = rotation(i, j), pr = rotation(i + 1, j);
            a.add(pl, pl, 4 * kb);
            a.add(pr, pr, 4 * kb);
            a.add(pl, pr, 2 * kb);
            a.add(pr, pl, 2 * kb);
        }
    }
    return "";
}

}  // namespace

// MISTRO's unknowns: the floor displacements u(1..ns) first, then the rotation of
// every node that has a member of nonzero inertia. A column of storey j, between
// floor j-1 and floor j, of stiffness k = E·I/h, adds the slope-deflection terms
// of MISTRO's equations with the drift d = u(j) − u(j-1):
//   storey:  12·k/h²·d − 6·k/h·(φtop + φbottom)
//   node:    4·k·φ + 2·k·φother − 6·k/h·d
// and a beam of stiffness kb = E·I/L 4·kb·φ + 2·kb·φother at each end. Rotations
// clockwise positive, as MISTRO's: the sign drops out of the condensed matrix.
CondensedFrame condense_mistro_frame(const mistro::FrameData& f, bool si_units) {
    Assembly a;
    telai::Table2<long> rotation;
    if (std::string problem = assemble_mistro(f, si_units, a, rotation); !problem.empty()) return cannot(problem);
    return condense(a, [&](long dof) {
        for (long j = 1; j <= f.storey_count; ++j)
            for (long i = 1; i <= f.column_count; ++i)
                if (rotation(i, j) == dof) return "la rotazione del nodo " + number(i) + " dell'impalcato " + number(j);
        return "l'incognita " + number(dof + 1);
    });
}

Eigen::SparseMatrix<double> mistro_frame_equations(const mistro::FrameData& f, bool si_units) {
    Assembly a;
    telai::Table2<long> rotation;
    if (!assemble_mistro(f, si_units, a, rotation).empty()) return {};
    Eigen::SparseMatrix<double> k(a.count, a.count);
    k.setFromTriplets(a.entries.begin(), a.entries.end());
    return k;
}

// KORVEL's equations as KORVEL numbers them; each member's stiffness in the
// frame's axes S = Tᵀ·k·T, k in the member's axes (axial, transverse, rotation at
// each end) and T the rotation by the member's direction; the springs on the
// diagonal of their directions.
CondensedFrame condense_korvel_frame(const korvel::Frame& f, bool si_units, const std::vector<long>& floor_nodes) {
    const double e = static_cast<double>(f.e_read) * modulus_factor(si_units);
    if (!(e > 0)) return cannot("il modulo elastico del telaio non \u00e8 positivo");
    const korvel::Equations eqs = korvel::number_equations(f);

    Assembly a;
    a.count = eqs.ni;
    std::set<long> taken;
    for (std::size_t j = 0; j < floor_nodes.size(); ++j) {
        const long node = floor_nodes[j];
        const std::string floor = "il nodo " + number(node) + " del piano " + number(static_cast<long>(j) + 1);
        if (node < 1 || node > f.node_count) return cannot(floor + " non \u00e8 un nodo del telaio");
        const long eq = eqs.number(node, 1);
        if (eq == 0) return cannot(floor + " \u00e8 fisso orizzontalmente");
        if (!taken.insert(eq).second)
            return cannot(floor + " si sposta con il nodo di un altro piano (stesso traverso inestensibile o stesso nodo)");
        a.sways.push_back(eq - 1);
    }

    for (long m = 1; m <= f.member_count; ++m) {
        const long n1 = f.start(m), n2 = f.end(m);
        const double dx = static_cast<double>(f.node_x(n2)) - f.node_x(n1);
        const double dy = static_cast<double>(f.node_y(n2)) - f.node_y(n1);
        const double l = std::hypot(dx, dy);
        if (!(l > 0)) return cannot("l'asta " + number(m) + " ha lunghezza nulla");
        const double c = dx / l, s = dy / l;
        const double b = f.width(f.section(m)), h = f.depth(f.section(m));
        const double ea = e * b * h, ei = e * b * h * h * h / 12;

        Eigen::Matrix<double, 6, 6> k = Eigen::Matrix<double, 6, 6>::Zero();
        const double axial = ea / l, k12 = 12 * ei / (l * l * l), k6 = 6 * ei / (l * l), k4 = 4 * ei / l, k2 = 2 * ei / l;
        k(0, 0) = k(3, 3) = axial;
        k(0, 3) = k(3, 0) = -axial;
        k(1, 1) = k(4, 4) = k12;
        k(1, 4) = k(4, 1) = -k12;
        k(1, 2) = k(2, 1) = k(1, 5) = k(5, 1) = k6;
        k(2, 4) = k(4, 2) = k(4, 5) = k(5, 4) = -k6;
        k(2, 2) = k(5, 5) = k4;
        k(2, 5) = k(5, 2) = k2;
        Eigen::Matrix<double, 6, 6> t = Eigen::Matrix<double, 6, 6>::Zero();
        for (int end = 0; end <= 3; end += 3) {
            t(end, end) = c;                                 // along the member
            t(end, end + 1) = s;
            t(end + 1, end) = -s;                            // across it
            t(end + 1, end + 1) = c;
            t(end + 2, end + 2) = 1;
        }
        const Eigen::Matrix<double, 6, 6> global = t.transpose() * k * t;
        long dof[6];
        for (int d = 0; d < 3; ++d) {
            dof[d] = eqs.number(n1, d + 1) - 1;
            dof[d + 3] = eqs.number(n2, d + 1) - 1;
        }
        for (int p = 0; p < 6; ++p)
            for (int q = 0; q < 6; ++q) a.add(dof[p], dof[q], global(p, q));
    }
    if (f.elastic)
        for (long i = 1; i <= f.node_count; ++i)
            for (int j = 1; j <= 3; ++j) {
                const long eq = eqs.number(i, j);
                if (eq != 0) a.add(eq - 1, eq - 1, f.spring(i, j));
            }
    return condense(a, [&](long dof) { return "l'incognita (" + korvel::equation_place(f, eqs, dof + 1) + ")"; });
}

}  // namespace sisma
