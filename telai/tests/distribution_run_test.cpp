// The distribution of the storey shears among the frames, through the whole
// chain: a symmetric building loaded at its centre has no torsion and shares the
// shear in proportion to the stiffnesses; with one frame moved the torsional
// shares are those of a hand calculation; QUARNE and DULIK agree within what
// their models allow.
#include <gtest/gtest.h>

#include <cmath>

#include "chain_fixture.h"

namespace {

using catena::testing::document;
using catena::testing::run_chain;
using catena::testing::square_building;
using telai::Json;

float number(const Json& j) { return j.is_number_integer() ? static_cast<float>(j.get<long>()) : j.get<float>(); }

// Frame by frame in the order of the building file (X1 X2 X3 Y1 Y2 Y3).
std::vector<float> list(const Json& building, const char* key, std::size_t storey) {
    std::vector<float> values;
    for (const Json& f : building.at("frames")) values.push_back(number(f.at(key).at(storey)));
    return values;
}

// The storey shear: the storey's force and those above it.
double storey_shear(const Json& building, std::size_t storey) {
    double shear = 0;
    for (std::size_t j = storey; j < building.at("storeys").size(); ++j)
        shear += number(building.at("storeys").at(j).at("force"));
    return shear;
}

// QUARNE's block `axis` of storey `storey` (from 1): its frames' shares.
const Json& quarne_block(const Json& quarne, long storey, const char* axis) {
    for (const Json& s : quarne.at("results").at("storeys"))
        if (s.at("storey") == storey) return s.at(axis);
    throw std::runtime_error("no storey");
}

TEST(TelaiDistribution, ASymmetricBuildingLoadedAtItsCentreSharesTheShearByStiffness) {
    const auto run = run_chain(square_building(20));
    ASSERT_EQ(run.status, 0) << run.errors;
    const Json building = document(run.folder + "/edificio.json");
    const Json quarne = document(run.folder + "/4_quarne.json");
    for (std::size_t j = 0; j < 2; ++j) {
        const double shear = storey_shear(building, j);
        const std::vector<float> k = list(building, "stiffness", j);
        const std::vector<float> share = list(building, "share_quarne", j);
        EXPECT_GT(k[1], 1.5 * k[0]);   // the middle frame along x is the stiffer
        const double along_x = k[0] + k[1] + k[2], along_y = k[3] + k[4] + k[5];
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(share[i], shear * k[i] / along_x, 1e-5 * shear) << "frame " << i;
            EXPECT_NEAR(share[3 + i], shear * k[3 + i] / along_y, 1e-5 * shear) << "frame " << 3 + i;
        }
        for (const char* axis : {"x", "y"})
            for (const Json& f : quarne_block(quarne, static_cast<long>(j) + 1, axis).at("frames"))
                EXPECT_NEAR(number(f.at("torsional")), 0.0, 1e-5 * shear) << axis;
    }
}

// Y3 moved from x = 20 to x = 14: the y frames, all alike, have their stiffness
// centre at xG = (0 + 10 + 14) / 3 = 8, and the force along y at the centroid
// x = 10 turns the floor about it with M = -2 Qy (clockwise positive). With every
// frame of stiffness k but the middle x frame, which stands at yG = 10:
//     J = k (10^2 + 10^2) + k (8^2 + 2^2 + 6^2) = 304 k,
// a y frame at x takes -M k (x - 8) / J = Qy (x - 8) / 152 (Y1 -8/152, Y2 +2/152,
// Y3 +6/152 of Qy: the frames on the side of the force gain) and an x frame at y
// takes M k (y - 10) / J = -Qy (y - 10) / 152 (X1 +10/152, X3 -10/152). The force
// along x passes through yG: no torsion.
TEST(TelaiDistribution, OneFrameMovedGivesTheTorsionalSharesOfAHandCalculation) {
    const auto run = run_chain(square_building(14));
    ASSERT_EQ(run.status, 0) << run.errors;
    const Json building = document(run.folder + "/edificio.json");
    const Json quarne = document(run.folder + "/4_quarne.json");
    const std::vector<double> y_frames_torsion = {-8.0 / 152, 2.0 / 152, 6.0 / 152};
    const std::vector<double> x_frames_torsion = {10.0 / 152, 0, -10.0 / 152};
    for (std::size_t j = 0; j < 2; ++j) {
        const double shear = storey_shear(building, j);
        const long storey = static_cast<long>(j) + 1;
        for (const Json& f : quarne_block(quarne, storey, "y").at("frames")) {
            const auto i = static_cast<std::size_t>(f.at("frame").get<long>() - 1);
            const double expected = (f.at("direction") == "y" ? y_frames_torsion : x_frames_torsion)[i] * shear;
            EXPECT_NEAR(number(f.at("torsional")), expected, 1e-4 * shear) << f;
        }
        for (const Json& f : quarne_block(quarne, storey, "x").at("frames"))
            EXPECT_NEAR(number(f.at("torsional")), 0.0, 1e-5 * shear) << f;
        const std::vector<float> share = list(building, "share_quarne", j);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(share[3 + i], shear * (1.0 / 3 + y_frames_torsion[i]), 1e-4 * shear) << "Y" << i + 1;
    }
}

// QUARNE gives each frame a share by its storey stiffness, found by MISTRO under
// the building's own profile of storey forces; DULIK solves the frames together,
// tied at every floor. Where the frames of a direction are alike (Y1-Y3) each
// carries a profile proportional to the building's, so its storey stiffness is
// the one QUARNE used and the two agree to the solvers' tolerance (a residual of
// 0.0005 t per equation, some 1e-5 of these shears): 1e-4 of the storey shear,
// with the torsion of the moved frame too. Frames of different make (X1, X3 of
// columns 40 x 40, X2 of 50 x 50) carry differently shaped profiles in the
// building, and a frame's storey stiffness depends on the shape of its load
// (the columns bend with the rotations of the floors above and below): there the
// two may differ by a few per cent of the storey shear, 3% allowed (1.9% found
// on this building), while each direction's shares still add up to the shear.
TEST(TelaiDistribution, QuarneAndDulikAgreeWithinWhatTheirModelsAllow) {
    for (const float y3 : {20.0f, 14.0f}) {
        const auto run = run_chain(square_building(y3));
        ASSERT_EQ(run.status, 0) << run.errors;
        const Json building = document(run.folder + "/edificio.json");
        for (std::size_t j = 0; j < 2; ++j) {
            const double shear = storey_shear(building, j);
            const std::vector<float> q = list(building, "share_quarne", j), d = list(building, "share_dulik", j);
            double dulik_x = 0;
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_NEAR(d[i], q[i], 0.03 * shear) << "X" << i + 1 << " storey " << j + 1;
                EXPECT_NEAR(d[3 + i], q[3 + i], 1e-4 * shear) << "Y" << i + 1 << " storey " << j + 1;
                dulik_x += d[i];
            }
            EXPECT_NEAR(dulik_x, shear, 1e-4 * shear);
        }
    }
}

}  // namespace
