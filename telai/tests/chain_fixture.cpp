/*
 * Builds small building inputs in temporary folders, runs the telai chain on them and reads back
 * what it wrote. A building's text goes with its frame files into a new folder, and the path of
 * its edificio.toml is what a run takes. A second way of running puts a FIFO in place of one
 * step's data file, so that the chain stops with that step waiting to read. The held run is then
 * released with the data the chain wrote, or waited for with the data withheld.
 */
#include "chain_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "reading/reader.h"
#include "testing/json_document.h"
#include "testing/run_binary.h"

namespace catena::testing {

using telai::testing::read_file;
using telai::testing::run_binary;
using telai::testing::temp_dir;
using telai::testing::write_file;

// A name may hold subfolders, since each file's parent folder is created before the file is
// written.
std::string building_folder(const std::string& tag, const std::map<std::string, std::string>& files) {
    const std::string dir = temp_dir(tag);
    for (const auto& [name, contents] : files) {
        const std::filesystem::path path = std::filesystem::path(dir) / name;
        std::filesystem::create_directories(path.parent_path());
        write_file(path.string(), contents);
    }
    return dir;
}

ChainRun run_chain(const std::string& building_file, std::string folder, const std::vector<std::string>& options) {
    if (folder.empty()) folder = temp_dir("risultati") + "/risultati";
    std::vector<std::string> args = {building_file, "--output", folder};
    args.insert(args.end(), options.begin(), options.end());
    const telai::testing::RunResult r = run_binary("telai", args, "");
    // Only a run that ended with status 0 has its edificio.json checked against the schema. A
    // fault is recorded without stopping, so the caller still gets the result.
    if (r.status == 0) {
        const std::string faults = telai::testing::schema_faults(read_file(folder + "/edificio.json"));
        if (!faults.empty()) ADD_FAILURE() << building_file << ": edificio.json\n" << faults;
    }
    return {r.status, r.console, r.errors, folder};
}

telai::Json document(const std::string& path) { return telai::Json::parse(read_file(path)); }

nlohmann::json doubles(const std::string& path) { return nlohmann::json::parse(read_file(path)); }

std::string in(const ChainRun& run, const std::string& name) { return run.folder + "/" + name; }

std::vector<float> line_values(const std::string& path, int line) {
    std::vector<std::string> lines;
    std::istringstream in(read_file(path));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    const std::size_t at = line > 0 ? static_cast<std::size_t>(line - 1) : lines.size() - static_cast<std::size_t>(-line);
    telai::DataReader reader;
    reader.open_text(lines.at(at) + "\n");
    std::vector<float> values;
    while (!reader.only_blanks_left()) values.push_back(reader.read_number());
    return values;
}

namespace {

// Frames differ only in their title and column line. A test spoils the last row of "2  2  2  2
// 2", which it finds from the end of the text.
std::string frame(const char* title, const char* column) {
    return std::string("\"") + title + "\"  2  2\r\n1  2  3  4  5  0\r\n3.20  3.50\r\n5  5  5  5\r\n300000\r\n"
           "0.30  0.60\r\n" + column + "\r\n1  1  1  1\r\n1  1  1  1\r\n2  2  2  2  2\r\n2  2  2  2  2\r\n";
}

std::string frame_entry(const char* name, const char* direction, float position, const char* file) {
    std::ostringstream s;
    s << "[[telaio]]\nnome = \"" << name << "\"\ndirezione = \"" << direction << "\"\nposizione = " << position
      << "\nprogramma = \"mistro\"\ndati = \"" << file << "\"\n";
    return s.str();
}

}  // namespace

std::string frame_a() { return frame("TELAIO A, 4 CAMPATE", "0.40  0.40"); }
std::string frame_b() { return frame("TELAIO B, 4 CAMPATE", "0.50  0.50"); }

std::string square_building_text(float y3_position, const std::string& top) {
    // `top` stands before the first table header, because in TOML a key written after [sisma]
    // would belong to that table.
    std::string toml = "titolo = \"EDIFICIO QUADRATO\"\n" + top + "\n[sisma]\ncoefficienti = [0.07, 1, 1, 1.2, 1]\n";
    for (const char* height : {"3.5", "3.2"})
        toml += std::string("[[piano]]\naltezza = ") + height +
                "\npianta = [[0, 0], [20, 0], [20, 20], [0, 20]]\ncarico = 0.9\n";
    return toml + frame_entry("X1", "x", 0, "a.dat") + frame_entry("X2", "x", 10, "b.dat") +
           frame_entry("X3", "x", 20, "a.dat") + frame_entry("Y1", "y", 0, "a.dat") +
           frame_entry("Y2", "y", 10, "a.dat") + frame_entry("Y3", "y", y3_position, "a.dat");
}

std::string building_with_frames(const std::string& text, std::map<std::string, std::string> files) {
    // insert keeps a caller's own a.dat or b.dat, while the building's text replaces any
    // edificio.toml given.
    files.insert({"a.dat", frame_a()});
    files.insert({"b.dat", frame_b()});
    files["edificio.toml"] = text;
    return building_folder("edificio", files) + "/edificio.toml";
}

std::string square_building(float y3_position, const std::string& top) {
    return building_with_frames(square_building_text(y3_position, top));
}

namespace {

std::string made_fifo(const std::string& folder, const std::string& name) {
    const std::string path = folder + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // mkfifo also fails when the path already exists, so a folder still holding that file throws
    // here.
    if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + path);
    return path;
}

// All the chain writes into the FIFO, up to its close; false when nothing came
// within a minute.
bool take_data(const std::string& fifo, std::string& data) {
    // Without O_NONBLOCK this open would wait, with no time limit, for the chain to open its end.
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    bool came = false;   // before the chain opens it, the FIFO reads as ended
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // The minute is the limit of each wait, not of the whole transfer.
        if (::poll(&p, 1, 60000) <= 0) break;
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            data.append(buffer, static_cast<std::size_t>(n));
            came = true;
        } else if (n == 0 && came) {
            break;
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            break;
        }
    }
    ::close(fd);
    return came;
}

// The writing end, once the step has opened the FIFO to read it (a writer cannot
// open it before); -1 when the step did not come within a minute.
int writer_once_read(const std::string& fifo) {
    for (int tries = 0; tries < 6000; ++tries) {
        // With O_NONBLOCK the open fails with ENXIO while nobody reads, which makes the retry
        // possible: 6000 tries 10 ms apart are the minute. The flag is then cleared so that later
        // writes block until the data fits.
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            return fd;
        }
        if (errno != ENXIO) return -1;
        ::poll(nullptr, 0, 10);   // the step is still being started: wait for it, not a race
    }
    return -1;
}

// The first child of `pid`: the step the chain runs.
int child_of(int pid) {
    std::istringstream children(telai::testing::read_file("/proc/" + std::to_string(pid) + "/task/" +
                                                          std::to_string(pid) + "/children"));
    // A process without children leaves this at -1, which waits_reading takes as a reason to try
    // again.
    int child = -1;
    children >> child;
    return child;
}

// Once the step waits in read(2) for its data, a signal reaches it there: earlier,
// a break could come before it starts to read and leave it waiting.
bool waits_reading(int chain_pid) {
    for (int tries = 0; tries < 6000; ++tries) {
        const int step = child_of(chain_pid);
        // The file begins with the number of the system call the process is blocked in, and 0 is
        // read on x86-64.
        if (step > 0 && telai::testing::read_file("/proc/" + std::to_string(step) + "/syscall").rfind("0 ", 0) == 0)
            return true;
        ::poll(nullptr, 0, 10);
    }
    return false;
}

}  // namespace

ChainHeldAtStep::ChainHeldAtStep(const std::string& building_file, const std::string& folder,
                                 const std::string& data_name, const telai::testing::RunningProgram::Options& options)
    : chain_("telai", {building_file, "--output", (made_fifo(folder, data_name), folder)}, "", options) {
    const std::string fifo = folder + "/" + data_name;
    if (take_data(fifo, data_)) writer_ = writer_once_read(fifo);
    // A writer_ of -1 means the chain is not held, and go_on and finish then merely wait for it.
    if (writer_ >= 0 && !waits_reading(chain_.pid())) {
        ::close(writer_);
        writer_ = -1;
    }
}

// An abandoned hold closes its end, so the step's read ends instead of waiting on this process.
ChainHeldAtStep::~ChainHeldAtStep() {
    if (writer_ >= 0) ::close(writer_);
}

telai::testing::RunResult ChainHeldAtStep::go_on() {
    if (writer_ >= 0) {
        // The step receives the same bytes the chain had written for it, and the close gives it
        // the end of file before the wait for the chain begins.
        if (::write(writer_, data_.data(), data_.size()) < 0) throw std::runtime_error("write");
        ::close(writer_);
        writer_ = -1;
    }
    return chain_.finish();
}

telai::testing::RunResult ChainHeldAtStep::finish() {
    // The writing end stays open during the wait, so the step gets neither data nor end of file.
    // The chain must therefore end by other means, such as a signal; go_on is the call that lets
    // it continue.
    telai::testing::RunResult r = chain_.finish();
    if (writer_ >= 0) ::close(writer_);
    writer_ = -1;
    return r;
}

}  // namespace catena::testing
