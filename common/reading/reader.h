// Free-format data reader: cuts a data file into values separated by blanks, commas
// and line ends, with quoted texts, and converts numbers to single precision.
// A line feed without a carriage return counts as a line end; byte 26 ends the file;
// a UTF-8 byte-order mark at the start of the file is skipped. The reader knows the
// line and column of every value, for the trace of the data and the stop notes.
#pragma once
#include <cstdio>
#include <string>

#include "core/file_identity.h"
#include "reading/trace.h"

namespace telai {

class DataReader {
public:
    ~DataReader();
    // Open by name as typed: "File not found", "Path not found", "Bad file name" (a
    // device, which would never end, included), noted with the file's name. A pipe
    // or FIFO is read as a stream.
    void open(const std::string& name);
    // The same for another file read as the data file is, as a stream; `what`
    // names the kind of file in the notes of its failures ("file delle
    // combinazioni").
    void open(const std::string& name, const std::string& what);
    // Read from a text in memory (tests).
    void open_text(const std::string& contents);
    void close();
    bool is_open() const { return open_; }

    // Next value as a number (0 when it has no digits) / as a text, traced with its
    // meaning when a trace is attached ("valore" without one).
    float read_number(const Meaning& meaning = {});
    std::string read_text(const Meaning& meaning = {});
    bool at_end_of_data();   // nothing left before the physical end or byte 26
    // Nothing but blanks and line ends left before the end of the data; nothing is
    // taken from the file (on a pipe the blanks looked at are kept in memory until
    // they are read).
    bool only_blanks_left();
    // True when `path` names the file open for reading (same device and inode).
    bool is_same_file(const std::string& path) const;
    // The data file last opened, kept after it is closed.
    const FileIdentity& identity() const { return identity_; }
    // Every value read from now on is written to `trace` (nullptr: none).
    void set_trace(DataTrace* trace) { trace_ = trace; }
    // Line of the data where the last value read starts (0 before the first value
    // of the file); kept after the file is closed.
    long last_value_line() const { return last_value_line_; }
    // The last value read: its place and its text.
    const ValueRead& last_value() const { return value_; }

private:
    static std::FILE* open_for_reading(const std::string& name, const std::string& what);
    int peek();              // next byte (CR LF for a lone LF), -1 at the end
    int get();
    int file_byte();
    std::string collect(bool number);
    void finish_value();
    std::FILE* fp_ = nullptr;
    FileIdentity identity_;
    std::string text_;       // contents when reading from memory
    std::size_t text_pos_ = 0;
    bool from_text_ = false;
    bool open_ = false;
    int raw_peek_ = -2;      // one byte of look-ahead from the source (-2 none)
    int pending_lf_ = 0;     // a lone LF became CR: the LF still to come
    int last_raw_ = -1;      // previous byte taken from the source
    bool ended_ = false;     // byte 26 met
    bool ended_at_comma_ = false;  // the value just collected ended at a comma
    long line_ = 1, column_ = 1;     // where the next byte from the source stands
    int last_source_byte_ = -1;
    long last_value_line_ = 0;
    ValueRead value_;                // the value being read: place and text
    DataTrace* trace_ = nullptr;
    std::string lead_;               // bytes read ahead at the start of the file
    int raw_get();
    int raw_peek();
    void start_source();
    void trace_value(const Meaning& meaning);
};

// Turn the characters of a numeric value into a float (sign, digits, point, E/D
// exponent; stops at the first unfitting character; 0 with no digits; "Overflow"
// beyond the single-precision range).
float convert_number(const std::string& value);

}  // namespace telai
