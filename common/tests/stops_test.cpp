// How a run ends when something outside its data goes wrong: a break or a
// termination signal, a printer command that fails, a report name that is the data
// file or is held by another run, a console whose reader has gone, a data file that
// is a device. Whole runs of the built programs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "testing/json_document.h"
#include "testing/lines.h"
#include "testing/run_binary.h"

namespace {

using namespace telai::testing;

const char* three_storeys = "3\r\n0.07, 1, 1, 1.2, 1\r\n3, 3, 3\r\n100, 100, 100\r\n";
const char* top_line = "piano  3    W = 100.00 t    h =  9.00 m    gamma = 1.500    F = 12.60 t";

// One shipped example of each program, with the name its stop notes carry.
struct Example {
    const char* program;
    const char* name;
    const char* data;
};
const Example examples[] = {
    {"zento", "ZENTO", "examples/zento/rettangolo_4x3.dat"},
    {"duraz", "DURAZ", "examples/duraz/tre_piani_100t.dat"},
    {"mistro", "MISTRO", "examples/mistro/portale.dat"},
    {"korvel", "KORVEL", "examples/korvel/portale.dat"},
    {"quarne", "QUARNE", "examples/quarne/quattro_piani.dat"},
    {"dulik", "DULIK", "examples/dulik/simmetrico_due_piani.dat"},
};

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// ---------------------------------------------------------------------------
// Breaks and termination signals

// MISTRO echoing its data (/C) as it reads them from a FIFO that the test feeds,
// its results exported: the first lines go in, the run echoes them into its report
// and waits for more, and the test stops it there.
class StoppedWhileReading {
public:
    StoppedWhileReading() : dir_(temp_dir("break")) {
        const std::string fifo = dir_ + "/dati.fifo";
        if (::mkfifo(fifo.c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
        const std::vector<std::string> args = {"/C", "--data", "dati.fifo", "--output", "r.txt", "--json", "r.json"};
        run_ = std::make_unique<RunningProgram>("mistro", args, dir_, RunningProgram::Options{});
        writer_ = ::open(fifo.c_str(), O_WRONLY);   // once the run opens it
        const std::string first_lines = "\"DUE TELAI\"  2  3\r\n11  12  13  21  22  23  0\r\n";
        if (::write(writer_, first_lines.data(), first_lines.size()) < 0) throw std::runtime_error("write");
        // Read by the run: the FIFO empty again, the run waiting for the next line.
        for (int pending = 1, waited = 0; pending > 0 && waited < 3000; ++waited) {
            ::ioctl(writer_, FIONREAD, &pending);
            pause_ms(1);
        }
        pause_ms(200);
    }
    ~StoppedWhileReading() { if (writer_ >= 0) ::close(writer_); }
    RunningProgram& run() { return *run_; }
    // The run ended; the FIFO left open to the end, so that no end of data reaches it.
    RunResult finish() {
        RunResult r = run_->finish();
        ::close(writer_);
        writer_ = -1;
        return r;
    }
    std::string report() const { return read_file(dir_ + "/R.TXT"); }
    telai::Json document() const { return parse_document(read_file(dir_ + "/r.json")); }
private:
    std::string dir_;
    std::unique_ptr<RunningProgram> run_;
    int writer_ = -1;
};

// Each signal that asks a program to end is a break: the report and the console
// flushed, the stop written, the status 128 + the signal's number; the key wait
// is the user's break's alone (standard input stays open here: a wait would hang).
TEST(Breaks, ATerminationSignalStopsTheRunAsABreakWithItsOwnStatus) {
    struct Case { int signal; int status; };
    for (const Case& c : {Case{SIGINT, 130}, Case{SIGTERM, 143}, Case{SIGHUP, 129}, Case{SIGQUIT, 131}}) {
        StoppedWhileReading stopped;
        stopped.run().send(c.signal);
        if (c.signal != SIGINT) {
            EXPECT_TRUE(stopped.run().ends_by_itself()) << "signal " << c.signal;
        }
        const RunResult r = stopped.finish();
        EXPECT_EQ(r.status, c.status) << "signal " << c.signal << "\n" << r.console << r.errors;
        EXPECT_TRUE(contains(r.console, "MISTRO - vers. 1.4")) << r.console;
        EXPECT_TRUE(contains(r.console, "*Break* in MISTRO (lettura dei dati del telaio)\n")) << r.console;
        EXPECT_EQ(contains(r.console, "Hit any key to return to system\n"), c.signal == SIGINT) << r.console;
        EXPECT_TRUE(contains(stopped.report(), "numero di piani:  2 \r\n")) << "signal " << c.signal;
        const telai::Json status = stopped.document()["status"];
        EXPECT_EQ(status["exit"], c.status);
        EXPECT_EQ(status["stop"]["kind"], c.signal == SIGINT ? "break" : "signal");
    }
}

// A second Ctrl-C close behind the first, at any moment of the stop: one stop, the
// console and the report whole.
TEST(Breaks, ASecondBreakWhileTheFirstIsHandledChangesNothing) {
    for (int gap_ms : {0, 1, 5, 20, 100}) {
        StoppedWhileReading stopped;
        stopped.run().send(SIGINT);
        pause_ms(gap_ms);
        stopped.run().send(SIGINT);
        const RunResult r = stopped.finish();
        EXPECT_EQ(r.status, 130) << "gap " << gap_ms << " ms\n" << r.console << r.errors;
        EXPECT_EQ(occurrences(r.console, "*Break*"), 1u) << r.console;
        EXPECT_TRUE(contains(r.console, "Hit any key to return to system\n")) << r.console;
        EXPECT_EQ(r.errors, "") << "gap " << gap_ms << " ms";
        EXPECT_TRUE(contains(stopped.report(), "numero di piani:  2 \r\n")) << "gap " << gap_ms << " ms";
    }
}

// A console whose reader is slow makes the run wait as it writes; a signal then is
// the break it asks for, not a failure of the console.
TEST(Breaks, ASignalWhileTheConsoleWaitsForItsReaderIsABreak) {
    std::string dir = temp_dir("break");
    const std::vector<std::string> frame = report_lines(read_file(source_path("examples/korvel/telaio_tre_piani.dat")));
    std::string data;
    for (std::size_t k = 0; k < 44; ++k) data += frame[k] + "\r\n";
    for (int repeat = 0; repeat < 20; ++repeat)   // forty load conditions: a report far beyond a pipe's room
        for (std::size_t k = 44; k < frame.size(); ++k) data += frame[k] + "\r\n";
    write_file(dir + "/d.dat", data);
    RunningProgram run("korvel", {"--data", "d.dat", "--output", "CON"}, dir, {});
    pause_ms(500);   // nothing read: the report fills the pipe and the run waits
    run.send(SIGTERM);
    const RunResult r = run.finish();
    EXPECT_EQ(r.status, 143) << r.errors;
    EXPECT_TRUE(contains(r.console, "*Break* in KORVEL")) << r.console.substr(r.console.size() - 300);
    EXPECT_EQ(r.errors, "");
}

// ---------------------------------------------------------------------------
// The printer's end

// A printer command that does not end well is a fatal error in every program, in
// place of the end message.
TEST(PrinterEnd, ACommandThatFailsIsADeviceFaultInEveryProgram) {
    for (const Example& e : examples) {
        const std::string data = source_path(e.data);
        // Reads the whole report and then fails: the note gives its status.
        const RunResult reads_then_fails =
            run_binary(e.program, {"--data", data, "--output", "PRN"}, "", temp_dir("printer"),
                       {{"TELAI_PRINTER", "|/bin/sh -c \"cat >/dev/null; exit 3\""}});
        EXPECT_EQ(reads_then_fails.status, 2) << e.program << "\n" << reads_then_fails.console;
        EXPECT_TRUE(contains(reads_then_fails.console,
                             std::string("Device fault in ") + e.name + " (comando di stampa: stato di uscita 3)\n"))
            << reads_then_fails.console;
        // Reads nothing: the writing or the end fails, whichever comes first.
        const RunResult refuses =
            run_binary(e.program, {"--data", data, "--output", "PRN"}, "", temp_dir("printer"),
                       {{"TELAI_PRINTER", "|/bin/false"}});
        EXPECT_EQ(refuses.status, 2) << e.program << "\n" << refuses.console;
        EXPECT_TRUE(contains(refuses.console, std::string("Device fault in ") + e.name)) << refuses.console;
        for (const RunResult* r : {&reads_then_fails, &refuses}) {
            EXPECT_FALSE(contains(r->console, "Elaborazione terminata")) << e.program;
            EXPECT_FALSE(contains(r->console, "FINE ELABORAZIONE")) << e.program;
            EXPECT_FALSE(contains(r->console, "Fine elaborazione")) << e.program;
        }
    }
}

TEST(PrinterEnd, ACommandKilledBySignalIsNamedInTheNote) {
    std::string dir = temp_dir("printer");
    write_file(dir + "/d.dat", three_storeys);
    const RunResult r = run_binary("duraz", {"--data", "d.dat", "--output", "PRN"}, "", dir,
                                   {{"TELAI_PRINTER", "|/bin/sh -c 'cat >/dev/null; kill -9 $$'"}});
    EXPECT_EQ(r.status, 2) << r.console;
    EXPECT_TRUE(contains(r.console, "Device fault in DURAZ (comando di stampa: terminato dal segnale 9)\n")) << r.console;
}

// The words of the command are split as a shell splits them, quotes and
// backslashes included, and a word holding a blank reaches the command whole.
TEST(PrinterEnd, QuotedWordsReachTheCommandWhole) {
    std::string dir = temp_dir("printer");
    write_file(dir + "/d.dat", three_storeys);
    const RunResult r = run_binary("duraz", {"--data", "d.dat", "--output", "PRN"}, "", dir,
                                   {{"TELAI_PRINTER", "|/bin/sh -c \"cat > 'copia della stampa.prn'\""}});
    ASSERT_EQ(r.status, 0) << r.console;
    const auto lines = report_lines(read_file(dir + "/copia della stampa.prn"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], top_line);
}

// ---------------------------------------------------------------------------
// The data file and the report file

// DURAZ reads its data whole before it opens the output unit; a unit that names
// the data file, by any name, is refused before the data are read, and the data kept.
TEST(DataFileKept, DurazRefusesAnOutputUnitThatIsItsDataFile) {
    struct Case { const char* what; const char* data; const char* second_name; const char* unit; const char* note; };
    const Case cases[] = {
        {"the same name in capitals", "D.DAT", nullptr, "d.dat", "(relazione D.DAT = file dei dati D.DAT)"},
        {"a symbolic link", "d.dat", "R.TXT", "r.txt", "(relazione R.TXT = file dei dati d.dat)"},
        {"a hard link", "d.dat", "H.TXT", "h.txt", "(relazione H.TXT = file dei dati d.dat)"},
    };
    for (const Case& c : cases) {
        std::string dir = temp_dir("data");
        write_file(dir + "/" + c.data, three_storeys);
        if (c.second_name && std::string(c.what) == "a symbolic link") {
            ASSERT_EQ(::symlink(c.data, (dir + "/" + c.second_name).c_str()), 0);
        } else if (c.second_name) {
            ASSERT_EQ(::link((dir + "/" + c.data).c_str(), (dir + "/" + c.second_name).c_str()), 0);
        }
        const RunResult r = run_binary("duraz", {"--data", c.data, "--output", c.unit}, "", dir);
        EXPECT_EQ(r.status, 2) << c.what << "\n" << r.console;
        EXPECT_TRUE(contains(r.console, std::string("Path/File access error in DURAZ ") + c.note + "\n")) << r.console;
        EXPECT_EQ(read_file(dir + "/" + c.data), three_storeys) << c.what;
    }
}

// Tries the lock a run takes on its report file: true when nobody holds it.
bool report_free(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

TEST(ReportFileHeld, ARunFindingItsReportHeldStopsAtOnceAndWritesNothing) {
    std::string dir = temp_dir("held");
    write_file(dir + "/d.dat", three_storeys);
    const std::string other_report = "relazione di un'altra elaborazione\r\n";
    write_file(dir + "/R.TXT", other_report);
    const int holder = ::open((dir + "/R.TXT").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    const RunResult refused = run_binary("duraz", {"--data", "d.dat", "--output", "r.txt"}, "", dir);
    EXPECT_EQ(refused.status, 2) << refused.console;
    EXPECT_TRUE(contains(refused.console,
                         "Path/File access error in DURAZ (file in uso da un'altra elaborazione)\n"))
        << refused.console;
    EXPECT_EQ(read_file(dir + "/R.TXT"), other_report);
    ::close(holder);
    const RunResult after = run_binary("duraz", {"--data", "d.dat", "--output", "r.txt"}, "", dir);
    ASSERT_EQ(after.status, 0) << after.console;
    EXPECT_EQ(report_lines(read_file(dir + "/R.TXT")).at(0), top_line);
}

// Eight ZENTO runs started at once on one report name, each left waiting at a key:
// the one that took the report holds it between its plans, when its unit is
// closed; the seven others stop; the report is the one run's, whole.
TEST(ReportFileHeld, EightRunsOnOneReportLeaveTheReportOfOne) {
    const std::string plans = "4\r\n0,0\r\n4,0\r\n4,3\r\n0,3\r\n4\r\n0,0\r\n6,0\r\n6,2\r\n0,2\r\n";
    std::string alone = temp_dir("held");
    write_file(alone + "/d.dat", plans);
    ASSERT_EQ(run_binary("zento", {"--data", "d.dat", "--output", "r.txt"}, "", alone).status, 0);
    const std::string reference = read_file(alone + "/R.TXT");
    ASSERT_FALSE(reference.empty());

    std::string dir = temp_dir("held");
    write_file(dir + "/d.dat", plans);
    std::vector<std::unique_ptr<RunningProgram>> runs;
    for (int k = 0; k < 8; ++k)
        runs.push_back(std::make_unique<RunningProgram>(
            "zento", std::vector<std::string>{"--data", "d.dat", "--output", "r.txt"}, dir, RunningProgram::Options{}));
    for (auto& run : runs)
        ASSERT_TRUE(run->wait_for_console({"premi un tasto per continuare", "Hit any key to return to system"}));
    EXPECT_FALSE(report_free(dir + "/R.TXT"));
    int whole = 0, refused = 0;
    for (auto& run : runs) {
        const RunResult r = run->finish();
        if (r.status == 0) ++whole;
        if (r.status == 2 && contains(r.console, "Path/File access error in ZENTO (file in uso da un'altra elaborazione)"))
            ++refused;
    }
    EXPECT_EQ(whole, 1);
    EXPECT_EQ(refused, 7);
    EXPECT_EQ(read_file(dir + "/R.TXT"), reference);
    EXPECT_TRUE(report_free(dir + "/R.TXT"));
}

// A device never ends: refused as data. A FIFO is what scripts hand over: read.
TEST(DataFile, ADeviceIsRefusedAndAFifoIsReadAsAStream) {
    const RunResult device = run_binary("duraz", {"--data", "/dev/zero", "--output", "r.txt"}, "", temp_dir("data"));
    EXPECT_EQ(device.status, 2) << device.console;
    EXPECT_TRUE(contains(device.console, "Bad file name in DURAZ (file dei dati /dev/zero)\n")) << device.console;

    std::string dir = temp_dir("data");
    ASSERT_EQ(::mkfifo((dir + "/d.fifo").c_str(), 0600), 0);
    std::thread writer([&] { write_file(dir + "/d.fifo", three_storeys); });
    const RunResult fifo = run_binary("duraz", {"--data", "d.fifo", "--output", "r.txt"}, "", dir);
    writer.join();
    ASSERT_EQ(fifo.status, 0) << fifo.console;
    EXPECT_EQ(report_lines(read_file(dir + "/R.TXT")).at(0), top_line);
}

// ---------------------------------------------------------------------------
// The console

// The report on "CON" and nobody reading standard output any more: the stop is
// written on standard error, in every program.
TEST(BrokenConsole, AConsoleWithItsReaderGoneIsADeviceIOErrorInEveryProgram) {
    for (const Example& e : examples) {
        RunningProgram run(e.program, {"--data", source_path(e.data), "--output", "CON"}, temp_dir("console"),
                           {.console_closed = true});
        const RunResult r = run.finish();
        EXPECT_EQ(r.status, 2) << e.program << "\n" << r.errors;
        EXPECT_TRUE(contains(r.errors, std::string("Device I/O error in ") + e.name)) << e.program << "\n" << r.errors;
    }
}

}  // namespace
