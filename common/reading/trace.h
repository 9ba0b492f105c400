// The trace of the data (--trace FILE): one line for every value read from the data
// file, with where it stands in the file, what the program takes it for and its text
// as written there, so that a file shifted by a missing or extra value (a decimal
// comma, a tab between two numbers) shows at once where it went wrong.
//
// The reading code names each value with a Meaning, cheap to build: a text with up
// to two numbers and their words, put together only when the trace is on.
//
//     telai::read_number(telai::Meaning{"altezza del piano", j});
//     telai::read_number(telai::Meaning{"carico della campata", i, "del piano", j});
//     telai::read_text(telai::Meaning{"titolo"});
//     echo.read_number(telai::Meaning{"luce della campata", i});   // DataEcho alike
//
// A value read without a meaning is traced as "valore". The words are code page 437,
// like every text of the programs ("unit\x85"); the trace file is UTF-8, one line per
// value ended by a line feed:
//
//     riga 12, colonna 5: altezza del piano 2 = 3.5
//     riga 13, colonna 1: peso del piano 1 = 3<TAB>5 (letto come 35)
//     riga 14, colonna 9: peso del piano 2 = (vuoto, letto come 0)
//     riga 1, colonna 1: titolo = "PORTALE A 3 CAMPATE"
//
// Lines and columns count from 1 (a column is a byte of the line; a byte-order mark
// at the start of the file is not counted). A number is followed by the value taken
// when its text is not a plain number; a tab, a line end or another control byte in
// a value is shown by name.
#pragma once
#include <concepts>
#include <string>

#include "report/output_file.h"

namespace telai {

class Meaning {
public:
    Meaning() = default;                                         // "valore"
    Meaning(const char* words) : words_(words) {}                // NOLINT: written inline
    template <std::integral N>
    Meaning(const char* words, N number) : words_(words), first_(static_cast<long long>(number)), numbers_(1) {}
    template <std::integral N>
    Meaning(const char* words, N number, const char* more)
        : words_(words), more_(more), first_(static_cast<long long>(number)), numbers_(1) {}
    template <std::integral N, std::integral M>
    Meaning(const char* words, N number, const char* more, M second)
        : words_(words), more_(more), first_(static_cast<long long>(number)),
          second_(static_cast<long long>(second)), numbers_(2) {}

    // "carico della campata 3 del piano 2" (code page 437).
    std::string text() const;

private:
    const char* words_ = "valore";
    const char* more_ = nullptr;
    long long first_ = 0, second_ = 0;
    int numbers_ = 0;
};

// One value as the data reader took it.
struct ValueRead {
    long line = 0, column = 0;   // where its first character stands (from 1)
    std::string text;            // its characters in the file (quotes of a text kept)
    bool is_number = false;
    float number = 0.0f;         // the value taken, for a number
};

// The trace line of a value, UTF-8, without its line end.
std::string trace_line(const ValueRead& value, const Meaning& meaning);

// The trace file of a run, an output file of its own (report/output_file.h): held
// from its opening, written under a temporary name and put in place by close().
class DataTrace {
public:
    // Check and hold the file, before the first datum: the failures of an output
    // file ("Path not found", "Path/File access error", ...), noted with the file's
    // name.
    void open(const std::string& path);
    // The trace complete, put in place under its name (it is held to the end of
    // the run, when the trace is let go). A failure is "Disk full" or "Device I/O
    // error", nothing left under the name.
    void close();
    bool is_open() const { return file_.is_open(); }
    // Nothing kept: the file is removed when the run made it.
    void abandon() { file_.abandon(); }
    // A write that fails stops the run with "Disk full" or "Device I/O error".
    void write(const ValueRead& value, const Meaning& meaning);
private:
    OutputFile file_;
};

}  // namespace telai
