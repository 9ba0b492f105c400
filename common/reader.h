// Free-format data reader: cuts a data file into values separated by blanks, commas
// and line ends, with quoted texts, and converts numbers to single precision.
// A line feed without a carriage return counts as a line end; byte 26 ends the file.
#pragma once
#include <cstdio>
#include <string>

#include "file_identity.h"

namespace telai {

class DataReader {
public:
    ~DataReader();
    // Open by name as typed: "File not found", "Path not found", "Bad file name"
    // (a device, which would never end, included). A pipe or FIFO is read as a stream.
    void open(const std::string& name);
    // Read from a text in memory (tests).
    void open_text(const std::string& contents);
    void close();
    bool is_open() const { return open_; }

    float read_number();     // next value as a number (0 when it has no digits)
    std::string read_text(); // next value as a text
    bool at_end_of_data();   // nothing left before the physical end or byte 26
    // The data file last opened, kept after it is closed.
    const FileIdentity& identity() const { return identity_; }

private:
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
    int raw_get();
    int raw_peek();
};

// Turn the characters of a numeric value into a float (sign, digits, point, E/D
// exponent; stops at the first unfitting character; 0 with no digits; "Overflow"
// beyond the single-precision range).
float convert_number(const std::string& value);

}  // namespace telai
