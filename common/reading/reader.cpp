// The data reader. A value is cut out of the file in five steps:
//  1. skip blanks (end of file here is "Input past end of file");
//  2. a text value opening with a double quote runs to the next double quote;
//  3. otherwise collect up to a separator (number: blank, comma, CR; text: comma, CR);
//  4. a value ended by a comma is complete;
//  5. otherwise skip blanks, then take a comma, or a CR with its LF, as the end.
#include "reading/reader.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sys/stat.h>

#include "core/errors.h"

namespace telai {

namespace {
constexpr int end_of_file = -1;
constexpr int cr = 13, lf = 10, eof_mark = 26, blank = 32, quote = 34, comma = 44;

bool directory_of_exists(const std::string& name) {
    std::size_t slash = name.find_last_of('/');
    if (slash == std::string::npos) return true;
    std::string dir = slash == 0 ? "/" : name.substr(0, slash);
    struct stat st{};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

DataReader::~DataReader() { close(); }

// Every failure names the file, as typed, in its note: `what` names the kind of
// file ("file dei dati").
std::FILE* DataReader::open_for_reading(const std::string& name, const std::string& what) {
    const std::string where = what + " " + name;
    if (name.empty()) fatal_error("Bad file name", what + " senza nome");
    struct stat st{};
    if (::stat(name.c_str(), &st) != 0) {
        if (errno == ENAMETOOLONG) fatal_error("Bad file name", where);
        if (errno == ENOENT && !directory_of_exists(name)) fatal_error("Path not found", where);
        if (errno == ENOTDIR) fatal_error("Path not found", where);
        if (errno == EACCES) fatal_error("Path/File access error", where);
        fatal_error("File not found", where);
    }
    if (S_ISDIR(st.st_mode)) fatal_error("Path/File access error", where);
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) fatal_error("Bad file name", where);
    // A FIFO opens when its writer comes; a signal while waiting is a break.
    std::FILE* fp = nullptr;
    while (!(fp = std::fopen(name.c_str(), "rbe")) && errno == EINTR) check_break();
    if (!fp) fatal_error(errno == EACCES ? "Path/File access error" : "File not found", where);
    return fp;
}

void DataReader::open(const std::string& name) { open(name, "file dei dati"); }

void DataReader::open(const std::string& name, const std::string& what) {
    close();
    identity_ = {};
    fp_ = open_for_reading(name, what);
    struct stat opened{};
    if (::fstat(::fileno(fp_), &opened) == 0) identity_ = identity_of(opened);
    open_ = true;
    from_text_ = false;
    start_source();
}

bool DataReader::is_same_file(const std::string& path) const {
    return open_ && !from_text_ && identity_.same_as(identity_of(path));
}

void DataReader::open_text(const std::string& contents) {
    close();
    identity_ = {};
    text_ = contents;
    text_pos_ = 0;
    from_text_ = true;
    open_ = true;
    start_source();
}

// Some editors open a UTF-8 file with a byte-order mark: it is not data. Three
// bytes are read ahead to look for it, and given back when they are data.
void DataReader::start_source() {
    raw_peek_ = -2; pending_lf_ = 0; last_raw_ = -1; ended_ = false;
    line_ = 1; column_ = 1; last_source_byte_ = -1; last_value_line_ = 0;
    lead_.clear();
    static const std::string byte_order_mark = "\xEF\xBB\xBF";
    for (std::size_t i = 0; i < byte_order_mark.size(); ++i) {
        int c = EOF;
        if (from_text_) {
            if (text_pos_ < text_.size()) c = static_cast<unsigned char>(text_[text_pos_++]);
        } else {
            c = file_byte();
        }
        if (c == EOF) break;
        lead_.push_back(static_cast<char>(c));
        if (lead_.back() != byte_order_mark[i]) break;
    }
    if (lead_ == byte_order_mark) lead_.clear();
}

void DataReader::close() {
    if (fp_) std::fclose(fp_);
    fp_ = nullptr;
    open_ = false;
    from_text_ = false;
    text_.clear();
}

// Byte source: the file's bytes up to the physical end or the first byte 26.
inline int DataReader::raw_peek() {
    if (raw_peek_ == -2) {
        int c = end_of_file;
        if (!ended_) {
            if (!lead_.empty()) {
                c = static_cast<unsigned char>(lead_[0]);
                lead_.erase(0, 1);
            } else if (from_text_) {
                if (text_pos_ < text_.size()) c = static_cast<unsigned char>(text_[text_pos_++]);
            } else if (fp_) {
                c = file_byte();
                if (c == EOF) c = end_of_file;
            }
            if (c == eof_mark) { ended_ = true; c = end_of_file; }
            if (c == end_of_file) ended_ = true;
        }
        raw_peek_ = c;
    }
    return raw_peek_;
}

// One byte of the file. A signal that interrupts the reading of a pipe is a break,
// never the end of the data.
int DataReader::file_byte() {
    for (;;) {
        const int c = getc_unlocked(fp_);   // one reader per file: no locking per byte
        if (c != EOF || !std::ferror(fp_) || errno != EINTR) return c;
        std::clearerr(fp_);
        check_break();
    }
}

// Taking a byte moves the place of the next one: a CR, or an LF not after a CR,
// starts a new line.
inline int DataReader::raw_get() {
    int c = raw_peek();
    raw_peek_ = -2;
    if (c == end_of_file) {
        raw_peek_ = end_of_file;
        return c;
    }
    if (c == cr || (c == lf && last_source_byte_ != cr)) {
        ++line_;
        column_ = 1;
    } else if (c != lf) {
        ++column_;
    }
    last_source_byte_ = c;
    return c;
}

// Line ends: a line feed that does not follow a carriage return is read as a
// carriage return and line feed, so a file saved with line feeds alone reads
// exactly like the same file saved with both.
inline int DataReader::peek() {
    if (pending_lf_) return lf;
    int c = raw_peek();
    if (c == lf && last_raw_ != cr) return cr;
    return c;
}

inline int DataReader::get() {
    if (pending_lf_) { pending_lf_ = 0; raw_get(); last_raw_ = lf; return lf; }
    int c = raw_peek();
    if (c == lf && last_raw_ != cr) {   // the CR standing for it; the LF comes next
        last_raw_ = cr;
        pending_lf_ = 1;
        return cr;
    }
    raw_get();
    last_raw_ = c;
    return c;
}

bool DataReader::at_end_of_data() {
    if (!open_) return true;
    return peek() == end_of_file;
}

// The look-ahead bytes first, then the rest of the source, which is put back where
// it was: the values after an empty line must read exactly as they would have.
bool DataReader::only_blanks_left() {
    if (!open_) return true;
    const auto blank_or_line_end = [](int c) { return c == blank || c == cr || c == lf; };
    const int next = peek();
    if (next == end_of_file) return true;
    if (!blank_or_line_end(next)) return false;
    for (const char ahead : lead_) {
        const int c = static_cast<unsigned char>(ahead);
        if (c == eof_mark) return true;
        if (!blank_or_line_end(c)) return false;
    }
    if (from_text_) {
        for (std::size_t i = text_pos_; i < text_.size(); ++i) {
            const int c = static_cast<unsigned char>(text_[i]);
            if (c == eof_mark) return true;
            if (!blank_or_line_end(c)) return false;
        }
        return true;
    }
    const long here = std::ftell(fp_);
    if (here < 0) {
        // A pipe: the bytes looked at wait in the look-ahead until they are read.
        for (int c = file_byte(); c != EOF; c = file_byte()) {
            lead_.push_back(static_cast<char>(c));
            if (c == eof_mark) return true;
            if (!blank_or_line_end(c)) return false;
        }
        return true;
    }
    bool only_blanks = true;
    for (int c = std::getc(fp_); c != EOF && c != eof_mark; c = std::getc(fp_)) {
        if (!blank_or_line_end(c)) { only_blanks = false; break; }
    }
    if (std::fseek(fp_, here, SEEK_SET) != 0) return false;
    return only_blanks;
}

// Steps 1 to 3: the characters of the next value, stopping in front of its separator.
std::string DataReader::collect(bool number) {
    check_break();
    ended_at_comma_ = false;
    if (!open_) fatal_error("Input past end of file");
    while (peek() == blank) get();
    if (peek() == end_of_file) fatal_error("Input past end of file");
    value_ = ValueRead{};
    value_.line = line_;
    value_.column = column_;
    last_value_line_ = line_;

    std::string value;
    // Only a text opens with a quote; in a number a quote is a character like any
    // other, so the value ends at its separator and converts to 0.
    if (!number && peek() == quote) {
        get();
        for (int c = get(); c != end_of_file && c != quote; c = get())
            if (c != 0) value.push_back(static_cast<char>(c));
        return value;   // step 5 follows the closing quote
    }
    // The characters are gathered a few at a time before they go into the value.
    char gathered[32];
    std::size_t held = 0;
    auto keep = [&](int c) {
        if (held == sizeof gathered) {
            value.append(gathered, held);
            held = 0;
        }
        gathered[held++] = static_cast<char>(c);
    };
    // While no line end is pending, the ordinary characters come straight from the
    // file (the look-ahead byte first), each taken as get() takes it, its column
    // counted; the first other byte becomes the look-ahead, as peek() makes it, for
    // the steps below.
    auto ordinary = [number](int c) {
        return c != end_of_file && c != eof_mark && c != comma && c != cr && c != lf && c != 0 &&
               !(number && c == blank);
    };
    if (fp_ && !from_text_ && lead_.empty() && !pending_lf_ && raw_peek_ != -2 && ordinary(raw_peek_)) {
        int c = raw_peek_;
        for (;;) {
            keep(c);
            last_raw_ = c;
            last_source_byte_ = c;
            ++column_;
            c = getc_unlocked(fp_);
            if (c == EOF) c = end_of_file;
            if (!ordinary(c)) break;
        }
        if (c == end_of_file || c == eof_mark) {
            ended_ = true;
            c = end_of_file;
        }
        raw_peek_ = c;
    }
    for (;;) {
        int c = peek();
        if (c == end_of_file || c == comma || c == cr || (number && c == blank)) break;
        get();
        if (c == 0) continue;
        if (c == lf) {
            // A line feed inside a value: kept in a number (the conversion ignores
            // it), dropped in a text; a carriage return right after it is dropped too.
            if (number) keep(lf);
            if (peek() == cr) get();
            continue;
        }
        keep(c);
    }
    value.append(gathered, held);
    if (peek() == comma) { get(); ended_at_comma_ = true; }
    return value;
}

// Step 5: what ends a value that did not end at a comma.
void DataReader::finish_value() {
    while (peek() == blank) get();
    int c = peek();
    if (c == comma) { get(); return; }
    if (c == cr) {
        get();
        if (peek() == lf) get();
    }
}

void DataReader::trace_value(const Meaning& meaning) {
    if (trace_) trace_->write(value_, meaning);
}

float DataReader::read_number(const Meaning& meaning) {
    std::string value = collect(true);
    if (!ended_at_comma_) finish_value();
    value_.text = value;
    value_.is_number = true;
    value_.number = convert_number(value);
    trace_value(meaning);
    return value_.number;
}

std::string DataReader::read_text(const Meaning& meaning) {
    bool quoted = false;
    {
        // Peek past the blanks to see whether the value opens with a quote.
        while (open_ && peek() == blank) get();
        quoted = open_ && peek() == quote;
    }
    std::string value = collect(false);
    if (!ended_at_comma_) finish_value();
    if (!quoted)
        while (!value.empty() && value.back() == ' ') value.pop_back();
    value_.text = quoted ? "\"" + value + "\"" : value;
    trace_value(meaning);
    return value;
}

namespace {

// The common value of at most nine digits, no exponent and no blank, whose digits
// make a whole number d below 2^24 and whose point stands at most ten places from
// the end: d and 10^k are exact floats, so d / 10^k in single precision is
// rounded once, to the float strtof gives.
bool convert_short_number(const std::string& value, float& result) {
    static constexpr float powers_of_ten[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    const std::size_t n = value.size();
    std::size_t i = 0;
    bool negative = false;
    if (i < n && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
    std::uint32_t digits = 0;
    int significant = 0, decimals = 0;
    bool any_digit = false, point = false;
    for (; i < n; ++i) {
        const char ch = value[i];
        if (ch >= '0' && ch <= '9') {
            any_digit = true;
            if (digits != 0 || ch != '0') ++significant;
            if (significant > 9) return false;
            digits = digits * 10 + static_cast<std::uint32_t>(ch - '0');
            if (point) ++decimals;
        } else if (ch == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!any_digit || digits >= (1u << 24) || decimals > 10) return false;
    // Whatever follows must end the number as it stands: no exponent, and no blank
    // or line end, which the general way takes out of the value first.
    for (; i < n; ++i) {
        const char ch = value[i];
        if (ch == 'E' || ch == 'e' || ch == 'D' || ch == 'd' || ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r')
            return false;
    }
    const float v = static_cast<float>(digits) / powers_of_ten[decimals];
    result = negative ? -v : v;
    return true;
}

}  // namespace

float convert_number(const std::string& value) {
    if (float v = 0; convert_short_number(value, v)) return v;
    std::string clean;
    for (char ch : value) {
        if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r') continue;
        clean.push_back((ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch);
    }
    std::string number;
    std::size_t i = 0;
    if (i < clean.size() && (clean[i] == '+' || clean[i] == '-')) number.push_back(clean[i++]);
    bool digits = false, point = false;
    for (; i < clean.size(); ++i) {
        char ch = clean[i];
        if (ch >= '0' && ch <= '9') { number.push_back(ch); digits = true; }
        else if (ch == '.' && !point) { number.push_back(ch); point = true; }
        else break;
    }
    if (!digits) return 0.0f;
    if (i < clean.size() && (clean[i] == 'E' || clean[i] == 'D')) {
        std::string exponent = "E";
        std::size_t j = i + 1;
        if (j < clean.size() && (clean[j] == '+' || clean[j] == '-')) exponent.push_back(clean[j++]);
        bool exp_digits = false;
        for (; j < clean.size() && clean[j] >= '0' && clean[j] <= '9'; ++j) {
            exponent.push_back(clean[j]);
            exp_digits = true;
        }
        if (exp_digits) number += exponent;
    }
    errno = 0;
    float v = std::strtof(number.c_str(), nullptr);
    if (std::isinf(v)) fatal_error("Overflow");
    return v;
}

}  // namespace telai
