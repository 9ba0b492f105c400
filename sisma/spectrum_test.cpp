// The spectra of both codes against values worked out by hand from the codes'
// formulas: for every ground category, at T = 0, inside each range and at each
// corner period (TB/2, TB, (TB + TC)/2, TC, (TC + TD)/2, TD, 3.5 s).
#include "spectrum.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using sisma::Ground;
using sisma::LimitState;

constexpr double relative = 1e-9;   // the hand values have ten significant digits

void expect_close(double actual, double expected, const char* what, double T) {
    EXPECT_NEAR(actual, expected, relative * std::abs(expected)) << what << " at T = " << T;
}

std::array<double, 8> periods_of(const sisma::Spectrum& s) {
    return {0, s.TB / 2, s.TB, (s.TB + s.TC) / 2, s.TC, (s.TC + s.TD) / 2, s.TD, 3.5};
}

// NTC 2018 at the SLV of the building file's example: ag = 0.25 g, F0 = 2.40,
// TC* = 0.30 s, q = 3.9 (so 0.2·ag = 0.05 g). By hand for ground C, ST = 1.2:
//   SS = 1.70 - 0.60·2.40·0.25 = 1.34; CC = 1.05·0.30^-0.33 = 1.562209538
//   TC = 1.562209538·0.30 = 0.4686628614 s; TB = TC/3; TD = 4·0.25 + 1.6 = 2.6 s
//   Se plateau = 0.25·1.34·1.2·1·2.40 = 0.9648; Sd plateau = 0.25·1.608·2.40/3.9
//   Se(TB/2) = 0.9648·(1/2 + (1/2.40)·(1/2)) = 0.6834
//   Sd(3.5) = 0.2473846·0.4687·2.6/3.5² = 0.0246 < 0.05: the floor 0.2·ag
struct NtcCase {
    Ground ground;
    double ST, damping;
    double SS, CC, TB, TC, TD;
    std::array<double, 8> Se, Sd;
};

class SismaNtcSpectrum : public ::testing::TestWithParam<NtcCase> {};

TEST_P(SismaNtcSpectrum, ParametersAndOrdinatesAtEveryBranch) {
    const NtcCase& c = GetParam();
    const sisma::Site site{.code = sisma::Code::ntc2018, .ground = c.ground, .ST = c.ST, .damping = c.damping};
    const sisma::Spectrum s = sisma::make_spectrum(site, LimitState::SLV, {.ag = 0.25, .F0 = 2.40, .Tc_star = 0.30}, 3.9);
    expect_close(s.SS, c.SS, "SS", 0);
    expect_close(s.CC, c.CC, "CC", 0);
    expect_close(s.S, c.SS * c.ST, "S", 0);
    expect_close(s.TB, c.TB, "TB", 0);
    expect_close(s.TC, c.TC, "TC", 0);
    expect_close(s.TD, c.TD, "TD", 0);
    const auto T = periods_of(s);
    for (std::size_t i = 0; i < T.size(); ++i) {
        expect_close(sisma::elastic(s, T[i]), c.Se[i], "Se", T[i]);
        expect_close(sisma::design(s, T[i]), c.Sd[i], "Sd", T[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryGround, SismaNtcSpectrum,
    ::testing::Values(
        NtcCase{Ground::A, 1.0, 5, 1, 1, 0.1, 0.3, 2.6,
                {0.25, 0.425, 0.6, 0.6, 0.6, 0.124137931, 0.06923076923, 0.03820408163},
                {0.25, 0.2019230769, 0.1538461538, 0.1538461538, 0.1538461538, 0.05, 0.05, 0.05}},
        NtcCase{Ground::B, 1.0, 5, 1.16, 1.3994856, 0.13994856, 0.4198456801, 2.6,
                {0.29, 0.493, 0.696, 0.696, 0.696, 0.1935281629, 0.112389459, 0.06202063205},
                {0.29, 0.2342307692, 0.1784615385, 0.1784615385, 0.1784615385, 0.05, 0.05, 0.05}},
        NtcCase{Ground::C, 1.2, 5, 1.34, 1.562209538, 0.1562209538, 0.4686628614, 2.6,
                {0.402, 0.6834, 0.9648, 0.9648, 0.9648, 0.2946989937, 0.1739099726, 0.09596991139},
                {0.402, 0.3246923077, 0.2473846154, 0.2473846154, 0.2473846154, 0.07556384454, 0.05, 0.05}},
        // 10 % damping: η = sqrt(10/15) = 0.8164965809 in Se only.
        NtcCase{Ground::D, 1.0, 10, 1.5, 2.282177323, 0.2282177323, 0.6846531969, 2.6,
                {0.375, 0.5549234614, 0.7348469228, 0.7348469228, 0.7348469228, 0.306343023, 0.1935058827,
                 0.1067836544},
                {0.375, 0.3028846154, 0.2307692308, 0.2307692308, 0.2307692308, 0.0962030888, 0.06076803523, 0.05}},
        NtcCase{Ground::E, 1.4, 5, 1.34, 1.86144127, 0.186144127, 0.5584323811, 2.6,
                {0.469, 0.7973, 1.1256, 1.1256, 1.1256, 0.39802751, 0.2417582647, 0.1334110914},
                {0.469, 0.3788076923, 0.2886153846, 0.2886153846, 0.2886153846, 0.1020583359, 0.06198929863, 0.05}}),
    [](const ::testing::TestParamInfo<NtcCase>& info) { return std::string(1, "ABCDE"[static_cast<int>(info.param.ground)]); });

// SS of Tab. 3.2.IV kept within its bounds: below, inside and above them.
TEST(SismaNtcSpectrum, SoilAmplificationWithinItsBounds) {
    struct Row {
        Ground ground;
        double ag, F0, SS;
    };
    const Row rows[] = {
        {Ground::A, 0.60, 2.6, 1.00},
        {Ground::B, 0.05, 2.4, 1.20}, {Ground::B, 0.25, 2.4, 1.16}, {Ground::B, 0.60, 2.6, 1.00},   // 1.352, 0.776
        {Ground::C, 0.05, 2.4, 1.50}, {Ground::C, 0.25, 2.4, 1.34}, {Ground::C, 0.60, 2.6, 1.00},   // 1.628, 0.764
        {Ground::D, 0.05, 2.4, 1.80}, {Ground::D, 0.25, 2.4, 1.50}, {Ground::D, 0.60, 2.6, 0.90},   // 2.22, 0.06
        {Ground::E, 0.05, 2.4, 1.60}, {Ground::E, 0.25, 2.4, 1.34}, {Ground::E, 0.60, 2.6, 1.00}};  // 1.868, 0.284
    for (const Row& r : rows)
        EXPECT_NEAR(sisma::ntc_SS(r.ground, r.ag, r.F0), r.SS, 1e-12)
            << "ground " << "ABCDE"[static_cast<int>(r.ground)] << ", ag = " << r.ag;
}

TEST(SismaSpectrum, DampingCorrectionNotBelow055) {
    EXPECT_DOUBLE_EQ(sisma::damping_correction(5), 1.0);
    EXPECT_NEAR(sisma::damping_correction(2), 1.195228609, 1e-9);    // sqrt(10/7)
    EXPECT_NEAR(sisma::damping_correction(10), 0.8164965809, 1e-9);  // sqrt(10/15)
    EXPECT_DOUBLE_EQ(sisma::damping_correction(30), 0.55);           // sqrt(10/35) = 0.5345
}

// At SLO and SLD the design spectrum is the elastic one, whatever q the building has.
TEST(SismaSpectrum, ServiceabilityStatesDesignOnTheElasticSpectrum) {
    const sisma::Site site{.code = sisma::Code::ntc2018, .ground = Ground::C};
    const sisma::Spectrum sld = sisma::make_spectrum(site, LimitState::SLD, {.ag = 0.1, .F0 = 2.5, .Tc_star = 0.28}, 3.9);
    EXPECT_EQ(sld.q, 1.0);
    for (double T : {0.0, 0.1, 0.3, 1.0, 3.0}) EXPECT_EQ(sisma::design(sld, T), sisma::elastic(sld, T)) << T;
}

// Eurocode 8 with ag = 0.25 g (γI included), q = 3.9, 5 % damping: the recommended
// S, TB, TC, TD of both types. By hand for type 1, ground C:
//   Se plateau = 0.25·1.15·1·2.5 = 0.71875; Se(TB/2) = 0.2875·(1 + 0.5·1.5) = 0.503125
//   Sd(0) = 0.2875·2/3; Sd plateau = 0.2875·2.5/3.9 = 0.1842948718
//   Sd(TD) = 0.1842948718·0.6/2.0 = 0.05528846154 > β·ag = 0.05; Sd(3.5) = β·ag
struct Ec8Case {
    int type;
    Ground ground;
    double S, TB, TC, TD;
    std::array<double, 8> Se, Sd;
};

class SismaEc8Spectrum : public ::testing::TestWithParam<Ec8Case> {};

TEST_P(SismaEc8Spectrum, ParametersAndOrdinatesAtEveryBranch) {
    const Ec8Case& c = GetParam();
    const sisma::Site site{.code = sisma::Code::ec8, .ground = c.ground, .ec8_type = c.type};
    const sisma::Spectrum s = sisma::make_spectrum(site, LimitState::SLV, {.ag = 0.25}, 3.9);
    expect_close(s.S, c.S, "S", 0);
    expect_close(s.TB, c.TB, "TB", 0);
    expect_close(s.TC, c.TC, "TC", 0);
    expect_close(s.TD, c.TD, "TD", 0);
    const auto T = periods_of(s);
    for (std::size_t i = 0; i < T.size(); ++i) {
        expect_close(sisma::elastic(s, T[i]), c.Se[i], "Se", T[i]);
        expect_close(sisma::design(s, T[i]), c.Sd[i], "Sd", T[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryGroundBothTypes, SismaEc8Spectrum,
    ::testing::Values(
        Ec8Case{1, Ground::A, 1.00, 0.15, 0.4, 2.0,
                {0.25, 0.4375, 0.625, 0.625, 0.625, 0.2083333333, 0.125, 0.04081632653},
                {0.1666666667, 0.1634615385, 0.1602564103, 0.1602564103, 0.1602564103, 0.05341880342, 0.05, 0.05}},
        Ec8Case{1, Ground::B, 1.20, 0.15, 0.5, 2.0,
                {0.3, 0.525, 0.75, 0.75, 0.75, 0.3, 0.1875, 0.0612244898},
                {0.2, 0.1961538462, 0.1923076923, 0.1923076923, 0.1923076923, 0.07692307692, 0.05, 0.05}},
        Ec8Case{1, Ground::C, 1.15, 0.20, 0.6, 2.0,
                {0.2875, 0.503125, 0.71875, 0.71875, 0.71875, 0.3317307692, 0.215625, 0.07040816327},
                {0.1916666667, 0.1879807692, 0.1842948718, 0.1842948718, 0.1842948718, 0.0850591716, 0.05528846154,
                 0.05}},
        Ec8Case{1, Ground::D, 1.35, 0.20, 0.8, 2.0,
                {0.3375, 0.590625, 0.84375, 0.84375, 0.84375, 0.4821428571, 0.3375, 0.1102040816},
                {0.225, 0.2206730769, 0.2163461538, 0.2163461538, 0.2163461538, 0.1236263736, 0.08653846154, 0.05}},
        Ec8Case{1, Ground::E, 1.40, 0.15, 0.5, 2.0,
                {0.35, 0.6125, 0.875, 0.875, 0.875, 0.35, 0.21875, 0.07142857143},
                {0.2333333333, 0.2288461538, 0.2243589744, 0.2243589744, 0.2243589744, 0.08974358974, 0.05608974359,
                 0.05}},
        Ec8Case{2, Ground::A, 1.00, 0.05, 0.25, 1.2,
                {0.25, 0.4375, 0.625, 0.625, 0.625, 0.2155172414, 0.1302083333, 0.01530612245},
                {0.1666666667, 0.1634615385, 0.1602564103, 0.1602564103, 0.1602564103, 0.05526083112, 0.05, 0.05}},
        Ec8Case{2, Ground::B, 1.35, 0.05, 0.25, 1.2,
                {0.3375, 0.590625, 0.84375, 0.84375, 0.84375, 0.2909482759, 0.17578125, 0.02066326531},
                {0.225, 0.2206730769, 0.2163461538, 0.2163461538, 0.2163461538, 0.07460212202, 0.05, 0.05}},
        Ec8Case{2, Ground::C, 1.50, 0.10, 0.25, 1.2,
                {0.375, 0.65625, 0.9375, 0.9375, 0.9375, 0.3232758621, 0.1953125, 0.02295918367},
                {0.25, 0.2451923077, 0.2403846154, 0.2403846154, 0.2403846154, 0.08289124668, 0.05008012821, 0.05}},
        Ec8Case{2, Ground::D, 1.80, 0.10, 0.30, 1.2,
                {0.45, 0.7875, 1.125, 1.125, 1.125, 0.45, 0.28125, 0.03306122449},
                {0.3, 0.2942307692, 0.2884615385, 0.2884615385, 0.2884615385, 0.1153846154, 0.07211538462, 0.05}},
        Ec8Case{2, Ground::E, 1.60, 0.05, 0.25, 1.2,
                {0.4, 0.7, 1, 1, 1, 0.3448275862, 0.2083333333, 0.02448979592},
                {0.2666666667, 0.2615384615, 0.2564102564, 0.2564102564, 0.2564102564, 0.0884173298, 0.05341880342,
                 0.05}}),
    [](const ::testing::TestParamInfo<Ec8Case>& info) {
        return "Type" + std::to_string(info.param.type) + "_" + std::string(1, "ABCDE"[static_cast<int>(info.param.ground)]);
    });

// The floor of the design spectrum binds inside TC..TD too, not only beyond TD.
TEST(SismaSpectrum, DesignFloorInsideTheVelocityRange) {
    // EC8 type 1, ground A, q = 3.9: at 1.8 s 0.25·2.5/3.9·0.4/1.8 = 0.0356 < β·ag = 0.05.
    const auto ec8 = sisma::make_spectrum({.code = sisma::Code::ec8, .ground = Ground::A}, LimitState::SLV,
                                          {.ag = 0.25}, 3.9);
    EXPECT_DOUBLE_EQ(sisma::design(ec8, 1.8), 0.05);
    EXPECT_NEAR(sisma::design(ec8, 1.0), 0.25 * 2.5 / 3.9 * 0.4, 1e-12);   // 0.0641, above the floor
    // NTC 2018, ground A: at 2.0 s 0.25·2.4/3.9·0.3/2.0 = 0.0231 < 0.2·ag = 0.05.
    const auto ntc = sisma::make_spectrum({.code = sisma::Code::ntc2018, .ground = Ground::A}, LimitState::SLV,
                                          {.ag = 0.25, .F0 = 2.4, .Tc_star = 0.3}, 3.9);
    EXPECT_DOUBLE_EQ(sisma::design(ntc, 2.0), 0.05);
}

// The table's periods: the grid of 0.05 s to 4 s with the corner periods in their
// places, a corner on the grid once, a corner beyond 4 s left out.
TEST(SismaSpectrum, TablePeriodsAddTheCornersOnce) {
    const sisma::Site ec8{.code = sisma::Code::ec8, .ground = Ground::A};
    const auto on_grid = sisma::table_periods(sisma::make_spectrum(ec8, LimitState::SLV, {.ag = 0.25}, 3.9));
    ASSERT_EQ(on_grid.size(), 81u);   // TB 0.15, TC 0.4, TD 2.0 are grid periods
    EXPECT_EQ(on_grid[3], 0.15);
    EXPECT_EQ(on_grid.back(), 4.0);

    // NTC 2018, ground C: TB = 0.1562 and TC = 0.4687 between grid periods, TD = 2.6 on it.
    const sisma::Site ntc{.code = sisma::Code::ntc2018, .ground = Ground::C};
    const sisma::Spectrum c = sisma::make_spectrum(ntc, LimitState::SLV, {.ag = 0.25, .F0 = 2.4, .Tc_star = 0.3}, 3.9);
    const auto added = sisma::table_periods(c);
    ASSERT_EQ(added.size(), 83u);
    EXPECT_EQ(added[3], 0.15);
    EXPECT_EQ(added[4], c.TB);
    EXPECT_EQ(added[5], 0.20);
    EXPECT_EQ(added[11], c.TC);
    EXPECT_TRUE(std::is_sorted(added.begin(), added.end()));
    EXPECT_EQ(std::count(added.begin(), added.end(), 2.6), 1);

    // ag = 0.7 g: TD = 4.4 s, beyond the table.
    const auto beyond = sisma::table_periods(
        sisma::make_spectrum({.code = sisma::Code::ntc2018, .ground = Ground::A}, LimitState::SLC,
                             {.ag = 0.7, .F0 = 2.4, .Tc_star = 0.3}, 3.9));
    EXPECT_EQ(beyond.size(), 81u);   // TB 0.1 and TC 0.3 on the grid
}

}  // namespace
