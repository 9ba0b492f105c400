/*
 * Turns a value taken by the reader into one UTF-8 line giving its place, its meaning and its text
 * as written, and appends that line to the trace file. The line can be built without any file;
 * writing goes through the same function and does nothing while the file is not open. The value's
 * bytes are judged as they stand in the data, so the line shows where the text and the number
 * taken from it differ.
 */
#include "reading/trace.h"

#include "core/cp437.h"
#include "core/errors.h"
#include "report/printer.h"

namespace telai {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Sign, digits with at most one point, an optional E or D exponent, and nothing
// else: the text reads as the number it shows.
bool is_plain_number(const std::string& text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false;
    while (i < text.size() && is_digit(text[i])) { ++i; digits = true; }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i])) { ++i; digits = true; }
    }
    // A digit on either side of the point is enough: "5." and ".5" pass, "-" and "." do not.
    if (!digits) return false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        bool exponent_digits = false;
        while (i < text.size() && is_digit(text[i])) { ++i; exponent_digits = true; }
        // "3E" is refused here although the reader takes it as 3, so its trace line also shows the
        // number taken.
        if (!exponent_digits) return false;
    }
    return i == text.size();
}

// Whether the bytes are well-formed UTF-8 (a file written by a modern editor);
// anything else is taken as code page 437.
bool is_utf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The first byte tells how many bytes must follow. C0, C1 and bytes above F4 never start a
        // character in UTF-8, and a continuation byte such as 8A cannot stand first; these give
        // -1.
        int follow = b < 0x80 ? 0 : (b >= 0xC2 && b <= 0xDF) ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b >= 0xF0 && b <= 0xF4) ? 3 : -1;
        if (follow < 0) return false;
        for (; follow > 0; --follow)
            if (++i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return false;
    }
    return true;
}

// The value's text with its control bytes named, in UTF-8.
std::string shown_text(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // CR LF is tested before a single CR or LF, otherwise one line end would be named twice.
        if (b == '\t') out += "<TAB>";
        else if (b == '\r' && i + 1 < text.size() && text[i + 1] == '\n') { out += "<A CAPO>"; ++i; }
        else if (b == '\r' || b == '\n') out += "<A CAPO>";
        else if (b < 32 || b == 127) out += "<" + std::to_string(b) + ">";
        else out.push_back(text[i]);
    }
    // The choice is made for the whole text: one byte that does not fit UTF-8 makes all of it code
    // page 437. The names put in above are ASCII, the same in both, so they do not sway it.
    return is_utf8(out) ? out : cp437_to_utf8(out);
}

// Strips the blanks around the formatted number; the text must hold at least one other character,
// or substr would throw.
std::string number_taken(float v) {
    std::string s = free_format_number(v);
    const std::size_t first = s.find_first_not_of(' ');
    const std::size_t last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

}  // namespace

// The count of numbers, not their value, decides what is shown, so an index of 0 still appears.
// The words are kept as pointers and must outlive the Meaning.
std::string Meaning::text() const {
    std::string t = words_;
    if (numbers_ >= 1) t += " " + std::to_string(first_);
    if (more_) t += std::string(" ") + more_;
    if (numbers_ >= 2) t += " " + std::to_string(second_);
    return t;
}

std::string trace_line(const ValueRead& value, const Meaning& meaning) {
    std::string line = "riga " + std::to_string(value.line) + ", colonna " + std::to_string(value.column) +
                       ": " + cp437_to_utf8(meaning.text()) + " = ";
    // An empty text is not a plain number either, so it has to leave before the test below.
    if (value.text.empty()) {
        line += value.is_number ? "(vuoto, letto come 0)" : "(vuoto)";
        return line;
    }
    line += shown_text(value.text);
    // The test uses the raw text: "1<TAB>2" is not plain and gets "(letto come 12)", while "4.5E3"
    // stands alone.
    if (value.is_number && !is_plain_number(value.text)) line += " (letto come " + number_taken(value.number) + ")";
    return line;
}

void DataTrace::open(const std::string& path) { file_.open(path, "file della traccia " + path); }

void DataTrace::close() { file_.commit(); }

void DataTrace::write(const ValueRead& value, const Meaning& meaning) {
    if (!file_.is_open()) return;
    file_.write(trace_line(value, meaning) + "\n");
}

}  // namespace telai
