// What the messages on the building file say of one of its values: the line it
// stands on, and what kind of value it is, in Italian.
#pragma once
#include <string>

#include <toml++/toml.h>

namespace catena {

inline long line_of(const toml::node& n) { return static_cast<long>(n.source().begin.line); }

inline std::string kind_of(const toml::node& n) {
    switch (n.type()) {
    case toml::node_type::table: return "una tabella";
    case toml::node_type::array: return "un elenco";
    case toml::node_type::string: return "un testo";
    case toml::node_type::integer:
    case toml::node_type::floating_point: return "un numero";
    case toml::node_type::boolean: return "un valore logico";
    default: return "una data o un'ora";
    }
}

}  // namespace catena
