#include "document_reader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace catena {

namespace {

using telai::Json;

[[noreturn]] void refuse(std::size_t at, const char* what) {
    throw std::runtime_error("documento JSON non valido al byte " + std::to_string(at + 1) + ": " + what);
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    Json document() {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
        Json value = next_value(0);
        skip_blanks();
        if (at_ != text_.size()) refuse(at_, "testo dopo il documento");
        return value;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    // The members of the objects being read, innermost last: each object takes
    // its own from the end once they are all read, so that their keys are moved
    // into place once, never copied as a growing object would copy them.
    std::vector<std::pair<std::string, Json>> members_;

    bool at_end() const { return at_ >= text_.size(); }
    char current() const { return text_[at_]; }

    void skip_blanks() {
        while (!at_end() && (current() == ' ' || current() == '\t' || current() == '\n' || current() == '\r')) ++at_;
    }

    void expect(char c, const char* what) {
        skip_blanks();
        if (at_end() || current() != c) refuse(at_, what);
        ++at_;
    }

    Json next_value(std::size_t depth) {
        skip_blanks();
        if (at_end()) refuse(at_, "manca un valore");
        switch (current()) {
        case '{': return object(depth + 1);
        case '[': return array(depth + 1);
        case '"': return Json(string());
        case 't': return literal("true", Json(true));
        case 'f': return literal("false", Json(false));
        case 'n': return literal("null", Json(nullptr));
        default: return number();
        }
    }

    Json literal(std::string_view word, Json value) {
        if (text_.substr(at_, word.size()) != word) refuse(at_, "valore sconosciuto");
        at_ += word.size();
        return value;
    }

    Json object(std::size_t depth) {
        if (depth > deepest_nesting) refuse(at_, "annidamento troppo profondo");
        ++at_;   // {
        const std::size_t first = members_.size();
        skip_blanks();
        if (!at_end() && current() == '}') {
            ++at_;
            return Json(Json::value_t::object);
        }
        for (;;) {
            skip_blanks();
            if (at_end() || current() != '"') refuse(at_, "manca il nome di un membro");
            std::string key = string();
            expect(':', "manca ':' dopo il nome di un membro");
            Json value = next_value(depth);
            add_member(first, std::move(key), std::move(value));
            skip_blanks();
            if (at_end()) refuse(at_, "oggetto non chiuso");
            if (current() == ',') {
                ++at_;
                continue;
            }
            if (current() != '}') refuse(at_, "manca ',' o '}'");
            ++at_;
            break;
        }
        Json j(Json::value_t::object);
        auto& object = j.get_ref<Json::object_t&>();
        object.reserve(members_.size() - first);
        for (std::size_t i = first; i < members_.size(); ++i)
            object.emplace_back(std::move(members_[i].first), std::move(members_[i].second));
        members_.resize(first);
        return j;
    }

    // A key given again takes the new value in its first place.
    void add_member(std::size_t first, std::string key, Json value) {
        for (std::size_t i = first; i < members_.size(); ++i)
            if (members_[i].first == key) {
                members_[i].second = std::move(value);
                return;
            }
        members_.emplace_back(std::move(key), std::move(value));
    }

    Json array(std::size_t depth) {
        if (depth > deepest_nesting) refuse(at_, "annidamento troppo profondo");
        ++at_;   // [
        Json j(Json::value_t::array);
        auto& items = j.get_ref<Json::array_t&>();
        skip_blanks();
        if (!at_end() && current() == ']') {
            ++at_;
            return j;
        }
        for (;;) {
            items.push_back(next_value(depth));
            skip_blanks();
            if (at_end()) refuse(at_, "elenco non chiuso");
            if (current() == ',') {
                ++at_;
                continue;
            }
            if (current() != ']') refuse(at_, "manca ',' o ']'");
            ++at_;
            return j;
        }
    }

    // A string from its opening quote: escapes resolved, UTF-8 checked.
    std::string string() {
        ++at_;   // "
        std::string out;
        for (;;) {
            // The plain run up to the next quote, escape, control or non-ASCII byte.
            const std::size_t start = at_;
            while (!at_end()) {
                const auto c = static_cast<unsigned char>(current());
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++at_;
            }
            out.append(text_, start, at_ - start);
            if (at_end()) refuse(at_, "stringa non chiusa");
            const auto c = static_cast<unsigned char>(current());
            if (c == '"') {
                ++at_;
                return out;
            }
            if (c < 0x20) refuse(at_, "carattere di controllo in una stringa");
            if (c == '\\') escape(out);
            else utf8_sequence(out);
        }
    }

    void escape(std::string& out) {
        ++at_;   // backslash
        if (at_end()) refuse(at_, "stringa non chiusa");
        const char c = current();
        ++at_;
        switch (c) {
        case '"': out += '"'; return;
        case '\\': out += '\\'; return;
        case '/': out += '/'; return;
        case 'b': out += '\b'; return;
        case 'f': out += '\f'; return;
        case 'n': out += '\n'; return;
        case 'r': out += '\r'; return;
        case 't': out += '\t'; return;
        case 'u': break;
        default: refuse(at_ - 1, "sequenza di escape sconosciuta");
        }
        unsigned code = hex_quad();
        if (code >= 0xDC00 && code <= 0xDFFF) refuse(at_, "surrogato basso senza il suo alto");
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (text_.substr(at_, 2) != "\\u") refuse(at_, "surrogato alto senza il suo basso");
            at_ += 2;
            const unsigned low = hex_quad();
            if (low < 0xDC00 || low > 0xDFFF) refuse(at_, "surrogato alto senza il suo basso");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        append_utf8(out, code);
    }

    unsigned hex_quad() {
        unsigned code = 0;
        for (int i = 0; i < 4; ++i, ++at_) {
            if (at_end()) refuse(at_, "escape \\u incompleto");
            const char c = current();
            unsigned digit = 0;
            if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
            else refuse(at_, "escape \\u incompleto");
            code = code * 16 + digit;
        }
        return code;
    }

    static void append_utf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // One well-formed UTF-8 sequence (no overlong form, no surrogate, at most
    // U+10FFFF), copied as it is.
    void utf8_sequence(std::string& out) {
        const auto lead = static_cast<unsigned char>(current());
        unsigned char low = 0x80, high = 0xBF;   // the range of the second byte
        std::size_t length = 0;
        if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
        else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
        else refuse(at_, "UTF-8 non valido");
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
        if (at_ + length > text_.size()) refuse(at_, "UTF-8 non valido");
        for (std::size_t i = 1; i < length; ++i) {
            const auto c = static_cast<unsigned char>(text_[at_ + i]);
            if (i == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) refuse(at_ + i, "UTF-8 non valido");
        }
        out.append(text_, at_, length);
        at_ += length;
    }

    bool digit_here() const { return !at_end() && current() >= '0' && current() <= '9'; }

    // -? (0 | [1-9][0-9]*) (.[0-9]+)? ([eE][+-]?[0-9]+)?: a whole number an
    // integer when it fits its 64 bits (unsigned without a sign), else a float.
    Json number() {
        const std::size_t start = at_;
        const bool negative = current() == '-';
        if (negative) ++at_;
        if (!digit_here()) refuse(at_, "valore sconosciuto");
        if (current() == '0') ++at_;
        else
            while (digit_here()) ++at_;
        bool whole = true;
        if (!at_end() && current() == '.') {
            whole = false;
            ++at_;
            if (!digit_here()) refuse(at_, "manca una cifra dopo il punto");
            while (digit_here()) ++at_;
        }
        if (!at_end() && (current() == 'e' || current() == 'E')) {
            whole = false;
            ++at_;
            if (!at_end() && (current() == '+' || current() == '-')) ++at_;
            if (!digit_here()) refuse(at_, "manca una cifra nell'esponente");
            while (digit_here()) ++at_;
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + at_;
        if (whole && negative) {
            std::int64_t n = 0;
            if (std::from_chars(first, last, n).ec == std::errc()) return Json(n);
        } else if (whole) {
            std::uint64_t n = 0;
            if (std::from_chars(first, last, n).ec == std::errc()) return Json(n);
        }
        // Rounded once to the nearest float, as strtof rounds; out of the range
        // of the floats, strtof's own result (infinite, or a tiny one).
        float f = 0;
        if (std::from_chars(first, last, f).ec != std::errc()) f = std::strtof(std::string(first, last).c_str(), nullptr);
        if (!std::isfinite(f)) refuse(start, "numero fuori dai limiti");
        return Json(f);
    }
};

}  // namespace

telai::Json read_json_document(std::string_view text) { return Reader(text).document(); }

}  // namespace catena
