#include "sisma/modal_model.h"

#include <Eigen/Dense>
#include <Eigen/Eigenvalues>
#include <cmath>
#include <numbers>

namespace sisma {

namespace {

// A frame's sway at storey s is a_s·(dx, dy, θ): its two nonzero terms.
struct SwayTerms {
    long translation;     // the index of dx or dy
    double lever;         // the term of θ
};

SwayTerms sway_terms(const ModalFrame& f, const ModalStorey& storey, long s) {
    if (f.axis == FrameAxis::x) return {freedom_index(s, Freedom::dx), -(f.position - storey.centre_y)};
    return {freedom_index(s, Freedom::dy), f.position - storey.centre_x};
}

std::string storey_name(long s) { return "il piano " + std::to_string(s + 1); }

// The input the analysis needs: positive weights and radii, frames of n x n finite
// matrices. "" when all is well.
std::string input_problem(const BuildingModel& b) {
    const long n = static_cast<long>(b.storeys.size());
    if (n == 0) return "l'edificio non ha piani";
    for (long s = 0; s < n; ++s) {
        const ModalStorey& st = b.storeys[static_cast<std::size_t>(s)];
        if (!(st.weight > 0) || !std::isfinite(st.weight)) return storey_name(s) + " ha peso nullo o negativo";
        if (!(st.radius_of_gyration > 0) || !std::isfinite(st.radius_of_gyration))
            return storey_name(s) + " ha raggio d'inerzia nullo";
    }
    if (b.frames.empty()) return "l'edificio non ha telai";
    for (const ModalFrame& f : b.frames) {
        if (f.lateral_stiffness.rows() != n || f.lateral_stiffness.cols() != n)
            return "la rigidezza laterale del telaio \"" + f.name + "\" ha " + std::to_string(f.lateral_stiffness.rows()) +
                   " righe e " + std::to_string(f.lateral_stiffness.cols()) + " colonne, l'edificio ha " +
                   std::to_string(n) + " piani";
        if (!f.lateral_stiffness.allFinite())
            return "la rigidezza laterale del telaio \"" + f.name + "\" non \u00e8 fatta di numeri finiti";
    }
    return "";
}

// The storey and direction the building cannot resist in: K = L·D·Lᵀ eliminated
// from the top storey down, in each storey dx, dy, then the rotation. Eliminated
// in that order, a shear building's pivots are its storey stiffnesses: a pivot
// that vanishes beside the diagonal it started from (or is negative) names the
// first storey, from the top, that adds no stiffness in that direction to the
// storeys above it. "" when K is positive definite.
std::string singular_freedom(Eigen::MatrixXd k) {
    const long size = k.rows();
    std::vector<long> order;
    for (long s = size / 3 - 1; s >= 0; --s)
        for (Freedom f : {Freedom::dx, Freedom::dy, Freedom::rotation}) order.push_back(freedom_index(s, f));
    const Eigen::VectorXd diagonal = k.diagonal();
    for (std::size_t p = 0; p < order.size(); ++p) {
        const long i = order[p];
        const double pivot = k(i, i);
        if (!(diagonal(i) > 0) || !(pivot > 1e-9 * diagonal(i))) {
            const long s = i / 3;
            switch (static_cast<Freedom>(i % 3)) {
            case Freedom::dx: return storey_name(s) + " non ha rigidezza laterale in direzione x";
            case Freedom::dy: return storey_name(s) + " non ha rigidezza laterale in direzione y";
            case Freedom::rotation: return storey_name(s) + " non ha rigidezza torsionale";
            }
        }
        for (std::size_t q = p + 1; q < order.size(); ++q) {      // K := K − k_i·k_iᵀ / k_ii
            const long r = order[q];
            const double factor = k(r, i) / pivot;
            if (factor == 0) continue;
            for (std::size_t t = p + 1; t < order.size(); ++t) k(r, order[t]) -= factor * k(i, order[t]);
        }
    }
    return "";
}

// Within modes of one period (the columns first..first+count-1 of ψ, orthonormal)
// the basis that gives the first all the participation along x, the next all that
// is left along y, then along the rotation; what remains of the space keeps the
// solver's vectors, made orthonormal to those.
void align_coinciding_modes(Eigen::MatrixXd& psi, long first, long count, const std::vector<Eigen::VectorXd>& influence) {
    const Eigen::MatrixXd space = psi.middleCols(first, count);
    std::vector<Eigen::VectorXd> candidates = influence;
    for (long c = 0; c < count; ++c) candidates.push_back(space.col(c));
    std::vector<Eigen::VectorXd> basis;
    for (const Eigen::VectorXd& v : candidates) {
        if (static_cast<long>(basis.size()) == count) break;
        Eigen::VectorXd w = space * (space.transpose() * v);
        for (int pass = 0; pass < 2; ++pass)
            for (const Eigen::VectorXd& b : basis) w -= b * b.dot(w);
        if (w.norm() > 1e-6 * v.norm()) basis.push_back(w / w.norm());
    }
    for (long c = 0; c < count; ++c) psi.col(first + c) = basis[static_cast<std::size_t>(c)];
}

// The sign that makes the largest component positive; of components equal to
// 1 part in 1e9, the first.
void choose_sign(Eigen::Ref<Eigen::VectorXd> phi) {
    const double largest = phi.cwiseAbs().maxCoeff();
    for (long i = 0; i < phi.size(); ++i)
        if (std::fabs(phi(i)) >= (1 - 1e-9) * largest) {
            if (phi(i) < 0) phi = -phi;
            return;
        }
}

}  // namespace

StoreyMass storey_mass(const ModalStorey& storey, bool si_units) {
    const double m = si_units ? storey.weight / gravity : storey.weight;
    return {m, m * storey.radius_of_gyration * storey.radius_of_gyration};
}

Eigen::MatrixXd building_stiffness(const BuildingModel& b) {
    const long n = static_cast<long>(b.storeys.size());
    Eigen::MatrixXd k = Eigen::MatrixXd::Zero(3 * n, 3 * n);
    for (const ModalFrame& f : b.frames) {
        std::vector<SwayTerms> a;
        for (long s = 0; s < n; ++s) a.push_back(sway_terms(f, b.storeys[static_cast<std::size_t>(s)], s));
        for (long s = 0; s < n; ++s) {
            const SwayTerms& as = a[static_cast<std::size_t>(s)];
            const long rs = freedom_index(s, Freedom::rotation);
            for (long t = 0; t < n; ++t) {
                const double kst = f.lateral_stiffness(s, t);
                if (kst == 0) continue;
                const SwayTerms& at = a[static_cast<std::size_t>(t)];
                const long rt = freedom_index(t, Freedom::rotation);
                k(as.translation, at.translation) += kst;                 // a_sᵀ·K_st·a_t
                k(as.translation, rt) += kst * at.lever;
                k(rs, at.translation) += as.lever * kst;
                k(rs, rt) += as.lever * kst * at.lever;
            }
        }
    }
    return k;
}

ModalResults modal_analysis(const BuildingModel& b) {
    ModalResults r;
    r.problem = input_problem(b);
    if (!r.problem.empty()) return r;
    const long n = static_cast<long>(b.storeys.size());
    const long size = 3 * n;

    // 1. Masses, and the influence vectors of M^(1/2)·ι in the mass-scaled space.
    Eigen::VectorXd root_mass(size);
    std::vector<Eigen::VectorXd> influence(3, Eigen::VectorXd::Zero(size));
    for (long s = 0; s < n; ++s) {
        const StoreyMass m = storey_mass(b.storeys[static_cast<std::size_t>(s)], b.si_units);
        r.masses.push_back(m);
        r.total_mass.x += m.mass;
        r.total_mass.y += m.mass;
        r.total_mass.rotation += m.rotational_inertia;
        root_mass(freedom_index(s, Freedom::dx)) = std::sqrt(m.mass);
        root_mass(freedom_index(s, Freedom::dy)) = std::sqrt(m.mass);
        root_mass(freedom_index(s, Freedom::rotation)) = std::sqrt(m.rotational_inertia);
        for (Freedom f : {Freedom::dx, Freedom::dy, Freedom::rotation})
            influence[static_cast<std::size_t>(f)](freedom_index(s, f)) = root_mass(freedom_index(s, f));
    }

    // 2. The stiffness, in kN/m for masses in t; singular: which storey, which direction.
    const Eigen::MatrixXd k = building_stiffness(b) * (b.si_units ? 1.0 : gravity);
    r.problem = singular_freedom(k);
    if (!r.problem.empty()) {
        r.masses.clear();
        return r;
    }

    // 3. M^(-1/2)·K·M^(-1/2)·ψ = ω²·ψ, φ = M^(-1/2)·ψ: φᵀ·M·φ = ψᵀ·ψ = 1.
    const Eigen::VectorXd inverse_root = root_mass.cwiseInverse();
    const Eigen::MatrixXd scaled = inverse_root.asDiagonal() * k * inverse_root.asDiagonal();
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> solver(0.5 * (scaled + scaled.transpose()));
    if (solver.info() != Eigen::Success || !(solver.eigenvalues()(0) > 0)) {
        r.problem = "gli autovalori della rigidezza dell'edificio non si trovano";
        r.masses.clear();
        return r;
    }
    const Eigen::VectorXd omega2 = solver.eigenvalues();   // ascending: the longest period first
    Eigen::MatrixXd psi = solver.eigenvectors();
    const double coincide = 1e-9 * omega2(size - 1);
    for (long first = 0; first < size;) {
        long last = first;
        while (last + 1 < size && omega2(last + 1) - omega2(first) <= coincide) ++last;
        if (last > first) align_coinciding_modes(psi, first, last - first + 1, influence);
        first = last + 1;
    }

    // 4. Each mode: shape, sign, participation and participating masses.
    Components cumulative;
    for (long j = 0; j < size; ++j) {
        Eigen::VectorXd phi = inverse_root.cwiseProduct(psi.col(j));
        choose_sign(phi);
        const Eigen::VectorXd mode_psi = root_mass.cwiseProduct(phi);
        Mode mode;
        mode.omega_squared = omega2(j);
        const double omega = std::sqrt(omega2(j));
        mode.period = 2 * std::numbers::pi / omega;
        mode.frequency = omega / (2 * std::numbers::pi);
        mode.participation = {mode_psi.dot(influence[0]), mode_psi.dot(influence[1]), mode_psi.dot(influence[2])};
        mode.mass_ratio = {mode.participation.x * mode.participation.x / r.total_mass.x,
                           mode.participation.y * mode.participation.y / r.total_mass.y,
                           mode.participation.rotation * mode.participation.rotation / r.total_mass.rotation};
        cumulative.x += mode.mass_ratio.x;
        cumulative.y += mode.mass_ratio.y;
        cumulative.rotation += mode.mass_ratio.rotation;
        mode.cumulative_mass_ratio = cumulative;
        for (long s = 0; s < n; ++s)
            mode.shape.push_back({phi(freedom_index(s, Freedom::dx)), phi(freedom_index(s, Freedom::dy)),
                                  phi(freedom_index(s, Freedom::rotation))});
        r.modes.push_back(std::move(mode));
    }
    return r;
}

}  // namespace sisma
