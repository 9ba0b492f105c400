// The programs in scripts and pipes, through DURAZ (and ZENTO, KORVEL for what only
// a drawing program has): the report alone on standard output, the options a
// program has, the settings, and the notes that name the files.
#include <gtest/gtest.h>

#include "testing/lines.h"
#include "testing/program_run.h"
#include "testing/run_binary.h"

namespace {

using namespace telai::testing;

// Shared by the console and file note tests. Two of the file note cases expect status 0 from it,
// so it has to remain data that DURAZ accepts.
const char* three_storeys = "3\r\n0.07, 1, 1, 1.2, 1\r\n3, 3, 3\r\n100, 100, 100\r\n";

// KORVEL's report holds accented letters: code page 437 bytes, or UTF-8 on request.
TEST(ReportOnStandardOutput, HoldsTheBytesAFileGetsAndNothingElse) {
    const std::string portale = "examples/korvel/portale.dat";
    const ProgramRun to_file = run_on_example("korvel", portale);
    const ProgramRun utf8_file = run_on_example("korvel", portale, {.args = {"--utf8"}});
    ASSERT_EQ(to_file.status, 0);
    // Both samples must hold the accented letter in their own encoding, 0x85 in code page 437 and
    // C3 A0 in UTF-8; otherwise the comparisons below could not tell the two reports apart.
    ASSERT_TRUE(contains(to_file.report, "elasticit\x85"));
    ASSERT_TRUE(contains(utf8_file.report, "elasticit\xc3\xa0"));
    // The report is held by reference, so the two runs above must outlive the cases.
    struct Case { std::vector<std::string> args; std::map<std::string, std::string> env; const std::string& report; };
    const Case cases[] = {
        {{"--output", "-"}, {}, to_file.report},
        {{"--output", "-"}, {{"LC_ALL", "C.UTF-8"}}, to_file.report},   // no console translation
        {{"--output=-", "--utf8"}, {}, utf8_file.report},
        {{"--output", "-"}, {{"TELAI_REPORT", "utf8"}}, utf8_file.report},
    };
    for (const Case& c : cases) {
        const ProgramRun r = run_on_example("korvel", portale, {.args = c.args, .env = c.env, .input = "dati.dat\n"});
        EXPECT_EQ(r.status, 0) << r.errors;
        // The whole output is compared, so a single prompt or closing message on standard output
        // fails the case. The next two checks make sure those messages were still written, on
        // standard error.
        EXPECT_EQ(r.console, c.report) << c.args.back();
        EXPECT_TRUE(contains(r.errors, "Nome del file che contiene i dati")) << r.errors;
        EXPECT_TRUE(contains(r.errors, "FINE ELABORAZIONE")) << r.errors;
    }
}

TEST(ReportSetting, Utf8MakesEveryReportUtf8) {
    const std::string portale = "examples/korvel/portale.dat";
    const ProgramRun plain = run_on_example("korvel", portale);
    const ProgramRun option = run_on_example("korvel", portale, {.args = {"--utf8"}});
    const ProgramRun setting = run_on_example("korvel", portale, {.env = {{"TELAI_REPORT", "utf8"}}});
    // Without this check the next one would also pass if the option and the setting both had no
    // effect.
    EXPECT_NE(setting.report, plain.report);
    EXPECT_EQ(setting.report, option.report);
    EXPECT_EQ(setting.console, plain.console);
}

TEST(LongOptions, AnUnknownOptionIsAnErrorWithTheUsage) {
    // The message must repeat the argument whole, value included, as in "--outptu=r.txt", and end
    // right after it. "--png" is in the list because DURAZ does not draw, and the help test
    // expects it to be missing there too.
    for (const char* option : {"--outptu", "--outptu=r.txt", "--png", "--"}) {
        const auto r = run_binary("duraz", {option, "x"}, "", temp_dir("options"));
        EXPECT_EQ(r.status, 2) << option;
        EXPECT_TRUE(contains(r.errors, std::string("DURAZ: opzione sconosciuta ") + option + "\n")) << r.errors;
        EXPECT_TRUE(contains(r.errors, "Uso: duraz ")) << r.errors;
        EXPECT_TRUE(r.console.empty()) << option;   // nothing of the run began
    }
}

// -h is --help; the text lists only what the program has, and names its page.
TEST(Help, ListsTheProgramsOwnOptionsSettingsStatusesAndPage) {
    struct Case { const char* program; bool draws; bool combines; const char* page; };
    for (const Case& c : {Case{"duraz", false, false, "duraz.md"}, Case{"zento", true, false, "zento.md"},
                          Case{"korvel", true, true, "korvel.md"}, Case{"mistro", false, true, "mistro.md"},
                          Case{"dulik", false, true, "dulik.md"}}) {
        const auto help = run_binary(c.program, {"--help"}, "");
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(run_binary(c.program, {"-h"}, "").console, help.console) << c.program;
        // Comparing with the flag checks both directions: the option must be listed where the
        // program has it and absent where it does not.
        EXPECT_EQ(contains(help.console, "--png FILE"), c.draws) << c.program;
        // The blanks on both sides are part of the match, so a mention of the option inside a
        // sentence with single spaces does not count as its entry.
        EXPECT_EQ(contains(help.console, "  --combinations FILE  "), c.combines) << c.program;
        EXPECT_EQ(contains(help.console, "TELAI_SCREEN_MODES"), c.draws) << c.program;
        for (const char* part : {"--trace FILE", "--output UNITA", "TELAI_PRINTER", "TELAI_CONSOLE", "TELAI_REPORT",
                                 "130 interruzione", "(\"3,5\") fa DUE", "docs/"})
            EXPECT_TRUE(contains(help.console, part)) << c.program << ": " << part;
        EXPECT_TRUE(contains(help.console, std::string(c.page) + "\n")) << help.console;
    }
    // KORVEL's banner sends the user to the file HELP: the help says where it is.
    const auto korvel = run_binary("korvel", {"--help"}, "");
    const std::string mark = "Il file HELP della versione: ";
    const std::size_t at = korvel.console.find(mark);
    // The test has to stop here when the mark is missing, since the arithmetic on npos below would
    // wrap round and cut out unrelated text.
    ASSERT_NE(at, std::string::npos) << korvel.console;
    // The path runs from the end of the mark to the line end. The mark has 29 characters, so with
    // the mark at 100 and the line end at 150 it starts at 129 and is 150 - 100 - 29 = 21 long.
    const std::string path = korvel.console.substr(at + mark.size(), korvel.console.find('\n', at) - at - mark.size());
    EXPECT_TRUE(contains(read_file(path), "/SI")) << path;
}

TEST(Console, Utf8WhenNoLocaleIsNamedAndCodePage437OnRequest) {
    // All three are overridden together because LC_ALL goes before LC_CTYPE, and LC_CTYPE before
    // LANG: one left over from the machine running the tests could decide the result.
    const std::map<std::string, std::string> no_locale = {{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", ""}};
    const ProgramRun utf8 = run_on_data("duraz", three_storeys, {.env = no_locale});
    EXPECT_TRUE(contains(utf8.console, "modalit\xc3\xa0  operative"));
    // A copy of the same environment, so that TELAI_CONSOLE is the only difference from the first
    // run.
    auto forced = no_locale;
    forced["TELAI_CONSOLE"] = "cp437";
    const ProgramRun raw = run_on_data("duraz", three_storeys, {.env = forced});
    EXPECT_TRUE(contains(raw.console, "modalit\x85  operative"));
    const ProgramRun c_locale = run_on_data("duraz", three_storeys);   // LC_ALL=C named: its bytes
    EXPECT_TRUE(contains(c_locale.console, "modalit\x85  operative"));
}

// Where the report went, and which file or device a stop is about.
TEST(FileNotes, TheConsoleNamesTheFiles) {
    struct Case { RunSetup setup; int status; const char* line; };
    // The expected lines also fix the letter case of names: in "manca/r.txt" the folder stays as
    // typed and only the file name turns into capitals, while the data file name "manca.dat" is
    // not changed. Each failing case expects status 2 and a message that says which file or device
    // stopped the run.
    const Case cases[] = {
        {{.unit = "risultati.txt"}, 0, "Elaborazione terminata\nRelazione scritta in RISULTATI.TXT\n"},
        {{.unit = "con"}, 0, "Elaborazione terminata\n"},
        {{.input = "manca.dat\nr.txt\n"}, 2, "File not found in DURAZ (file dei dati manca.dat)\n"},
        {{.unit = "manca/r.txt"}, 2, "Path not found in DURAZ (unit\x85 di uscita manca/R.TXT)\n"},
        {{.unit = "prn", .env = {{"TELAI_PRINTER", ""}, {"PATH", "/nessuna"}}}, 2,
         "Device fault in DURAZ (la stampante PRN si sceglie con TELAI_PRINTER)\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun r = run_on_data("duraz", three_storeys, c.setup);
        EXPECT_EQ(r.status, c.status) << c.line;
        EXPECT_TRUE(contains(r.console, c.line)) << r.console;
        // The expected line for "con" would also be found if a note about a written file came
        // after it, so the absence of that note needs its own check.
        if (c.status == 0 && c.setup.unit == "con") {
            EXPECT_FALSE(contains(r.console, "Relazione scritta"));
        }
    }
}

}  // namespace
