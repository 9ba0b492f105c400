// telai --trace DIR: the trace of every value read, by the chain from the files the
// building names and by each step's program from the file the chain wrote for it;
// a stop on a data file points at its trace, or at the option when there is none.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "chain_fixture.h"
#include "testing/lines.h"
#include "testing/run_binary.h"

namespace {

namespace fs = std::filesystem;
using catena::testing::building_with_frames;
using catena::testing::square_building_text;
using telai::testing::contains;
using telai::testing::read_file;
using telai::testing::run_binary;

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

const std::string option_hint = "per vedere ogni valore letto, con la riga, la colonna e il significato: "
                                "telai --trace CARTELLA";

// A decimal comma in the storey heights of frame A shifts every value after it:
// the chain's own reading stops, and the trace shows "3,20" read as 3 and 20.
TEST(TelaiTrace, AFrameFileThatDoesNotReadPointsAtItsTrace) {
    const std::string bad = replaced(catena::testing::frame_a(), "3.20  3.50", "3,20  3.50");
    const std::string building = building_with_frames(square_building_text(20), {{"a.dat", bad}});
    const fs::path folder = fs::path(building).parent_path();

    const auto plain = run_binary("telai", {building, "--output", (folder / "r").string()}, "");
    EXPECT_EQ(plain.status, 1);
    EXPECT_TRUE(contains(plain.errors, "\n    " + option_hint + "\n")) << plain.errors;

    const std::string traces = (folder / "tracce").string();
    const auto traced = run_binary("telai", {building, "--output", (folder / "r").string(), "--trace", traces}, "");
    EXPECT_EQ(traced.status, 1);
    const std::string trace = traces + "/dati_telaio_x1_traccia.txt";
    EXPECT_TRUE(contains(traced.errors, "\n    i valori letti, con la riga, la colonna e il significato di ciascuno: " +
                                            trace + "\n"))
        << traced.errors;
    const std::string lines = read_file(trace);
    EXPECT_TRUE(contains(lines, "riga 3, colonna 1: ") && contains(lines, " = 3\n")) << lines;
    EXPECT_TRUE(contains(lines, "riga 3, colonna 3: ") && contains(lines, " = 20\n")) << lines;
    EXPECT_FALSE(fs::exists(folder / "r"));   // nothing ran
}

TEST(TelaiTrace, EveryStepTracesItsDataAndAStepStoppedOnItsDataNamesItsTrace) {
    const std::string good = building_with_frames(square_building_text(20));
    const fs::path folder = fs::path(good).parent_path();
    const std::string traces = (folder / "tracce").string();
    const auto run = run_binary("telai", {good, "--trace=" + traces, "--output", (folder / "r").string()}, "");
    ASSERT_EQ(run.status, 0) << run.errors;
    for (const char* name : {"dati_telaio_x1_traccia.txt", "1_zento_piano_1_traccia.txt", "2_duraz_traccia.txt",
                             "3_mistro_x1_traccia.txt", "3_mistro_y3_traccia.txt", "4_quarne_traccia.txt",
                             "5_dulik_traccia.txt"})
        EXPECT_GT(fs::file_size(traces + "/" + name), 0u) << name;
    const auto untraced = run_binary("telai", {good, "--output", (folder / "s").string()}, "");
    ASSERT_EQ(untraced.status, 0) << untraced.errors;
    EXPECT_EQ(read_file((folder / "r/riepilogo.txt").string()), read_file((folder / "s/riepilogo.txt").string()));
    EXPECT_EQ(read_file((folder / "r/rigidezze/3_MISTRO_X1.TXT").string()),
              read_file((folder / "s/rigidezze/3_MISTRO_X1.TXT").string()));

    // A section type beyond the frame's table: MISTRO's data error at step 3.
    const std::string bad_frame = replaced(catena::testing::frame_a(), "2  2  2  2  2\r\n2", "9  2  2  2  2\r\n2");
    const std::string bad = building_with_frames(square_building_text(20), {{"a.dat", bad_frame}});
    const fs::path bad_folder = fs::path(bad).parent_path();
    const auto stopped = run_binary("telai", {bad, "--trace", (bad_folder / "t").string()}, "");
    EXPECT_EQ(stopped.status, 1);
    EXPECT_TRUE(contains(stopped.errors, "    STOP in MISTRO")) << stopped.errors;
    // The program's own closing lines, the trace named there too (a line longer than
    // its console, cut in two), are not part of its message: the hint follows it.
    EXPECT_TRUE(contains(stopped.errors, " del file dei dati\n    i valori letti, con la riga, la colonna e il "
                                         "significato di ciascuno: " +
                                             (bad_folder / "t/3_mistro_x1_traccia.txt").string() + "\n"))
        << stopped.errors;
    EXPECT_FALSE(contains(stopped.errors, "Traccia dei dati scritta")) << stopped.errors;
    const auto stopped_plain = run_binary("telai", {bad}, "");
    EXPECT_TRUE(contains(stopped_plain.errors, "\n    " + option_hint + "\n")) << stopped_plain.errors;
}

// The example of telai --help runs as it stands on the shipped building, copied
// as edificio.toml beside its frames.
TEST(TelaiTrace, TheHelpsExampleRunsOnTheShippedBuilding) {
    const std::string help = run_binary("telai", {"--help"}, "").console;
    const std::size_t at = help.find("\nEsempio (");
    ASSERT_NE(at, std::string::npos) << help;
    const std::size_t start = help.find('\n', at + 1) + 1;
    std::istringstream line(help.substr(start, help.find('\n', start) - start));
    std::vector<std::string> words;
    for (std::string w; line >> w;) words.push_back(w);
    ASSERT_EQ(words, (std::vector<std::string>{"telai", "edificio.toml", "--output", "calcolo", "--trace", "tracce"}));
    const std::string dir = telai::testing::temp_dir("telai-help-example");
    fs::copy(telai::testing::source_path("examples/edificio"), dir, fs::copy_options::recursive);
    fs::copy_file(fs::path(dir) / "quattro_piani_a_L.toml", fs::path(dir) / "edificio.toml");
    const auto run = run_binary("telai", {words.begin() + 1, words.end()}, "", dir);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::is_regular_file(fs::path(dir) / "calcolo/riepilogo.txt"));
    EXPECT_TRUE(fs::is_regular_file(fs::path(dir) / "tracce/5_dulik_meno_traccia.txt"));
}

}  // namespace
