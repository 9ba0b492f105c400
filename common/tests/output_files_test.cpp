// The files a run writes beside its report (trace, export, drawings, PDF, screen
// images) under the faults the report already survives: a name that is another
// file of the run, a second run on the same file, a disk that fills up, a break
// while the sheets are made, memory that runs out, a destination that cannot be
// made. Each is met before the first datum or leaves nothing under the name.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "testing/json_document.h"
#include "testing/lines.h"
#include "testing/run_binary.h"

namespace {

using namespace telai::testing;

const char* three_storeys = "3\r\n0.07, 1, 1, 1.2, 1\r\n3, 3, 3\r\n100, 100, 100\r\n";

// DURAZ's data of `storeys` equal storeys: a report, a trace and an export of
// some size.
std::string storeys_data(int storeys) {
    std::string heights, weights;
    for (int i = 0; i < storeys; ++i) {
        heights += i ? ", 3" : "3";
        weights += i ? ", 100" : "100";
    }
    return std::to_string(storeys) + "\r\n0.07, 1, 1, 1.2, 1\r\n" + heights + "\r\n" + weights + "\r\n";
}

bool exists(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

// The names in a folder, but "." and "..", in order.
std::vector<std::string> folder_names(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Whether a run holds `name` in `dir`: its temporary file stands beside it.
bool temporary_file_beside(const std::string& dir, const std::string& name) {
    for (const std::string& entry : folder_names(dir))
        if (entry.rfind("." + name + ".", 0) == 0) return true;
    return false;
}

// An output that is the report, an input or another output is refused before
// anything is read, by any of its names; nothing is written, the data kept.
TEST(RunFiles, AnOutputThatIsAnotherFileOfTheRunIsRefusedBeforeTheData) {
    struct Case {
        const char* program;
        std::vector<std::string> args;
        const char* note;
    };
    const Case cases[] = {
        {"duraz", {"--trace", "R.TXT"}, "(file della traccia R.TXT = relazione R.TXT)"},
        {"duraz", {"--json", "R.TXT"}, "(file JSON R.TXT = relazione R.TXT)"},
        {"duraz", {"--pdf", "dati.pdf", "--trace", "./dati.pdf"}, "(relazione PDF dati.pdf = file della traccia ./dati.pdf)"},
        {"duraz", {"--trace", "t.txt", "--json", "./t.txt"}, "(file JSON ./t.txt = file della traccia t.txt)"},
        {"korvel", {"--png", "dati.dat"}, "(immagine dati.dat = file dei dati dati.dat)"},
        {"korvel", {"--png", "r.png", "--plot", "r.png"}, "(disegno r.png = immagine r.png)"},
    };
    for (const Case& c : cases) {
        const std::string dir = temp_dir("outputs");
        const std::string data = std::string(c.program) == "duraz"
                                     ? three_storeys
                                     : read_file(source_path("examples/korvel/portale.dat"));
        write_file(dir + "/dati.dat", data);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data", "dati.dat", "--output", "r.txt"});
        const RunResult r = run_binary(c.program, args, "", dir);
        const std::string note = c.note;
        EXPECT_EQ(r.status, 2) << note << "\n" << r.console;
        const std::string name = std::string(c.program) == "duraz" ? "DURAZ " : "KORVEL ";
        EXPECT_TRUE(contains(unwrapped(r.console), "Path/File access error in " + name + note + "\n")) << r.console;
        EXPECT_FALSE(contains(r.console, "ultimo valore letto")) << note;   // nothing read
        EXPECT_EQ(folder_names(dir), std::vector<std::string>{"dati.dat"}) << note;
        EXPECT_EQ(read_file(dir + "/dati.dat"), data) << note;
    }
}

// A run holds its outputs from their check: a second run on one of them stops at
// once and writes nothing, and the first one's file is whole. The first run is held
// up on a data file that is a FIFO, its outputs already checked and held.
TEST(RunFiles, ASecondRunOnAHeldOutputStopsAtOnce) {
    struct Case {
        std::vector<std::string> option;
        const char* file;
        const char* note;
    };
    const Case cases[] = {
        {{"--json", "r.json"}, "r.json", "(file JSON r.json: file in uso da un'altra elaborazione)"},
        {{"--trace", "t.txt"}, "t.txt", "(file della traccia t.txt: file in uso da un'altra elaborazione)"},
        {{"--pdf", "r.pdf"}, "r.pdf", "(relazione PDF r.pdf: file in uso da un'altra elaborazione)"},
    };
    for (const Case& c : cases) {
        const std::string dir = temp_dir("held");
        ASSERT_EQ(::mkfifo((dir + "/attesa.dat").c_str(), 0600), 0);
        write_file(dir + "/dati.dat", three_storeys);
        std::vector<std::string> first_args = c.option;
        first_args.insert(first_args.end(), {"--data", "attesa.dat", "--output", "PRIMO.TXT"});
        RunningProgram first("duraz", first_args, dir, {});
        for (int i = 0; i < 1000 && !temporary_file_beside(dir, c.file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));

        std::vector<std::string> second_args = c.option;
        second_args.insert(second_args.end(), {"--data", "dati.dat", "--output", "SECONDO.TXT"});
        const RunResult second = run_binary("duraz", second_args, "", dir);
        EXPECT_EQ(second.status, 2) << c.file << "\n" << second.console;
        EXPECT_TRUE(contains(unwrapped(second.console), std::string("Path/File access error in DURAZ ") + c.note))
            << second.console;
        EXPECT_FALSE(exists(dir + "/SECONDO.TXT")) << c.file;

        write_file(dir + "/attesa.dat", three_storeys);   // the first run's data come
        const RunResult first_end = first.finish();
        EXPECT_EQ(first_end.status, 0) << c.file << "\n" << first_end.console;
        if (std::string(c.file) == "r.json") {
            EXPECT_EQ(parse_document(read_file(dir + "/r.json"))["data_file"], "attesa.dat");
        } else if (std::string(c.file) == "t.txt") {
            EXPECT_EQ(occurrences(read_file(dir + "/t.txt"), "\n"), 12u);   // one line per value read
        } else {
            EXPECT_EQ(read_file(dir + "/r.pdf").rfind("%PDF", 0), 0u);
        }
        EXPECT_FALSE(temporary_file_beside(dir, c.file)) << c.file;
    }
}

// A disk that fills up while an output is written: "Device I/O error" (a file too
// big for the disk, here for the size its writer may give a file), exit 2, and
// nothing under the name asked for, nor any temporary file; the report, on the
// console here, written whole.
TEST(RunFiles, AnOutputThatCannotBeWrittenWholeLeavesNothing) {
    struct Case {
        std::vector<std::string> option;
        const char* note;
    };
    const Case cases[] = {
        {{"--trace", "t.txt"}, "(file della traccia t.txt)"},
        {{"--json", "r.json"}, "(file JSON r.json)"},
        {{"--csv", "tabelle"}, "(file CSV tabelle/"},
        {{"--pdf", "r.pdf"}, "(relazione PDF r.pdf)"},
        {{"--plot", "r.svg"}, "(disegno r.svg)"},
    };
    const std::string data = storeys_data(200);
    for (const Case& c : cases) {
        const std::string dir = temp_dir("full");
        write_file(dir + "/dati.dat", data);
        std::vector<std::string> args = c.option;
        args.insert(args.end(), {"--data", "dati.dat", "--output", "CON"});
        const RunResult r = run_binary("duraz", args, "", dir, {}, {.file_size_bytes = 4096});
        EXPECT_EQ(r.status, 2) << c.note << "\n" << r.console;
        EXPECT_TRUE(contains(unwrapped(r.console), std::string("Device I/O error in DURAZ ") + c.note)) << r.console;
        const std::vector<std::string> left = folder_names(dir);
        EXPECT_EQ(left, (c.option[0] == "--csv" ? std::vector<std::string>{"dati.dat", "tabelle"}
                                                 : std::vector<std::string>{"dati.dat"}))
            << c.note;
        if (c.option[0] == "--csv") {
            EXPECT_EQ(folder_names(dir + "/tabelle"), std::vector<std::string>{});
        }
    }
}

// A termination signal during a run asked for the report as a PDF: the run ends
// as the signal asks, and no PDF stands under the name, neither a whole one
// without the mark of the break nor a part of one.
TEST(RunFiles, ABreakLeavesNoPdfAndNoDrawing) {
    const std::string dir = temp_dir("break");
    write_file(dir + "/dati.dat", storeys_data(20000));
    RunningProgram run("duraz", {"--pdf", "r.pdf", "--plot", "r.svg", "--data", "dati.dat", "--output", "r.txt"},
                       dir, {});
    for (int i = 0; i < 1000 && !temporary_file_beside(dir, "r.pdf"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    run.send(SIGTERM);
    const RunResult r = run.finish();
    EXPECT_EQ(r.status, 128 + SIGTERM) << r.console;
    EXPECT_TRUE(contains(r.console, "*Break*")) << r.console;
    EXPECT_FALSE(exists(dir + "/r.pdf"));
    EXPECT_FALSE(exists(dir + "/r.svg"));
    EXPECT_FALSE(temporary_file_beside(dir, "r.pdf"));
    EXPECT_FALSE(temporary_file_beside(dir, "r.svg"));
}

// Memory that runs out while the export is made at the end: "Out of memory",
// exit 2, the report whole. (The sanitizers' shadow memory needs more address
// space than any limit that shows it.)
TEST(RunFiles, MemoryThatRunsOutInTheExportIsOutOfMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "address space limit under AddressSanitizer";
#else
    const std::string dir = temp_dir("memory");
    write_file(dir + "/dati.dat", storeys_data(100000));
    const RunResult r = run_binary("duraz", {"--json", "r.json", "--data", "dati.dat", "--output", "r.txt"}, "", dir,
                                   {}, {.address_space_kb = 90000});
    EXPECT_EQ(r.status, 2) << r.console;
    EXPECT_TRUE(contains(r.console, "Out of memory in DURAZ\n")) << r.console;
    EXPECT_TRUE(contains(read_file(dir + "/R.TXT"), "piano  1    W = 100.00 t")) << "the report whole";
    EXPECT_FALSE(exists(dir + "/r.json"));
#endif
}

// A destination of the drawings that cannot be made is refused before the first
// datum: nothing of the report is written.
TEST(RunFiles, ADrawingsDestinationThatCannotBeMadeStopsBeforeTheData) {
    struct Case {
        const char* program;
        const char* example;
        std::vector<std::string> option;
        const char* stop;
    };
    const Case cases[] = {
        {"korvel", "examples/korvel/portale.dat", {"--png", "manca/t.png"}, "Path not found in KORVEL (immagine manca/t.png)"},
        {"zento", "examples/zento/rettangolo_4x3.dat", {"--png", "manca/p.png"}, "Path not found in ZENTO (immagine manca/p.png)"},
        {"korvel", "examples/korvel/portale.dat", {"--pdf", "manca/r.pdf"}, "Path not found in KORVEL (relazione PDF manca/r.pdf)"},
        {"korvel", "examples/korvel/portale.dat", {"--png", "."}, "Path/File access error in KORVEL (immagine .)"},
    };
    for (const Case& c : cases) {
        const std::string dir = temp_dir("destination");
        write_file(dir + "/dati.dat", read_file(source_path(c.example)));
        std::vector<std::string> args = c.option;
        args.insert(args.end(), {"--data", "dati.dat", "--output", "r.txt"});
        const RunResult r = run_binary(c.program, args, "", dir);
        EXPECT_EQ(r.status, 2) << c.stop << "\n" << r.console;
        EXPECT_TRUE(contains(r.console, c.stop)) << r.console;
        EXPECT_FALSE(exists(dir + "/R.TXT")) << c.stop;
    }
}

}  // namespace
