/*
 * Adds a key to JSON text that is already dumped, without parsing it, so the members already there
 * keep their exact characters. The new value is written recursively, with its own formatting for
 * the doubles.
 */
#include "document_doubles.h"

#include <charconv>

namespace catena {

namespace {

// 3 becomes "3.0", while 1e+22 already shows by its exponent that it is a real.
std::string number_text(double v) {
    char text[64];
    std::string s(text, std::to_chars(text, text + sizeof text, v).ptr);
    // A whole number keeps its point, as the rest of the document writes one.
    if (s.find_first_of(".en") == std::string::npos) s += ".0";
    return s;
}

// The caller has already written whatever precedes the value on its line, so `indent` applies only
// to the lines that follow. Empty containers fall through to dump().
void write(std::string& out, const Doubles& j, int indent) {
    const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
    if (j.is_object() && !j.empty()) {
        out += "{\n";
        std::size_t i = 0;
        for (const auto& [key, value] : j.items()) {
            out += inner + Doubles(key).dump() + ": ";
            write(out, value, indent + 2);
            out += ++i < j.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<std::size_t>(indent), ' ') + "}";
    } else if (j.is_array() && !j.empty()) {
        out += "[\n";
        std::size_t i = 0;
        for (const Doubles& value : j) {
            out += inner;
            write(out, value, indent + 2);
            out += ++i < j.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<std::size_t>(indent), ' ') + "]";
    } else if (j.is_number_float()) {
        out += number_text(j.get<double>());
    } else {
        out += j.dump();
    }
}

}  // namespace

// The document must already hold a member, because the new key is always preceded by a comma.
std::string with_key(const std::string& document, const std::string& key, const Doubles& value) {
    // The document ends with "\n}": the new key goes before it.
    const std::size_t end = document.rfind('}');
    std::string text = document.substr(0, end);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    text += ",\n  " + Doubles(key).dump() + ": ";
    write(text, value, 2);
    return text + "\n}";
}

}  // namespace catena
