/*
 * Builds data-file text value by value: each append first calls separate(), which writes a comma
 * only if the line already holds a value, and end_line() resets that state.
 */
#include "data_text.h"

#include <charconv>
#include <cstdlib>

namespace catena {

// In plain decimals where that stays short (300000, not 3e+05), otherwise with an
// exponent (1e-20); the programs read both.
std::string number_text(float v) {
    char digits[64];
    const std::string plain(digits, std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed).ptr);
    const std::string shortest(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
    // 1e-7 takes 9 characters plain against 5 as "1e-07", so it stays plain; 1e-20 takes 22
    // against 5 and keeps its exponent.
    return plain.size() <= shortest.size() + 4 ? plain : shortest;
}

float float_of(double v) {
    // to_chars writes no terminator, so one byte is kept for the one strtof needs.
    char digits[40];
    *std::to_chars(digits, digits + sizeof digits - 1, v).ptr = '\0';
    return std::strtof(digits, nullptr);
}

void DataText::separate() {
    if (line_open_) text_ += ", ";
    line_open_ = true;
}

DataText& DataText::number(float v) {
    separate();
    text_ += number_text(v);
    return *this;
}

DataText& DataText::text(const std::string& t) {
    separate();
    text_ += t.find('"') == std::string::npos ? "\"" + t + "\"" : t;
    return *this;
}

bool DataText::reads_back(const std::string& text) {
    if (text.find_first_of("\r\n") != std::string::npos) return false;
    if (text.find('"') == std::string::npos) return true;
    const std::size_t first = text.find_first_not_of(' ');
    // A quote was found above, so `first` is a valid index even after leading blanks.
    return text[first] != '"' && text.find(',') == std::string::npos;
}

DataText& DataText::end_line() {
    if (line_open_) text_ += "\r\n";
    line_open_ = false;
    return *this;
}

DataText& DataText::line(const std::vector<float>& values) {
    for (float v : values) number(v);
    return end_line();
}

}  // namespace catena
