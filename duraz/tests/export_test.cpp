// DURAZ's storey forces as data: the document read back against the report in
// both unit systems, and the CSV table, also when it cannot be written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "forces.h"
#include "testing/json_document.h"
#include "testing/lines.h"
#include "testing/program_run.h"
#include "testing/run_binary.h"

namespace {

using telai::Json;
using telai::testing::contains;
using telai::testing::find_line;
using telai::testing::parse_document;
using telai::testing::printed_as;
using telai::testing::ProgramRun;
using telai::testing::read_file;
using telai::testing::run_on_data;
using telai::testing::run_on_example;
using telai::testing::schema_faults;

const char* three_storeys = "3\r\n0.07, 1, 1, 1.2, 1\r\n3, 3, 3\r\n100, 100, 100\r\n";

duraz::StoreyData data_from(const Json& input) {
    duraz::StoreyData d;
    d.storey_count = input["storey_count"].get<long>();
    for (int k = 0; k < 5; ++k) d.force_factors[k] = input["force_factors"][static_cast<std::size_t>(k)].get<float>();
    d.storey_height.resize(d.storey_count);
    d.storey_weight.resize(d.storey_count);
    for (const Json& s : input["storeys"]) {
        d.storey_height(s["storey"].get<long>()) = s["height"].get<float>();
        d.storey_weight(s["storey"].get<long>()) = s["weight"].get<float>();
    }
    return d;
}

// Each storey's figures, rounded as the report rounds them, make its report line;
// the data read back give the very floats of the results.
TEST(DurazExport, EveryStoreyOfTheExampleMatchesItsReportLine) {
    for (bool si : {false, true}) {
        std::vector<std::string> args = {"--json", "f.json"};
        if (si) args.push_back("/SI");
        const ProgramRun r = run_on_example("duraz", "examples/duraz/quattro_piani.dat", {.args = args});
        ASSERT_EQ(r.status, 0) << r.console;
        const std::string text = read_file(r.dir + "/f.json");
        EXPECT_EQ(schema_faults(text), "");
        const Json doc = parse_document(text);
        EXPECT_EQ(doc["switches"], si ? Json::array({"/SI"}) : Json::array());
        EXPECT_EQ(doc["units"]["force"], si ? "kN" : "t");
        const duraz::UnitLabels labels = duraz::unit_labels(si);
        const Json& storeys = doc["results"]["storeys"];
        ASSERT_EQ(storeys.size(), 4u);
        const duraz::StoreyForces again = duraz::compute_storey_forces(data_from(doc["input"]));
        for (std::size_t k = 0; k < storeys.size(); ++k) {
            const Json& s = storeys[k];
            const long storey = s["storey"].get<long>();
            EXPECT_EQ(storey, 4 - static_cast<long>(k));   // the top floor first, as in the report
            const float level = s["level"].get<float>(), gamma = s["gamma"].get<float>(), force = s["force"].get<float>();
            EXPECT_EQ(r.report_lines[k],
                      printed_as(labels.weight_template, {storey, s["weight"].get<float>()}) +
                          printed_as("    h =###.## m    gamma =##.###", {level, gamma}) +
                          printed_as(labels.force_template, {force}));
            EXPECT_EQ(again.storeys(storey).level, level);
            EXPECT_EQ(again.storeys(storey).gamma, gamma);
            EXPECT_EQ(again.storeys(storey).force, force);
        }
    }
}

// F = 0.07 · 1.2 · gamma · W with gamma = 1.5, 1, 0.5 for levels 9, 6, 3 m: the
// factors are the floats nearest 0.07 and 1.2, so the stored forces are 12.6,
// 8.400001 and 4.2000003, which the report prints as 12.60, 8.40 and 4.20.
TEST(DurazExport, StoreyTableInBothStyles) {
    const ProgramRun r = run_on_data("duraz", three_storeys, {.args = {"--csv", "t", "--csv-it", "t-it"}});
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(read_file(r.dir + "/t/piani.csv"),
              "piano,quota (m),peso (t),gamma,forza (t)\r\n"
              "3,9,100,1.5,12.6\r\n2,6,100,1,8.400001\r\n1,3,100,0.5,4.2000003\r\n");
    EXPECT_EQ(read_file(r.dir + "/t-it/piani.csv"),
              "\xEF\xBB\xBFpiano;quota (m);peso (t);gamma;forza (t)\r\n"
              "3;9;100;1,5;12,6\r\n2;6;100;1;8,400001\r\n1;3;100;0,5;4,2000003\r\n");
}

// The table's name is taken by a folder: the run ends as a fatal error after the
// report, and the document, written after the tables, says so.
TEST(DurazExport, TableThatCannotBeWrittenIsAFatalErrorTheDocumentTells) {
    const std::string dir = telai::testing::temp_dir("duraz_export");
    ::mkdir((dir + "/t").c_str(), 0755);
    ::mkdir((dir + "/t/piani.csv").c_str(), 0755);
    telai::testing::write_file(dir + "/d.dat", three_storeys);
    const auto r = telai::testing::run_binary(
        "duraz", {"--csv", "t", "--json", "f.json", "--data", "d.dat", "--output", "r.txt"}, "", dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(contains(r.console, "Elaborazione terminata\nRelazione scritta in R.TXT\nPath/File access error in DURAZ (file CSV t/piani.csv)"))
        << r.console;
    EXPECT_EQ(telai::testing::report_lines(read_file(dir + "/R.TXT")).size(), 5u);
    const std::string text = read_file(dir + "/f.json");
    EXPECT_EQ(schema_faults(text), "");
    const Json doc = parse_document(text);
    EXPECT_EQ(doc["results"]["storeys"].size(), 3u);
    EXPECT_EQ(doc["status"], Json({{"exit", 2}, {"stop", {{"kind", "fatal"}, {"message", "Path/File access error"},
                                                           {"note", " in DURAZ (file CSV t/piani.csv)"}}}}));
}

// A zero weight everywhere stops the run at gamma: the data are in the document,
// no storey is.
TEST(DurazExport, DataKeptWhenTheForcesCannotBeComputed) {
    const ProgramRun r = run_on_data("duraz", "2\r\n0.07, 1, 1, 1.2, 1\r\n3, 3\r\n0, 0\r\n", {.args = {"--json", "f.json"}});
    EXPECT_EQ(r.status, 2) << r.console;
    const std::string text = read_file(r.dir + "/f.json");
    EXPECT_EQ(schema_faults(text), "");
    const Json doc = parse_document(text);
    EXPECT_EQ(doc["input"]["storeys"].size(), 2u);
    EXPECT_EQ(doc["results"]["storeys"], Json::array());
    EXPECT_EQ(doc["status"]["stop"]["message"], "Overflow");
}

}  // namespace
