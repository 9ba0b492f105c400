// The chain's stops: wrong input found before anything runs (exit status 1, the
// file, the line and the key named, no output folder), and a step whose program
// stops (the step, the program's own message and the files kept, the program's
// exit status).
#include <gtest/gtest.h>

#include <filesystem>

#include "chain_fixture.h"

namespace {

using catena::testing::building_with_frames;
using catena::testing::run_chain;
using catena::testing::square_building_text;

// The line (from 1) where `text` first stands in `file`.
int line_of(const std::string& file, const std::string& text) {
    const std::size_t at = file.find(text);
    return at == std::string::npos ? -1 : 1 + static_cast<int>(std::count(file.begin(), file.begin() + static_cast<long>(at), '\n'));
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

struct WrongBuilding {
    const char* what;
    const char* from;          // the text of the square building replaced
    const char* to;
    const char* line_at;       // the message names the line where this stands
    std::vector<std::string> message;
};

class TelaiWrongBuildingFile : public ::testing::TestWithParam<WrongBuilding> {};

TEST_P(TelaiWrongBuildingFile, StopsBeforeAnythingRuns) {
    const WrongBuilding& w = GetParam();
    const std::string text = replaced(square_building_text(20), w.from, w.to);
    const auto run = run_chain(building_with_frames(text));
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_EQ(run.console, "");
    const std::string place = "edificio.toml, riga " + std::to_string(line_of(text, w.line_at));
    const std::size_t at = run.errors.find(place);
    ASSERT_NE(at, std::string::npos) << place << "\n" << run.errors;
    EXPECT_NE(std::string(":,").find(run.errors.at(at + place.size())), std::string::npos) << run.errors;
    for (const std::string& piece : w.message) EXPECT_NE(run.errors.find(piece), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(run.folder));
}

INSTANTIATE_TEST_SUITE_P(
    EveryClass, TelaiWrongBuildingFile,
    ::testing::Values(
        WrongBuilding{"does_not_parse", "altezza = 3.2", "altezza = 3,2", "altezza = 3,2", {"non \u00e8 un TOML valido"}},
        WrongBuilding{"missing_key", "programma = \"mistro\"\ndati = \"b.dat\"", "dati = \"b.dat\"", "[[telaio]]\nnome = \"X2\"",
                      {"manca la chiave \"programma\" del telaio \"X2\""}},
        WrongBuilding{"wrongly_typed_key", "posizione = 10", "posizione = \"10\"", "posizione = \"10\"",
                      {"la chiave \"posizione\" del telaio \"X2\" deve essere un numero, non un testo"}},
        WrongBuilding{"frame_file_missing", "dati = \"b.dat\"", "dati = \"telai/b.dat\"", "dati = \"telai/b.dat\"",
                      {"il file \"telai/b.dat\" della chiave \"dati\" del telaio \"X2\" non esiste"}},
        WrongBuilding{"storey_count_differs", "[[telaio]]",
                      "[[piano]]\naltezza = 3.2\npianta = [[0, 0], [20, 0], [20, 20], [0, 20]]\ncarico = 0.9\n[[telaio]]",
                      "dati = \"a.dat\"", {"il telaio \"X1\" della chiave \"dati\" ha 2 piani", "l'edificio ne ha 3"}}),
    [](const ::testing::TestParamInfo<WrongBuilding>& info) { return std::string(info.param.what); });

// A section type beyond the frame's table stops MISTRO at step 3 with its data
// error; an outline with no area stops ZENTO at step 1 with "Overflow".
TEST(TelaiStepStopped, TheChainStopsNamingTheStepTheProgramsMessageAndTheFilesKept) {
    const std::string bad_frame = replaced(catena::testing::frame_a(), "2  2  2  2  2\r\n2", "9  2  2  2  2\r\n2");
    const auto mistro = run_chain(building_with_frames(square_building_text(20), {{"a.dat", bad_frame}}));
    EXPECT_EQ(mistro.status, 1);
    for (const char* piece : {"il passo \"3. MISTRO /R, X1 (telaio 1 x)\" si \u00e8 fermato (stato d'uscita 1):",
                              "    TIPO DI SEZIONE INACCETTABILE PER IL RITTO 1  2", "    STOP in MISTRO",
                              "3_mistro_x1.dat 3_MISTRO_X1.TXT 3_mistro_x1.json 3_mistro_x1_console.txt",
                              "(e i file dei passi precedenti)"})
        EXPECT_NE(mistro.errors.find(piece), std::string::npos) << piece << "\n" << mistro.errors;
    EXPECT_NE(mistro.errors.find("File conservati nella cartella " + mistro.folder + ":"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(mistro.folder + "/2_DURAZ.TXT"));
    EXPECT_FALSE(std::filesystem::exists(mistro.folder + "/3_mistro_x2.dat"));
    EXPECT_FALSE(std::filesystem::exists(mistro.folder + "/edificio.json"));

    const std::string flat = replaced(square_building_text(20), "pianta = [[0, 0], [20, 0], [20, 20], [0, 20]]",
                                      "pianta = [[0, 0], [10, 0], [20, 0]]");
    const auto zento = run_chain(building_with_frames(flat));
    EXPECT_EQ(zento.status, 2);
    EXPECT_NE(zento.errors.find("il passo \"1. ZENTO, pianta del piano 1\" si \u00e8 fermato (stato d'uscita 2):\n"
                                "    Overflow in ZENTO"),
              std::string::npos)
        << zento.errors;
}

}  // namespace
