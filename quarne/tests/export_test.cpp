// QUARNE's storeys as data: every figure of the document against its report line,
// the shares worked out again from the data of the document, the figures kept
// after a stop, and the CSV tables.
#include <gtest/gtest.h>

#include "distribution.h"
#include "input.h"
#include "testing/json_document.h"
#include "testing/lines.h"
#include "testing/program_run.h"
#include "testing/run_binary.h"

namespace {

using telai::Item;
using telai::Json;
using telai::testing::find_line;
using telai::testing::parse_document;
using telai::testing::printed_as;
using telai::testing::ProgramRun;
using telai::testing::read_file;
using telai::testing::run_on_data;
using telai::testing::run_on_example;
using telai::testing::schema_faults;

// Reads a number as float, the type of the program's own figures, so that the tests can compare
// with exact equality. Read as double, a decimal such as 0.1 would differ from the float nearest
// to it.
float num(const Json& v) { return v.get<float>(); }

// The report lines of one storey record, in their order.
std::vector<std::string> storey_lines(const Json& s, const Json& input, const std::string& force,
                                      const std::string& moment) {
    // These four lines come before the split by direction of shear. They are rebuilt with the
    // report's own patterns, so a figure of the document has to agree with the report after
    // rounding to the printed decimals. The function expects a complete record, with both its "x"
    // and "y" parts.
    std::vector<std::string> lines = {
        printed_as("    forza  ####.## \\\\     posizione :      x  = ##.## m      y  = ##.## m",
                   {num(s["force"]), force, num(s["force_point"]["x"]), num(s["force_point"]["y"])}),
        printed_as("    taglio ####.## \\\\     posizione :      xQ = ##.## m      yQ = ##.## m",
                   {num(s["shear"]), force, num(s["shear_point"]["x"]), num(s["shear_point"]["y"])}),
        printed_as("    baricentro rigidezze :                 xG = ##.## m      yG = ##.## m",
                   {num(s["stiffness_centre"]["x"]), num(s["stiffness_centre"]["y"])}),
        printed_as("    somma e momento d'inerzia rigidezze :  #####.##   #####.##   #####.##",
                   {num(s["stiffness_sum"]["x"]), num(s["stiffness_sum"]["y"]), num(s["torsional_stiffness"])}),
    };
    // The stiffnesses stand in the input part of the document, not in the results, so the input
    // storey with the same number is looked up. One must exist, since the frame rows below read
    // from it.
    const Json* data = nullptr;
    for (const Json& d : input["storeys"])
        if (d["storey"] == s["storey"]) data = &d;
    // The order x then y is that of the report, and the caller depends on it because it searches
    // forward only.
    for (const char* axis : {"x", "y"}) {
        const Json& b = s[axis];
        const std::string a = axis;
        // The axis letter completes the pattern: "x" gives ex and Ex here, rkx and Rkx in the next
        // line.
        lines.push_back(printed_as("    eccentricit\x85 :                         e" + a + " = ##.## m      E" + a +
                                       " = ##.####",
                                   {num(b["eccentricity"]), num(b["eccentricity_ratio"])}));
        lines.push_back(printed_as("    raggio d'inerzia delle rigidezze :    rk" + a + " = ##.## m     Rk" + a +
                                       " = ##.####",
                                   {num(b["radius_of_gyration"]), num(b["radius_of_gyration_ratio"])}));
        lines.push_back(printed_as("    Qx =####.## \\\\      Qy =####.## \\\\      M =#####.## \\ \\",
                                   {num(b["components"]["x"]), force, num(b["components"]["y"]), force,
                                    num(b["torque"]), moment}));
        for (const Json& f : b["frames"]) {
            // The direction of the frame, not of the shear: the part for one shear holds frames of
            // both directions. Frame numbers start at 1 and the arrays at 0, so frame 1 reads
            // element 0.
            const bool along_x = f["direction"] == "x";
            const std::size_t k = f["frame"].get<std::size_t>() - 1;
            // A frame along x is placed by its ordinate y, a frame along y by its abscissa x.
            const float position = along_x ? num(input["frames_x"][k]["y"]) : num(input["frames_y"][k]["x"]);
            const float stiffness = num((*data)[along_x ? "stiffness_x" : "stiffness_y"][k]);
            lines.push_back(printed_as(
                "     ###       ####.## m    #####.##      ####.##  + ####.##   =####.## \\\\",
                {f["frame"].get<long>(), position, stiffness, num(f["translational"]), num(f["torsional"]),
                 num(f["total"]), force}));
        }
    }
    return lines;
}

// The building read back from the document's data, at one storey.
quarne::Building building_from(const Json& input, const Json& storey_data) {
    // Combines the positions, which hold for the whole building, with the stiffnesses of the one
    // storey passed in, so a new building is needed for each storey. The accessors count frames
    // from 1, hence the i - 1 and j - 1 into the arrays.
    quarne::Building b;
    b.frame_count_x = static_cast<long>(input["frames_x"].size());
    b.frame_count_y = static_cast<long>(input["frames_y"].size());
    quarne::ExtentSearch ordinates, abscissas;
    for (long i = 1; i <= b.frame_count_x; ++i) {
        b.frame_ordinate(i) = num(input["frames_x"][i - 1]["y"]);
        ordinates.see(b.frame_ordinate(i));
        b.frame_stiffness_x(i) = num(storey_data["stiffness_x"][i - 1]);
    }
    for (long j = 1; j <= b.frame_count_y; ++j) {
        b.frame_abscissa(j) = num(input["frames_y"][j - 1]["x"]);
        abscissas.see(b.frame_abscissa(j));
        b.frame_stiffness_y(j) = num(storey_data["stiffness_y"][j - 1]);
    }
    // Frames along x are spread over the ordinates, so their extent comes from there: ordinates 0
    // and 10 give 10. It is taken after the loop, when every position has been seen.
    b.extent_x_frames = ordinates.extent();
    b.extent_y_frames = abscissas.extent();
    return b;
}

// Two checks per storey, in both unit styles: the exported figures, printed again, must be found
// in the report, and some of them must come out equal when the distribution functions are run on
// the exported input.
TEST(QuarneExport, EveryFigureOfTheExampleIsItsReportLineAndComesBackFromTheData) {
    for (bool si : {false, true}) {
        std::vector<std::string> args = {"--json", "q.json"};
        if (si) args.push_back("/SI");
        const ProgramRun r = run_on_example("quarne", "examples/quarne/quattro_piani.dat", {.args = args});
        ASSERT_EQ(r.status, 0) << r.console;
        const std::string text = read_file(r.dir + "/q.json");
        EXPECT_EQ(schema_faults(text), "");
        const Json doc = parse_document(text);
        const Json& storeys = doc["results"]["storeys"];
        ASSERT_EQ(storeys.size(), 4u);
        // Position in the report, carried from line to line and from storey to storey, so that the
        // search never goes back to an earlier storey.
        long at = 0;
        // Kept outside the storey loop because the shear accumulates from the top storey down;
        // restarting it at each storey would leave out the forces above.
        quarne::Shear shear;
        for (std::size_t k = 0; k < storeys.size(); ++k) {
            const Json& s = storeys[k];
            EXPECT_EQ(s["storey"], 4 - static_cast<long>(k));   // the top storey first, as in the report
            at = find_line(r.report_lines, "    PIANO " + telai::free_format_number(num(s["storey"])), at);
            ASSERT_GE(at, 0) << k;
            for (const std::string& line : storey_lines(s, doc["input"], si ? "kN" : "t ", si ? "kNm" : "tm ")) {
                const long found = find_line(r.report_lines, line, at);
                // Strictly after the previous match, so the order of the lines is tested as well
                // as their text.
                ASSERT_GT(found, at) << line;
                at = found;
            }

            const Json& data = doc["input"]["storeys"][k];
            const quarne::Building b = building_from(doc["input"], data);
            // The force of this storey has to be added before the figures are worked out, since
            // they are taken for the shear of this storey and those above, as in the run.
            quarne::add_storey_force(shear, {num(data["force"]), num(data["force_point"]["x"]),
                                             num(data["force_point"]["y"])});
            const quarne::StoreyFigures f = quarne::storey_figures(b, shear);
            EXPECT_EQ(num(s["shear"]), shear.shear);
            EXPECT_EQ(num(s["stiffness_centre"]["x"]), f.centre_x);
            EXPECT_EQ(num(s["torsional_stiffness"]), f.torsion_stiffness);
            const quarne::ShearCase along_y = quarne::shear_along_y(shear, f);
            EXPECT_EQ(num(s["y"]["torque"]), along_y.torque);
            // The y frames follow the x frames in the record, so the last y frame, numbered from
            // 1, is compared with the last element of the list, numbered from 0.
            const quarne::FrameShare last = quarne::y_frame_share(b, f, along_y, b.frame_count_y);
            const Json& frames = s["y"]["frames"];
            EXPECT_EQ(num(frames[frames.size() - 1]["torsional"]), last.torsional_share);
            EXPECT_EQ(num(frames[frames.size() - 1]["total"]), last.total);
        }
    }
}

// Plan 20 m × 10 m, frames at y = 0, 10 and x = 0, 20, all of stiffness 100.
std::string symmetric_storey(const std::string& force) {
    // Order of the data: counts of x frames, y frames and storeys; ordinates; abscissas;
    // stiffnesses along x; stiffnesses along y; then the force with its x and y. The centre is at
    // (10, 5), so "50, 10, 6" acts 1 m away from it.
    return "2, 2, 1\r\n0, 10\r\n0, 20\r\n100, 100\r\n100, 100\r\n" + force + "\r\n";
}

// A single frame along x leaves no extent to divide by: the report stops after
// the title of the shear along x, and the storey's record ends where the report
// did. A storey whose y frames have no stiffness stops before its first line:
// its record holds its force and shear only.
TEST(QuarneExport, StoreyRecordEndsWhereItsReportStopped) {
    const ProgramRun one_frame = run_on_data("quarne", "1, 2, 1\r\n5\r\n0, 20\r\n100\r\n100, 100\r\n50, 10, 6\r\n",
                                             {.args = {"--json", "q.json"}});
    EXPECT_EQ(one_frame.status, 2);
    std::string text = read_file(one_frame.dir + "/q.json");
    EXPECT_EQ(schema_faults(text), "");
    Json doc = parse_document(text);
    ASSERT_EQ(doc["results"]["storeys"].size(), 1u);
    const Json& s = doc["results"]["storeys"][0];
    // The centre needs no extent, so it is still recorded: x = (100·0 + 100·20) / 200 = 10, and y
    // = 5 from the single frame.
    EXPECT_EQ(s["stiffness_centre"], Json({{"x", 10.0f}, {"y", 5.0f}}));
    EXPECT_FALSE(s.contains("x"));
    EXPECT_EQ(doc["status"]["stop"]["message"], "Division by zero");

    // The top storey is sound and the lower one has y frames of zero stiffness, so the stop must
    // leave the first record whole and cut the second short.
    const ProgramRun lower = run_on_data(
        "quarne", "2, 2, 2\r\n0, 10\r\n0, 20\r\n100, 100\r\n100, 100\r\n30, 4, 2\r\n100, 100\r\n0, 0\r\n10, 8, 6\r\n",
        {.args = {"--json", "q.json"}});
    EXPECT_EQ(lower.status, 2);
    text = read_file(lower.dir + "/q.json");
    EXPECT_EQ(schema_faults(text), "");
    doc = parse_document(text);
    ASSERT_EQ(doc["results"]["storeys"].size(), 2u);
    EXPECT_TRUE(doc["results"]["storeys"][0].contains("y"));
    // Comparing the whole object also rejects any extra key. The shear is 30 + 10 = 40, applied at
    // x = (30·4 + 10·8) / 40 = 5 and y = (30·2 + 10·6) / 40 = 3.
    EXPECT_EQ(doc["results"]["storeys"][1],
              Json({{"storey", 1}, {"force", 10.0f}, {"force_point", {{"x", 8.0f}, {"y", 6.0f}}}, {"shear", 40.0f},
                    {"shear_point", {{"x", 5.0f}, {"y", 3.0f}}}}));
}

// The force 1 m off the centre along y: M = 50 tm, torsional shares ∓1 in the x
// frames and ±2 in the y frames; Ex = 1 / 10.
TEST(QuarneExport, StoreyAndFrameTablesInBothStyles) {
    // The torsional stiffness is 2·100·5² + 2·100·10² = 25000, so an x frame takes 50·100·5 /
    // 25000 = 1 and a y frame 50·100·10 / 25000 = 2.
    const ProgramRun r = run_on_data("quarne", symmetric_storey("50, 10, 6"), {.args = {"--csv", "t", "--csv-it", "i"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const auto frames = telai::testing::report_lines(read_file(r.dir + "/t/telai.csv"));
    // A heading and eight rows: four frames under each of the two shears.
    ASSERT_EQ(frames.size(), 9u);
    EXPECT_EQ(frames[0],
              "piano,taglio secondo,telaio,direzione,quota traslazionale (t),quota torsionale (t),totale (t)");
    // The shear of 50 is split evenly, 25 to each x frame, and the torque takes 1 off the frame at
    // y = 0. The y frame in the third row has no translational share, so its total is the
    // torsional 2.
    EXPECT_EQ(frames[1], "1,x,1,x,25,-1,24");
    EXPECT_EQ(frames[3], "1,x,1,y,0,2,2");
    const auto storeys = telai::testing::report_lines(read_file(r.dir + "/i/piani.csv"));
    ASSERT_EQ(storeys.size(), 2u);
    // The Italian style opens with the UTF-8 byte order mark and separates fields with semicolons,
    // leaving the comma for decimals. The 43 bytes compared are the 3 of the mark and 40 of
    // heading.
    EXPECT_EQ(storeys[0].substr(0, 43), "\xEF\xBB\xBFpiano;forza (t);x forza (m);y forza (m);");
    EXPECT_NE(storeys[1].find(";1;0,1;"), std::string::npos) << storeys[1];   // ex = 1 m, Ex = 0.1
}

}  // namespace
