// The drawing options of the run seen from outside, through DURAZ: the names they
// accept, the files they write, a destination that cannot be written, a run that
// stops, and --help.
#include <gtest/gtest.h>

#include <filesystem>

#include "testing/lines.h"
#include "testing/pdf_text.h"
#include "testing/program_run.h"
#include "testing/run_binary.h"

namespace {

using namespace telai::testing;

const char* three_storeys = "3\r\n0.07, 1, 1, 1.2, 1\r\n3, 3, 3\r\n100, 100, 100\r\n";

// Refused before the banner: nothing is asked, computed or written.
TEST(DrawingOptions, UnknownExtensionIsRefusedBeforeTheRun) {
    const struct {
        std::vector<std::string> args;
        std::string told;
    } cases[] = {
        {{"--plot", "disegno.jpg"}, "si accettano .svg, .pdf e .png"},
        {{"--plot=disegno"}, "si accettano .svg, .pdf e .png"},
        {{"--pdf", "relazione.txt"}, "deve avere l'estensione .pdf"},
        {{"--plot", "r.pdf", "--pdf", "r.pdf"}, "non possono scrivere lo stesso file"},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run_on_data("duraz", three_storeys, {.args = c.args});
        EXPECT_EQ(r.status, 2) << c.args[0];
        EXPECT_TRUE(contains(r.errors, "DURAZ: ")) << r.errors;
        EXPECT_TRUE(contains(r.errors, c.told)) << r.errors;
        EXPECT_EQ(r.console, "");
        EXPECT_EQ(r.report, "");
    }
}

TEST(DrawingOptions, PlotAndPdfWriteTheirFilesBesideTheReport) {
    const ProgramRun r = run_on_data("duraz", three_storeys, {.args = {"--plot", "forze.svg", "--pdf", "forze.pdf"}});
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.report_lines[0], "piano  3    W = 100.00 t    h =  9.00 m    gamma = 1.500    F = 12.60 t");
    EXPECT_TRUE(contains(read_file(r.dir + "/forze.svg"), "<svg"));
    EXPECT_EQ(pdf_page_count(r.dir + "/forze.pdf"), 2);   // the report, then its drawing
}

// The output unit's fatal texts, before the first datum is read: nothing of the
// report is written.
TEST(DrawingOptions, DestinationThatCannotBeWrittenStopsWithTheOutputUnitText) {
    const struct {
        std::vector<std::string> args;
        std::string stop;
    } cases[] = {
        {{"--plot", "manca/forze.png"}, "Path not found in DURAZ"},
        {{"--pdf", "manca/forze.pdf"}, "Path not found in DURAZ"},
        {{"--plot", "dati.dat.png", "--data", "dati.dat.png"}, "Path/File access error in DURAZ (disegno dati.dat.png = file dei dati dati.dat.png)"},
    };
    for (const auto& c : cases) {
        RunSetup setup{.args = c.args};
        if (c.args.size() > 2) {
            setup.data_name = "dati.dat.png";
            setup.input = "risultati.txt\n";
        }
        const ProgramRun r = run_on_data("duraz", three_storeys, setup);
        EXPECT_EQ(r.status, 2) << c.args[1];
        EXPECT_TRUE(contains(unwrapped(r.console), c.stop)) << r.console;
        EXPECT_EQ(r.report, "") << c.args[1];
    }
    // The data file is left as it was.
    const ProgramRun r = run_on_data("duraz", three_storeys,
                                     {.args = {"--plot", "dati.dat.png", "--data", "dati.dat.png"},
                                      .data_name = "dati.dat.png", .input = "risultati.txt\n"});
    EXPECT_EQ(read_file(r.dir + "/dati.dat.png"), three_storeys);
}

// A stop before the first report line leaves nothing to file.
TEST(DrawingOptions, RunStoppedBeforeAnyReportLineWritesNoPdf) {
    // Factors that overflow the force of the top storey after the levels.
    const ProgramRun r = run_on_data("duraz", "2\r\n1e30, 1e30, 1, 1, 1\r\n3, 3\r\n100, 100\r\n",
                                     {.args = {"--pdf", "r.pdf"}});
    EXPECT_EQ(r.status, 2) << r.console;
    EXPECT_TRUE(contains(r.console, "Overflow in DURAZ"));
    EXPECT_FALSE(std::filesystem::exists(r.dir + "/r.pdf"));   // nothing reached the report
}

TEST(DrawingOptions, HelpNamesPlotAndPdf) {
    const RunResult r = run_binary("duraz", {"--help"}, "", temp_dir("help"));
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(contains(r.console, "--plot FILE"));
    EXPECT_TRUE(contains(r.console, "--pdf FILE"));
}

}  // namespace
