// Whole runs with the results exported: the document read back against its report
// (each row of every table rebuilt from the document through the report's own
// template), the numbers written short, the stops, the CSV tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "testing/json_document.h"
#include "testing/lines.h"
#include "testing/memory_target.h"
#include "testing/program_run.h"
#include "testing/run_binary.h"

namespace {

using telai::Json;
using telai::testing::find_line;
using telai::testing::parse_document;
using telai::testing::ProgramRun;
using telai::testing::read_file;
using telai::testing::run_on_data;
using telai::testing::run_on_example;
using telai::testing::schema_faults;

// A print statement of the report, written into memory: the text of one row.
std::string row(const std::string& tmpl, std::initializer_list<telai::Item> items) {
    // The semicolon leaves the printed line open, so the text holds no line end: callers join two
    // results into one row, and expect_table compares it with the start of a single report line.
    telai::testing::MemoryTarget target;
    telai::print_using(target, tmpl, items, telai::Sep::semicolon);
    return target.out;
}

// The parser holds a real as a double; narrowing it to float gives back the value the document was
// written from, so rows can be rebuilt and floats compared with == instead of a tolerance.
float num(const Json& j) { return j.get<float>(); }
long whole(const Json& j) { return j.get<long>(); }

// The rows of the `occurrence`-th table under `title` (title, empty line, heading,
// empty line, rows) are `expected`, and no row follows them: an empty line or the
// end of a report that a stop cut short.
void expect_table(const ProgramRun& r, const std::string& title, long occurrence,
                  const std::vector<std::string>& expected) {
    long at = -1;
    for (long n = 0; n < occurrence; ++n) at = find_line(r.report_lines, title, at + 1);
    ASSERT_NE(at, -1) << title << " " << occurrence;
    // From the title the rows start four lines down: with the title at index 10, 11 is empty, 12
    // the heading, 13 empty and 14 the first row.
    const auto first = static_cast<std::size_t>(at + 4);
    // Only the length of the rebuilt text is compared, so whatever the report prints further right
    // on a row is ignored. at() throws when the report ends too early, which fails the test
    // instead of reading past the end.
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(r.report_lines.at(first + i).substr(0, expected[i].size()), expected[i])
            << title << " " << occurrence << ", row " << i + 1;
    // With no expected rows this is the place of the first row itself, which then has to be blank.
    const std::size_t after = first + expected.size();
    if (after < r.report_lines.size()) {
        EXPECT_EQ(r.report_lines[after], "") << title << " " << occurrence;
    }
}

// Every row of the data report and of the results of each condition, as the
// report prints the document's values.
void expect_report_holds_the_document(const ProgramRun& r, const Json& doc, bool si) {
    const Json& input = doc["input"];
    EXPECT_NE(find_line(r.report_lines, "    " + input["title"].get<std::string>()), -1);
    // Both unit systems keep the same column widths, 13 characters for a load and 11 for an
    // action; SI gives up one decimal for one more digit before the point, as the same force is a
    // larger number in kN than in t.
    const std::string load = si ? "    #######.#" : "    ######.##";
    const std::string action = si ? "########.##" : "#######.###";

    std::vector<std::string> expected;
    for (const Json& n : input["nodes"])
        expected.push_back(row("    ###    #####.##    #####.##       \\ \\  ",
                               {whole(n["node"]), num(n["x"]), num(n["y"]), n["constraint"].get<std::string>()}));
    expect_table(r, "    COORDINATE E VINCOLI DEI NODI", 1, expected);

    expected.clear();
    for (const Json& m : input["members"]) {
        // Section numbers count from 1 and the array from 0, so section 1 is element 0. Several
        // members may point to one section and then repeat its four values; at() throws on a
        // number outside the list.
        const Json& s = input["sections"].at(static_cast<std::size_t>(whole(m["section"]) - 1));
        expected.push_back(row("   ####   ### ###     #####.##     #####.##    #####.####    #####.######",
                               {whole(m["member"]), whole(m["start"]), whole(m["end"]), num(s["b"]), num(s["h"]),
                                num(s["area"]), num(s["inertia"])}));
    }
    expect_table(r, "    DATI RELATIVI ALLE TRAVI", 1, expected);

    // Tables are counted apart from conditions, because a condition without nodal loads is
    // expected to print no such table: with loads in conditions 1 and 3 only, condition 3 is
    // checked against the second table.
    long with_nodal_loads = 0;
    for (const Json& loads : input["load_conditions"]) {
        if (loads["nodal_loads"].empty()) continue;
        expected.clear();
        for (const Json& l : loads["nodal_loads"])
            expected.push_back(row("    ### ", {whole(l["node"])}) + row(load, {num(l["Fx"]), num(l["Fy"]), num(l["M"])}));
        expect_table(r, "    CARICHI NODALI", ++with_nodal_loads, expected);
    }

    // This number does two jobs: the records must be numbered 1, 2, 3 without a gap, and it picks
    // which occurrence of each result table belongs to the record.
    long condition = 0;
    for (const Json& c : doc["results"]["load_conditions"]) {
        EXPECT_EQ(whole(c["condition"]), ++condition);
        expected.clear();
        for (const Json& n : c["nodes"])
            expected.push_back(row("    ###       ####.####  ####.####  ####.####",
                                   {whole(n["node"]), num(n["dx"]), num(n["dy"]), num(n["rotation"])}));
        expect_table(r, "    SPOSTAMENTI E ROTAZIONI DEI NODI", condition, expected);
        if (!c.contains("members")) continue;   // a stop in the node rows

        expected.clear();
        for (const Json& m : c["members"]) {
            // The report pairs the two ends of a member by quantity (both M, then both V, then
            // both N), while the document groups them by end, so the values are interleaved here.
            const Json &a = m["start"], &b = m["end"];
            expected.push_back(row("    ###   ", {whole(m["member"])}) +
                               row(action, {num(a["M"]), num(b["M"]), num(a["V"]), num(b["V"]), num(a["N"]),
                                            num(b["N"])}));
        }
        expect_table(r, "    CARATTERISTICHE DI SOLLECITAZIONE NELLE ASTE", condition, expected);

        // The support columns are two characters wider than those of the members, 13 against 11,
        // hence the "##" put before the shared template.
        expected.clear();
        for (const Json& s : c["supports"])
            expected.push_back(row("    ###  ", {whole(s["node"])}) +
                               row("##" + action, {num(s["Fx"]), num(s["Fy"]), num(s["M"])}));
        expect_table(r, "    AZIONI SUI VINCOLI ( ED EVENTUALE SQUILIBRIO DEI NODI )", condition, expected);

        // A condition may have no storey table. The table is still picked by condition number, so
        // this check relies on no condition without one coming before a condition that has it.
        if (!c.contains("storey_stiffness")) continue;
        expected.clear();
        for (const Json& s : c["storey_stiffness"])
            expected.push_back(row(" ##    #####.##   ####.####   ######.####",
                                   {whole(s["storey"]), num(s["shear"]), num(s["drift"]), num(s["stiffness"])}));
        expect_table(r, "RIGIDEZZA DEL TELAIO AI VARI PIANI", condition, expected);
    }
    // The loop only goes from document to report. This count closes the other direction: a
    // displacement table in the report for a condition that the document lacks makes the numbers
    // differ.
    EXPECT_EQ(condition, std::count(r.report_lines.begin(), r.report_lines.end(), "    SPOSTAMENTI E ROTAZIONI DEI NODI"));
}

// The significant digits of a decimal number's text ("0.0300" -> "3").
std::string significant_digits(const std::string& text) {
    // Sign and decimal point are skipped and the exponent ends the scan, so "-1.50e-07" collects
    // "150" and returns "15".
    std::string digits;
    for (char c : text) {
        if (c == 'e' || c == 'E') break;
        if (c >= '0' && c <= '9') digits += c;
    }
    // For a zero such as "0.0" nothing but zeros is found: this erase empties the string, the npos
    // + 1 below wraps to 0, and the result is empty, a length of 0 for any way of writing zero.
    digits.erase(0, digits.find_first_not_of('0'));
    // Trailing zeros carry no precision in this comparison: "8000.0" and "8e+03" both count as one
    // digit.
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

// Every real of the document as written, against the shortest text of the float
// it reads back to: no longer than that.
struct LongNumbers : nlohmann::json_sax<nlohmann::json> {
    // The texts that carry more digits than their float needs. A SAX pass is used because the raw
    // text of a number is gone once the document is parsed into values.
    std::vector<std::string> found;
    // Counted so that the test can tell a document without long numbers from one in which no real
    // was met at all.
    long reals = 0;
    // The text is converted straight to float and the parser's double ignored, which avoids
    // rounding twice. For the float 0.1, "0.10000000149011612" has 17 significant digits against
    // the single one of "0.1", so it is recorded.
    bool number_float(double, const std::string& text) override {
        ++reals;
        const float f = std::strtof(text.c_str(), nullptr);
        char shortest[32];
        // to_chars without a format writes the shortest text that reads back to the same float. It
        // adds no terminating zero, so the string below is built from the two ends.
        const auto end = std::to_chars(shortest, shortest + sizeof shortest, f).ptr;
        if (significant_digits(text).size() > significant_digits(std::string(shortest, end)).size())
            found.push_back(text);
        return true;
    }
    // The remaining events have nothing to measure, and integers such as node numbers are not
    // reals; returning true keeps the parser going. Only parse_error returns false, which makes
    // sax_parse fail.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(std::int64_t) override { return true; }
    bool number_unsigned(std::uint64_t) override { return true; }
    bool string(std::string&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(std::string&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

TEST(KorvelExport, EveryRowOfTheReportIsTheDocumentRoundedAsTheReportRounds) {
    struct Case { const char* example; std::vector<std::string> switches; };
    const Case cases[] = {
        {"examples/korvel/telaio_tre_piani.dat", {"/R"}},
        {"examples/korvel/capanna.dat", {"/SI/D"}},
        {"examples/korvel/portale_traverso.dat", {"/R/C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.example);
        // The same example without the export options is the reference for both the report and the
        // console text.
        ProgramRun plain = run_on_example("korvel", c.example, {.args = c.switches});
        auto args = c.switches;
        args.insert(args.end(), {"--json", "documento.json", "--csv", "tabelle"});
        ProgramRun r = run_on_example("korvel", c.example, {.args = args});
        ASSERT_EQ(r.status, 0) << r.console;
        // Asking for the export moves no byte of the report; the console only names
        // the files, last.
        EXPECT_EQ(r.report, plain.report);
        EXPECT_EQ(r.console, plain.console +
                                 "Documento JSON scritto in documento.json\n"
                                 "Tabelle CSV scritte nella cartella tabelle\n");

        const std::string text = read_file(r.dir + "/documento.json");
        EXPECT_EQ(schema_faults(text), "");
        const Json doc = parse_document(text);
        // One argument can pack several switches, as "/SI/D" does, so the unit system is looked
        // for inside the text and not by equality.
        const bool si = c.switches[0].find("SI") != std::string::npos;
        EXPECT_EQ(doc["units"]["system"], si ? "SI" : "technical");
        EXPECT_EQ(doc["units"]["force"], si ? "kN" : "t");
        // Comparing the whole object also demands that a run that ends well has no "stop" entry.
        EXPECT_EQ(doc["status"], Json({{"exit", 0}}));
        expect_report_holds_the_document(r, doc, si);

        LongNumbers numbers;
        ASSERT_TRUE(nlohmann::json::sax_parse(text, &numbers));
        // A list of long numbers that stays empty proves something only if reals were read, hence
        // the floor on their count.
        EXPECT_GT(numbers.reals, 50);
        // The message is built only when the check fails, and then the list has a first element.
        EXPECT_TRUE(numbers.found.empty()) << numbers.found.front();
    }
}

// The three-storey frame: the storey forces 10, 20, 30 read back exactly, their
// shears 60, 50, 30 from storey 1, the lowest, up.
TEST(KorvelExport, StoreyShearsOfTheThreeStoreyFrameFromTheGroundUp) {
    ProgramRun r = run_on_example("korvel", "examples/korvel/telaio_tre_piani.dat",
                                  {.args = {"/R", "--json", "d.json"}});
    const Json doc = parse_document(read_file(r.dir + "/d.json"));
    const Json& storeys = doc["results"]["load_conditions"][0]["storey_stiffness"];
    ASSERT_EQ(storeys.size(), 3u);
    // Each shear is the sum of the forces at its storey and above: 10 + 20 + 30 = 60, 20 + 30 =
    // 50, and 30 at the top. Such small whole numbers are exact in a float, so equality is
    // demanded.
    const float shears[] = {60, 50, 30};
    for (std::size_t l = 0; l < 3; ++l) {
        EXPECT_EQ(whole(storeys[l]["storey"]), static_cast<long>(l + 1));
        EXPECT_EQ(num(storeys[l]["shear"]), shears[l]);
    }
    EXPECT_EQ(doc["input"]["load_conditions"][0]["nodal_loads"][2], Json({{"node", 13}, {"Fx", 30.0f}, {"Fy", 0.0f}, {"M", 0.0f}}));
    // This node has a spring in its third direction alone; the other two places are null instead
    // of being left out, so the position still tells the direction.
    EXPECT_EQ(doc["input"]["nodes"][1]["springs"], Json::array({nullptr, nullptr, 8000.0f}));
    EXPECT_EQ(doc["switches"], Json::array({"/R"}));
}

// The text of a sound data file, to which the stop cases append a load condition of their own.
std::string example(const char* name) {
    return read_file(telai::testing::source_path(std::string("examples/korvel/") + name));
}

// A node held by springs alone, too weak for the load of condition 2: its
// movement in cm cannot be stored, after the two rows before it.
const char* weak_springs =
    "\"MOLLE DEBOLI\"\r\n3 1 0 1\r\n0 0 111\r\n0 3 000\r\n9 9 CCC\r\n1E-29\r\n1E-29\r\n1E-29\r\n"
    "300000\r\n.3 .5\r\n1 2 1\r\n1 0\r\n2 1 0 0\r\n1 0\r\n3 1E8 0 0\r\n";

// Each stop leaves a valid document with what came before it, and the report
// shows no row that the document lacks.
TEST(KorvelExport, AStopLeavesADocumentOfWhatWasComputedBeforeIt) {
    struct Case {
        const char* what;
        std::string data;
        Json stop;
        // The same number is expected of the conditions in the input and of those in the results.
        std::size_t conditions;   // records of results
        // Rows in the last condition with results, where the stop may have cut a table short; the
        // weak springs leave 2 of 3 nodes.
        std::size_t last_nodes, last_storeys;
    };
    // The stops fall at successive stages: the frame data, the reading of a condition, the node
    // rows and the storey rows. The lines appended to an example become its condition 3, after two
    // that run to their end, so the results of those two must survive the stop.
    const Case cases[] = {
        {"a constraint code wrong",
         "\"X\"\r\n2 1 0 1\r\n0 0 111\r\n0 3 0X0\r\n300000\r\n.3 .5\r\n1 2 1\r\n",
         {{"kind", "data_error"}, {"message", "STOP"}, {"note", " in KORVEL (dati del telaio)"}}, 0, 0, 0},
        {"a load on a node outside the frame", example("portale.dat") + "1 0\r\n9 1 0 0\r\n",
         {{"kind", "data_error"}, {"message", "STOP"}, {"note", " in KORVEL (condizione di carico 3)"}}, 2, 4, 0},
        {"a movement too large to be stored", weak_springs,
         {{"kind", "fatal"}, {"message", "Overflow"}, {"note", " in KORVEL (condizione di carico 2)"}}, 2, 2, 0},
        {"a storey that does not move", example("portale_traverso.dat") + "2 0\r\n2 10 0 0\r\n3 5 0 0\r\n",
         {{"kind", "fatal"}, {"message", "Division by zero"}, {"note", " in KORVEL (piano 2)"}}, 3, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case asks for the storey table with /R, although only the last one gets as far as
        // printing a row of it.
        ProgramRun r = run_on_data("korvel", c.data, {.args = {"/R", "--json", "d.json"}});
        const std::string text = read_file(r.dir + "/d.json");
        EXPECT_EQ(schema_faults(text), "");
        const Json doc = parse_document(text);
        // The document has to agree with the exit status of the process, whatever that is for the
        // kind of stop.
        EXPECT_EQ(whole(doc["status"]["exit"]), r.status);
        EXPECT_EQ(doc["status"]["stop"]["kind"], c.stop["kind"]);
        EXPECT_EQ(doc["status"]["stop"]["message"], c.stop["message"]);
        EXPECT_EQ(doc["status"]["stop"]["note"], c.stop["note"]);
        const Json& conditions = doc["results"]["load_conditions"];
        ASSERT_EQ(conditions.size(), c.conditions);
        // After a stop in the frame data the input is an empty object, not a partial one. There is
        // no last condition to look at either, and back() on an empty array is not allowed.
        if (c.conditions == 0) {
            EXPECT_EQ(doc["input"], Json::object());
            continue;
        }
        // A condition is in the data once it is read whole.
        EXPECT_EQ(doc["input"]["load_conditions"].size(), c.conditions);
        const Json& last = conditions.back();
        EXPECT_EQ(last["nodes"].size(), c.last_nodes);
        // value() turns a missing key into an empty array, so a condition stopped before its
        // storeys counts 0 rows instead of failing on the lookup.
        EXPECT_EQ(last.value("storey_stiffness", Json::array()).size(), c.last_storeys);
        // No case asks for /SI, so the technical templates apply. This is also where a row printed
        // by the report but absent from the document would show.
        expect_report_holds_the_document(r, doc, false);
    }
}

// The cells of a CSV text, row by row.
std::vector<std::vector<std::string>> csv_rows(const std::string& text, char separator) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    // getline removes the line feed only, so the carriage return of the CRLF ending is still there
    // to be checked and then dropped.
    while (std::getline(in, line)) {
        EXPECT_TRUE(line.ends_with("\r")) << line;
        line.pop_back();
        std::vector<std::string> cells;
        std::istringstream cells_in(line);
        // The split knows no quoting, which suits headings and numbers free of the separator. A
        // separator at the very end of a row adds no empty cell.
        for (std::string cell; std::getline(cells_in, cell, separator);) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// A number cell read back: the Italian tables have a decimal comma.
float cell_value(std::string cell) {
    // A cell with a decimal point passes through unchanged, so one function reads both styles.
    std::replace(cell.begin(), cell.end(), ',', '.');
    return std::strtof(cell.c_str(), nullptr);
}

// The values of the document's records, in the columns of each table.
std::vector<std::vector<float>> document_rows(const Json& doc, const std::string& table) {
    // Everything becomes a float, condition and item numbers included, so that a row compares cell
    // by cell with the CSV. A table name that matches none of the four gives no rows, and
    // "piani.csv" needs a document whose conditions all have storey stiffness.
    std::vector<std::vector<float>> rows;
    for (const Json& c : doc["results"]["load_conditions"]) {
        const auto cond = static_cast<float>(whole(c["condition"]));
        if (table == "nodi.csv")
            for (const Json& n : c["nodes"])
                rows.push_back({cond, num(n["node"]), num(n["dx"]), num(n["dy"]), num(n["rotation"])});
        if (table == "aste.csv")
            for (const Json& m : c["members"])
                rows.push_back({cond, num(m["member"]), num(m["start"]["M"]), num(m["end"]["M"]), num(m["start"]["V"]),
                                num(m["end"]["V"]), num(m["start"]["N"]), num(m["end"]["N"])});
        if (table == "vincoli.csv")
            for (const Json& s : c["supports"])
                rows.push_back({cond, num(s["node"]), num(s["Fx"]), num(s["Fy"]), num(s["M"])});
        if (table == "piani.csv")
            for (const Json& s : c["storey_stiffness"])
                rows.push_back({cond, num(s["storey"]), num(s["shear"]), num(s["drift"]), num(s["stiffness"])});
    }
    return rows;
}

TEST(KorvelExport, CsvTablesHoldTheDocumentsValuesInBothStyles) {
    ProgramRun r = run_on_example("korvel", "examples/korvel/telaio_tre_piani.dat",
                                  {.args = {"/R", "--json", "d.json", "--csv", "tab", "--csv-it", "tab-it"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const Json doc = parse_document(read_file(r.dir + "/d.json"));
    // Headings are written once, in the comma style; none has a comma inside a cell, so the
    // Italian form follows by swapping separators.
    const std::map<std::string, std::string> headers = {
        {"nodi.csv", "condizione,nodo,Vx (cm),Vy (cm),rotazione (rad/100)"},
        {"aste.csv", "condizione,asta,M1 (tm),M2 (tm),T1 (t),T2 (t),N1 (t),N2 (t)"},
        {"vincoli.csv", "condizione,nodo,Fx (t),Fy (t),M (tm)"},
        {"piani.csv", "condizione,piano,taglio (t),spostamento relativo (cm),rigidezza (t/mm)"},
    };
    for (const auto& [folder, separator] : {std::pair{"tab", ','}, std::pair{"tab-it", ';'}}) {
        // A set makes the comparison independent of the order in which the directory lists its
        // files, and shows an extra file as well as a missing one.
        std::set<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(r.dir + "/" + folder))
            files.insert(entry.path().filename().string());
        EXPECT_EQ(files, (std::set<std::string>{"aste.csv", "nodi.csv", "piani.csv", "vincoli.csv"}));
        for (const auto& [name, header] : headers) {
            SCOPED_TRACE(std::string(folder) + "/" + name);
            std::string text = read_file(r.dir + "/" + folder + "/" + name);
            if (separator == ';') {   // the Italian tables open with the byte-order mark
                // rfind with position 0 looks at the start of the text only. The three bytes must
                // go before the split, or they would stick to the first heading cell and it would
                // not match.
                ASSERT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u);
                text.erase(0, 3);
            }
            const auto rows = csv_rows(text, separator);
            ASSERT_FALSE(rows.empty());
            std::string heading = header;
            if (separator == ';') std::replace(heading.begin(), heading.end(), ',', ';');
            // The expected heading goes through the same split as the file, which is why it is
            // given the line ending csv_rows asks for.
            EXPECT_EQ(rows[0], csv_rows(heading + "\r\n", separator)[0]);
            const auto expected = document_rows(doc, name);
            // One row more than the records, for the heading; the size checks here and below also
            // keep the indexing inside both tables.
            ASSERT_EQ(rows.size(), expected.size() + 1);
            for (std::size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(rows[i + 1].size(), expected[i].size());
                for (std::size_t k = 0; k < expected[i].size(); ++k)
                    EXPECT_EQ(cell_value(rows[i + 1][k]), expected[i][k]) << "row " << i + 1 << " column " << k + 1;
            }
        }
    }
    // 2 conditions of 16 nodes and 21 members; a storey row for each of the
    // three nodal loads of condition 1 and for the one of condition 2.
    EXPECT_EQ(document_rows(doc, "nodi.csv").size(), 32u);
    // The comparisons above only hold the CSV to the document, so a table empty in both would pass
    // them; fixed counts rule that out: 2 x 16 = 32, 2 x 21 = 42 and 3 + 1 = 4.
    EXPECT_EQ(document_rows(doc, "aste.csv").size(), 42u);
    EXPECT_EQ(document_rows(doc, "piani.csv").size(), 4u);
}

}  // namespace
