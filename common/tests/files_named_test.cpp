// The files a run writes beside its report, each named on the console below the
// report's own line: one line per output, after the last of them is written and,
// after a stop, before the key wait. A run that writes none keeps its console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/written_files.h"
#include "testing/lines.h"
#include "testing/program_run.h"

namespace {

using namespace telai::testing;

const char* three_storeys = "3\r\n0.07, 1, 1, 1.2, 1\r\n3, 3, 3\r\n100, 100, 100\r\n";

TEST(FilesNamed, EachOutputHasOneLineAfterTheReportsOwnInAFixedOrder) {
    struct Case {
        std::vector<std::string> args;
        std::string lines;
    };
    const Case cases[] = {
        {{"--json", "d.json"}, "Documento JSON scritto in d.json\n"},
        {{"--csv", "t"}, "Tabelle CSV scritte nella cartella t\n"},
        {{"--csv-it", "ti"}, "Tabelle CSV in stile italiano scritte nella cartella ti\n"},
        {{"--plot", "f.svg"}, "Tavole scritte in f.svg\n"},
        {{"--pdf", "r.pdf"}, "Relazione PDF scritta in r.pdf\n"},
        {{"--trace", "t.txt"}, "Traccia dei dati scritta in t.txt\n"},
        {{"--json", "-"}, ""},   // standard output is no file
        {{"--trace", "t.txt", "--pdf", "r.pdf", "--csv-it", "ti", "--json", "d.json", "--plot", "f.pdf", "--csv", "t"},
         "Documento JSON scritto in d.json\n"
         "Tabelle CSV scritte nella cartella t\n"
         "Tabelle CSV in stile italiano scritte nella cartella ti\n"
         "Tavole scritte in f.pdf\n"
         "Relazione PDF scritta in r.pdf\n"
         "Traccia dei dati scritta in t.txt\n"},
    };
    const ProgramRun plain = run_on_data("duraz", three_storeys);
    ASSERT_EQ(plain.status, 0) << plain.console;
    ASSERT_TRUE(plain.console.ends_with("Relazione scritta in RISULTATI.TXT\n")) << plain.console;
    for (const Case& c : cases) {
        const ProgramRun r = run_on_data("duraz", three_storeys, {.args = c.args});
        ASSERT_EQ(r.status, 0) << r.console << r.errors;
        EXPECT_EQ(r.report, plain.report) << c.lines;
        // "--json -": the console moves to standard error, the document takes standard output.
        EXPECT_EQ(c.args[1] == "-" ? r.errors : r.console, plain.console + c.lines);
    }
}

// Cut after the weight of storey 1: "Input past end of file" before the report is
// opened, the key wait after it.
TEST(FilesNamed, AStopNamesThemBeforeTheKeyWait) {
    const char* cut = "3\r\n0.07, 1, 1, 1.2, 1\r\n3, 3, 3\r\n100\r\n";
    const ProgramRun plain = run_on_data("duraz", cut);
    const ProgramRun r = run_on_data("duraz", cut, {.args = {"--json", "d.json", "--trace", "t.txt"}});
    ASSERT_EQ(plain.status, 2) << plain.console;
    ASSERT_EQ(r.status, 2) << r.console;
    const std::string wait = "Hit any key to return to system\n";
    ASSERT_TRUE(plain.console.ends_with("ultimo valore letto: riga 4 del file dei dati\n" + wait)) << plain.console;
    std::string expected = plain.console.substr(0, plain.console.size() - wait.size());
    expected += "Documento JSON scritto in d.json\nTraccia dei dati scritta in t.txt\n" + wait;
    EXPECT_EQ(r.console, expected);
}

TEST(FilesNamed, TheNumberedFilesOfOneOutputShareALine) {
    using telai::WrittenKind;
    const std::vector<telai::WrittenFile> files = {
        {WrittenKind::sheets, "t-1.svg"},      {WrittenKind::screen_image, "p-1.png"},
        {WrittenKind::sheets, "t-2.svg"},      {WrittenKind::screen_image, "p-2.png"},
        {WrittenKind::sheets, "t-3.svg"},      {WrittenKind::trace, "traccia.txt"},
    };
    const std::vector<std::string> lines = telai::written_file_lines(files);
    EXPECT_EQ(lines, (std::vector<std::string>{"Immagini dello schermo scritte in p-1.png e p-2.png",
                                               "Tavole scritte in t-1.svg ... t-3.svg (3 file)",
                                               "Traccia dei dati scritta in traccia.txt"}));
    for (const std::string& line : lines) EXPECT_TRUE(telai::is_written_file_line(line)) << line;
    EXPECT_FALSE(telai::is_written_file_line("Relazione scritta in R.TXT"));
    EXPECT_FALSE(telai::is_written_file_line("TIPO DI SEZIONE INACCETTABILE PER IL RITTO 1  4"));
}

}  // namespace
