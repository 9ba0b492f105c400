// A chain asked to stop while a step runs: the signal (a terminal's Ctrl-C sent to
// the chain's process group, or SIGTERM or SIGHUP to the chain) reaches the step
// once, through the chain; the chain waits for it, keeps its files, says which
// step was stopped and ends with the status of a break. The step is held waiting
// for its data (a FIFO) while the signal comes, so nothing depends on timing.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "chain_fixture.h"
#include "testing/lines.h"
#include "testing/run_binary.h"

namespace {

namespace fs = std::filesystem;
using catena::testing::ChainHeldAtStep;
using catena::testing::square_building;
using telai::testing::contains;
using telai::testing::occurrences;
using telai::testing::read_file;
using telai::testing::temp_dir;

TEST(TelaiStopSignal, TheRunningStepStopsAsABreakAndTheChainWithTheStatusOfABreak) {
    struct Case {
        const char* name;
        int signal;
        bool to_group;   // as a terminal sends it: to the chain's whole process group
        int status;
    };
    for (const Case& c : {Case{"SIGINT", SIGINT, true, 130}, Case{"SIGTERM", SIGTERM, false, 143},
                          Case{"SIGHUP", SIGHUP, false, 129}}) {
        const std::string folder = temp_dir("segnale") + "/risultati";
        ChainHeldAtStep held(square_building(20), folder, "rigidezze/3_mistro_x2.dat", {.own_process_group = true});
        ASSERT_TRUE(held.step_running()) << held.finish().errors;
        c.to_group ? held.chain().send_to_group(c.signal) : held.chain().send(c.signal);
        const auto r = held.finish();

        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.errors;
        EXPECT_TRUE(contains(r.errors, std::string("telai: *Break*: la catena \u00e8 stata interrotta dal segnale ") +
                                           c.name + " durante il passo \"3. MISTRO /R, X2 (telaio 2 x), rigidezza di piano sotto le forze "
                                           "dell'intero edificio\" (stato d'uscita del passo " +
                                           std::to_string(c.status) + "):\n"))
            << r.errors;
        EXPECT_TRUE(contains(r.errors, "    *Break* in MISTRO")) << r.errors;
        EXPECT_TRUE(contains(r.errors, "File conservati nella cartella " + folder + ": rigidezze/3_mistro_x2.dat")) << r.errors;
        EXPECT_TRUE(contains(r.errors, "rigidezze/3_mistro_x2_console.txt (e i file dei passi precedenti)\n")) << r.errors;
        // The step stopped before the chain ended, once: its console text is whole.
        const std::string console = read_file(folder + "/rigidezze/3_mistro_x2_console.txt");
        EXPECT_EQ(occurrences(console, "*Break* in MISTRO"), 1u) << console;
        EXPECT_TRUE(contains(read_file(folder + "/riepilogo.txt"), "ELABORAZIONE NON CONCLUSA")) << c.name;
        EXPECT_TRUE(fs::exists(folder + "/rigidezze/3_MISTRO_X1.TXT"));
        EXPECT_FALSE(fs::exists(folder + "/rigidezze/3_mistro_x3.dat"));
        EXPECT_FALSE(fs::exists(folder + "/edificio.json"));
    }
}

}  // namespace
