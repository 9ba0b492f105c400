// The chain on the example buildings: every report it wrote is the program's own,
// run by hand on the data file the chain wrote, and every number handed from one
// step to the next is the value of the document it came from.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "chain_fixture.h"
#include "testing/run_binary.h"
#include "core/text.h"

namespace {

using catena::testing::in;
using catena::testing::document;
using catena::testing::line_values;
using catena::testing::run_chain;
using telai::Json;
using telai::testing::read_file;
using telai::testing::source_path;

// Brings a JSON number to single precision whether it was written as an integer or with decimals,
// so a weight stored as 144 and one stored as 144.0 compare alike. The tests below compare floats
// with EXPECT_EQ and no tolerance, which works only if both sides are rounded to the same type.
float number(const Json& j) { return j.is_number_integer() ? static_cast<float>(j.get<long>()) : j.get<float>(); }

// The run of the L-shaped example, once for every test of this file.
const catena::testing::ChainRun& l_shaped_run() {
    // A function-local static is built at the first call and kept, so the chain runs once
    // whichever test comes first. The tests share its folder and must only read from it: a file
    // added or changed there would reach the tests that run later.
    static const catena::testing::ChainRun run = run_chain(source_path("examples/edificio/quattro_piani_a_L.toml"));
    return run;
}

// Walks the output folder, takes the program's name and switches from the JSON beside each data
// file, runs that program again in a folder of its own and compares the two reports as text.
TEST(TelaiExampleBuilding, EveryReportIsTheProgramRunByHandOnTheDataFileWritten) {
    const auto& run = l_shaped_run();
    ASSERT_EQ(run.status, 0) << run.errors;
    // Counted because a loop that met no data file would otherwise pass without comparing
    // anything.
    int reruns = 0;
    // Recursive, since the frames' files lie one level down in rigidezze/.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(run.folder)) {
        if (entry.path().extension() != ".dat") continue;
        const std::string base = entry.path().stem().string();
        const std::string folder = entry.path().parent_path().string();
        const Json doc = document(folder + "/" + base + ".json");
        std::vector<std::string> args;
        // The switches come from the document and not from a table here, so the rerun uses those
        // the step recorded.
        for (const Json& s : doc.at("switches")) args.push_back(s.get<std::string>());
        // The report carries the data file's stem in capitals: 2_duraz.dat gives 2_DURAZ.TXT.
        const std::string report = telai::capitals(base) + ".TXT";
        for (const std::string& a : {std::string("--data"), base + ".dat", std::string("--output"), report})
            args.push_back(a);
        // A fresh folder for each rerun keeps the chain's own report from being overwritten before
        // it is compared.
        const std::string by_hand = telai::testing::temp_dir("a-mano");
        telai::testing::write_file(by_hand + "/" + base + ".dat", read_file(entry.path().string()));
        // Data file and report are passed as bare names, so the program has to run inside by_hand,
        // where the data file was just copied and where the report is looked for.
        const auto r = telai::testing::run_binary(telai::small_letters(doc.at("program").get<std::string>()), args, "",
                                                  by_hand);
        ASSERT_EQ(r.status, 0) << base;
        EXPECT_EQ(read_file(by_hand + "/" + report), read_file(folder + "/" + report)) << base;
        ++reruns;
    }
    // 4 plans, DURAZ, 8 frames (in rigidezze/), QUARNE and DULIK at the two moved points.
    EXPECT_EQ(reruns, 4 + 1 + 8 + 2 + 2);
}

// Follows the numbers in the order of the steps: areas to weights, weights to forces, forces and
// stiffnesses to QUARNE and DULIK, and all of them into edificio.json. Expected values are
// computed again from the JSON documents and compared exactly with the data lines.
TEST(TelaiExampleBuilding, TheNumbersCarriedAreTheValuesOfTheDocumentsTheyCameFrom) {
    const auto& run = l_shaped_run();
    ASSERT_EQ(run.status, 0) << run.errors;
    // From the ground up, the roof last with its lighter load.
    const std::vector<float> load_per_area = {0.95f, 0.95f, 0.95f, 0.80f};
    const Json duraz = document(in(run, "2_duraz.json"));
    std::vector<Json> plans;
    // One ZENTO document per storey; plans[j] belongs to storey j + 1.
    for (int j = 1; j <= 4; ++j)
        plans.push_back(document(in(run, "1_zento_piano_" + std::to_string(j) + ".json")).at("results").at("plans").at(0));
    // DURAZ lists its storeys from the top, while j counts from the ground: j = 0 reads entry 3
    // and j = 3 reads entry 0.
    auto force = [&](std::size_t j) { return number(duraz.at("results").at("storeys").at(3 - j).at("force")); };

    // The weights handed to DURAZ: ZENTO's area times the load per m2.
    const std::vector<float> weights = line_values(in(run, "2_duraz.dat"), 4);
    // Only the size of the area counts, hence fabs. The product is taken in long double and
    // rounded to float once, as exact equality needs; for the roof 180 x 0.80 = 144 t.
    for (std::size_t j = 0; j < 4; ++j)
        EXPECT_EQ(weights.at(j), static_cast<float>(std::fabs(static_cast<long double>(number(plans[j].at("area")))) *
                                                    static_cast<long double>(load_per_area[j])));

    // Every frame's load case: DURAZ's forces, from the top floor down.
    const std::vector<std::string> frames = {"x1", "x2", "x3", "y1", "y2", "y3", "y4", "y5"};
    // Line -1 is the last of the data file; negative line numbers count back from the end.
    for (const std::string& f : frames)
        EXPECT_EQ(line_values(in(run, "rigidezze/3_mistro_" + f + ".dat"), -1),
                  (std::vector<float>{force(3), force(2), force(1), force(0)}))
            << f;

    // QUARNE: MISTRO's stiffnesses, DURAZ's forces, ZENTO's centroids moved by
    // 0.05 times the extents of ZENTO's outline (20 m along x, 12 m along y).
    auto stiffness = [&](const std::string& f, long storey) {
        // Rows are found by their storey number and not by position, so the order in which MISTRO
        // lists them does not matter.
        const Json doc = document(in(run, "rigidezze/3_mistro_" + f + ".json"));
        for (const Json& row : doc.at("results").at("load_cases").at(0).at("storey_stiffness"))
            if (row.at("storey") == storey) return number(row.at("stiffness"));
        // NAN equals nothing, itself included, so a missing storey fails the comparison instead of
        // passing with a made-up value. It is also a float, as the lambda's two returns must have
        // one type.
        return NAN;
    };
    // Both coordinates move together: "piu" adds the shift along x and along y, "meno" subtracts
    // both.
    for (const auto& [name, sign] : {std::pair<std::string, float>{"piu", 1.0f}, {"meno", -1.0f}}) {
        const std::string data = in(run, "4_quarne_" + name + ".dat");
        for (std::size_t j = 0; j < 4; ++j) {
            const int line = 4 + 3 * static_cast<int>(3 - j);      // storeys from the top
            std::vector<float> kx, ky;
            for (int k = 0; k < 3; ++k) kx.push_back(stiffness(frames[static_cast<std::size_t>(k)], static_cast<long>(j) + 1));
            for (int k = 3; k < 8; ++k) ky.push_back(stiffness(frames[static_cast<std::size_t>(k)], static_cast<long>(j) + 1));
            EXPECT_EQ(line_values(data, line), kx);
            EXPECT_EQ(line_values(data, line + 1), ky);
            const Json& c = plans[j].at("centroid");
            // The shifts are 0.05 x 20 = 1 m along x and 0.05 x 12 = 0.6 m along y, added in long
            // double and rounded to float once.
            const std::vector<float> point = {
                force(j), static_cast<float>(number(c.at("x")) + 0.05L * sign * 20),
                static_cast<float>(number(c.at("y")) + 0.05L * sign * 12)};
            EXPECT_EQ(line_values(data, line + 2), point) << name << " " << j;
            // DULIK: the same points and forces, along x and then along y.
            const std::string dulik = in(run, "5_dulik_" + name + ".dat");
            // The x forces stand on lines -9 to -6 and the y forces on lines -4 to -1, both from
            // the top storey down, so the ground storey is the last line of its group.
            EXPECT_EQ(line_values(dulik, -6 - static_cast<int>(j)),
                      (std::vector<float>{point[1], point[2], force(j), 0, 0}));
            EXPECT_EQ(line_values(dulik, -1 - static_cast<int>(j)),
                      (std::vector<float>{point[1], point[2], 0, force(j), 0}));
        }
    }

    // edificio.json: the values of the documents, each frame's share the largest
    // over the two moved points.
    const Json building = document(in(run, "edificio.json"));
    const std::vector<float> heights = {4.0f, 3.2f, 3.2f, 3.2f};
    for (std::size_t j = 0; j < 4; ++j) {
        // edificio.json lists the storeys from the ground up, the reverse of DURAZ, hence j here
        // against 3 - j for the level below.
        const Json& s = building.at("storeys").at(j);
        EXPECT_EQ(s.at("storey"), static_cast<long>(j) + 1);
        EXPECT_EQ(number(s.at("height")), heights[j]);
        EXPECT_EQ(number(s.at("level")), number(duraz.at("results").at("storeys").at(3 - j).at("level")));
        EXPECT_EQ(number(s.at("area")), std::fabs(number(plans[j].at("area"))));
        EXPECT_EQ(number(s.at("centroid").at("y")), number(plans[j].at("centroid").at("y")));
        EXPECT_EQ(number(s.at("radius_of_gyration")), number(plans[j].at("radius_of_gyration")));
        EXPECT_EQ(number(s.at("weight")), weights[j]);
        EXPECT_EQ(number(s.at("force")), force(j));
        // This building has the same storey forces in both directions, so force_x and force_y both
        // repeat force.
        EXPECT_EQ(number(s.at("force_x")), force(j));
        EXPECT_EQ(number(s.at("force_y")), force(j));
    }
    const std::vector<Json> quarne = {document(in(run, "4_quarne_piu.json")), document(in(run, "4_quarne_meno.json"))};
    for (const Json& q : quarne)
        for (const Json& s : q.at("results").at("storeys")) {
            // Moving the forces changes neither the storey shear nor the stiffness centre, so the
            // "piu" and "meno" documents must both match the one value kept for the building.
            const Json& b = building.at("storeys").at(s.at("storey").get<std::size_t>() - 1);
            EXPECT_EQ(number(b.at("shear_x")), number(s.at("shear")));
            EXPECT_EQ(number(b.at("shear_y")), number(s.at("shear")));
            EXPECT_EQ(number(b.at("stiffness_centre").at("x")), number(s.at("stiffness_centre").at("x")));
            EXPECT_EQ(number(b.at("stiffness_centre").at("y")), number(s.at("stiffness_centre").at("y")));
        }
    const std::vector<Json> dulik = {document(in(run, "5_dulik_piu.json")), document(in(run, "5_dulik_meno.json"))};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Json& f = building.at("frames").at(i);
        const std::string axis = i < 3 ? "x" : "y";
        // Frames are numbered within their own direction: i = 0 to 2 gives x frames 1 to 3, i = 3
        // to 7 gives y frames 1 to 5.
        const long own = i < 3 ? static_cast<long>(i) + 1 : static_cast<long>(i) - 2;
        EXPECT_EQ(f.at("direction"), axis);
        EXPECT_EQ(f.at("number"), own);
        for (std::size_t j = 0; j < 4; ++j) {
            const long storey = static_cast<long>(j) + 1;
            EXPECT_EQ(number(f.at("stiffness").at(j)), stiffness(frames[i], storey));
            // The largest is chosen by absolute value but kept with its sign. The comparison is
            // strict, so between equal sizes the first one met, from the "piu" run, stays.
            float largest_q = 0, largest_d = 0;
            for (const Json& q : quarne)
                for (const Json& s : q.at("results").at("storeys"))
                    if (s.at("storey") == storey)
                        for (const Json& share : s.at(axis).at("frames"))
                            if (share.at("direction") == axis && share.at("frame") == own &&
                                std::fabs(number(share.at("total"))) > std::fabs(largest_q))
                                largest_q = number(share.at("total"));
            // DULIK's load case 0 is the action along x and case 1 the one along y; each frame is
            // read under the action along its own direction.
            for (const Json& d : dulik)
                for (const Json& share : d.at("results").at("load_cases").at(i < 3 ? 0 : 1).at("frames"))
                    if (share.at("direction") == axis && share.at("frame") == own)
                        for (const Json& s : share.at("storeys"))
                            if (s.at("storey") == storey && std::fabs(number(s.at("shear"))) > std::fabs(largest_d))
                                largest_d = number(s.at("shear"));
            EXPECT_EQ(number(f.at("share_quarne").at(j)), largest_q) << frames[i] << " " << storey;
            EXPECT_EQ(number(f.at("share_dulik").at(j)), largest_d) << frames[i] << " " << storey;
            // The same shares under the action along the frame's own direction.
            EXPECT_EQ(number(f.at("quarne").at("share_" + axis).at(j).at("total")), largest_q);
            EXPECT_EQ(number(f.at("dulik").at("share_" + axis).at(j).at("total")), largest_d);
        }
    }
}

TEST(TelaiExampleBuilding, ProgressLinesAndTheSummary) {
    const auto& run = l_shaped_run();
    ASSERT_EQ(run.status, 0) << run.errors;
    for (const char* step : {"1. ZENTO, pianta del piano 4: ", "2. DURAZ, forze sismiche di piano: ",
                                    "3. MISTRO /R, Y5 (telaio 5 y), rigidezza di piano sotto le forze dell'intero edificio: ",
                                    "4. QUARNE, forze nei baricentri spostati di -0.05",
                                    "5. DULIK, forze nei baricentri spostati di +0.05"})
        EXPECT_NE(run.console.find(step), std::string::npos) << step << "\n" << run.console;
    // Without vertical loads no frame is designed, and the console says so once.
    const std::string no_design = "Nessun calcolo di progetto dei telai";
    // The second search starts one character after the first find, so any repetition of the
    // sentence is caught.
    const std::size_t said = run.console.find(no_design);
    EXPECT_NE(said, std::string::npos) << run.console;
    EXPECT_EQ(run.console.find(no_design, said + 1), std::string::npos) << run.console;
    EXPECT_FALSE(std::filesystem::exists(in(run, "progetto")));
    EXPECT_FALSE(std::filesystem::exists(in(run, "sollecitazioni.txt")));
    EXPECT_NE(run.console.find("Riepilogo in " + run.folder + "/riepilogo.txt"), std::string::npos) << run.console;
    const std::string summary = read_file(in(run, "riepilogo.txt"));
    EXPECT_NE(summary.find("Edificio: EDIFICIO DI QUATTRO PIANI A PIANTA A L"), std::string::npos);
    // The spaces belong to the check: the row must keep its column widths as well as its values.
    EXPECT_NE(summary.find("    4      3.20     180.00      8.333      5.000     144.00      19.12"), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("Y5 (telaio 5 y): parallelo a y, x = 20 m, MISTRO, telai/l_una_campata.dat"), std::string::npos);
}

// The braced building: KORVEL frames with their floor nodes from the levels (Y1)
// and as listed (Y4), the plans of one ZENTO file, DULIK skipped with its reason.
TEST(TelaiExampleBuilding, AKorvelFrameSkipsDulikAndSaysWhy) {
    const auto run = run_chain(source_path("examples/edificio/tre_piani_controventato.toml"));
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string reason = "Y1 (telaio 1 y) \u00e8 un telaio di KORVEL";
    EXPECT_NE(run.console.find("5. DULIK non eseguito: " + reason), std::string::npos) << run.console;
    EXPECT_NE(read_file(in(run, "riepilogo.txt")).find("DULIK non eseguito: " + reason), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(in(run, "5_dulik.dat")));
    const Json building = document(in(run, "edificio.json"));
    // The key has to be absent, not zero, for every frame, the MISTRO ones too, since DULIK is
    // skipped for the whole building.
    for (const Json& f : building.at("frames")) EXPECT_FALSE(f.contains("share_dulik")) << f.at("name");

    const Json duraz = document(in(run, "2_duraz.json"));
    // Looks the storey up by its number, counted from 1, unlike the lambda of the same name in the
    // test above, which takes an index from 0.
    auto force = [&](long storey) {
        for (const Json& s : duraz.at("results").at("storeys"))
            if (s.at("storey") == storey) return number(s.at("force"));
        return NAN;
    };
    // The last three lines of each KORVEL file are the floor loads from the ground up: for Y1,
    // line -3 loads node 4 with the force of storey 1 and line -1 loads node 10 with that of
    // storey 3.
    for (const auto& [frame, nodes] : {std::pair<std::string, std::vector<float>>{"y1", {4, 7, 10}}, {"y4", {5, 8, 11}}})
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(line_values(in(run, "rigidezze/3_korvel_" + frame + ".dat"), -3 + j),
                      (std::vector<float>{nodes[static_cast<std::size_t>(j)], force(j + 1), 0, 0}))
                << frame;

    // Storeys 1 and 2 on the ZENTO file's first plan (with the balcony), the roof
    // on its second, of the weight given.
    EXPECT_EQ(number(building.at("storeys").at(0).at("area")), 157.5f);
    // The balcony's 7.5 m2 (157.5 against 150) tell the two plans apart, so a storey put on the
    // wrong plan shows up here.
    EXPECT_EQ(number(building.at("storeys").at(2).at("area")), 150.0f);
    EXPECT_EQ(number(building.at("storeys").at(2).at("weight")), 120.0f);
}

// The annotated building of the user's page is the shipped example, comments and all.
TEST(TelaiExampleBuilding, TheUsersPageShowsTheShippedExample) {
    // Rebuilds the example from the page's first indented block after the mention of its path,
    // then compares it with the shipped file character by character.
    const std::string page = read_file(source_path("docs/telai.md"));
    std::string shown;
    bool in_example = false;
    std::size_t start = 0;
    // Steps from one line feed to the next; text after the last line feed of the page is not
    // visited.
    for (std::size_t end = page.find('\n'); end != std::string::npos; start = end + 1, end = page.find('\n', start)) {
        const std::string line = page.substr(start, end - start);
        if (line.find("examples/edificio/quattro_piani_a_L.toml") != std::string::npos) in_example = true;
        if (!in_example || (line.empty() && shown.empty())) continue;
        // A line with text but without the four-space indent ends the block once it has begun;
        // before that it is prose to pass over. Blank lines do not end the block, as the example
        // may contain some.
        if (!line.empty() && line.rfind("    ", 0) != 0) {
            if (!shown.empty()) break;
            continue;
        }
        // Removes the page's indent and keeps blank lines as they are. Those between the block and
        // the prose after it are gathered too, and the loop below drops them until one line feed
        // is left.
        shown += (line.empty() ? "" : line.substr(4)) + "\n";
    }
    while (shown.size() > 1 && shown.substr(shown.size() - 2) == "\n\n") shown.pop_back();
    // The rebuilt text ends in a single line feed, so the shipped file must end that way as well,
    // without blank lines at its end.
    EXPECT_EQ(shown, read_file(source_path("examples/edificio/quattro_piani_a_L.toml")));
}

}  // namespace
