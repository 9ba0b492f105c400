// The report channel: a disk file, the screen ("CON") or the printer ("PRN").
// A report sent to "CON" gets exactly the bytes a file would get (CR LF line ends,
// no wrapping). One run keeps one printer stream, however often the unit reopens.
// A file or a pipe gets the report in blocks of report_block bytes; the screen,
// the printer and a terminal named as a file get it as they always did.
#pragma once
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/file_identity.h"
#include "report/printer.h"

namespace telai {

class ReportTranscript;

enum class OpenMode { create, append };

// The bytes a report file or pipe receives in one write (the last block of a run,
// of a flush or of a closing excepted).
constexpr std::size_t report_block = 64 * 1024;

class OutputUnit : public PrintTarget {
public:
    OutputUnit() = default;
    OutputUnit(const OutputUnit&) = delete;
    OutputUnit& operator=(const OutputUnit&) = delete;
    ~OutputUnit() override;
    // Open by name: "CON" and "PRN" in any letter case, "-" standard output (the
    // bytes a file would get), anything else a file path.
    // Failures are the fatal errors "Path not found", "Bad file name",
    // "Path/File access error" (a report file another run holds included),
    // "Device fault", noted with the file's name or, for the printer, with the
    // setting that chooses it.
    void open(const std::string& name, OpenMode mode);
    void close();
    // A report file stays held by the run from its first opening to here, however
    // often the unit is closed and reopened on it: another run cannot write into it.
    void release();
    bool is_open() const { return kind_ != closed; }
    bool is_console_device() const { return kind_ == screen; }
    bool is_printer() const { return kind_ == printer; }
    bool is_file() const { return kind_ == file; }
    bool is_console() const override { return false; }
    void flush() override;
    // A file or a pipe that takes the report as it is lends the rest of its block.
    std::span<char> lent_room() override;
    void take_statement(std::string_view chars, int position) override;
    // Raw bytes (the printer hard copy): no translation, no position change.
    void write_raw(const std::string& bytes);
    // Write the report in UTF-8 instead of code page 437 (--utf8).
    static void set_utf8(bool on);
    // Keep a copy of the report's lines there (the report typeset as a PDF); a
    // file created anew starts it again. nullptr: no copy.
    static void keep_transcript(ReportTranscript* transcript);
protected:
    void emit(std::string_view cp437) override;
    void emit_line_end() override;
private:
    void put_bytes(std::string_view bytes);
    void write_block();
    void start_blocks();
    enum Kind { closed, file, screen, printer, standard_output } kind_ = closed;
    [[noreturn]] void device_failure(Kind kind, int error) const;
    void open_file(const std::string& name, OpenMode mode);
    void hold(int fd, const FileIdentity& file);
    std::FILE* fp_ = nullptr;
    std::string name_;   // of the file
    int held_fd_ = -1;   // the report file, locked for the whole run
    FileIdentity held_;
    std::vector<char> block_;       // the bytes not yet written, on a file or pipe
    std::size_t block_bytes_ = 0;   // how many of them
    bool in_blocks_ = false;        // the report goes out in blocks
};

// The fatal error of a file that cannot be created, from its errno: "Path not
// found", "Bad file name", "Path/File access error"; `where` notes it.
[[noreturn]] void open_failure(const std::string& name, int error, const std::string& where = "");
// The fatal error of a write that failed: "Disk full" or "Device I/O error".
[[noreturn]] void write_failure(int error, const std::string& where = "");

// Close the printer stream at the end of the run and wait for a printer command.
// A last flush that fails, or a command that does not end with status 0, is the
// fatal error "Device fault" (the note says what the command returned).
void close_printer_stream();

// The words of a printer command, split as a shell splits them (blanks between
// words; single quotes, double quotes and backslashes as a shell reads them) but
// with nothing expanded. No value for an unclosed quote.
std::optional<std::vector<std::string>> command_words(const std::string& command_line);

}  // namespace telai
