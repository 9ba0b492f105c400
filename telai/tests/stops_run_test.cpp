// The chain's stops: wrong input found before anything runs (exit status 1, the
// file, the line and the key named, no output folder), and a step whose program
// stops (the step, the program's own message and the files kept, the program's
// exit status).
#include <gtest/gtest.h>
#include <sys/stat.h>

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
        WrongBuilding{"decimal_comma", "altezza = 3.2", "altezza = 3,2", "altezza = 3,2",
                      {"colonna 12: \"3,2\": il separatore decimale \u00e8 il punto (3.2)"}},
        WrongBuilding{"missing_key", "programma = \"mistro\"\ndati = \"b.dat\"", "dati = \"b.dat\"", "[[telaio]]\nnome = \"X2\"",
                      {"manca la chiave \"programma\" del telaio \"X2\""}},
        WrongBuilding{"wrongly_typed_key", "posizione = 10", "posizione = \"10\"", "posizione = \"10\"",
                      {"la chiave \"posizione\" del telaio \"X2\" deve essere un numero, non un testo"}},
        WrongBuilding{"frame_file_missing", "dati = \"b.dat\"", "dati = \"telai/b.dat\"", "dati = \"telai/b.dat\"",
                      {"il file \"telai/b.dat\" della chiave \"dati\" del telaio \"X2\" non esiste"}},
        WrongBuilding{"storey_count_differs", "[[telaio]]",
                      "[[piano]]\naltezza = 3.2\npianta = [[0, 0], [20, 0], [20, 20], [0, 20]]\ncarico = 0.9\n[[telaio]]",
                      "dati = \"a.dat\"", {"il telaio \"X1\" della chiave \"dati\" ha 2 piani", "l'edificio ne ha 3"}},
        WrongBuilding{"height_beyond_any_storey", "altezza = 3.2", "altezza = 1e30", "altezza = 1e30",
                      {"la chiave \"altezza\" del piano 2 deve essere da 1 a 20 m, non 1e+30"}}),
    [](const ::testing::TestParamInfo<WrongBuilding>& info) { return std::string(info.param.what); });

// A section type beyond the frame's table stops MISTRO at step 3 with its data
// error; an outline with no area stops ZENTO at step 1 with "Overflow".
TEST(TelaiStepStopped, TheChainStopsNamingTheStepTheProgramsMessageAndTheFilesKept) {
    const std::string bad_frame = replaced(catena::testing::frame_a(), "2  2  2  2  2\r\n2", "9  2  2  2  2\r\n2");
    const auto mistro = run_chain(building_with_frames(square_building_text(20), {{"a.dat", bad_frame}}));
    EXPECT_EQ(mistro.status, 1);
    for (const char* piece : {"il passo \"3. MISTRO /R, X1 (telaio 1 x), rigidezza di piano sotto le forze dell'intero edificio\" si "
                              "\u00e8 fermato (stato d'uscita 1):",
                              "    TIPO DI SEZIONE INACCETTABILE PER IL RITTO 1  2", "    STOP in MISTRO",
                              "rigidezze/3_mistro_x1.dat rigidezze/3_MISTRO_X1.TXT rigidezze/3_mistro_x1.json "
                              "rigidezze/3_mistro_x1_console.txt",
                              "(e i file dei passi precedenti)"})
        EXPECT_NE(mistro.errors.find(piece), std::string::npos) << piece << "\n" << mistro.errors;
    EXPECT_NE(mistro.errors.find("File conservati nella cartella " + mistro.folder + ":"), std::string::npos);
    // The program's closing lines are not its message: nor the report named, nor its document.
    for (const char* closing : {"Relazione scritta in", "Documento JSON scritto in", "Hit any key"})
        EXPECT_EQ(mistro.errors.find(closing), std::string::npos) << closing << "\n" << mistro.errors;
    EXPECT_TRUE(std::filesystem::exists(mistro.folder + "/2_DURAZ.TXT"));
    EXPECT_FALSE(std::filesystem::exists(mistro.folder + "/rigidezze/3_mistro_x2.dat"));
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

// A frame or plan file that is not a file is said to be what it is.
TEST(TelaiWrongBuildingFile, AFileThatIsNotAFileIsNamedForWhatItIs) {
    struct Case {
        const char* from;
        const char* to;
        const char* said;
    };
    const char* const outline = "pianta = [[0, 0], [20, 0], [20, 20], [0, 20]]";
    const Case cases[] = {
        {"dati = \"b.dat\"", "dati = \"cartella\"",
         "il file \"cartella\" della chiave \"dati\" del telaio \"X2\" \u00e8 una cartella, non un file"},
        {"dati = \"b.dat\"", "dati = \"tubo.dat\"",
         "il file \"tubo.dat\" della chiave \"dati\" del telaio \"X2\" \u00e8 una FIFO (pipe con nome), non un file"},
        {"dati = \"b.dat\"", "dati = \"/dev/null\"",
         "il file \"/dev/null\" della chiave \"dati\" del telaio \"X2\" \u00e8 un dispositivo, non un file"},
        {outline, "pianta = \"cartella\"",
         "il file \"cartella\" della chiave \"pianta\" del piano 1 \u00e8 una cartella, non un file"},
    };
    for (const Case& c : cases) {
        const std::string building =
            building_with_frames(replaced(square_building_text(20), c.from, c.to), {{"cartella/leggimi.txt", ""}});
        const std::string fifo = std::filesystem::path(building).parent_path().string() + "/tubo.dat";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        const auto run = run_chain(building);
        EXPECT_EQ(run.status, 1) << run.errors;
        EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
        EXPECT_FALSE(std::filesystem::exists(run.folder));
    }
}

// DURAZ's forces all zero (a seismic coefficient of 0) are said as such, not as a
// storey of a frame that does not move.
TEST(TelaiStepStopped, StoreyForcesAllZeroAreSaidSo) {
    const auto run = run_chain(building_with_frames(
        replaced(square_building_text(20), "coefficienti = [0.07", "coefficienti = [0")));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("telai: 2. DURAZ, forze sismiche di piano: le forze di piano sono tutte nulle"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(run.errors.find("non si sposta sotto le forze di piano"), std::string::npos) << run.errors;
}

}  // namespace
