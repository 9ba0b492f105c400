// The output folder is the run's own: held against a second chain for the whole
// run, never holding an input the run would write over, and cleared of the files
// the earlier run listed (and of those only) before the first step, so that what
// a run leaves there is all its own, even when it stops.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "building_file.h"
#include "chain_fixture.h"
#include "input_files.h"
#include "written_files.h"
#include "testing/lines.h"
#include "testing/run_binary.h"

namespace {

namespace fs = std::filesystem;
using catena::testing::building_with_frames;
using catena::testing::ChainHeldAtStep;
using catena::testing::run_chain;
using catena::testing::square_building;
using catena::testing::square_building_text;
using telai::testing::contains;
using telai::testing::read_file;
using telai::testing::temp_dir;
using telai::testing::write_file;

const char* const list_name = "telai_elenco.txt";

// Every regular file of `folder` (not below it) with its bytes; FIFOs by name alone.
// Every file of the folder and of its subfolders, by its name within the folder
// ("rigidezze/3_mistro_x1.dat"); a subfolder stands as itself.
std::map<std::string, std::string> contents(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_directory()) continue;
        files[name] = entry.is_regular_file() ? read_file(entry.path().string()) : "(" + name + ")";
    }
    return files;
}

// The names of the list of the files, in its order.
std::vector<std::string> listed(const std::string& folder) {
    std::vector<std::string> names;
    std::istringstream lines(read_file(folder + "/" + list_name));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#') names.push_back(line);
    return names;
}

bool lock_free(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

// A chain held at its third step holds the folder: a chain of another building
// started on it stops at once, naming the folder, and leaves every file as it was;
// the first then ends with its own results only.
TEST(TelaiOutputFolderHeld, ASecondChainOnTheFolderStopsAtOnceAndWritesNothing) {
    const std::string building = square_building(20);
    const auto alone = run_chain(building);
    ASSERT_EQ(alone.status, 0) << alone.errors;

    const std::string folder = temp_dir("tenuta") + "/risultati";
    ChainHeldAtStep first(building, folder, "rigidezze/3_mistro_x2.dat");
    ASSERT_TRUE(first.step_running()) << first.finish().errors;
    EXPECT_FALSE(lock_free(folder + "/" + list_name));
    const auto before = contents(folder);

    const auto second = run_chain(square_building(15), folder);
    EXPECT_EQ(second.status, 2) << second.errors;
    EXPECT_EQ(second.console, "");
    EXPECT_TRUE(contains(second.errors, "telai: la cartella dei risultati " + folder +
                                            " \u00e8 in uso da un'altra elaborazione di telai"))
        << second.errors;
    EXPECT_EQ(contents(folder), before);

    const auto end = first.go_on();
    ASSERT_EQ(end.status, 0) << end.errors;
    EXPECT_EQ(read_file(folder + "/edificio.json"), read_file(alone.folder + "/edificio.json"));
    EXPECT_TRUE(lock_free(folder + "/" + list_name));
}

// An input under a name the chain writes in its folder, by that name or by a link:
// refused before anything runs, the input whole, nothing written in the folder.
TEST(TelaiInputsWrittenOver, AnInputThatIsAFileTheChainWritesIsRefused) {
    struct Case {
        const char* what;
        const char* building_name;   // the building file's name in its folder
        const char* frame_b;         // the name of frame X2's file there
        bool plan_file;              // storey 2's plan from "1_zento_piano_1.dat", its second plan
        const char* output;          // the output folder: "" the building's own
        const char* linked;          // in a separate output folder: a name linked to an input
        bool symbolic;
        std::string expected;
    };
    const std::string plans = "4\r\n0, 0\r\n20, 0\r\n20, 20\r\n0, 20\r\n4\r\n0, 0\r\n20, 0\r\n20, 20\r\n0, 20\r\n";
    const Case cases[] = {
        {"the summary", "riepilogo.txt", "b.dat", false, "", nullptr, false,
         "riepilogo.txt: il file dell'edificio \u00e8 il file riepilogo.txt che la catena scrive"},
        {"a step's data file", "edificio.toml", "2_duraz.dat", false, "", nullptr, false,
         "il file \"2_duraz.dat\" della chiave \"dati\" del telaio \"X2\" \u00e8 il file 2_duraz.dat"},
        {"a plan file", "edificio.toml", "b.dat", true, "", nullptr, false,
         "il file \"1_zento_piano_1.dat\" della chiave \"pianta\" del piano 2 \u00e8 il file 1_zento_piano_1.dat"},
        {"a hard link", "edificio.toml", "b.dat", false, "calcolo", "4_quarne.dat", false,
         "il file \"a.dat\" della chiave \"dati\" del telaio \"X1\" \u00e8 il file 4_quarne.dat"},
        {"a symbolic link", "edificio.toml", "b.dat", false, "calcolo", "edificio.json", true,
         "il file \"a.dat\" della chiave \"dati\" del telaio \"X1\" \u00e8 il file edificio.json"},
    };
    for (const Case& c : cases) {
        std::string text = replaced(square_building_text(20), "dati = \"b.dat\"", std::string("dati = \"") + c.frame_b + "\"");
        if (c.plan_file) {
            const std::string outline = "pianta = [[0, 0], [20, 0], [20, 20], [0, 20]]";
            const std::size_t second = text.find(outline, text.find(outline) + 1);
            text.replace(second, outline.size(), "pianta = \"1_zento_piano_1.dat\"\npianta_numero = 2");
        }
        std::map<std::string, std::string> files = {{c.building_name, text}, {c.frame_b, catena::testing::frame_b()}};
        if (c.plan_file) files["1_zento_piano_1.dat"] = plans;
        const std::string building = building_with_frames(text, files);
        const std::string dir = fs::path(building).parent_path().string();
        if (std::string(c.building_name) != "edificio.toml") fs::remove(building);   // under its own name alone
        const std::string building_file = dir + "/" + c.building_name;
        const std::string output = *c.output ? dir + "/" + c.output : dir;
        if (c.linked) {
            fs::create_directories(output);
            const std::string link = output + "/" + c.linked;
            ASSERT_EQ(c.symbolic ? ::symlink((dir + "/a.dat").c_str(), link.c_str())
                                 : ::link((dir + "/a.dat").c_str(), link.c_str()),
                      0);
        }
        const auto in_building = contents(dir);
        const auto in_output = contents(output);

        const auto run = run_chain(building_file, output);
        EXPECT_EQ(run.status, 1) << c.what << "\n" << run.errors;
        EXPECT_EQ(run.console, "") << c.what;
        EXPECT_TRUE(contains(run.errors, c.expected)) << c.what << "\n" << run.errors;
        EXPECT_TRUE(contains(run.errors, "si dia un'altra cartella con --output") ||
                    contains(run.errors, "Si dia un'altra cartella con --output"))
            << run.errors;
        EXPECT_EQ(contents(dir), in_building) << c.what;
        EXPECT_EQ(contents(output), in_output) << c.what;
    }
}

// A rerun that stops leaves no result of the earlier run: the files that run
// listed are gone, the summary says the run did not end, and the list names just
// what this run wrote. A rerun refused for its building file writes nothing and
// says the files there are an earlier run's. A file the chain never wrote stays.
TEST(TelaiRerun, ARunThatStopsLeavesNoEarlierResultAndSaysItStopped) {
    const std::string folder = temp_dir("rerun") + "/risultati";
    ASSERT_EQ(run_chain(square_building(20), folder).status, 0);
    write_file(folder + "/appunti.txt", "le note dell'ingegnere\n");

    const std::string bad_frame = replaced(catena::testing::frame_a(), "2  2  2  2  2\r\n2", "9  2  2  2  2\r\n2");
    const auto stopped = run_chain(building_with_frames(square_building_text(20), {{"a.dat", bad_frame}}), folder);
    ASSERT_EQ(stopped.status, 1) << stopped.errors;
    for (const char* gone : {"edificio.json", "4_quarne.dat", "4_QUARNE.TXT", "rigidezze/3_mistro_x2.json", "5_dulik.dat"})
        EXPECT_FALSE(fs::exists(folder + "/" + gone)) << gone;
    const std::string summary = read_file(folder + "/riepilogo.txt");
    EXPECT_TRUE(contains(summary, "ELABORAZIONE NON CONCLUSA")) << summary;
    EXPECT_TRUE(contains(summary, "il passo \"3. MISTRO /R, X1 (telaio 1 x), rigidezza di piano sotto le forze dell'intero "
                                  "edificio\" si \u00e8 fermato (stato d'uscita 1)")) << summary;
    EXPECT_EQ(read_file(folder + "/appunti.txt"), "le note dell'ingegnere\n");
    std::vector<std::string> present;
    for (const auto& [name, bytes] : contents(folder))
        if (name != list_name && name != "appunti.txt") present.push_back(name);
    std::vector<std::string> names = listed(folder);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, present);

    const auto before = contents(folder);
    const auto refused = run_chain(building_with_frames(replaced(square_building_text(20), "carico = 0.9\n", "")), folder);
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(contains(refused.errors, "Nulla \u00e8 stato eseguito: i file nella cartella " + folder +
                                             " sono quelli di un'elaborazione precedente"))
        << refused.errors;
    EXPECT_EQ(contents(folder), before);
}

// The list removes only plain names of the folder, and never an input of the new
// run: a frame file saved under the name of a file of a frame the earlier run had
// is read, not removed; the other files of that frame are gone.
TEST(TelaiRerun, OnlyTheFilesListedAreRemovedAndNeverAnInput) {
    const std::string with_y4 =
        square_building_text(20) + "[[telaio]]\nnome = \"Y4\"\ndirezione = \"y\"\nposizione = 15\n"
                                   "programma = \"mistro\"\ndati = \"a.dat\"\n";
    const std::string building = building_with_frames(with_y4);
    const std::string folder = fs::path(building).parent_path().string();
    ASSERT_EQ(run_chain(building, folder).status, 0);

    const std::string outside = fs::path(folder).parent_path().string() + "/fuori.txt";
    write_file(outside, "fuori\n");
    fs::create_directories(folder + "/sotto");
    write_file(folder + "/sotto/dentro.txt", "dentro\n");
    std::ofstream(folder + "/" + list_name, std::ios::app) << "../fuori.txt\nsotto/dentro.txt\nsotto\nrigidezze/../fuori.txt\n" << list_name << "\n";
    write_file(folder + "/rigidezze/3_mistro_y4.dat", catena::testing::frame_a());
    write_file(building, replaced(square_building_text(20), "dati = \"b.dat\"", "dati = \"rigidezze/3_mistro_y4.dat\""));

    const auto rerun = run_chain(building, folder);
    ASSERT_EQ(rerun.status, 0) << rerun.errors;
    EXPECT_EQ(read_file(outside), "fuori\n");
    EXPECT_EQ(read_file(folder + "/sotto/dentro.txt"), "dentro\n");
    EXPECT_EQ(read_file(folder + "/rigidezze/3_mistro_y4.dat"), catena::testing::frame_a());
    EXPECT_TRUE(contains(read_file(folder + "/" + list_name), "rigidezze/3_mistro_x1.dat\n"));
    for (const char* gone : {"rigidezze/3_MISTRO_Y4.TXT", "rigidezze/3_mistro_y4.json", "rigidezze/3_mistro_y4_console.txt"})
        EXPECT_FALSE(fs::exists(folder + "/" + gone)) << gone;
}

// A file of the list's name that the chain did not write is never taken for a
// list: the chain stops without touching it.
TEST(TelaiRerun, AFileUnderTheListsNameThatIsNotAListIsLeftAlone) {
    const std::string folder = temp_dir("rerun") + "/risultati";
    fs::create_directories(folder);
    write_file(folder + "/" + list_name, "edificio.json\nappunti.txt\n");
    write_file(folder + "/appunti.txt", "le note dell'ingegnere\n");
    const auto run = run_chain(square_building(20), folder);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(contains(run.errors, "non \u00e8 l'elenco dei file di telai")) << run.errors;
    EXPECT_EQ(read_file(folder + "/" + list_name), "edificio.json\nappunti.txt\n");
    EXPECT_EQ(read_file(folder + "/appunti.txt"), "le note dell'ingegnere\n");
}

// The names known before anything runs (those an input may not have) are the
// names the run writes, and its list holds them: each example building. The
// L-shaped one asks for the modal analysis, whose periods give the two
// directions different forces: DURAZ and QUARNE run once per direction.
TEST(TelaiOutputFolderList, TheFilesPlannedAreTheFilesWrittenAndListed) {
    for (const auto& [example, per_direction] :
         {std::pair{"examples/edificio/quattro_piani_a_L.toml", false}, {"examples/edificio/tre_piani_controventato.toml", false},
          {"examples/edificio/quattro_piani_a_L_NTC2018.toml", false},
          {"examples/edificio/tre_piani_controventato_modale.toml", false},
          {"examples/edificio/quattro_piani_a_L_modale.toml", true},
          {"examples/edificio/quattro_piani_a_L_progetto.toml", false}}) {
        catena::BuildingInput building = catena::read_building_file(telai::testing::source_path(example));
        catena::read_plan_files(building);
        std::vector<std::string> planned =
            catena::files_written(building, catena::read_frame_files(building), per_direction);
        const auto run = run_chain(telai::testing::source_path(example));
        ASSERT_EQ(run.status, 0) << run.errors;
        std::vector<std::string> present;
        for (const auto& [name, bytes] : contents(run.folder)) present.push_back(name);
        std::vector<std::string> names = listed(run.folder);
        names.push_back(list_name);
        for (auto* v : {&present, &planned, &names}) std::sort(v->begin(), v->end());
        EXPECT_EQ(planned, present) << example;
        EXPECT_EQ(names, present) << example;
    }
}

}  // namespace
