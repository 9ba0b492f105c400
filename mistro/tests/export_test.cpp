// MISTRO's results as data: the document read back against the report, what a stop
// leaves in it, and the CSV tables beside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "testing/json_document.h"
#include "mistro_runs.h"
#include "report_fields.h"
#include "testing/run_binary.h"

namespace {

using namespace mistro::testing;
using telai::Json;
using telai::testing::parse_document;
using telai::testing::printed_as;
using telai::testing::read_file;
using telai::testing::schema_faults;

float real(const Json& v) { return v.get<float>(); }
long whole(const Json& v) { return v.get<long>(); }

// A run asked for its document: the document, checked against its schema.
Json document_of(const ProgramRun& r) {
    const std::string text = read_file(r.dir + "/doc.json");
    EXPECT_EQ(schema_faults(text), "");
    return parse_document(text);
}

// The report lines from `count` lines after the first `heading` at or after `from`.
std::vector<std::string> lines_after(const std::vector<std::string>& lines, const std::string& heading, long from,
                                     long skip, std::size_t count) {
    const long at = find_line(lines, heading, from);
    if (at < 0) return {"<manca: " + heading + ">"};
    std::vector<std::string> block;
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t line = static_cast<std::size_t>(at + skip) + n;
        block.push_back(line < lines.size() ? lines[line] : "<fine>");
    }
    return block;
}

// The result tables of one load case as the report prints them, every figure taken
// from the document and put through the report's own template.
struct CaseTables {
    std::vector<std::string> floors, beams, columns, stiffness;
};

CaseTables tables_from_document(const Json& c, int force_decimals, int stiffness_decimals) {
    const std::string value = "   " + mistro::figure(9, force_decimals) + " ";
    CaseTables t;
    for (const Json& floor : c["floors"])
        t.floors.push_back(
            printed_as("       ##          ####.###", {whole(floor["floor"]), real(floor["displacement"])}));
    long span = 0, column = 0;
    for (const Json& b : c["beams"]) {
        if (whole(b["span"]) != span) t.beams.push_back("");
        span = whole(b["span"]);
        t.beams.push_back(
            printed_as("    ### -###   ##", {real(b["labels"][0]), real(b["labels"][1]), whole(b["floor"])}) +
            printed_as(value, {real(b["moment_left"]), real(b["moment_right"]), real(b["shear_left"]),
                               real(b["shear_right"])}));
    }
    for (const Json& p : c["columns"]) {
        if (whole(p["column"]) != column) t.columns.push_back("");
        column = whole(p["column"]);
        t.columns.push_back(printed_as("       ###     ##", {real(p["label"]), whole(p["storey"])}) +
                            printed_as(value, {real(p["moment_top"]), real(p["moment_bottom"]), real(p["shear"]),
                                               real(p["axial_force"])}));
    }
    const std::string shear = mistro::figure(9, force_decimals) + "          ";
    const std::string tail = "###.###             " + mistro::figure(8, stiffness_decimals);
    long frame = 0;
    for (const Json& s : c.value("storey_stiffness", Json::array())) {
        std::string row;
        if (whole(s["frame"]) != frame) {
            if (frame != 0) t.stiffness.push_back("");
            row = printed_as("      ##     ##        " + shear,
                             {whole(s["frame"]), whole(s["storey"]), real(s["shear"])});
        } else {
            row = printed_as("             ##        " + shear, {whole(s["storey"]), real(s["shear"])});
        }
        frame = whole(s["frame"]);
        if (s["stiffness"].is_null())
            row += printed_as(tail, {real(s["drift"])}) + "       -";
        else
            row += printed_as(tail, {real(s["drift"]), real(s["stiffness"])});
        t.stiffness.push_back(row);
    }
    if (frame != 0) t.stiffness.push_back("");
    // Each table ends with an empty line: a row missing from the document shows.
    for (auto* table : {&t.floors, &t.beams, &t.columns, &t.stiffness}) table->push_back("");
    return t;
}

// Technical and SI units, several load cases, two frames sharing the floors, and a
// storey that does not drift (a dash for its stiffness, null in the document).
TEST(MistroExport, EveryPrintedResultIsTheDocumentValueRoundedAsTheReportRoundsIt) {
    struct Case {
        ProgramRun run;
        int force_decimals, stiffness_decimals;
        std::size_t load_cases;
    };
    const Case cases[] = {
        {run_example("due_telai.dat", {"/R", "--json", "doc.json"}), 2, 3, 1},
        {run_example("telaio_tre_campate.dat", {"/R", "/SI", "--json", "doc.json"}), 1, 2, 2},
        {run_mistro(regular_data(2, 1, "1 0 0\r\n0\r\n"), {"/R", "--json", "doc.json"}), 2, 3, 1},
    };
    for (const Case& k : cases) {
        ASSERT_EQ(k.run.status, 0) << k.run.console;
        const Json doc = document_of(k.run);
        const Json& load_cases = doc["results"]["load_cases"];
        ASSERT_EQ(load_cases.size(), k.load_cases);
        ASSERT_EQ(doc["input"]["load_cases"].size(), k.load_cases);
        const std::vector<std::string>& lines = k.run.report_lines;
        long from = 0;
        for (const Json& c : load_cases) {
            from = find_line(lines, "    RISULTATI", from + 1);
            ASSERT_GE(from, 0);
            const CaseTables t = tables_from_document(c, k.force_decimals, k.stiffness_decimals);
            EXPECT_EQ(lines_after(lines, "    impalcato      spostamento", from, 3, t.floors.size()), t.floors);
            EXPECT_EQ(lines_after(lines, "    CARATTERISTICHE DI SOLLECITAZIONE NELLE TRAVI", from, 4, t.beams.size()),
                      t.beams);
            EXPECT_EQ(
                lines_after(lines, "    CARATTERISTICHE DI SOLLECITAZIONE NEI PILASTRI", from, 4, t.columns.size()),
                t.columns);
            EXPECT_EQ(lines_after(lines, "    RIGIDEZZE DEI TELAI:", from, 4, t.stiffness.size()), t.stiffness);
        }
    }
    // One drift for both frames, and the stiffness of each as its shear per mm.
    const Json two_frames = document_of(cases[0].run);
    const Json& rows = two_frames["results"]["load_cases"][0]["storey_stiffness"];
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]["drift"], rows[2]["drift"]);
    EXPECT_NEAR(real(rows[0]["stiffness"]), real(rows[0]["shear"]) / real(rows[0]["drift"]), 1e-5);
}

// Each stop leaves a valid document with its status and what was computed before it.
TEST(MistroExport, AStopKeepsWhatWasComputedBeforeIt) {
    // Columns of no inertia: vertical loads need no lateral stiffness, a floor force does.
    const std::string soft_storey =
        dat({"\"T\" 1 2", "1 2 0", "3", "5", "300000", ".3 .5", "0 0", "1", "2 2", "1 0 0", "2", "0 0 1", "10"});
    // A modulus so small that the second case's floor 1 moves beyond a real in mm,
    // while floor 2, pulled back by its own force, is printed before it.
    const std::string overflowing = dat({"\"P\" 2 1", "1 2 0", "3 3", "5", "1e-30", ".4 .4", "1 1", "1 1 1 1",
                                         "1 0 0", "2 2", "0 0 1", "-3000 9000"});
    const std::string bad_section = dat({"\"T\" 1 2", "1 2 0", "3", "5", "300000", ".3 .5", ".4 .4", "3", "2 2"});
    struct Case {
        std::string data;
        int exit;
        const char* kind;
        const char* note;
        std::size_t cases_read, cases_solved;
    };
    const Case cases[] = {
        {soft_storey, 1, "data_error", " in MISTRO (condizione di carico 2)", 2, 1},
        {overflowing, 2, "fatal", " in MISTRO (sollecitazioni della condizione di carico 2)", 2, 2},
        {bad_section, 1, "data_error", " in MISTRO (tipi di sezione delle aste)", 0, 0},
    };
    for (const Case& k : cases) {
        const ProgramRun r = run_mistro(k.data, {"--json", "doc.json"});
        ASSERT_EQ(r.status, k.exit) << r.console;
        const Json doc = document_of(r);
        EXPECT_EQ(doc["status"]["exit"], k.exit);
        EXPECT_EQ(doc["status"]["stop"]["kind"], k.kind);
        EXPECT_EQ(doc["status"]["stop"]["note"], k.note);
        EXPECT_EQ(doc["input"].value("load_cases", Json::array()).size(), k.cases_read) << k.note;
        EXPECT_EQ(doc["results"]["load_cases"].size(), k.cases_solved) << k.note;
    }

    // The overflow: the second case holds its member actions and the floor printed.
    const ProgramRun r = run_mistro(overflowing, {"--json", "doc.json"});
    const Json last = document_of(r)["results"]["load_cases"][1];
    EXPECT_EQ(last["beams"].size(), 2u);
    ASSERT_EQ(last["floors"].size(), 1u);
    EXPECT_EQ(last["floors"][0]["floor"], 2);
    EXPECT_EQ(r.report_lines.back(),
              printed_as("       ##          ####.###", {2L, real(last["floors"][0]["displacement"])}));

    // The unacceptable type is in the data as read.
    const Json data = document_of(run_mistro(bad_section, {"--json", "doc.json"}))["input"];
    EXPECT_EQ(data["beam_sections"], Json::parse(R"([{"span": 1, "floor": 1, "section_type": 3.0}])"));
}

// The cells of a CSV line, split at the separator.
std::vector<std::string> cells(const std::string& line, char separator) {
    std::vector<std::string> out(1);
    for (char ch : line) {
        if (ch == separator)
            out.emplace_back();
        else
            out.back() += ch;
    }
    return out;
}

// Every row of each table holds the very floats of the document; the Italian tables
// are the same with semicolons and decimal commas, after the byte-order mark.
TEST(MistroExport, CsvTablesHoldTheFloatsOfTheDocument) {
    const ProgramRun r = run_example("due_telai.dat", {"/R", "--json", "doc.json", "--csv", "csv", "--csv-it", "it"});
    ASSERT_EQ(r.status, 0) << r.console;
    const Json c = document_of(r)["results"]["load_cases"][0];
    struct Table {
        const char* file;
        const char* header;
        const Json& rows;
        std::vector<const char*> keys;
    };
    const Table tables[] = {
        {"spostamenti.csv", "condizione,impalcato,spostamento (mm)", c["floors"], {"floor", "displacement"}},
        {"travi.csv",
         "condizione,campata,impalcato,numero sinistro,numero destro,momento sinistro (tm),momento destro (tm),"
         "taglio sinistro (t),taglio destro (t)",
         c["beams"],
         {"span", "floor", "labels", "moment_left", "moment_right", "shear_left", "shear_right"}},
        {"pilastri.csv",
         "condizione,pilastro,piano,numero,momento superiore (tm),momento inferiore (tm),taglio (t),"
         "sforzo normale (t)",
         c["columns"],
         {"column", "storey", "label", "moment_top", "moment_bottom", "shear", "axial_force"}},
        {"rigidezze.csv", "condizione,telaio,piano,taglio (t),spostamento relativo (mm),rigidezza (t/mm)",
         c["storey_stiffness"],
         {"frame", "storey", "shear", "drift", "stiffness"}},
    };
    for (const Table& t : tables) {
        const std::string plain = read_file(r.dir + "/csv/" + t.file);
        const std::vector<std::string> lines = telai::testing::report_lines(plain);
        ASSERT_EQ(lines.size(), t.rows.size() + 1) << t.file;
        EXPECT_EQ(lines[0], t.header);
        for (std::size_t n = 0; n < t.rows.size(); ++n) {
            std::vector<float> expected = {1.0f};
            for (const char* key : t.keys) {
                const Json& v = t.rows[n][key];
                if (v.is_array())
                    for (const Json& e : v) expected.push_back(real(e));
                else
                    expected.push_back(real(v));
            }
            std::vector<float> read;
            for (const std::string& cell : cells(lines[n + 1], ',')) read.push_back(std::strtof(cell.c_str(), nullptr));
            EXPECT_EQ(read, expected) << t.file << " riga " << n + 1;
        }
        std::string italian = plain;
        for (char& ch : italian) ch = ch == ',' ? ';' : ch == '.' ? ',' : ch;
        EXPECT_EQ(read_file(r.dir + "/it/" + t.file), "\xEF\xBB\xBF" + italian) << t.file;
    }
}

}  // namespace
