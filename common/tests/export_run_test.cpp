// The results export seen from outside: the options, the destinations checked
// before the data are read, the document on standard output, the status of every
// kind of stop, and an export that fails at the end without losing the report.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "testing/json_document.h"
#include "testing/lines.h"
#include "testing/program_run.h"
#include "testing/run_binary.h"

namespace {

using namespace telai::testing;
using telai::Json;

const char* three_storeys = "3\r\n0.07, 1, 1, 1.2, 1\r\n3, 3, 3\r\n100, 100, 100\r\n";
const char* top_line = "piano  3    W = 100.00 t    h =  9.00 m    gamma = 1.500    F = 12.60 t";

bool exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

bool is_folder(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(ExportOptions, TwoOutputsOnTheSamePlaceAreAUsageError) {
    struct Case { std::vector<std::string> args; const char* message; };
    const Case cases[] = {
        {{"--json", "-", "--output", "-"}, "DURAZ: --json - e --output - scriverebbero entrambi sullo standard output"},
        {{"--csv", "t", "--csv-it", "t"}, "DURAZ: --csv e --csv-it scriverebbero gli stessi file nella cartella t"},
    };
    for (const Case& c : cases) {
        auto r = run_binary("duraz", c.args, "", temp_dir("export"));
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.console, "");
        EXPECT_TRUE(contains(r.errors, c.message)) << r.errors;
    }
}

TEST(ExportOptions, HelpNamesTheThreeOptions) {
    auto r = run_binary("duraz", {"--help"}, "");
    for (const char* line : {"  --json FILE ", "  --csv CARTELLA ", "  --csv-it CARTELLA "})
        EXPECT_TRUE(contains(r.console, line)) << line;
}

// Standard output holds the document alone; the console, and a report sent to
// CON, go to standard error.
TEST(ExportOptions, DocumentOnStandardOutputAndNothingElse) {
    std::string dir = temp_dir("export");
    write_file(dir + "/d.dat", three_storeys);
    auto r = run_binary("duraz", {"--json", "-", "--data", "d.dat", "--output", "CON"}, "", dir);
    ASSERT_EQ(r.status, 0) << r.errors;
    const Json doc = parse_document(r.console);
    EXPECT_EQ(doc["program"], "DURAZ");
    EXPECT_EQ(doc["data_file"], "d.dat");
    EXPECT_TRUE(contains(r.errors, top_line));
    EXPECT_TRUE(contains(r.errors, "Elaborazione terminata"));
    EXPECT_EQ(schema_faults(r.console), "");
}

// The data file named does not exist: each destination's own fault comes first.
TEST(ExportDestinations, OneThatCannotBeWrittenStopsTheRunBeforeTheDataAreRead) {
    std::string dir = temp_dir("export");
    write_file(dir + "/occupato", "");
    struct Case { std::vector<std::string> args; const char* text; };
    const Case cases[] = {
        {{"--json", "manca/r.json"}, "Path not found in DURAZ (file JSON manca/r.json)"},
        {{"--json", "."}, "Path/File access error in DURAZ (file JSON .)"},
        {{"--csv", "manca/tabelle"}, "Path not found in DURAZ (cartella CSV manca/tabelle)"},
        {{"--csv-it", "occupato"}, "Path/File access error in DURAZ (cartella CSV occupato)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data", "nessuno.dat", "--output", "r.txt"});
        auto r = run_binary("duraz", args, "", dir);
        EXPECT_EQ(r.status, 2) << c.text;
        EXPECT_TRUE(contains(r.console, c.text)) << r.console;
        EXPECT_FALSE(contains(r.console, "File not found")) << c.text;
    }
}

TEST(ExportDestinations, DocumentNamedAsTheDataFileLeavesTheDataAlone) {
    std::string dir = temp_dir("export");
    write_file(dir + "/d.dat", three_storeys);
    auto r = run_binary("duraz", {"--json", "d.dat", "--data", "d.dat", "--output", "r.txt"}, "", dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(contains(r.console, "Path/File access error in DURAZ (file JSON d.dat = file dei dati d.dat)")) << r.console;
    EXPECT_EQ(read_file(dir + "/d.dat"), three_storeys);
}

// ZENTO turns the report's name into capitals: "r.json" typed as the unit is the
// document's R.JSON. Refused before the first datum, neither is written.
TEST(ExportDestinations, ReportOnTheDocumentsFileIsRefused) {
    auto r = run_on_data("zento", "4\r\n0,0\r\n4,0\r\n4,3\r\n0,3\r\n", {.args = {"--json", "R.JSON"}, .unit = "r.json"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(contains(r.console, "Path/File access error in ZENTO (file JSON R.JSON = relazione R.JSON)"))
        << r.console;
    EXPECT_FALSE(exists(r.dir + "/R.JSON"));
}

TEST(ExportDestinations, CsvFolderIsMadeWhenMissing) {
    std::string dir = temp_dir("export");
    write_file(dir + "/d.dat", three_storeys);
    auto r = run_binary("duraz", {"--csv", "tabelle", "--csv-it", "tabelle-it", "--data", "d.dat", "--output", "r.txt"},
                        "", dir);
    EXPECT_EQ(r.status, 0) << r.console;
    EXPECT_TRUE(is_folder(dir + "/tabelle"));
    EXPECT_TRUE(is_folder(dir + "/tabelle-it"));
}

// The disk fills while the document is written: the run ends as a fatal error,
// after the end message, and the report is all there.
TEST(ExportDestinations, DocumentThatCannotBeWrittenAtTheEndKeepsTheReport) {
    std::string dir = temp_dir("export");
    write_file(dir + "/d.dat", three_storeys);
    auto r = run_on_data("duraz", three_storeys, {.args = {"--json", "/dev/full"}});
    EXPECT_EQ(r.status, 2);
    const long end = find_line(r.console_lines, "Elaborazione terminata");
    ASSERT_GE(end, 0) << r.console;
    EXPECT_GT(find_line(r.console_lines, "Disk full in DURAZ (file JSON /dev/full)", end), end) << r.console;
    ASSERT_FALSE(r.report_lines.empty());
    EXPECT_EQ(r.report_lines.front(), top_line);
}

// A stop leaves a document with its status: the data-error stop of a frame that
// is too large, the fatal error of a missing data file (ZENTO's tests show the
// break of the user).
TEST(ExportStatus, EveryStopLeavesADocumentThatSaysHowTheRunEnded) {
    struct Case { const char* program; std::string data; int exit; const char* kind; const char* message; };
    const Case cases[] = {
        {"korvel", "\"GRANDE\"\r\n301 501 0 1\r\n", 1, "data_error", "STOP"},
        {"duraz", "", 2, "fatal", "File not found"},
    };
    for (const Case& c : cases) {
        std::string dir = temp_dir("export");
        if (!c.data.empty()) write_file(dir + "/d.dat", c.data);
        auto r = run_binary(c.program, {"--json", "r.json", "--data", "d.dat", "--output", "r.txt"}, "", dir);
        EXPECT_EQ(r.status, c.exit) << c.program << r.console;
        const std::string text = read_file(dir + "/r.json");
        const Json doc = parse_document(text);
        EXPECT_EQ(doc["status"]["exit"], c.exit);
        EXPECT_EQ(doc["status"]["stop"]["kind"], c.kind);
        EXPECT_EQ(doc["status"]["stop"]["message"], c.message);
        EXPECT_EQ(schema_faults(text), "") << c.program;
    }
}

}  // namespace
