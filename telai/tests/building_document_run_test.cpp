// edificio.json as a script reads it: every frame's shares under the forces along
// x and along y, adding up in each run of QUARNE and DULIK to the storey shears
// of the document (the frames across the action to nothing), the torsional
// shares across the action those of a hand calculation, the larger of the two
// eccentric runs kept with its sign, and the frames numbered as the two programs
// number them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chain_fixture.h"
#include "testing/run_binary.h"

namespace {

using catena::testing::building_with_frames;
using catena::testing::document;
using catena::testing::run_chain;
using catena::testing::square_building;
using catena::testing::square_building_text;
using telai::Json;
using telai::testing::read_file;

float number(const Json& j) { return j.is_number_integer() ? static_cast<float>(j.get<long>()) : j.get<float>(); }

// The storey shear: the storey's force and those above it.
double storey_shear(const Json& building, std::size_t storey) {
    double shear = 0;
    for (std::size_t j = storey; j < building.at("storeys").size(); ++j)
        shear += number(building.at("storeys").at(j).at("force"));
    return shear;
}

// The frame of the document that QUARNE and DULIK number `number` in `direction`.
const Json& numbered(const Json& building, const Json& direction, const Json& number) {
    for (const Json& f : building.at("frames"))
        if (f.at("direction") == direction && f.at("number") == number) return f;
    throw std::runtime_error("no frame " + number.dump() + " " + direction.dump());
}

// One share of the document: frame `f` by `method` under the forces along `axis`.
const Json& share(const Json& f, const char* method, const std::string& axis, std::size_t storey) {
    return f.at(method).at("share_" + axis).at(storey);
}

// Y3 moved to x = 14 (the hand calculation of distribution_run_test.cpp): under the
// forces along y the floor turns about xG = 8 with M = -2 Qy, and the x frames,
// parallel to the y axis of the action only in the torsion they take, carry
// -Qy (y - 10) / 152: X1 +10/152, X2 nothing, X3 -10/152 of the storey shear.
// Under the forces along x, through yG, nothing turns.
TEST(TelaiBuildingDocument, AtTheCentroidsEachDirectionsSharesAddUpAndTheFramesAcrossTakeTheTorsion) {
    const auto run = run_chain(square_building(14));
    ASSERT_EQ(run.status, 0) << run.errors;
    const Json building = document(run.folder + "/edificio.json");
    EXPECT_EQ(building.at("program"), "TELAI");
    EXPECT_EQ(building.at("title"), "EDIFICIO QUADRATO");
    EXPECT_TRUE(building.at("eccentricity").is_null());
    EXPECT_EQ(building.at("units").at("force"), "t");
    EXPECT_EQ(building.at("units").at("stiffness"), "t/mm");
    const std::vector<double> x_frames_under_y = {10.0 / 152, 0, -10.0 / 152};
    for (std::size_t j = 0; j < 2; ++j) {
        const double shear = storey_shear(building, j);
        const Json& storey = building.at("storeys").at(j);
        EXPECT_NEAR(number(storey.at("shear_x")), shear, 1e-6 * shear);
        EXPECT_EQ(number(storey.at("shear_y")), number(storey.at("shear_x")));
        for (const std::string axis : {"x", "y"})
            for (const char* method : {"quarne", "dulik"}) {
                double own = 0, across = 0;
                for (const Json& f : building.at("frames")) {
                    const Json& s = share(f, method, axis, j);
                    EXPECT_EQ(s.at("storey"), static_cast<long>(j) + 1);
                    EXPECT_TRUE(s.at("eccentricity_sign").is_null());
                    (f.at("direction") == axis ? own : across) += number(s.at("total"));
                    if (std::string(method) == "dulik") continue;
                    if (f.at("direction") != axis) {
                        EXPECT_EQ(number(s.at("translational")), 0.0f);
                    }
                    EXPECT_NEAR(number(s.at("total")), number(s.at("translational")) + number(s.at("torsional")),
                                1e-6 * shear);
                }
                const double tolerance = std::string(method) == "quarne" ? 1e-5 * shear : 1e-4 * shear;
                EXPECT_NEAR(own, number(storey.at(std::string("shear_") + axis)), tolerance) << method << axis << j;
                EXPECT_NEAR(across, 0.0, tolerance) << method << " " << axis << " " << j;
            }
        for (std::size_t i = 0; i < 3; ++i) {
            const Json& x_frame = building.at("frames").at(i);
            EXPECT_NEAR(number(share(x_frame, "quarne", "y", j).at("total")), x_frames_under_y[i] * shear,
                        1e-4 * shear)
                << "X" << i + 1;
            EXPECT_NEAR(number(share(building.at("frames").at(3 + i), "quarne", "x", j).at("total")), 0.0,
                        1e-5 * shear)
                << "Y" << i + 1;
        }
    }
}

// With the accidental eccentricity QUARNE and DULIK run twice. In each run the
// shares of a direction's frames add up to the document's storey shear and
// those across the action to nothing; the document keeps, frame by frame and
// storey by storey, the run of the larger total, and names it by its sign.
TEST(TelaiBuildingDocument, WithTheEccentricityEachRunAddsUpAndTheLargerIsKeptWithItsSign) {
    const auto run =
        run_chain(square_building(14, "unita = \"tecniche\"\neccentricita_accidentale = 0.05\n"));
    ASSERT_EQ(run.status, 0) << run.errors;
    const Json building = document(run.folder + "/edificio.json");
    EXPECT_EQ(number(building.at("eccentricity")), 0.05f);
    const std::vector<std::pair<int, std::string>> runs = {{1, "piu"}, {-1, "meno"}};
    int signs_seen[2] = {0, 0};
    for (const auto& [sign, name] : runs) {
        const Json quarne = document(run.folder + "/4_quarne_" + name + ".json");
        const Json dulik = document(run.folder + "/5_dulik_" + name + ".json");
        for (const Json& s : quarne.at("results").at("storeys")) {
            const auto j = s.at("storey").get<std::size_t>() - 1;
            const double shear = number(building.at("storeys").at(j).at("shear_x"));
            for (const std::string axis : {"x", "y"}) {
                double own = 0, across = 0;
                for (const Json& q : s.at(axis).at("frames")) {
                    (q.at("direction") == axis ? own : across) += number(q.at("total"));
                    const Json& kept = share(numbered(building, q.at("direction"), q.at("frame")), "quarne", axis, j);
                    EXPECT_GE(std::fabs(number(kept.at("total"))), std::fabs(number(q.at("total"))));
                    if (kept.at("eccentricity_sign") != sign) continue;
                    for (const char* part : {"translational", "torsional", "total"})
                        EXPECT_EQ(number(kept.at(part)), number(q.at(part))) << name << " " << axis << " " << part;
                }
                EXPECT_NEAR(own, shear, 1e-5 * shear) << name << " " << axis << " " << j;
                EXPECT_NEAR(across, 0.0, 1e-5 * shear) << name << " " << axis << " " << j;
            }
        }
        for (const Json& lc : dulik.at("results").at("load_cases")) {
            const std::string axis = lc.at("case") == 1 ? "x" : "y";
            std::vector<double> own(2, 0.0), across(2, 0.0);
            for (const Json& d : lc.at("frames"))
                for (const Json& s : d.at("storeys")) {
                    const auto j = s.at("storey").get<std::size_t>() - 1;
                    (d.at("direction") == axis ? own : across)[j] += number(s.at("shear"));
                    const Json& kept = share(numbered(building, d.at("direction"), d.at("frame")), "dulik", axis, j);
                    EXPECT_GE(std::fabs(number(kept.at("total"))), std::fabs(number(s.at("shear"))));
                    if (kept.at("eccentricity_sign") == sign) {
                        EXPECT_EQ(number(kept.at("total")), number(s.at("shear")));
                    }
                }
            for (std::size_t j = 0; j < 2; ++j) {
                const double shear = number(building.at("storeys").at(j).at("shear_x"));
                EXPECT_NEAR(own[j], shear, 1e-4 * shear) << name << " " << axis << " " << j;
                EXPECT_NEAR(across[j], 0.0, 1e-4 * shear) << name << " " << axis << " " << j;
            }
        }
    }
    for (const Json& f : building.at("frames"))
        for (const char* method : {"quarne", "dulik"})
            for (const char* axis : {"share_x", "share_y"})
                for (const Json& s : f.at(method).at(axis)) ++signs_seen[s.at("eccentricity_sign") == 1 ? 0 : 1];
    // The frames on either side of the stiffness centre gain from opposite signs.
    EXPECT_GT(signs_seen[0], 0);
    EXPECT_GT(signs_seen[1], 0);
}

// The frames listed across the directions, out of the order of their names:
// each is numbered within its direction in the order of the file, which is the
// order of QUARNE's data (its input lists the frames' positions by number), and
// the console and the summary give the number beside the name.
TEST(TelaiBuildingDocument, FramesAreNumberedWithinTheirDirectionAsQuarneNumbersThem) {
    std::string text = square_building_text(14);
    const std::size_t first = text.find("[[telaio]]");
    std::vector<std::string> entries;
    for (std::size_t at = first; at != std::string::npos;) {
        const std::size_t next = text.find("[[telaio]]", at + 1);
        entries.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    ASSERT_EQ(entries.size(), 6u);   // X1 X2 X3 Y1 Y2 Y3
    text = text.substr(0, first) + entries[5] + entries[1] + entries[3] + entries[2] + entries[4] + entries[0];
    const auto run = run_chain(building_with_frames(text));
    ASSERT_EQ(run.status, 0) << run.errors;

    const Json building = document(run.folder + "/edificio.json");
    const Json quarne = document(run.folder + "/4_quarne.json").at("input");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Y3", "Y3 (telaio 1 y)"}, {"X2", "X2 (telaio 1 x)"}, {"Y1", "Y1 (telaio 2 y)"},
        {"X3", "X3 (telaio 2 x)"}, {"Y2", "Y2 (telaio 3 y)"}, {"X1", "X1 (telaio 3 x)"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Json& f = building.at("frames").at(i);
        const auto& [name, label] = expected[i];
        EXPECT_EQ(f.at("name"), name);
        const bool along_x = f.at("direction") == "x";
        const Json& listed = quarne.at(along_x ? "frames_x" : "frames_y").at(f.at("number").get<std::size_t>() - 1);
        EXPECT_EQ(number(listed.at(along_x ? "y" : "x")), number(f.at("position"))) << name;
        EXPECT_NE(run.console.find("3. MISTRO /R, " + label + ", rigidezza di piano"), std::string::npos) << label << "\n" << run.console;
        EXPECT_NE(read_file(run.folder + "/riepilogo.txt").find("\n" + label + ": parallelo a "), std::string::npos)
            << label;
    }
}

}  // namespace
