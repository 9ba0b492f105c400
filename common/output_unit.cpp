// The report channel. "CON" writes to the screen the same bytes a file would get;
// "PRN" writes to the printer stream named by TELAI_PRINTER (a file or device path,
// or "|command args" run without a shell), opened once for the whole run.
#include "output_unit.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "console.h"
#include "errors.h"
#include "report_transcript.h"
#include "text.h"

// POSIX leaves this declaration to the program; it is passed on so that the printer command
// inherits our environment.
extern char** environ;

namespace telai {

namespace {

// Shared by every OutputUnit, like the transcript pointer and the printer stream below.
bool utf8_reports = false;
// Null when no transcript is kept. The object belongs to the caller and must outlive the writing,
// since it is used here but not deleted.
ReportTranscript* transcript = nullptr;

// The note of every fault of the printer: where the user chooses it.
const char* const printer_note = "la stampante PRN si sceglie con TELAI_PRINTER";

// child stays -1 when the printer is a file or device, so close_printer_stream knows there is no
// process to wait for.
struct PrinterStream {
    std::FILE* fp = nullptr;
    pid_t child = -1;
};
PrinterStream printer_stream;

bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty entry in PATH stands for the current directory.
        std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

// Start "command args" with its standard input on a pipe we write to.
std::FILE* start_printer_command(const std::string& command_line, pid_t& child) {
    // Words are split at blanks only, with no quoting: "lp -o raw" gives lp, -o and raw, and an
    // argument cannot contain a blank.
    std::vector<std::string> words;
    std::istringstream in(command_line);
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) fatal_error("Device fault", printer_note);
    std::vector<char*> argv;
    // argv points into the strings of words, which must stay unchanged until the spawn has
    // returned.
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe(fds) != 0) fatal_error("Device fault", printer_note);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    // The child must not keep the write end: it would then hold its own input open and never see
    // the end of the file.
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    int rc = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    // posix_spawnp returns its error instead of setting errno.
    if (rc != 0) { ::close(fds[1]); fatal_error("Device fault", printer_note); }
    return ::fdopen(fds[1], "wb");
}

std::FILE* open_printer() {
    if (printer_stream.fp) return printer_stream.fp;
    const char* setting = std::getenv("TELAI_PRINTER");
    std::string destination;
    // A variable that is set but empty counts as unset and falls back to lp.
    if (setting && *setting) destination = setting;
    else if (on_path("lp")) destination = "|lp -o raw";
    else fatal_error("Device fault", printer_note);
    if (destination[0] == '|') {
        printer_stream.fp = start_printer_command(destination.substr(1), printer_stream.child);
    } else {
        printer_stream.fp = std::fopen(destination.c_str(), "wb");
    }
    if (!printer_stream.fp) fatal_error("Device fault", printer_note);
    return printer_stream.fp;
}

std::string unit_note(const std::string& name) { return "unit\x85 di uscita " + name; }

}  // namespace

// ENOENT is told apart by the name alone: "dir/x.txt" gives "Path not found", "x.txt" gives "Bad
// file name". The cases have no break and rely on fatal_error not returning.
void open_failure(const std::string& name, int error, const std::string& where) {
    switch (error) {
    case ENOENT: {
        std::size_t slash = name.find_last_of('/');
        if (slash != std::string::npos) fatal_error("Path not found", where);
        fatal_error("Bad file name", where);
    }
    case ENOTDIR: fatal_error("Path not found", where);
    case ENAMETOOLONG:
    case EINVAL: fatal_error("Bad file name", where);
    default: fatal_error("Path/File access error", where);
    }
}

void write_failure(int error, const std::string& where) {
    fatal_error(error == ENOSPC ? "Disk full" : "Device I/O error", where);
}

OutputUnit::~OutputUnit() {
    // Only a file belongs to the unit; the screen, standard output and printer streams are shared
    // and stay open. A failing fclose goes unreported here, so call close() to learn of a failed
    // last write.
    if (kind_ == file && fp_) std::fclose(fp_);
}

void OutputUnit::set_utf8(bool on) { utf8_reports = on; }

void OutputUnit::keep_transcript(ReportTranscript* t) { transcript = t; }

void OutputUnit::open(const std::string& name, OpenMode mode) {
    close();
    // Device names match in either case, so "prn" is the printer too.
    std::string device = capitals(name);
    pos_ = 0;
    if (device == "CON") { kind_ = screen; fp_ = console_file(); return; }
    if (device == "PRN") { fp_ = open_printer(); kind_ = printer; return; }
    if (name == "-") { kind_ = standard_output; fp_ = stdout; return; }
    if (name.empty()) fatal_error("Bad file name", "unit\x85 di uscita senza nome");
    struct stat st{};
    if (::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) fatal_error("Path/File access error", unit_note(name));
    fp_ = std::fopen(name.c_str(), mode == OpenMode::append ? "ab" : "wb");
    if (!fp_) open_failure(name, errno, unit_note(name));
    // kind_ is set only once the stream is open, so a failed open leaves the unit closed.
    kind_ = file;
    name_ = name;
    // Appending continues the transcript, since the earlier text of the report stays in the file.
    if (transcript && mode == OpenMode::create) transcript->restart();
}

// A fault of the device the report goes to, noted with the file's name or where the
// printer is chosen.
void OutputUnit::device_failure(Kind kind, int error) const {
    if (kind == printer) fatal_error("Device fault", printer_note);
    const std::string text = error == ENOSPC ? "Disk full" : "Device I/O error";
    if (kind == file) fatal_error(text, unit_note(name_));
    fatal_error(text);
}

void OutputUnit::close() {
    if (kind_ == closed) return;
    Kind was = kind_;
    std::FILE* fp = fp_;
    // The unit is marked closed before the stream is touched, so a failure below cannot lead to a
    // second fclose of the same stream from the destructor.
    kind_ = closed;
    fp_ = nullptr;
    if (was == file) {
        if (std::fclose(fp) != 0) device_failure(was, errno);
    } else if (std::fflush(fp) != 0) {
        // Standard output is reported as the screen: both give the plain message without a note.
        device_failure(was == printer ? printer : screen, 0);
    }
}

void OutputUnit::flush() {
    if (kind_ == closed) return;
    if (std::fflush(fp_) != 0) device_failure(kind_, errno);
}

void OutputUnit::put_bytes(std::string_view bytes) {
    if (kind_ == closed) fatal_error("Bad file number");
    // The stream is buffered, so a full disk may show only at flush() or close(). The unlocked
    // write takes no stream lock, so one thread at a time may write.
    if (fwrite_unlocked(bytes.data(), 1, bytes.size(), fp_) != bytes.size()) device_failure(kind_, errno);
}

void OutputUnit::emit(std::string_view cp437) {
    // The screen device takes the console's translation; --utf8 applies everywhere.
    bool translate = utf8_reports || (kind_ == screen && console_utf8());
    if (translate) put_bytes(cp437_to_utf8(cp437));
    else put_bytes(cp437);
    // The console record and the transcript get the original code page 437 text, whether or not
    // the bytes written were translated. They come after put_bytes, so text whose write failed is
    // not recorded.
    if (kind_ == screen) console_report_text(cp437, false);
    if (transcript) transcript->add_text(cp437);
}

void OutputUnit::emit_line_end() {
    put_bytes("\r\n");
    if (kind_ == screen) console_report_line_end();
    if (transcript) transcript->end_line();
}

// Bypasses translation, the console record and the transcript, and leaves the print position as it
// was.
void OutputUnit::write_raw(const std::string& bytes) { put_bytes(bytes); }

// Units open on PRN hold a copy of this pointer, so close them first. A second call does nothing.
void close_printer_stream() {
    if (!printer_stream.fp) return;
    std::FILE* fp = printer_stream.fp;
    printer_stream.fp = nullptr;
    // Closing the pipe gives the command its end of input, so this must precede the wait; in the
    // other order both processes could wait forever.
    std::fclose(fp);
    if (printer_stream.child > 0) {
        int st = 0;
        // A signal may interrupt the wait, which is then simply resumed.
        while (::waitpid(printer_stream.child, &st, 0) < 0 && errno == EINTR) {}
        printer_stream.child = -1;
    }
}

}  // namespace telai
