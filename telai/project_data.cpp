/*
 * Reads the optional [progetto] table into a ProjectData, one text per key, for the title page of
 * the report. read_project passes each key through text_of, which accepts, converts or refuses its
 * value; a refusal goes to bad_input with the file and the line of the offending node.
 */
#include "project_data.h"

#include <cstdio>

#include "failures.h"

namespace catena {

// The same six names are written out again in read_project: a new key belongs in both places, or
// it is either refused as unknown or accepted and not read.
const std::vector<std::string_view> project_keys = {"opera", "committente", "progettista", "luogo", "data", "note"};

namespace {

long line_of(const toml::node& n) { return static_cast<long>(n.source().begin.line); }

// A TOML date written as the title page writes dates: day/month/year.
std::string date_text(const toml::date& d) {
    // Room for the widest values the TOML fields can hold, 3 + 3 + 5 digits with two slashes and
    // the final zero; 5 March 2024 gives "05/03/2024".
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04u", static_cast<unsigned>(d.day), static_cast<unsigned>(d.month),
                  static_cast<unsigned>(d.year));
    return text;
}

// A missing key gives "", the same as a key written with an empty text.
std::string text_of(const toml::table& table, const char* key, const std::string& file) {
    const toml::node* n = table.get(key);
    if (!n) return "";
    // Only "data" may be an unquoted date; under another key a date is no string and is refused
    // below.
    if (const auto* d = n->as_date(); d && std::string_view(key) == "data") return date_text(d->get());
    const auto* s = n->as_string();
    if (!s) bad_input(file, line_of(*n), "la chiave \"" + std::string(key) + "\" di [progetto] deve essere un testo fra virgolette");
    const std::string& text = s->get();
    // "note" may run over several lines; the others stand on one line of the title page.
    if (std::string_view(key) != "note" && text.find_first_of("\r\n") != std::string::npos)
        bad_input(file, line_of(*n), "la chiave \"" + std::string(key) + "\" di [progetto] deve stare su una riga");
    return text;
}

}  // namespace

ProjectData read_project(const toml::table& root, const std::string& file) {
    const toml::node* n = root.get("progetto");
    if (!n) return {};
    const toml::table* table = n->as_table();
    if (!table) bad_input(file, line_of(*n), "\"progetto\" deve essere una tabella [progetto]");
    ProjectData p;
    p.work = text_of(*table, "opera", file);
    p.client = text_of(*table, "committente", file);
    p.designer = text_of(*table, "progettista", file);
    p.place = text_of(*table, "luogo", file);
    p.date = text_of(*table, "data", file);
    p.notes = text_of(*table, "note", file);
    return p;
}

}  // namespace catena
