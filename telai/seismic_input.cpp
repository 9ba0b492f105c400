/*
 * Turns the [sisma] table of a building file into a SeismicInput, or stops at the first error with
 * a message that names the file, the line and the key. read_seismic_action reads the table when it
 * names a code and passes each limit state's sub-table to read_limit_state;
 * refuse_action_without_code covers the table that names none. Both readers go through ActionKeys,
 * which joins the lookup, the type check and the range check of a key. check_seismic_building
 * comes last, since it needs the storeys and the eccentricity already read into the building.
 */
#include "seismic_input.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "failures.h"
#include "seismic_figures.h"
#include "toml_nodes.h"

namespace catena {

namespace {

// These two names are matched against the file and also quoted in the messages, so a change here
// alters both.
constexpr const char* ntc_name = "NTC2018";
constexpr const char* ec8_name = "EC8";

// The keys of the action at the top of [sisma], and its limit states.
constexpr std::string_view action_keys[] = {"norma", "suolo", "topografia", "smorzamento", "regolare_in_altezza",
                                            "q0", "q", "c1", "periodo", "tipo_spettro", "analisi",
                                            "limite_interpiano", "nu"};
// The order is that of sisma::LimitState: read_seismic_action casts an index of this array to the
// enum and takes index 2 as SLV.
constexpr const char* state_names[] = {"SLO", "SLD", "SLV", "SLC"};

// The keys of [sisma] or of one of its limit states, read as the chain's double
// figures; every message names the file, the line and the key.
class ActionKeys {
public:
    // The table and the file name are kept by reference and must outlive this object; only the
    // owner's name is stored as its own string.
    ActionKeys(const toml::table& table, const std::string& file, std::string owner, long line)
        : table_(table), file_(file), owner_(std::move(owner)), line_(line) {}

    const toml::node* find(const char* key) const { return table_.get(key); }
    long line() const { return line_; }
    const std::string& owner() const { return owner_; }

    // It never returns, so callers may go on to use a value without a second test once the bad
    // case has been sent here.
    [[noreturn]] void wrong(const toml::node& n, const char* key, const std::string& text) const {
        bad_input(file_, line_of(n), "la chiave \"" + std::string(key) + "\" della tabella " + owner_ + " " + text);
    }
    // An absent key has no line of its own, so the message points at the line of the table.
    [[noreturn]] void missing(const char* key, const std::string& what) const {
        bad_input(file_, line_, "manca la chiave \"" + std::string(key) + "\" della tabella " + owner_ + " (" + what + ")");
    }

    // An absent key gives nullopt, while a present key of the wrong type is an error. This lets
    // optional keys keep the default already in the structure.
    std::optional<double> number(const char* key) const {
        const toml::node* n = find(key);
        if (!n) return std::nullopt;
        double v = 0;
        // TOML keeps 1 and 1.0 as different types; both are accepted, so "q = 3" works like "q =
        // 3.0".
        if (const auto* i = n->as_integer()) v = static_cast<double>(i->get());
        else if (const auto* f = n->as_floating_point()) v = f->get();
        else wrong(*n, key, "deve essere un numero, non " + kind_of(*n));
        // TOML can write inf and nan as floats. They are stopped here because a nan would pass the
        // comparisons with the upper bounds in within.
        if (!std::isfinite(v)) wrong(*n, key, "deve essere un numero finito");
        return v;
    }

    double needed_number(const char* key, const std::string& what) const {
        const std::optional<double> v = number(key);
        if (!v) missing(key, what);
        return *v;
    }

    // `v` of `key` within low < v <= high (or low <= v when `low_included`).
    void within(const char* key, double v, double low, bool low_included, double high, const std::string& range) const {
        // The key must be present, since the messages take their line from its node. With low = 0
        // excluded a value of 0 is refused; with low = 1 included a value of 1 passes. HUGE_VAL as
        // `high` means no upper bound.
        if (low_included ? v < low : !(v > low)) wrong(*find(key), key, "deve essere " + range + ", non " + shortest(v));
        if (v > high) wrong(*find(key), key, "deve essere " + range + ", non " + shortest(v));
    }

    std::optional<std::string> text(const char* key) const {
        const toml::node* n = find(key);
        if (!n) return std::nullopt;
        const auto* s = n->as_string();
        if (!s) wrong(*n, key, "deve essere un testo fra virgolette, non " + kind_of(*n));
        return s->get();
    }

    // The position of the value of `key` in `choices`.
    std::size_t choice(const char* key, std::initializer_list<const char*> choices, const std::string& what) const {
        // The key must be known to exist before this call, as the optional text is dereferenced
        // directly; callers report a missing key first.
        const std::string value = *text(key);
        std::string listed;
        std::size_t i = 0;
        // The position returned is what callers cast to an enum, so the order of `choices`
        // matters. `i` is raised before the separator is chosen, so the last name gets " o ": "A",
        // "B", "C", "D" o "E".
        for (const char* c : choices) {
            if (value == c) return i;
            ++i;
            listed += std::string(listed.empty() ? "" : i == choices.size() ? " o " : ", ") + "\"" + c + "\"";
        }
        wrong(*find(key), key, "deve essere " + what + " " + listed + ", non \"" + value + "\"");
    }

    // A key of the other code.
    void refuse(const char* key, const char* code) const {
        // Call this before `only` where that list leaves the key out, otherwise the user reads
        // "unknown key" instead of learning which code the key belongs to.
        if (const toml::node* n = find(key)) wrong(*n, key, std::string("vale solo con norma = \"") + code + "\"");
    }

    // Stops at the first key that is not in `known`, so a misspelt optional key is reported rather
    // than silently replaced by its default.
    void only(std::initializer_list<std::string_view> known) const {
        for (auto&& [key, value] : table_) {
            bool found = false;
            for (std::string_view k : known) found = found || key.str() == k;
            if (!found)
                bad_input(file_, static_cast<long>(key.source().begin.line),
                          "chiave sconosciuta \"" + std::string(key.str()) + "\" della tabella " + owner_);
        }
    }

private:
    const toml::table& table_;
    const std::string& file_;
    std::string owner_;   // "[sisma]", "[sisma.SLV]"
    long line_;
};

// Accepts either a category or the coefficient itself. A number sets ST alone; a category sets ST
// and also records its name in `topography`.
void read_topography(const ActionKeys& keys, SeismicInput& a) {
    const toml::node* n = keys.find("topografia");
    if (!n) keys.missing("topografia", "la categoria topografica \"T1\" ... \"T4\" o il coefficiente ST");
    const char* range = "una categoria topografica \"T1\", \"T2\", \"T3\" o \"T4\", oppure il coefficiente ST "
                        "come numero da 1 a 1.4";
    if (n->is_number()) {
        a.site.ST = *keys.number("topografia");
        keys.within("topografia", a.site.ST, 1.0, true, 1.4, range);
        return;
    }
    if (!n->is_string()) keys.wrong(*n, "topografia", std::string("deve essere ") + range + ", non " + kind_of(*n));
    // Indexed by the category's number less one: "T3" is found at i = 2 and gives ST = 1.2, the
    // same as "T2".
    static constexpr double amplification[] = {1.0, 1.2, 1.2, 1.4};
    const std::string value = *keys.text("topografia");
    for (std::size_t i = 0; i < 4; ++i)
        if (value == "T" + std::to_string(i + 1)) {
            a.topography = value;
            a.site.ST = amplification[i];
            return;
        }
    keys.wrong(*n, "topografia", std::string("deve essere ") + range + ", non \"" + value + "\"");
}

SeismicLimitState read_limit_state(const toml::table& table, const std::string& file, const char* name,
                                   sisma::LimitState state, sisma::Code code) {
    // Errors about a missing key point at the line of this sub-table, not at that of [sisma].
    const ActionKeys keys(table, file, std::string("[sisma.") + name + "]", line_of(table));
    SeismicLimitState s;
    s.state = state;
    if (code == sisma::Code::ntc2018) {
        keys.only({"ag", "F0", "Tc_star"});
    } else {
        // F0 and Tc_star are refused by name first, because the list that follows for EC8 admits
        // only ag.
        keys.refuse("F0", ntc_name);
        keys.refuse("Tc_star", ntc_name);
        keys.only({"ag"});
    }
    s.hazard.ag = keys.needed_number("ag", "l'accelerazione orizzontale massima del sito, in g");
    // The value is in g, so an acceleration written in m/s², such as 2.45, is caught by the upper
    // bound.
    keys.within("ag", s.hazard.ag, 0, false, 1.5, "maggiore di 0 e al pi\u00f9 1.5 (in g)");
    if (code == sisma::Code::ntc2018) {
        s.hazard.F0 = keys.needed_number("F0", "il fattore di amplificazione massima dello spettro");
        keys.within("F0", s.hazard.F0, 2.2, true, HUGE_VAL, "almeno 2.2");
        s.hazard.Tc_star = keys.needed_number("Tc_star", "il periodo TC* di inizio del tratto a velocit\u00e0 costante, s");
        keys.within("Tc_star", s.hazard.Tc_star, 0, false, HUGE_VAL, "maggiore di zero (in s)");
    }
    return s;
}

}  // namespace

// Only the key's presence counts here; a wrong value is reported later by read_seismic_action.
bool names_a_code(const toml::table& sisma) { return sisma.contains("norma"); }

// Requires "norma" to be in the table, as names_a_code tests. Keys that belong to the other code
// are refused before any value other than the code is read.
SeismicInput read_seismic_action(const toml::table& sisma, const std::string& file, long line) {
    const ActionKeys keys(sisma, file, "[sisma]", line);
    SeismicInput a;
    a.line = line;
    a.site.code = keys.choice("norma", {ntc_name, ec8_name}, "il nome di una norma") == 0 ? sisma::Code::ntc2018
                                                                                           : sisma::Code::ec8;
    const bool ntc = a.site.code == sisma::Code::ntc2018;
    // Checked ahead of the list of known keys so that the user is told why the two keys exclude
    // each other.
    if (const toml::node* c = keys.find("coefficienti"))
        keys.wrong(*c, "coefficienti",
                   "non va con \"norma\": con una norma le forze di piano vengono dallo spettro di progetto "
                   "(si tolga una delle due chiavi)");
    if (ntc) keys.refuse("tipo_spettro", ec8_name);
    else keys.refuse("topografia", ntc_name);
    if (ntc) keys.refuse("nu", ec8_name);
    // "ripartizione" is let through but not read in this function. A new key must be added to this
    // list and, if it makes sense only with a code, to action_keys as well.
    keys.only({"norma", "suolo", "topografia", "smorzamento", "regolare_in_altezza", "q0", "q", "c1", "periodo",
               "tipo_spettro", "analisi", "limite_interpiano", "nu", "ripartizione", "SLO", "SLD", "SLV", "SLC"});

    if (!keys.find("suolo")) keys.missing("suolo", "la categoria di sottosuolo \"A\" ... \"E\"");
    // The position becomes the enum value directly, so the letters must stay in the order of
    // sisma::Ground.
    a.site.ground = static_cast<sisma::Ground>(
        keys.choice("suolo", {"A", "B", "C", "D", "E"}, "una categoria di sottosuolo"));
    if (ntc) read_topography(keys, a);

    if (const std::optional<double> d = keys.number("smorzamento")) {
        a.site.damping = *d;
        keys.within("smorzamento", *d, 0, false, 30, "maggiore di 0 e al pi\u00f9 30 (per cento del critico)");
    }

    const toml::node* regular = keys.find("regolare_in_altezza");
    if (!regular) keys.missing("regolare_in_altezza", "true o false: ne dipendono KR e l'analisi statica lineare");
    if (!regular->is_boolean())
        keys.wrong(*regular, "regolare_in_altezza", "deve essere true o false, non " + kind_of(*regular));
    // Regularity has to be read before the behaviour factor, because q = q0·KR depends on it.
    a.regular_in_height = regular->as_boolean()->get();

    const std::optional<double> q0 = keys.number("q0"), q = keys.number("q");
    // Equal presence means both keys or neither. With both, the error points at "q"; with neither,
    // at the table.
    if (q0.has_value() == q.has_value())
        bad_input(file, q0 && q ? line_of(*keys.find("q")) : line,
                  "la tabella [sisma] deve avere una sola fra le chiavi \"q0\" (il fattore di comportamento di base, "
                  "q = q0\u00b7KR) e \"q\" (il fattore di comportamento stesso)");
    // `q` is filled in either way, so later steps need not know which key was given; `q0` is
    // recorded only when the file has it.
    if (q0) {
        keys.within("q0", *q0, 1, true, HUGE_VAL, "almeno 1");
        a.q0 = q0;
        a.q = sisma::behaviour_factor(*q0, a.regular_in_height);
    } else {
        keys.within("q", *q, 1, true, HUGE_VAL, "almeno 1");
        a.q = *q;
    }

    if (const std::optional<double> c1 = keys.number("c1")) {
        keys.within("c1", *c1, 0, false, HUGE_VAL, "maggiore di zero");
        a.C1 = *c1;
        // Kept so that check_seismic_building can point at this key if the building proves too
        // tall for the formula.
        a.C1_line = line_of(*keys.find("c1"));
    }
    if (const std::optional<double> T1 = keys.number("periodo")) {
        keys.within("periodo", *T1, 0, false, 4.0,
                    "maggiore di zero e al pi\u00f9 4 s (gli spettri in accelerazione delle norme arrivano a 4 s)");
        // A given period also lifts the height limit in check_seismic_building and takes
        // precedence over the periods of the modes in seismic_action.
        a.period = T1;
    }
    if (const toml::node* type = keys.find("tipo_spettro")) {
        // Only a TOML integer is accepted, so 1.0 is refused although it equals 1.
        const auto* i = type->as_integer();
        if (!i || (i->get() != 1 && i->get() != 2)) keys.wrong(*type, "tipo_spettro", "deve essere 1 o 2");
        a.site.ec8_type = static_cast<int>(i->get());
    }

    // The analysis: absent, the modal one where the static one is not allowed.
    if (const toml::node* n = keys.find("analisi")) {
        if (!n->is_string()) keys.wrong(*n, "analisi", "deve essere \"modale\" o \"statica\", non " + kind_of(*n));
        a.analysis = keys.choice("analisi", {"modale", "statica"}, "l'analisi") == 0 ? "modale" : "statica";
    }

    // The damage-limitation drift: its limit over the storey height, and EC8's ν.
    if (const std::optional<double> limit = keys.number("limite_interpiano")) {
        keys.within("limite_interpiano", *limit, 0, false, 0.05,
                    "maggiore di 0 e al pi\u00f9 0.05 (le norme danno 0.005, 0.0075 e 0.010)");
        a.drift_limit = *limit;
    }
    if (const std::optional<double> nu = keys.number("nu")) {
        keys.within("nu", *nu, 0, false, 1, "maggiore di 0 e al pi\u00f9 1 (0.5, o 0.4 per le classi III e IV)");
        a.nu = *nu;
    }

    // The limit states are stored in the order of state_names, whatever their order in the file.
    // With EC8 any of them but SLV, index 2, is an error.
    for (std::size_t k = 0; k < 4; ++k) {
        const char* name = state_names[k];
        const toml::node* n = keys.find(name);
        if (!n) continue;
        if (!ntc && k != 2)
            keys.wrong(*n, name, "vale solo con norma = \"NTC2018\": l'Eurocodice 8 prende il solo SLV");
        const auto* table = n->as_table();
        if (!table)
            keys.wrong(*n, name, std::string("deve essere una tabella [sisma.") + name + "], non " + kind_of(*n));
        a.limit_states.push_back(read_limit_state(*table, file, name, static_cast<sisma::LimitState>(k), a.site.code));
    }
    // SLV is mandatory under both codes: seismic_action takes the design spectrum from it and
    // dereferences the pointer without a test.
    bool slv = false;
    for (const SeismicLimitState& s : a.limit_states) slv = slv || s.state == sisma::LimitState::SLV;
    if (!slv)
        bad_input(file, line,
                  std::string("manca la tabella [sisma.SLV] della tabella [sisma]: lo stato limite di salvaguardia "
                              "della vita, con ag") + (ntc ? ", F0 e Tc_star" : " (in g, \u03b3I compreso)"));
    return a;
}

// The views refer to string literals, so they stay valid after the vector is gone.
std::vector<std::string_view> seismic_keys_without_code() {
    std::vector<std::string_view> keys = {"coefficienti"};
    keys.insert(keys.end(), std::begin(action_keys), std::end(action_keys));
    keys.insert(keys.end(), std::begin(state_names), std::end(state_names));
    return keys;
}

// Without a code the action's keys would have no effect, so one of them is enough to stop the
// reading. "ripartizione" is in neither list and passes.
void refuse_action_without_code(const toml::table& sisma, const std::string& file) {
    // The table's keys come in the order of their names: the first in the file is named.
    const toml::key* first = nullptr;
    for (auto&& [key, value] : sisma) {
        bool of_action = false;
        for (std::string_view k : action_keys) of_action = of_action || key.str() == k;
        for (std::string_view k : state_names) of_action = of_action || key.str() == k;
        if (of_action && (!first || key.source().begin.line < first->source().begin.line)) first = &key;
    }
    if (first)
        bad_input(file, static_cast<long>(first->source().begin.line),
                  "la chiave \"" + std::string(first->str()) + "\" della tabella [sisma] vale solo con la chiave "
                  "\"norma\" (\"NTC2018\" o \"EC8\"); senza, [sisma] ha i soli \"coefficienti\" di DURAZ");
}

// Does nothing for a building without a code. Otherwise it may change the building, by setting the
// eccentricity when the file gives none.
void check_seismic_building(BuildingInput& b, const toml::table& root) {
    if (!b.seismic) return;
    const SeismicInput& a = *b.seismic;
    // The root table tells whether the user wrote the key; its value is taken from the building,
    // where it must already have been stored.
    if (const toml::node* e = root.get("eccentricita_accidentale")) {
        if (*b.eccentricity < 0.05f)
            bad_input(b.file, line_of(*e),
                      "la chiave \"eccentricita_accidentale\" deve essere almeno 0.05 con una norma in [sisma] "
                      "(le due norme chiedono almeno il 5% dell'estensione della pianta)");
    } else {
        // With a code the accidental eccentricity cannot stay unset: the 5% minimum is used when
        // the file is silent.
        b.eccentricity = 0.05f;
    }
    // The height matters only to the formula for T1, so a given period ends the check here.
    if (a.period) return;
    double H = 0;
    // The heights are summed as decimals: a storey of 3.2 adds 3.2 and not 3.2000000477, which
    // could carry a building at the limit past it.
    for (const StoreyInput& s : b.storeys) H += decimal_value(s.height);
    // A height equal to the limit passes. seismic_action dereferences the result of
    // period_from_height without a test and relies on this check.
    if (H > sisma::period_formula_height_limit)
        bad_input(b.file, a.C1_line ? a.C1_line : a.line,
                  "l'edificio \u00e8 alto " + fixed(H, 2) + " m: T1 = C1\u00b7H^(3/4) vale fino a 40 m; si dia il "
                  "periodo fondamentale con la chiave \"periodo\" della tabella [sisma]");
}

}  // namespace catena
