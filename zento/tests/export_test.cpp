// ZENTO's plans as data: the document read back against the report, the plans
// kept after a stop, and the CSV table.
#include <gtest/gtest.h>

#include "geometry.h"
#include "testing/interrupted_run.h"
#include "testing/json_document.h"
#include "testing/lines.h"
#include "testing/program_run.h"
#include "testing/run_binary.h"

namespace {

using telai::Json;
using telai::testing::contains;
using telai::testing::parse_document;
using telai::testing::printed_as;
using telai::testing::ProgramRun;
using telai::testing::read_file;
using telai::testing::run_on_data;
using telai::testing::run_on_example;
using telai::testing::schema_faults;

const char* rectangle = "4\r\n0,0\r\n4,0\r\n4,3\r\n0,3\r\n";

// The plan of a document's input, as the program holds it.
zento::Plan plan_from(const Json& data) {
    zento::Plan p;
    p.n = data["vertex_count"].get<long>();
    for (long i = 1; i <= p.n; ++i) {
        p.vertex_x(i) = data["vertices"][static_cast<std::size_t>(i - 1)][0].get<float>();
        p.vertex_y(i) = data["vertices"][static_cast<std::size_t>(i - 1)][1].get<float>();
    }
    return p;
}

// Each plan's figures, rounded as the report rounds them, are its report lines;
// and its vertices read back give the very floats of its results.
TEST(ZentoExport, EveryPlanOfTheExampleMatchesItsReportLines) {
    const ProgramRun r = run_on_example("zento", "examples/zento/pianta_edificio.dat", {.args = {"--json", "p.json"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string text = read_file(r.dir + "/p.json");
    EXPECT_EQ(schema_faults(text), "");
    const Json doc = parse_document(text);
    const Json& plans = doc["results"]["plans"];
    ASSERT_EQ(plans.size() * 5, r.report_lines.size());
    ASSERT_EQ(doc["input"]["plans"].size(), plans.size());
    for (std::size_t k = 0; k < plans.size(); ++k) {
        const Json& plan = plans[k];
        EXPECT_EQ(plan["plan"], k + 1);
        const float area = plan["area"].get<float>(), x = plan["centroid"]["x"].get<float>(),
                    y = plan["centroid"]["y"].get<float>(), radius = plan["radius_of_gyration"].get<float>();
        EXPECT_EQ(r.report_lines[5 * k + 2], printed_as("Area =####.## m2", {area}));
        EXPECT_EQ(r.report_lines[5 * k + 3],
                  "Coordinate del baricentro:" + printed_as("     x =###.##      y =###.## m", {x, y}));
        EXPECT_EQ(r.report_lines[5 * k + 4], printed_as("Raggio d'inerzia:             r =###.## m", {radius}));

        const zento::PlanResults again = zento::compute_plan(plan_from(doc["input"]["plans"][k]));
        EXPECT_EQ(again.area, area);
        EXPECT_EQ(again.centroid_x, x);
        EXPECT_EQ(again.centroid_y, y);
        EXPECT_EQ(again.gyration_radius, radius);
    }
    EXPECT_EQ(doc["units"], Json({{"system", "technical"}, {"length", "m"}, {"area", "m2"}}));
    EXPECT_EQ(doc["switches"], Json::array());
}

// Three points on one line stop the run at the third plan: the two plans before
// it are in the document, the third as read but without results.
TEST(ZentoExport, PlansBeforeAFatalStopAreKept) {
    const ProgramRun r = run_on_data("zento", std::string(rectangle) + rectangle + "3\r\n0,0\r\n1,1\r\n2,2\r\n",
                                     {.args = {"--json", "p.json"}});
    ASSERT_EQ(r.status, 2) << r.console;
    const std::string text = read_file(r.dir + "/p.json");
    EXPECT_EQ(schema_faults(text), "");
    const Json doc = parse_document(text);
    EXPECT_EQ(doc["results"]["plans"].size(), 2u);
    EXPECT_EQ(doc["input"]["plans"].size(), 3u);
    EXPECT_EQ(doc["input"]["plans"][2]["vertices"], Json::parse("[[0.0, 0.0], [1.0, 1.0], [2.0, 2.0]]"));
    EXPECT_EQ(doc["status"],
              Json({{"exit", 2}, {"stop", {{"kind", "fatal"}, {"message", "Overflow"}, {"note", " in ZENTO (pianta 3)"}}}}));
}

// The user breaks off in the key wait after the first plan: it is in the document.
TEST(ZentoExport, BreakInTheKeyWaitKeepsThePlanShown) {
    const std::string dir = telai::testing::temp_dir("zento_break");
    telai::testing::write_file(dir + "/p.dat", std::string(rectangle) + rectangle);
    const auto r = telai::testing::run_interrupted("zento", {"--json", "p.json", "--data", "p.dat", "--output", ""},
                                                   "", dir, "premi un tasto per continuare");
    EXPECT_EQ(r.status, 130) << r.console;
    const std::string text = read_file(dir + "/p.json");
    EXPECT_EQ(schema_faults(text), "");
    const Json doc = parse_document(text);
    ASSERT_EQ(doc["results"]["plans"].size(), 1u);
    EXPECT_EQ(doc["results"]["plans"][0]["area"].get<float>(), 12.0f);
    EXPECT_EQ(doc["status"], Json({{"exit", 130}, {"stop", {{"kind", "break"}, {"message", "*Break*"},
                                                             {"note", " in ZENTO (pianta 1)"}}}}));
}

// The L-shaped plan: A = 18, G = (7/3, 11/6), r = sqrt(87.5 / 18) = 2.20479..., each
// as the nearest float.
TEST(ZentoExport, PlanTableInBothStyles) {
    const ProgramRun r = run_on_example("zento", "examples/zento/pianta_a_L.dat",
                                        {.args = {"--csv", "tabelle", "--csv-it", "tabelle-it"}});
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(read_file(r.dir + "/tabelle/piante.csv"),
              "pianta,area (m2),x baricentro (m),y baricentro (m),raggio d'inerzia (m)\r\n"
              "1,18,2.3333333,1.8333334,2.2047927\r\n");
    EXPECT_EQ(read_file(r.dir + "/tabelle-it/piante.csv"),
              "\xEF\xBB\xBFpianta;area (m2);x baricentro (m);y baricentro (m);raggio d'inerzia (m)\r\n"
              "1;18;2,3333333;1,8333334;2,2047927\r\n");
}

}  // namespace
