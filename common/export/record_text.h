// The JSON text of one record of results, written as it goes: at the table limits
// the records of many load cases hold hundreds of thousands of objects, and
// building them as Json values first costs more than the analysis. Numbers are
// the shortest text that reads back to the same float; whole numbers are
// integers; a comma goes before every value but the first of its list or object.
#pragma once
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>

namespace telai {

class RecordText {
public:
    explicit RecordText(std::size_t reserve) { text_.reserve(reserve); }
    // "name": the key of the value that follows.
    RecordText& key(const char* name) {
        separate();
        text_ += '"';
        text_ += name;
        text_ += "\":";
        return *this;
    }
    RecordText& number(float v) {
        separate();
        char digits[32];
        text_.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
        return value_written();
    }
    // A figure the report leaves out (a dash) is null.
    RecordText& number(std::optional<float> v) {
        if (v) return number(*v);
        separate();
        text_ += "null";
        return value_written();
    }
    RecordText& whole(long n) {
        separate();
        char digits[24];
        text_.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
        return value_written();
    }
    // A short name of the program's own ("x", "y"): no character to escape.
    RecordText& name(const char* text) {
        separate();
        text_ += '"';
        text_ += text;
        text_ += '"';
        return value_written();
    }
    // A text of the user's (a name), UTF-8: quoted, its quotes, backslashes and
    // control characters escaped.
    RecordText& text(const std::string& utf8) {
        separate();
        text_ += '"';
        for (const char c : utf8) {
            if (c == '"' || c == '\\') {
                text_ += '\\';
                text_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                static const char hex[] = "0123456789abcdef";
                text_ += "\\u00";
                text_ += hex[(c >> 4) & 0xF];
                text_ += hex[c & 0xF];
            } else {
                text_ += c;
            }
        }
        text_ += '"';
        return value_written();
    }
    RecordText& open_object() { return open('{'); }
    RecordText& close_object() { return close('}'); }
    RecordText& open_list() { return open('['); }
    RecordText& close_list() { return close(']'); }
    std::string take() { return std::move(text_); }

private:
    void separate() {
        if (after_value_) text_ += ',';
        after_value_ = false;
    }
    RecordText& value_written() {
        after_value_ = true;
        return *this;
    }
    RecordText& open(char bracket) {
        separate();
        text_ += bracket;
        return *this;
    }
    RecordText& close(char bracket) {
        text_ += bracket;
        return value_written();
    }
    std::string text_;
    bool after_value_ = false;  // a value ends the text: the next one needs a comma
};

}  // namespace telai
