#include "document_reader.h"

#include <simdjson.h>

#include <algorithm>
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
namespace ondemand = simdjson::ondemand;

[[noreturn]] void refuse(const std::string& what) { throw std::runtime_error("documento JSON non valido: " + what); }

// What a fault of the text found by simdjson is, in a few words.
std::string fault_text(simdjson::error_code fault) {
    switch (fault) {
    case simdjson::EMPTY: return "documento vuoto";
    case simdjson::UTF8_ERROR: return "UTF-8 non valido";
    case simdjson::UNESCAPED_CHARS: return "carattere di controllo in una stringa";
    case simdjson::UNCLOSED_STRING: return "stringa non chiusa";
    case simdjson::STRING_ERROR: return "stringa non valida (escape o surrogato)";
    case simdjson::NUMBER_ERROR: return "numero non valido";
    case simdjson::T_ATOM_ERROR:
    case simdjson::F_ATOM_ERROR:
    case simdjson::N_ATOM_ERROR: return "valore sconosciuto";
    case simdjson::TRAILING_CONTENT: return "testo dopo il documento";
    case simdjson::DEPTH_ERROR: return "annidamento troppo profondo";
    case simdjson::CAPACITY: return "documento troppo grande";
    case simdjson::MEMALLOC: return "memoria esaurita";
    default: return "struttura non valida";
    }
}

void check(simdjson::error_code fault) {
    if (fault != simdjson::SUCCESS) refuse(fault_text(fault));
}

template <typename T>
T checked(simdjson::simdjson_result<T>&& result) {
    T value;
    check(std::move(result).get(value));
    return value;
}

// The text of a value as it stands in the document (simdjson gives it with the
// blanks after it), without them.
std::string_view token_text(std::string_view token) {
    while (!token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r'))
        token.remove_suffix(1);
    return token;
}
std::string_view token_text(simdjson::simdjson_result<std::string_view>&& token) { return token_text(checked(std::move(token))); }

// The tree of a document walked by simdjson: `Node` is the document itself at the
// root (simdjson reads a lone scalar there apart) and a value below it.
class TreeBuilder {
public:
    template <typename Node>
    Json value(Node& node, std::size_t depth) {
        switch (checked(node.type())) {
        case ondemand::json_type::object: return object(node, depth + 1);
        case ondemand::json_type::array: return array(node, depth + 1);
        case ondemand::json_type::string: return Json(std::string(checked(node.get_string())));
        case ondemand::json_type::boolean: return Json(checked(node.get_bool()));
        case ondemand::json_type::null:
            if (!checked(node.is_null())) refuse("valore sconosciuto");
            return Json(nullptr);
        case ondemand::json_type::number: return number(node);
        }
        refuse("valore sconosciuto");
    }

private:
    // The members of the objects being read, innermost last: each object takes
    // its own from the end once they are all read, so that their keys are moved
    // into place once, never copied as a growing object would copy them.
    std::vector<std::pair<std::string, Json>> members_;

    template <typename Node>
    Json object(Node& node, std::size_t depth) {
        if (depth > deepest_nesting) refuse("annidamento troppo profondo");
        ondemand::object members = checked(node.get_object());
        const std::size_t first = members_.size();
        for (auto read : members) {
            ondemand::field field = checked(std::move(read));
            std::string key(checked(field.unescaped_key()));
            Json member = value(field.value(), depth);
            add_member(first, std::move(key), std::move(member));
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

    template <typename Node>
    Json array(Node& node, std::size_t depth) {
        if (depth > deepest_nesting) refuse("annidamento troppo profondo");
        ondemand::array items_read = checked(node.get_array());
        Json j(Json::value_t::array);
        auto& items = j.get_ref<Json::array_t&>();
        for (auto read : items_read) {
            ondemand::value item = checked(std::move(read));
            items.push_back(value(item, depth));
        }
        return j;
    }

    // A number checked by simdjson, then read from its own digits: a whole number
    // an integer when it fits its 64 bits (unsigned without a sign), else a float
    // rounded once from the digits to the nearest float, as strtof rounds
    // (simdjson's double made a float would round twice).
    template <typename Node>
    static Json number(Node& node) {
        const std::string_view token = token_text(node.raw_json_token());
        check(node.get_double().error());   // the grammar (get_number refuses integers past 64 bits)
        const char* first = token.data();
        const char* last = token.data() + token.size();
        const bool whole = std::none_of(token.begin(), token.end(), [](char c) { return c == '.' || c == 'e' || c == 'E'; });
        if (whole && token.front() == '-') {
            std::int64_t n = 0;
            if (std::from_chars(first, last, n).ec == std::errc()) return Json(n);
        } else if (whole) {
            std::uint64_t n = 0;
            if (std::from_chars(first, last, n).ec == std::errc()) return Json(n);
        }
        // Out of the range of the floats, strtof's own result (infinite, or a tiny one).
        float f = 0;
        if (std::from_chars(first, last, f).ec != std::errc()) f = std::strtof(std::string(token).c_str(), nullptr);
        if (!std::isfinite(f)) refuse("numero fuori dai limiti");
        return Json(f);
    }
};

}  // namespace

telai::Json read_json_document(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const simdjson::padded_string padded(text);
    ondemand::parser parser;
    ondemand::document document = checked(parser.iterate(padded));
    Json tree = TreeBuilder().value(document, 0);
    // Past the end, simdjson has no place to give.
    if (document.current_location().error() != simdjson::OUT_OF_BOUNDS) refuse("testo dopo il documento");
    return tree;
}

}  // namespace catena
