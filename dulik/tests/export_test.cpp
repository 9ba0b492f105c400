// DULIK's results as data: the document read back against the report, the storey
// movements and the frame shears it adds, what a stop leaves in it, and the CSV
// tables beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "building_data.h"
#include "testing/json_document.h"
#include "testing/lines.h"
#include "testing/program_run.h"
#include "testing/run_binary.h"

namespace {

using dulik_test::BuildingData;
using dulik_test::FrameData;
using telai::Json;
using telai::testing::find_line;
using telai::testing::parse_document;
using telai::testing::printed_as;
using telai::testing::ProgramRun;
using telai::testing::read_file;
using telai::testing::run_on_data;
using telai::testing::run_on_example;
using telai::testing::schema_faults;
using Lines = std::vector<std::string>;

float real(const Json& v) { return v.get<float>(); }
long whole(const Json& v) { return v.get<long>(); }
const std::string blanks(9, ' ');

Json document_of(const ProgramRun& r) {
    const std::string text = read_file(r.dir + "/doc.json");
    EXPECT_EQ(schema_faults(text), "");
    return parse_document(text);
}

// `count` report lines from `skip` lines after the first `heading` at or after `from`.
Lines lines_after(const Lines& lines, const std::string& heading, long from, long skip, std::size_t count) {
    const long at = find_line(lines, heading, from);
    if (at < 0) return {"<manca: " + heading + ">"};
    Lines block;
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t line = static_cast<std::size_t>(at + skip) + n;
        block.push_back(line < lines.size() ? lines[line] : "<fine>");
    }
    return block;
}

// "3 x" as the report tags a frame, in capitals in the displacement table.
std::string frame_tag(const std::string& tmpl, const Json& frame, bool capital) {
    std::string letter = frame["direction"].get<std::string>();
    if (capital) letter[0] = static_cast<char>(letter[0] - 'a' + 'A');
    return printed_as(tmpl, {whole(frame["frame"]), letter});
}

// The three result tables of one load case as the report prints them, each figure
// taken from the document and put through the report's own template; each table
// closed by the empty line that follows it, so that a missing row shows.
struct CaseTables {
    Lines displacements, beams, columns;
};

CaseTables tables_from_document(const Json& c, const std::string& action_value) {
    CaseTables t;
    for (const Json& frame : c["frames"]) {
        t.displacements.push_back("");
        bool first = true;
        for (const Json& s : frame["storeys"]) {
            t.displacements.push_back((first ? frame_tag("     ## !", frame, true) : blanks) +
                                      printed_as("        ##          ####.###",
                                                 {whole(s["storey"]), real(s["displacement"])}));
            first = false;
        }
        long member = 0;
        bool first_member = true;
        for (const Json& b : frame["beams"]) {
            const bool top = whole(b["span"]) != member;
            if (top) t.beams.push_back("");
            member = whole(b["span"]);
            t.beams.push_back((top && first_member ? frame_tag("    ### !", frame, false) : blanks) +
                              (top ? printed_as(" ### -###", {real(b["labels"][0]), real(b["labels"][1])}) : blanks) +
                              printed_as("  ##", {whole(b["floor"])}) +
                              printed_as(action_value, {real(b["moment_left"]), real(b["moment_right"]),
                                                        real(b["shear_left"]), real(b["shear_right"])}));
            first_member = false;
        }
        member = 0;
        first_member = true;
        for (const Json& p : frame["columns"]) {
            const bool top = whole(p["column"]) != member;
            if (top) t.columns.push_back("");
            member = whole(p["column"]);
            t.columns.push_back((top && first_member ? frame_tag("    ### !", frame, false) : blanks) +
                                (top ? printed_as("    ###", {real(p["label"])}) : std::string(7, ' ')) +
                                printed_as("    ##", {whole(p["storey"])}) +
                                printed_as(action_value, {real(p["moment_top"]), real(p["moment_bottom"]),
                                                          real(p["shear"]), real(p["axial_force"])}));
            first_member = false;
        }
    }
    for (Lines* table : {&t.displacements, &t.beams, &t.columns}) table->push_back("");
    return t;
}

TEST(DulikExport, EveryPrintedResultIsTheDocumentValueRoundedAsTheReportRoundsIt) {
    struct Case {
        ProgramRun run;
        std::string action_value;
    };
    const Case cases[] = {
        {run_on_example("dulik", "examples/dulik/cinque_piani_eccentrico.dat", {.args = {"--json", "doc.json"}}),
         "   ######.## "},
        {run_on_example("dulik", "examples/dulik/simmetrico_due_piani.dat", {.args = {"/I", "--json", "doc.json"}}),
         "   #######.# "},
    };
    for (const Case& k : cases) {
        ASSERT_EQ(k.run.status, 0) << k.run.console;
        const Json doc = document_of(k.run);
        const Json& load_cases = doc["results"]["load_cases"];
        ASSERT_EQ(load_cases.size(), 2u);
        ASSERT_EQ(doc["input"]["load_cases"].size(), 2u);
        const Lines& lines = k.run.report_lines;
        long from = 0;
        for (const Json& c : load_cases) {
            from = find_line(lines, "    RISULTATI", from + 1);
            ASSERT_GE(from, 0);
            const CaseTables t = tables_from_document(c, k.action_value);
            EXPECT_EQ(lines_after(lines, "    SPOSTAMENTO DEGLI IMPALCATI", from, 4, t.displacements.size()),
                      t.displacements);
            EXPECT_EQ(lines_after(lines, "    CARATTERISTICHE DI SOLLECITAZIONE NELLE TRAVI", from, 4, t.beams.size()),
                      t.beams);
            EXPECT_EQ(lines_after(lines, "    CARATTERISTICHE DI SOLLECITAZIONE NEI PILASTRI", from, 4,
                                  t.columns.size()),
                      t.columns);
        }
    }
}

// The storey shear of each frame is its column shears summed in column order, one
// float rounding per term; the frames of a direction carry the storey shear of the
// floor forces above. The storey movements at the stiffness centres give back the
// floor displacement of every frame.
TEST(DulikExport, FrameShearsAndStoreyMovementsAgreeWithTheFrames) {
    const ProgramRun r =
        run_on_example("dulik", "examples/dulik/cinque_piani_eccentrico.dat", {.args = {"--json", "doc.json"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const Json doc = document_of(r);
    std::map<long, std::pair<float, float>> centre;
    for (const Json& s : doc["results"]["stiffness_centres"])
        centre[whole(s["storey"])] = {real(s["x"]), real(s["y"])};
    std::map<std::pair<long, std::string>, float> distance;
    for (const Json& f : doc["input"]["frames"])
        distance[{whole(f["frame"]), f["direction"].get<std::string>()}] = real(f["distance"]);

    for (std::size_t n = 0; n < 2; ++n) {
        const Json& c = doc["results"]["load_cases"][n];
        std::map<long, double> force_x, force_y;  // the floor forces from the storey up
        for (const Json& f : doc["input"]["load_cases"][n]["floor_forces"])
            for (long i = 1; i <= whole(f["floor"]); ++i) force_x[i] += real(f["fx"]), force_y[i] += real(f["fy"]);
        std::map<long, const Json*> floor;
        for (const Json& f : c["floors"]) floor[whole(f["storey"])] = &f;

        std::map<long, double> shear_x, shear_y;
        for (const Json& frame : c["frames"]) {
            const bool along_x = frame["direction"] == "x";
            const float d = distance.at({whole(frame["frame"]), frame["direction"].get<std::string>()});
            for (const Json& s : frame["storeys"]) {
                const long i = whole(s["storey"]);
                float sum = 0;
                for (const Json& p : frame["columns"])
                    if (whole(p["storey"]) == i)
                        sum = static_cast<float>(static_cast<long double>(sum) + real(p["shear"]));
                EXPECT_EQ(real(s["shear"]), sum) << "telaio " << frame["frame"] << frame["direction"] << " piano " << i;
                (along_x ? shear_x : shear_y)[i] += real(s["shear"]);

                double displacement = 0;  // m: the storey drifts at this frame, summed up to floor i
                for (long j = 1; j <= i; ++j) {
                    const Json& m = *floor.at(j);
                    const auto [cx, cy] = centre.at(j);
                    displacement += along_x ? real(m["dx"]) + (d - cy) * real(m["rotation"])
                                            : real(m["dy"]) + (cx - d) * real(m["rotation"]);
                }
                const float printed = real(s["displacement"]);
                EXPECT_NEAR(1000 * displacement, printed, 1e-5 * std::fabs(printed) + 1e-6);
            }
        }
        for (const auto& [i, v] : force_x) EXPECT_NEAR(shear_x[i], v, 0.005) << "piano " << i;
        for (const auto& [i, v] : force_y) EXPECT_NEAR(shear_y[i], v, 0.005) << "piano " << i;
    }
}

// Each stop leaves a valid document with its status and what was computed before it.
TEST(DulikExport, AStopKeepsWhatWasComputedBeforeIt) {
    BuildingData portal;
    portal.frames = {FrameData{{1, 2}, 0, {5}}};
    const std::string along_x = dulik_test::floor_force_case({{2.5f, 0, 10, 0, 0}});
    const std::string along_y = dulik_test::floor_force_case({{2.5f, 0, 0, 10, 0}});
    // A modulus so small that a displacement of the second case leaves the reals in
    // mm: at the first y frame, after the x frames are printed.
    std::string tiny = read_file(telai::testing::source_path("examples/dulik/simmetrico_due_piani.dat"));
    tiny.replace(tiny.find("300000"), 6, "3e-33");
    BuildingData bad_type = portal;
    bad_type.beam_types = {3};
    struct Case {
        std::string data;
        int exit;
        const char* kind;
        const char* note;
        std::size_t cases_read, cases_solved;
    };
    const Case cases[] = {
        {portal.text() + along_x + along_y, 1, "data_error", " in DULIK (caso di carico 2)", 2, 1},
        {tiny, 2, "fatal", " in DULIK (caso di carico 2)", 2, 2},
        {bad_type.text() + along_x, 1, "data_error", " in DULIK (tipi di sezione)", 0, 0},
    };
    for (const Case& k : cases) {
        const ProgramRun r = run_on_data("dulik", k.data, {.args = {"--json", "doc.json"}});
        ASSERT_EQ(r.status, k.exit) << r.console;
        const Json doc = document_of(r);
        EXPECT_EQ(doc["status"]["exit"], k.exit);
        EXPECT_EQ(doc["status"]["stop"]["kind"], k.kind);
        EXPECT_EQ(doc["status"]["stop"]["note"], k.note);
        EXPECT_EQ(doc["input"].value("load_cases", Json::array()).size(), k.cases_read) << k.note;
        EXPECT_EQ(doc["results"]["load_cases"].size(), k.cases_solved) << k.note;
    }

    // The overflow: every member action of the second case, the displacements of
    // the x frames that the report printed, none of the y frames.
    const Json stopped = document_of(run_on_data("dulik", tiny, {.args = {"--json", "doc.json"}}));
    const Json& last = stopped["results"]["load_cases"][1];
    ASSERT_EQ(last["frames"].size(), 4u);
    for (std::size_t t = 0; t < 4; ++t) {
        EXPECT_EQ(last["frames"][t]["storeys"].size(), t < 2 ? 2u : 0u) << t;
        EXPECT_EQ(last["frames"][t]["columns"].size(), t < 2 ? 6u : 4u) << t;
    }

    // The unacceptable type is in the data as read.
    const Json data = document_of(run_on_data("dulik", bad_type.text(), {.args = {"--json", "doc.json"}}))["input"];
    EXPECT_EQ(data["beam_sections"],
              Json::parse(R"([{"frame": 1, "direction": "x", "span": 1, "floor": 1, "section_type": 3.0}])"));
}

std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out(1);
    for (char ch : line) {
        if (ch == ',')
            out.emplace_back();
        else
            out.back() += ch;
    }
    return out;
}

// A table read back: its header, then one row per list of document values, each cell
// the same number or name (an empty cell for null).
void expect_table(const std::string& text, const std::string& header, const std::vector<std::vector<Json>>& rows) {
    const Lines lines = telai::testing::report_lines(text);
    ASSERT_EQ(lines.size(), rows.size() + 1) << header;
    EXPECT_EQ(lines[0], header);
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const std::vector<std::string> read = cells(lines[n + 1]);
        ASSERT_EQ(read.size(), rows[n].size()) << header << " riga " << n + 1;
        for (std::size_t k = 0; k < read.size(); ++k) {
            const Json& v = rows[n][k];
            if (v.is_number())
                EXPECT_EQ(std::strtof(read[k].c_str(), nullptr), real(v)) << header << " riga " << n + 1;
            else
                EXPECT_EQ(read[k], v.is_null() ? "" : v.get<std::string>()) << header << " riga " << n + 1;
        }
    }
}

// Every row of each table holds the very floats and names of the document; the
// Italian tables are the same with semicolons and decimal commas, after the
// byte-order mark.
TEST(DulikExport, CsvTablesHoldTheFloatsOfTheDocument) {
    const ProgramRun r = run_on_example("dulik", "examples/dulik/cinque_piani_eccentrico.dat",
                                        {.args = {"--json", "doc.json", "--csv", "csv", "--csv-it", "it"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const Json doc = document_of(r);
    std::vector<std::vector<Json>> centres, movements, displacements, beams, columns;
    for (const Json& s : doc["results"]["stiffness_centres"]) centres.push_back({s["storey"], s["x"], s["y"]});
    for (const Json& c : doc["results"]["load_cases"]) {
        const Json& n = c["case"];
        for (const Json& f : c["floors"]) movements.push_back({n, f["storey"], f["dx"], f["dy"], f["rotation"]});
        for (const Json& t : c["frames"]) {
            const Json& frame = t["frame"];
            const Json& d = t["direction"];
            for (const Json& s : t["storeys"])
                displacements.push_back({n, frame, d, s["storey"], s["displacement"], s["shear"]});
            for (const Json& b : t["beams"])
                beams.push_back({n, frame, d, b["span"], b["floor"], b["labels"][0], b["labels"][1], b["moment_left"],
                                 b["moment_right"], b["shear_left"], b["shear_right"]});
            for (const Json& p : t["columns"])
                columns.push_back({n, frame, d, p["column"], p["storey"], p["label"], p["moment_top"],
                                   p["moment_bottom"], p["shear"], p["axial_force"]});
        }
    }
    struct Table {
        const char* file;
        const char* header;
        const std::vector<std::vector<Json>>& rows;
    };
    const Table tables[] = {
        {"centri.csv", "piano,x (m),y (m)", centres},
        {"impalcati.csv", "condizione,piano,dx (m),dy (m),rotazione (rad)", movements},
        {"spostamenti.csv", "condizione,telaio,direzione,piano,spostamento (mm),taglio (t)", displacements},
        {"travi.csv",
         "condizione,telaio,direzione,campata,impalcato,numero sinistro,numero destro,momento sinistro (tm),"
         "momento destro (tm),taglio sinistro (t),taglio destro (t)",
         beams},
        {"pilastri.csv",
         "condizione,telaio,direzione,pilastro,piano,numero,momento superiore (tm),momento inferiore (tm),"
         "taglio (t),sforzo normale (t)",
         columns},
    };
    for (const Table& t : tables) {
        const std::string plain = read_file(r.dir + "/csv/" + t.file);
        expect_table(plain, t.header, t.rows);
        std::string italian = plain;
        for (char& ch : italian) ch = ch == ',' ? ';' : ch == '.' ? ',' : ch;
        EXPECT_EQ(read_file(r.dir + "/it/" + t.file), "\xEF\xBB\xBF" + italian) << t.file;
    }
}

}  // namespace
