// The report channel. "CON" writes to the screen the same bytes a file would get;
// "PRN" writes to the printer stream named by TELAI_PRINTER (a file or device path,
// or "|command args" run without a shell), opened once for the whole run.
#include "report/output_unit.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "report/console.h"
#include "core/errors.h"
#include "report/report_transcript.h"
#include "core/stream_io.h"
#include "core/text.h"

extern char** environ;

namespace telai {

namespace {

bool utf8_reports = false;
ReportTranscript* transcript = nullptr;

// The note of every fault of the printer: where the user chooses it.
const char* const printer_note = "la stampante PRN si sceglie con TELAI_PRINTER";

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
        std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

// Start "command args" with its standard input on a pipe we write to.
std::FILE* start_printer_command(const std::string& command_line, pid_t& child) {
    std::optional<std::vector<std::string>> words = command_words(command_line);
    if (!words) fatal_error("Device fault", "comando di stampa: virgolette non chiuse");
    if (words->empty()) fatal_error("Device fault", printer_note);
    std::vector<char*> argv;
    for (auto& w : *words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) fatal_error("Device fault", printer_note);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    int rc = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    if (rc != 0) { ::close(fds[1]); fatal_error("Device fault", printer_note); }
    return ::fdopen(fds[1], "wb");
}

std::FILE* open_printer() {
    if (printer_stream.fp) return printer_stream.fp;
    const char* setting = std::getenv("TELAI_PRINTER");
    std::string destination;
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

// Wait for the printer command; what it returned when that was not a clean end
// ("" for status 0). A break while waiting asks the command to end.
std::string wait_printer_command(pid_t child) {
    int st = 0;
    bool asked_to_end = false;
    while (::waitpid(child, &st, 0) < 0) {
        if (errno != EINTR) return "";
        if (break_requested() && !asked_to_end) {
            ::kill(child, SIGTERM);
            asked_to_end = true;
        }
    }
    if (WIFEXITED(st) && WEXITSTATUS(st) == 0) return "";
    if (WIFEXITED(st)) return "comando di stampa: stato di uscita " + std::to_string(WEXITSTATUS(st));
    if (WIFSIGNALED(st)) return "comando di stampa: terminato dal segnale " + std::to_string(WTERMSIG(st));
    return "comando di stampa: fine anomala";
}

}  // namespace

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
    if (in_blocks_) {
        try { write_block(); } catch (...) {}
    }
    if (kind_ == file && fp_) std::fclose(fp_);
    release();
}

void OutputUnit::set_utf8(bool on) { utf8_reports = on; }

void OutputUnit::keep_transcript(ReportTranscript* t) { transcript = t; }

void OutputUnit::open(const std::string& name, OpenMode mode) {
    close();
    std::string device = capitals(name);
    pos_ = 0;
    if (device == "CON") { kind_ = screen; fp_ = console_file(); return; }
    if (device == "PRN") { fp_ = open_printer(); kind_ = printer; return; }
    if (name == "-") {
        kind_ = standard_output;
        fp_ = stdout;
        start_blocks();
        return;
    }
    if (name.empty()) fatal_error("Bad file name", "unit\x85 di uscita senza nome");
    struct stat st{};
    if (::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) fatal_error("Path/File access error", unit_note(name));
    open_file(name, mode);
    kind_ = file;
    name_ = name;
    start_blocks();
    if (transcript && mode == OpenMode::create) transcript->restart();
}

// A report file is opened without truncating it, held, and only then emptied, so
// that a run that finds it held by another writes nothing into it. Devices and
// FIFOs are written as they are.
void OutputUnit::open_file(const std::string& name, OpenMode mode) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == OpenMode::append ? O_APPEND : 0);
    int fd;
    // A FIFO opens when its reader comes; a signal while waiting is a break.
    while ((fd = ::open(name.c_str(), flags, 0666)) < 0 && errno == EINTR) check_break();
    if (fd < 0) open_failure(name, errno, unit_note(name));
    struct stat st{};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        hold(fd, identity_of(st));
        if (mode == OpenMode::create && ::ftruncate(fd, 0) != 0) {
            ::close(fd);
            fatal_error("Path/File access error", unit_note(name));
        }
    }
    fp_ = ::fdopen(fd, mode == OpenMode::append ? "ab" : "wb");
    if (!fp_) {
        ::close(fd);
        fatal_error("Path/File access error", unit_note(name));
    }
}

// An exclusive advisory lock on a descriptor of its own, kept to the end of the
// run: closing the unit between plans does not let the file go.
void OutputUnit::hold(int fd, const FileIdentity& file) {
    if (held_.same_as(file)) return;   // reopened by this run
    release();
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        fatal_error("Path/File access error", "file in uso da un'altra elaborazione");
    }
    // A file system without locks: the report is written unheld, as it always was.
    held_fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    held_ = file;
}

void OutputUnit::release() {
    if (held_fd_ >= 0) ::close(held_fd_);
    held_fd_ = -1;
    held_ = {};
}

// A fault of the device the report goes to, noted with the file's name or where the
// printer is chosen.
void OutputUnit::device_failure(Kind kind, int error) const {
    if (kind == printer) fatal_error("Device fault", printer_note);
    const std::string text = error == ENOSPC ? "Disk full" : "Device I/O error";
    if (kind == file) fatal_error(text, unit_note(name_));
    fatal_error(text);
}

// A file or a pipe takes the report in blocks; a terminal, named as a file or
// standard output, shows each line as it comes, as the screen does.
void OutputUnit::start_blocks() {
    in_blocks_ = !::isatty(::fileno(fp_));
    if (in_blocks_ && block_.size() != report_block) block_.resize(report_block);
    block_bytes_ = 0;
}

// The bytes held written out, after anything left in the stream. A break while a
// slow reader takes them keeps the rest for the flush of the stop; a device that
// fails takes nothing more.
void OutputUnit::write_block() {
    std::size_t done = 0;
    bool written = false;
    try {
        written = flush_through(fp_) &&
                  write_descriptor_through(::fileno(fp_), std::string_view(block_.data(), block_bytes_), done);
    } catch (...) {
        std::memmove(block_.data(), block_.data() + done, block_bytes_ - done);
        block_bytes_ -= done;
        throw;
    }
    const int error = errno;
    block_bytes_ = 0;
    if (!written) device_failure(kind_, error);
}

void OutputUnit::close() {
    if (kind_ == closed) return;
    if (in_blocks_) {
        in_blocks_ = false;
        try {
            write_block();
        } catch (...) {   // a break while a slow reader takes the bytes: the rest written as the stop is
            try { write_block(); } catch (...) {}
            close();
            throw;
        }
    }
    Kind was = kind_;
    std::FILE* fp = fp_;
    kind_ = closed;
    fp_ = nullptr;
    if (was == file) {
        bool flushed = false;
        try {
            flushed = flush_through(fp);
        } catch (...) {   // a break while a FIFO's reader is slow
            std::fclose(fp);
            throw;
        }
        const int flush_error = errno;
        if (std::fclose(fp) != 0 || !flushed) device_failure(was, flushed ? errno : flush_error);
    } else if (!flush_through(fp)) {
        device_failure(was == printer ? printer : screen, 0);
    }
}

void OutputUnit::flush() {
    if (kind_ == closed) return;
    if (in_blocks_) write_block();
    if (!flush_through(fp_)) device_failure(kind_, errno);
}

void OutputUnit::put_bytes(std::string_view bytes) {
    if (in_blocks_ && block_bytes_ + bytes.size() < report_block) {   // most pieces: into the block
        if (!bytes.empty()) std::memcpy(block_.data() + block_bytes_, bytes.data(), bytes.size());
        block_bytes_ += bytes.size();
        return;
    }
    if (kind_ == closed) fatal_error("Bad file number");
    if (!in_blocks_) {
        if (!write_through(fp_, bytes)) device_failure(kind_, errno);
        return;
    }
    while (block_bytes_ + bytes.size() >= report_block) {   // a block filled: out it goes
        const std::size_t room = report_block - block_bytes_;
        std::memcpy(block_.data() + block_bytes_, bytes.data(), room);
        block_bytes_ = report_block;
        bytes.remove_prefix(room);
        write_block();
    }
    if (bytes.empty()) return;
    std::memcpy(block_.data() + block_bytes_, bytes.data(), bytes.size());
    block_bytes_ += bytes.size();
}

// The room after the bytes held, but for the last byte of the block: a statement
// made there and taken leaves the block not yet full, as put_bytes() does.
std::span<char> OutputUnit::lent_room() {
    if (!in_blocks_ || utf8_reports || transcript) return {};
    return {block_.data() + block_bytes_, report_block - block_bytes_ - 1};
}

void OutputUnit::take_statement(std::string_view chars, int position) {
    if (chars.data() == block_.data() + block_bytes_) block_bytes_ += chars.size();   // made in place
    else put_bytes(chars);
    pos_ = position;
}

void OutputUnit::emit(std::string_view cp437) {
    if (in_blocks_ && !utf8_reports && !transcript) {   // a report file or pipe, as the text is
        put_bytes(cp437);
        return;
    }
    // The screen device takes the console's translation; --utf8 applies everywhere.
    bool translate = utf8_reports || (kind_ == screen && console_utf8());
    // Text below 128 is the same in both: most of a report goes out untranslated.
    if (translate) translate = std::any_of(cp437.begin(), cp437.end(), [](char c) { return c & 0x80; });
    if (translate) put_bytes(cp437_to_utf8(cp437));
    else put_bytes(cp437);
    if (kind_ == screen) console_report_text(cp437, false);
    if (transcript) transcript->add_text(cp437);
}

void OutputUnit::emit_line_end() {
    if (in_blocks_ && block_bytes_ + 2 < report_block) {   // most line ends: two bytes more in the block
        block_[block_bytes_++] = '\r';
        block_[block_bytes_++] = '\n';
    } else {
        put_bytes("\r\n");
    }
    if (kind_ == screen) console_report_line_end();
    if (transcript) transcript->end_line();
}

void OutputUnit::write_raw(const std::string& bytes) { put_bytes(bytes); }

void close_printer_stream() {
    if (!printer_stream.fp) return;
    const PrinterStream stream = printer_stream;
    printer_stream = {};
    bool flushed = false;
    try {
        flushed = flush_through(stream.fp);
    } catch (...) {   // a break while the printer is slow: the stream closed all the same
        std::fclose(stream.fp);
        if (stream.child > 0) wait_printer_command(stream.child);
        throw;
    }
    flushed = std::fclose(stream.fp) == 0 && flushed;
    const std::string returned = stream.child > 0 ? wait_printer_command(stream.child) : "";
    if (!returned.empty()) fatal_error("Device fault", returned);
    if (!flushed) fatal_error("Device fault", printer_note);
}

std::optional<std::vector<std::string>> command_words(const std::string& line) {
    constexpr std::string_view escaped_in_quotes = "$`\"\\\n";
    constexpr std::size_t npos = std::string_view::npos;
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;   // a word has begun (an empty quoted word is a word)
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (in_word) words.push_back(word);
            word.clear();
            in_word = false;
        } else if (c == '\\') {
            in_word = true;
            if (i + 1 == line.size()) { word += c; continue; }   // a last backslash stands for itself
            if (line[++i] != '\n') word += line[i];               // backslash-newline joins the lines
        } else if (c == '\'') {
            const std::size_t close = line.find('\'', i + 1);
            if (close == std::string::npos) return std::nullopt;
            word += line.substr(i + 1, close - i - 1);
            in_word = true;
            i = close;
        } else if (c == '"') {
            // Inside double quotes a backslash escapes only $ ` " \ and the newline.
            std::size_t j = i + 1;
            for (; j < line.size() && line[j] != '"'; ++j) {
                if (line[j] == '\\' && j + 1 < line.size() && escaped_in_quotes.find(line[j + 1]) != npos) {
                    if (line[++j] != '\n') word += line[j];
                } else {
                    word += line[j];
                }
            }
            if (j == line.size()) return std::nullopt;
            in_word = true;
            i = j;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word) words.push_back(word);
    return words;
}

}  // namespace telai
