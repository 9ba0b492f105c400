/*
 * Runs the steps of the chain as separate programs in one results folder. For a step, run lists
 * its file names in the manifest, writes the data file, starts the program and returns the JSON
 * document it left. Any other end becomes a StepStopped carrying the message, the files present
 * and an exit status. files_ and steps_ grow as the work goes on, so they also hold what was done
 * before a stop. The free functions at the end shape console text, names and numbers.
 */
#include "workspace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "document_reader.h"
#include "failures.h"
#include "file_faults.h"
#include "program_process.h"
#include "core/errors.h"
#include "signals.h"
#include "core/text.h"
#include "run/written_files.h"

namespace catena {

namespace {

// A file that cannot be opened gives "", just as an empty one does, with no error of its own.
std::string read_whole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The error_code form does not throw: a path that cannot be examined counts as absent.
bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

}  // namespace

std::string data_name(const StepRun& step) { return step.base + ".dat"; }
// Without a folder rfind gives npos, and npos + 1 wraps to 0, so the whole base is the name.
// "x1/telaio" gives "x1/TELAIO.TXT".
std::string report_name(const StepRun& step) {
    // The programs turn the file's name into capitals, never its folder.
    const std::size_t slash = step.base.rfind('/') + 1;
    return step.base.substr(0, slash) + telai::capitals(step.base.substr(slash)) + ".TXT";
}
std::string json_name(const StepRun& step) { return step.base + ".json"; }
std::string console_name(const StepRun& step) { return step.base + "_console.txt"; }

Workspace::Workspace(std::string folder, std::string programs_folder)
    : folder_(std::move(folder)), programs_folder_(std::move(programs_folder)), manifest_(folder_) {}

// Only lists the name and gives its full path; neither the file nor its subfolder is created here.
std::string Workspace::listed_path(const std::string& name) {
    manifest_.add(name);
    files_.push_back(name);
    return path(name);
}

// Makes the first folder of the name only: for "a/b/c.dat" that is "a".
void Workspace::make_subfolder(const std::string& name) {
    const std::size_t slash = name.find('/');
    if (slash == std::string::npos) return;
    const std::string sub = path(name.substr(0, slash));
    ::mkdir(sub.c_str(), 0777);
    // The result of mkdir is not looked at, since the folder may already be there; this test
    // decides instead. lstat does not follow links, so a symbolic link to a folder is refused too.
    struct stat st{};
    if (::lstat(sub.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw StepStopped("la cartella " + sub + " non si pu\u00f2 creare (o non \u00e8 una cartella)", {}, {}, 2);
}

void Workspace::write_file(const std::string& name, const std::string& contents) {
    manifest_.add(name);
    make_subfolder(name);
    const int fd = ::open(path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    // With an error already set the loop below is skipped, so write never gets a bad descriptor.
    int error = fd < 0 ? errno : 0;
    for (std::size_t written = 0; error == 0 && written < contents.size();) {
        // write may take only part of the text, so the loop goes on from what was written. A call
        // cut short by a signal is repeated, and a result of 0 becomes EIO, as it sets no errno
        // and would otherwise loop forever.
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) error = n < 0 ? errno : EIO;
        else written += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only at close, so its error counts too, unless an
    // earlier one is already held.
    if (fd >= 0 && ::close(fd) != 0 && error == 0) error = errno;
    // Once opened the file exists, even if half written, so it is listed before the error is
    // thrown.
    if (fd >= 0) files_.push_back(name);
    if (error != 0)
        throw StepStopped("il file " + path(name) + " non si pu\u00f2 scrivere: " + write_fault(error), {},
                          fd >= 0 ? std::vector<std::string>{name} : std::vector<std::string>{}, 2);
}

namespace {

// The signal came before the step started: the step is not run.
[[noreturn]] void stopped_before(const StepRun& step) {
    // 128 plus the signal's number is the shell's convention: SIGINT, 2, gives 130.
    StepStopped stop(step.title, {}, {}, 128 + stop_signal());
    stop.signal = stop_signal();
    throw stop;
}

bool disk_full(const std::vector<std::string>& message) {
    for (const std::string& line : message)
        if (line.find("Disk full in ") != std::string::npos) return true;
    return false;
}

}  // namespace

telai::Json Workspace::run(const StepRun& step, const std::string& data, const std::string& combinations) {
    if (stop_signal()) stopped_before(step);
    std::cout << step.title << ": " << path(data_name(step)) << std::endl;
    for (const std::string& name : {data_name(step), report_name(step), json_name(step), console_name(step)})
        manifest_.add(name);
    write_file(data_name(step), data);
    // Recorded after the data file is written and before the program starts: a step that fails in
    // its program is in steps_, one whose data could not be written is not.
    steps_.push_back({step, combinations});
    const std::string executable = programs_folder_ + "/" + step.program;
    std::vector<std::string> args = step.switches;
    for (const std::string& a : {std::string("--data"), data_name(step), std::string("--output"), report_name(step),
                                 std::string("--json"), json_name(step)})
        args.push_back(a);
    if (!combinations.empty()) args.insert(args.end(), {"--combinations", combinations});
    // The traces stand side by side in one folder, named by the step's file.
    const std::string trace =
        trace_folder_.empty() ? "" : trace_folder_ + "/" + step.base.substr(step.base.rfind('/') + 1) + "_traccia.txt";
    if (!trace.empty()) args.insert(args.end(), {"--trace", trace});
    const ProgramEnd end = run_in_folder(executable, args, folder_, path(console_name(step)));
    // A negative status means the program did not start; with a signal pending, that is put down
    // to the signal and not to the executable.
    if (end.status < 0 && stop_signal()) stopped_before(step);

    std::vector<std::string> kept;
    for (const std::string& name : {data_name(step), report_name(step), json_name(step), console_name(step)})
        if (exists(path(name))) {
            kept.push_back(name);
            // write_file has already put the data file in files_.
            if (name != data_name(step)) files_.push_back(name);
        }
    // The combinations file, written before the run, beside its data file.
    if (!combinations.empty()) kept.insert(kept.begin() + (kept.empty() ? 0 : 1), combinations);
    std::vector<std::string> message = stop_message(end.console);
    // A status above 128 stands for a death by signal: 139 gives signal 11.
    if (end.status > 128) message.push_back("(terminato dal segnale " + std::to_string(end.status - 128) + ")");
    if (end.status == telai::exit_data_error) message.push_back(trace_hint(trace));
    if (disk_full(message)) message.push_back("(il disco della cartella dei risultati " + folder_ + " \u00e8 pieno)");
    if (end.console_error != 0)
        message.push_back("(il testo della console " + console_name(step) + " non si \u00e8 potuto scrivere per intero: " +
                          write_fault(end.console_error) + ")");
    // The order of these tests matters. A signal comes first, so the chain stops even if the
    // program ended with 0, and step_status keeps the program's own status. Then come a program
    // that did not start, one that failed, and a console text that was lost. The program's failure
    // passes on its own status; the chain's own faults give 2.
    if (stop_signal()) {
        StepStopped stop(step.title, message, kept, 128 + stop_signal());
        stop.signal = stop_signal();
        stop.step_status = end.status;
        throw stop;
    }
    if (end.status < 0)
        throw StepStopped(step.title + ": il programma " + executable + " non si avvia", {}, kept, 2);
    if (end.status != 0) throw StepStopped(step.title, message, kept, end.status);
    // The step ended well, but what it said could not be kept: the chain stops
    // rather than go on with a step whose console text is lost.
    if (end.console_error != 0)
        throw StepStopped(step.title + ": il programma \u00e8 terminato, ma il testo della sua console " + console_name(step) +
                              " non si \u00e8 potuto scrivere per intero: " + write_fault(end.console_error),
                          {}, kept, 2);
    try {
        // A missing document reaches the reader as empty text; whatever exception the reading
        // throws becomes the one message below.
        return read_json_document(read_whole(path(json_name(step))));
    } catch (const std::exception&) {
        throw StepStopped(step.title + ": il documento " + json_name(step) + " manca o non si legge", {}, kept, 2);
    }
}

// The columns a console line takes: its characters, not its bytes (UTF-8).
std::size_t columns(const std::string& line) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: "è" is 0xC3 0xA8 and
    // adds 1.
    for (char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::vector<std::string> stop_message(const std::string& console_text) {
    // The programs' console is 80 columns wide: a longer line (a long file name)
    // goes on below, and is joined again here.
    const std::size_t console_width = 80;
    std::vector<std::string> lines;
    std::istringstream in(console_text);
    bool goes_on = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Measured on the piece as it came, without its \r and before joining, so a line of 170
        // columns, arriving as 80, 80 and 10, becomes one again. goes_on starts false, so
        // lines.back() is not reached while lines is empty.
        const bool full = columns(line) == console_width;
        if (goes_on) lines.back() += line;
        else lines.push_back(line);
        goes_on = full;
    }
    // Spaces go only after the joining: cut earlier, a space at the seam between two pieces would
    // be lost.
    for (std::string& line : lines)
        while (!line.empty() && line.back() == ' ') line.pop_back();
    auto closing = [](const std::string& l) {
        return l.empty() || l.rfind("Relazione scritta in", 0) == 0 || telai::is_written_file_line(l) ||
               l == "Hit any key to return to system";
    };
    while (!lines.empty() && closing(lines.back())) lines.pop_back();
    // The message is the last paragraph: from the end back to the nearest blank line. "Errore A",
    // "", "Errore B", "riga 3" gives the last two; if only closing lines were printed, the result
    // is empty.
    std::size_t first = lines.size();
    while (first > 0 && !lines[first - 1].empty()) --first;
    return {lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end()};
}

// Works byte by byte, so "Telaio X1" gives "telaio_x1" and an accented letter in UTF-8 becomes two
// underscores. A / or a dot becomes _ too, so the result has no folder or extension.
std::string file_part(const std::string& name) {
    std::string part;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') part += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') part += c;
        else part += '_';
    }
    return part;
}

float json_number(const telai::Json& value) {
    if (value.is_number_float()) return value.get<float>();
    // A whole number may stand in the document without a decimal point, so integers are taken too;
    // above 2^24 a float may round them. Null or text throws and is not read as 0.
    if (value.is_number_integer()) return static_cast<float>(value.get<std::int64_t>());
    throw std::runtime_error("valore non numerico nel documento JSON");
}

}  // namespace catena
