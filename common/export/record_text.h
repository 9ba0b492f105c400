// The JSON text of one record of results, written as it goes: at the table limits
// the records of many load cases hold hundreds of thousands of objects, and
// building them as Json values first costs more than the analysis. Numbers are
// the shortest text that reads back to the same float; whole numbers are
// integers; a comma goes before every value but the first of its list or object.
#pragma once
#include <charconv>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>

#include "export/shortest_float.h"

namespace telai {

class RecordText {
public:
    explicit RecordText(std::size_t reserve) { text_.resize(reserve > 64 ? reserve : 64); }
    // "name": the key of the value that follows.
    RecordText& key(const char* name) {
        separate();
        const std::size_t length = std::strlen(name);
        char* at = room(length + 3);
        *at++ = '"';
        std::memcpy(at, name, length);
        at += length;
        *at++ = '"';
        *at++ = ':';
        size_ = static_cast<std::size_t>(at - text_.data());
        return *this;
    }
    RecordText& number(float v) {
        separate();
        char* at = room(shortest_float_room);
        size_ = static_cast<std::size_t>(write_shortest_float(at, v) - text_.data());
        return value_written();
    }
    // A figure the report leaves out (a dash) is null.
    RecordText& number(std::optional<float> v) {
        if (v) return number(*v);
        separate();
        put("null", 4);
        return value_written();
    }
    RecordText& whole(long n) {
        separate();
        char* at = room(24);
        size_ = static_cast<std::size_t>(std::to_chars(at, at + 24, n).ptr - text_.data());
        return value_written();
    }
    // A short name of the program's own ("x", "y"): no character to escape.
    RecordText& name(const char* text) {
        separate();
        put('"');
        put(text, std::strlen(text));
        put('"');
        return value_written();
    }
    // A text of the user's (a name), UTF-8: quoted, its quotes, backslashes and
    // control characters escaped.
    RecordText& text(const std::string& utf8) {
        separate();
        put('"');
        for (const char c : utf8) {
            if (c == '"' || c == '\\') {
                put('\\');
                put(c);
            } else if (static_cast<unsigned char>(c) < 0x20) {
                static const char hex[] = "0123456789abcdef";
                const char escaped[] = {'\\', 'u', '0', '0', hex[(c >> 4) & 0xF], hex[c & 0xF]};
                put(escaped, sizeof escaped);
            } else {
                put(c);
            }
        }
        put('"');
        return value_written();
    }
    RecordText& open_object() { return open('{'); }
    RecordText& close_object() { return close('}'); }
    RecordText& open_list() { return open('['); }
    RecordText& close_list() { return close(']'); }
    std::string take() {
        text_.resize(size_);
        size_ = 0;
        return std::move(text_);
    }

private:
    // The text is kept in a string as long as it has room, its first size_ bytes
    // written: each value is put in place without a test per character.
    char* room(std::size_t bytes) {
        if (text_.size() - size_ < bytes) text_.resize(2 * text_.size() + bytes);
        return text_.data() + size_;
    }
    void put(char c) {
        *room(1) = c;
        ++size_;
    }
    void put(const char* bytes, std::size_t length) {
        std::memcpy(room(length), bytes, length);
        size_ += length;
    }
    void separate() {
        if (after_value_) put(',');
        after_value_ = false;
    }
    RecordText& value_written() {
        after_value_ = true;
        return *this;
    }
    RecordText& open(char bracket) {
        separate();
        put(bracket);
        return *this;
    }
    RecordText& close(char bracket) {
        put(bracket);
        return value_written();
    }
    std::string text_;
    std::size_t size_ = 0;      // bytes written
    bool after_value_ = false;  // a value ends the text: the next one needs a comma
};

}  // namespace telai
