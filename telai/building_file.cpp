/*
 * Reads the TOML file describing a building into a BuildingInput, turning faults into messages
 * that point at the file and line. The text is parsed, unknown keys are refused, and then title,
 * units and [sisma] are read before the storeys, whose limits and permitted keys depend on them;
 * the frames follow, since their widths depend on the number of storeys. Each TOML table is read
 * through a Keys object, which checks type and range and words the messages. Rules that compare
 * storeys or frames with one another are checked after both lists are complete.
 */
#include "building_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <string_view>

#include <toml++/toml.h>

#include "data_text.h"
#include "failures.h"
#include "file_faults.h"
#include "project_data.h"
#include "seismic_input.h"
#include "toml_messages.h"
#include "unknown_keys.h"
#include "toml_nodes.h"
#include "workspace.h"

namespace catena {

namespace {

// Line `number` (from 1) of the file, without its line end.
std::string line_of_file(const std::string& path, std::size_t number) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    // The condition does the reading, so the body is empty: each pass overwrites the line before,
    // and for number 3 the third line is what remains.
    for (std::size_t n = 0; n < number && std::getline(in, line); ++n) {
    }
    // Binary mode leaves the '\r' of a file with Windows line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// The keys of one table of the building file, each read with the type it must
// have; every message names the file, the line and the key.
class Keys {
public:
    // Table and file name are kept as references, so both must outlive the object. The owner is
    // put straight after the key in messages and therefore starts with a space, or is empty at the
    // top level.
    Keys(const toml::table& table, const std::string& file, std::string owner, long line)
        : table_(table), file_(file), owner_(std::move(owner)), line_(line) {}

    const std::string& file() const { return file_; }
    long line() const { return line_; }

    const toml::node* find(const char* key) const { return table_.get(key); }

    const toml::node& need(const char* key) const {
        const toml::node* n = find(key);
        // A missing key has no line of its own, so the message gives the line of the table that
        // lacks it.
        if (!n) bad_input(file_, line_, "manca la chiave \"" + std::string(key) + "\"" + owner_);
        return *n;
    }

    [[noreturn]] void wrong(const toml::node& n, const char* key, const std::string& text) const {
        // Points at the value's own line, which in a long table may be far from its heading.
        bad_input(file_, line_of(n), "la chiave \"" + std::string(key) + "\"" + owner_ + " " + text);
    }

    [[noreturn]] void wrong_type(const toml::node& n, const char* key, const std::string& wanted) const {
        // Never returns, so a caller may use its typed pointer right after the test that led here.
        wrong(n, key, "deve essere " + wanted + ", non " + kind_of(n));
    }

    float number_of(const toml::node& n, const char* key) const {
        double v = 0;
        // Integers are taken as well as decimals, so 3 and 3.0 read alike; a number between quotes
        // is refused.
        if (const auto* i = n.as_integer()) v = static_cast<double>(i->get());
        else if (const auto* f = n.as_floating_point()) v = f->get();
        else wrong_type(n, key, "un numero");
        const float stored = float_of(v);
        // Tested on the float that is kept, not on the double that was read. TOML itself allows
        // inf and nan, and this is where they stop.
        if (!std::isfinite(stored)) wrong(n, key, "deve essere un numero finito");
        return stored;
    }

    float number(const char* key) const { return number_of(need(key), key); }

    // A number within the range where a building's figure is plausible: a height
    // of 1e30 m is a slip of the keyboard, not a building.
    float ranged_of(const toml::node& n, const char* key, float low, float high, const std::string& unit) const {
        // Both limits are allowed values. A NaN would pass the two comparisons, but number_of has
        // already refused it.
        const float v = number_of(n, key);
        if (v < low || v > high)
            wrong(n, key, "deve essere da " + number_text(low) + " a " + number_text(high) + unit + ", non " +
                              number_text(v));
        return v;
    }

    float ranged(const char* key, float low, float high, const std::string& unit) const {
        return ranged_of(need(key), key, low, high, unit);
    }

    std::optional<float> optional_number(const char* key) const {
        const toml::node* n = find(key);
        // Only a missing key gives nothing; a key that is there with a wrong value still stops the
        // reading.
        if (!n) return std::nullopt;
        return number_of(*n, key);
    }

    long whole_of(const toml::node& n, const char* key) const {
        const auto* i = n.as_integer();
        if (!i) wrong_type(n, key, "un numero intero");
        // The limits, 1 and 1000000 included, are checked on TOML's 64-bit value before the cast,
        // so it cannot overflow even where long has 32 bits.
        if (i->get() < 1 || i->get() > 1000000) wrong(n, key, "deve essere un numero intero da 1 in su");
        return static_cast<long>(i->get());
    }

    std::string text(const char* key) const {
        const toml::node& n = need(key);
        // An empty text is accepted here; a caller that cannot use one, as for a frame's name,
        // must refuse it itself.
        const auto* s = n.as_string();
        if (!s) wrong_type(n, key, "un testo fra virgolette");
        return s->get();
    }

    // One of `choices`, as written.
    std::string choice(const char* key, std::initializer_list<const char*> choices) const {
        // The comparison is exact, capitals included. The choices passed over are collected on the
        // way, so the message can list them, as in "x" o "y".
        const std::string value = text(key);
        std::string listed;
        for (const char* c : choices) {
            if (value == c) return value;
            listed += std::string(listed.empty() ? "" : " o ") + "\"" + c + "\"";
        }
        wrong(need(key), key, "deve essere " + listed + ", non \"" + value + "\"");
    }

    // The array returned still belongs to the parsed tree, and so does each node found through
    // this class; neither may be used after the tree is gone.
    const toml::array& array(const char* key) const {
        const toml::node& n = need(key);
        const auto* a = n.as_array();
        if (!a) wrong_type(n, key, "un elenco fra parentesi quadre");
        return *a;
    }

private:
    const toml::table& table_;
    const std::string& file_;
    std::string owner_;   // " del piano 2", " del telaio \"X1\"", "" at the top
    long line_;
};

// The keys of each table of the building file. Every key of the file is one of
// its table's: a misspelt key would otherwise be ignored without a word.
const std::vector<std::string_view> top_keys = {
    "titolo", "unita", "sisma", "piano", "telaio", "eccentricita_accidentale", "dulik", "progetto"};
// Without "norma" [sisma] holds DURAZ's coefficients; a key of a code's action is
// known, so that its message says it needs "norma".
const std::vector<std::string_view> sisma_keys = [] {
    std::vector<std::string_view> keys = seismic_keys_without_code();
    // Added here because read_distribution in this file reads it, apart from the coefficients and
    // the code's action.
    keys.push_back("ripartizione");
    return keys;
}();
// Includes keys that exclude one another, such as "peso" and "G1"; this list only says which names
// exist, and read_storey refuses the wrong combinations.
const std::vector<std::string_view> storey_keys = {"altezza", "pianta", "pianta_numero", "carico", "peso",
                                                   "G1", "G2", "Q", "psi2", "phi"};
const std::vector<std::string_view> frame_keys = {"nome", "direzione", "posizione", "programma", "dati",
                                                  "nodi_di_piano", "larghezza_di_influenza"};

// The tables of an array of tables ([[piano]]), as they stand; the reading tells
// what is not a table.
std::vector<const toml::table*> tables_as_written(const toml::table& root, const char* key) {
    // A key that is missing or is not an array gives an empty list, and elements that are not
    // tables are left out. tables_of, which runs later, stops on these same cases.
    std::vector<const toml::table*> tables;
    if (const toml::array* list = root[key].as_array())
        for (const toml::node& n : *list)
            if (const toml::table* t = n.as_table()) tables.push_back(t);
    return tables;
}

// Every unknown key of the file, before any value is read, each table named as
// the reading names it.
void check_known_keys(const toml::table& root, const std::string& file) {
    // One collector goes through all the tables, and nothing is reported until the last line of
    // the function.
    UnknownKeys unknown;
    unknown.check(root, top_keys, "");
    // A [sisma] that names a code has its keys checked as the code's action is read.
    if (const toml::table* sisma = root["sisma"].as_table(); sisma && !names_a_code(*sisma))
        unknown.check(*sisma, sisma_keys, " della tabella [sisma]");
    if (const toml::table* project = root["progetto"].as_table())
        unknown.check(*project, project_keys, " della tabella [progetto]");
    // Counts from 1 in file order, as read_building_file does, so both name a storey alike.
    long number = 0;
    for (const toml::table* t : tables_as_written(root, "piano"))
        unknown.check(*t, storey_keys, " del piano " + std::to_string(++number));
    number = 0;
    for (const toml::table* t : tables_as_written(root, "telaio")) {
        // Empty when "nome" is missing or is not a text; no fault is raised yet, and the frame is
        // then called by its number, as in " del telaio 2".
        const std::optional<std::string> name = (*t)["nome"].value<std::string>();
        // Advanced for frames with a name too, so that a nameless one after them gets its right
        // number.
        ++number;
        unknown.check(*t, frame_keys,
                      name && !name->empty() ? " del telaio \"" + *name + "\"" : " del telaio " + std::to_string(number));
    }
    unknown.report(file);
}

// The plausible ranges of the building file's figures. Coordinates are those of a
// plan (m); a load per area and a weight are in t or, in SI units, in kN.
constexpr float lowest_storey = 1.0f, highest_storey = 20.0f;          // m
constexpr float farthest_coordinate = 1000.0f;                        // m, either way from the origin
constexpr float largest_factor = 10.0f;                               // each of DURAZ's five
constexpr float largest_load = 100.0f, largest_weight = 1.0e6f;       // t/m2 and t; ten times in kN

// A name of the building file, taken from the building file's folder.
std::string beside(const std::string& building_file, const std::string& name) {
    const std::filesystem::path p(name);
    // An absolute name does not depend on where the building file is.
    if (p.is_absolute()) return name;
    const std::filesystem::path folder = std::filesystem::path(building_file).parent_path();
    // With the building file "casa/edificio.toml", "pianta.dat" becomes "casa/pianta.dat"; with a
    // plain "edificio.toml" the parent is empty and the name stays as it is.
    return folder.empty() ? name : (folder / p).string();
}

// The tables of an array of tables ([[piano]], [[telaio]]), at least one.
std::vector<const toml::table*> tables_of(const Keys& top, const char* key) {
    const toml::node& n = top.need(key);
    const auto* a = n.as_array();
    std::vector<const toml::table*> tables;
    // An element that is not a table is pushed as a null pointer on purpose, for the test below to
    // find.
    if (a)
        for (const toml::node& e : *a) tables.push_back(e.as_table());
    // After this test the list has at least one table and no null, which lets the callers
    // dereference each pointer unchecked.
    if (!a || tables.empty() || std::find(tables.begin(), tables.end(), nullptr) != tables.end())
        top.wrong(n, key, "deve essere data come tabelle [[" + std::string(key) + "]]");
    return tables;
}

// Fills one of two things: b.seismic when the table names a code, otherwise DURAZ's five force
// factors.
void read_seismic_factors(const Keys& top, BuildingInput& b) {
    const toml::node& n = top.need("sisma");
    const auto* table = n.as_table();
    if (!table) top.wrong_type(n, "sisma", "una tabella [sisma]");
    if (names_a_code(*table)) {
        b.seismic = read_seismic_action(*table, top.file(), line_of(n));
        // With a code the coefficients are not read at all, and b.seismic being set is what later
        // steps test.
        return;
    }
    // Comes before "coefficienti" is asked for, so that a table with a code's keys but no "norma"
    // is not first told that the coefficients are missing.
    refuse_action_without_code(*table, top.file());
    const Keys sisma(*table, top.file(), " della tabella [sisma]", line_of(n));
    const toml::array& factors = sisma.array("coefficienti");
    // The exact count is needed before the loop, which dereferences elements 0 to 4 without a
    // test.
    if (factors.size() != 5)
        sisma.wrong(*sisma.find("coefficienti"), "coefficienti",
                    "deve elencare i cinque coefficienti di DURAZ, non " + std::to_string(factors.size()));
    for (std::size_t i = 0; i < 5; ++i)
        b.force_factors[i] = sisma.ranged_of(*factors.get(i), "coefficienti", 0.0f, largest_factor, "");
}

std::vector<Point> read_outline(const Keys& storey, const toml::array& list) {
    // The vertices are kept in the order written, with none added, dropped or reordered.
    std::vector<Point> outline;
    for (const toml::node& v : list) {
        const auto* pair = v.as_array();
        if (!pair || pair->size() != 2)
            storey.wrong(v, "pianta", "deve elencare i vertici come coppie [x, y]");
        // Used only after the pair is known to have two elements, so get(k) is never null for k of
        // 0 or 1.
        const auto coordinate = [&](std::size_t k) {
            return storey.ranged_of(*pair->get(k), "pianta", -farthest_coordinate, farthest_coordinate, " m");
        };
        // A braced list is evaluated from left to right, so a fault in x is reported before one in
        // y.
        outline.push_back({coordinate(0), coordinate(1)});
    }
    // Counted after the vertices are read: a malformed vertex is reported before a wrong number of
    // them.
    if (outline.size() < 3 || outline.size() > static_cast<std::size_t>(max_plan_vertices))
        storey.wrong(*storey.find("pianta"), "pianta",
                     "deve avere da 3 a " + std::to_string(max_plan_vertices) + " vertici, non " +
                         std::to_string(outline.size()));
    return outline;
}

// "G1", "G2", "Q" (all three, or none), "psi2" and, with Eurocode 8, "phi".
std::optional<VerticalLoads> read_vertical_loads(const Keys& storey, long number, bool si_units, bool ec8) {
    const bool given = storey.find("G1") || storey.find("G2") || storey.find("Q");
    // Without loads, "psi2" or "phi" alone would have no effect, so the reading stops rather than
    // pass over them.
    if (!given) {
        for (const char* key : {"psi2", "phi"})
            if (const toml::node* n = storey.find(key))
                storey.wrong(*n, key, "vale solo con i carichi verticali \"G1\", \"G2\" e \"Q\" del piano");
        return std::nullopt;
    }
    // The load limit follows the units: 100 t/m2, or 1000 kN/m2 in SI.
    const float unit_scale = si_units ? 10.0f : 1.0f;
    const std::string unit = si_units ? " kN/m2" : " t/m2";
    VerticalLoads v;
    // One of the three is enough to get here, so each is looked for. A load that does not exist
    // must be written as 0, not left out.
    for (const char* key : {"G1", "G2", "Q"})
        if (!storey.find(key))
            bad_input(storey.file(), storey.line(),
                      "manca la chiave \"" + std::string(key) + "\" del piano " + std::to_string(number) +
                          ": i carichi verticali si danno tutti e tre, G1 (strutturali), G2 (altri permanenti) e Q "
                          "(variabili), per m2 di solaio");
    v.G1 = storey.ranged("G1", 0.0f, largest_load * unit_scale, unit);
    v.G2 = storey.ranged("G2", 0.0f, largest_load * unit_scale, unit);
    v.Q = storey.ranged("Q", 0.0f, largest_load * unit_scale, unit);
    // When the key is absent, the value VerticalLoads starts with stays.
    if (storey.find("psi2")) v.psi2 = storey.ranged("psi2", 0.0f, 1.0f, "");
    if (const toml::node* n = storey.find("phi")) {
        if (!ec8) storey.wrong(*n, "phi", "vale solo con norma = \"EC8\" (\u03c6 del peso sismico G + \u03c6\u00b7\u03c82\u00b7Q)");
        v.phi = storey.ranged("phi", 0.0f, 1.0f, "");
    }
    return v;
}

// "larghezza_di_influenza": one width for every storey, or one per storey from the ground up.
void read_influence_width(const Keys& frame, FrameInput& f, std::size_t storeys) {
    const toml::node* n = frame.find("larghezza_di_influenza");
    // An absent key leaves the widths empty, which check_vertical_loads takes as "not given".
    if (!n) return;
    // Kept for check_vertical_loads, which may have to refuse the key once all the storeys and
    // frames are known.
    f.influence_line = line_of(*n);
    const auto width = [&](const toml::node& v) {
        return frame.ranged_of(v, "larghezza_di_influenza", 0.0f, farthest_coordinate, " m");
    };
    if (const auto* list = n->as_array()) {
        // One value per storey, so that storey j always finds its width at index j.
        if (list->size() != storeys)
            frame.wrong(*n, "larghezza_di_influenza",
                        "deve dare una larghezza per piano, dal basso: l'edificio ha " + std::to_string(storeys) +
                            " piani, l'elenco " + std::to_string(list->size()) + " valori");
        for (const toml::node& v : *list) f.influence_width.push_back(width(v));
    } else {
        // A single width is repeated: 4.5 in a building of three storeys is stored as 4.5, 4.5,
        // 4.5. Later code need not know which form was written.
        f.influence_width.assign(storeys, width(*n));
    }
}

StoreyInput read_storey(const toml::table& table, const std::string& file, long number, bool si_units, bool ec8) {
    const Keys storey(table, file, " del piano " + std::to_string(number), line_of(table));
    StoreyInput s;
    s.line = storey.line();
    // The height goes through two tests, each with its own message: 0 or less stops at the first,
    // while 0.5 passes it and stops at the range from 1 to 20 m.
    s.height = storey.number("altezza");
    if (!(s.height > 0.0f)) storey.wrong(storey.need("altezza"), "altezza", "deve essere maggiore di zero");
    storey.ranged("altezza", lowest_storey, highest_storey, " m");

    // The type of the value chooses the form: an array is the outline itself, a text is the name
    // of a ZENTO file, and anything else is refused.
    const toml::node& plan = storey.need("pianta");
    s.plan_line = line_of(plan);
    if (const auto* list = plan.as_array()) {
        s.plan = read_outline(storey, *list);
        // A plan number selects nothing when the vertices are written here.
        if (storey.find("pianta_numero"))
            storey.wrong(*storey.find("pianta_numero"), "pianta_numero",
                         "vale solo per una pianta data come file di ZENTO");
    } else if (const auto* name = plan.as_string()) {
        // Both forms are kept: the name as the user wrote it and the path resolved from the
        // building file's folder.
        s.plan_as_written = name->get();
        s.plan_source = beside(file, s.plan_as_written);
        if (const toml::node* n = storey.find("pianta_numero")) s.plan_number = storey.whole_of(*n, "pianta_numero");
    } else {
        storey.wrong_type(plan, "pianta", "un elenco di vertici [[x, y], ...] o il nome di un file di ZENTO");
    }

    s.load_per_area = storey.optional_number("carico");
    s.weight = storey.optional_number("peso");
    s.vertical = read_vertical_loads(storey, number, si_units, ec8);
    if (s.vertical) {
        // The storey's weight may have one source only, so vertical loads exclude both other keys.
        for (const char* key : {"carico", "peso"})
            if (const toml::node* n = storey.find(key))
                storey.wrong(*n, key,
                             "non va con i carichi verticali G1, G2 e Q: il peso sismico del piano viene da essi "
                             "(si tolga una delle due cose)");
        // Must return here: with neither "carico" nor "peso" the next test would refuse the
        // storey.
        return s;
    }
    // The two are equal when both keys are given and also when neither is, so one comparison
    // refuses both cases.
    if (s.load_per_area.has_value() == s.weight.has_value())
        bad_input(file, s.line, "il piano " + std::to_string(number) +
                                    " deve avere una sola fra le chiavi \"carico\" (peso per m2) e \"peso\"");
    // Negative values get a message of their own before the range is checked.
    if (s.load_per_area && *s.load_per_area < 0.0f)
        storey.wrong(storey.need("carico"), "carico", "non pu\u00f2 essere negativa");
    if (s.weight && *s.weight < 0.0f) storey.wrong(storey.need("peso"), "peso", "non pu\u00f2 essere negativa");
    // The same factor of ten as for the vertical loads: the largest weight, 1000000 t, becomes
    // 10000000 kN.
    const float unit_scale = si_units ? 10.0f : 1.0f;
    if (s.load_per_area) storey.ranged("carico", 0.0f, largest_load * unit_scale, si_units ? " kN/m2" : " t/m2");
    if (s.weight) storey.ranged("peso", 0.0f, largest_weight * unit_scale, si_units ? " kN" : " t");
    return s;
}

FrameInput read_frame_entry(const toml::table& table, const std::string& file, long number) {
    const long line = line_of(table);
    // Until the name is read, messages can only call the frame by its number; the second Keys
    // below, on the same table, calls it by name.
    const Keys untitled(table, file, " del telaio " + std::to_string(number), line);
    const std::string name = untitled.text("nome");
    if (name.empty()) untitled.wrong(untitled.need("nome"), "nome", "non pu\u00f2 essere vuota");
    const Keys frame(table, file, " del telaio \"" + name + "\"", line);
    FrameInput f;
    f.line = line;
    f.name = name;
    // choice lets through only the two texts listed, so whatever is not "x" is "y".
    f.direction = frame.choice("direzione", {"x", "y"}) == "x" ? Direction::x : Direction::y;
    f.position = frame.ranged("posizione", -farthest_coordinate, farthest_coordinate, " m");
    f.program = frame.choice("programma", {"mistro", "korvel"}) == "mistro" ? FrameProgram::mistro
                                                                            : FrameProgram::korvel;
    f.data_as_written = frame.text("dati");
    f.data_line = line_of(frame.need("dati"));
    f.data_file = beside(file, f.data_as_written);
    // Optional: without the key the list of nodes stays empty.
    if (const toml::node* n = frame.find("nodi_di_piano")) {
        if (f.program != FrameProgram::korvel)
            frame.wrong(*n, "nodi_di_piano", "vale solo per un telaio di KORVEL");
        const auto* list = n->as_array();
        if (!list) frame.wrong_type(*n, "nodi_di_piano", "un elenco di numeri di nodo");
        // The nodes keep the order in which they are written, each a whole number from 1 up.
        for (const toml::node& node : *list) f.floor_nodes.push_back(frame.whole_of(node, "nodi_di_piano"));
        f.floor_nodes_line = line_of(*n);
    }
    return f;
}

// Frame names name the files of their steps: each must differ from the others,
// also once written as part of a file name.
void check_frame_names(const BuildingInput& b) {
    // Holds the names in their file form, so two names that differ as texts but give the same file
    // part count as equal.
    std::set<std::string> seen;
    for (const FrameInput& f : b.frames)
        if (!seen.insert(file_part(f.name)).second)
            bad_input(b.file, f.line,
                      "il nome \"" + f.name + "\" della chiave \"nome\" \u00e8 quello di un altro telaio "
                      "(anche a meno di maiuscole, spazi e segni: d\u00e0 il nome ai file del telaio)");
}

// QUARNE's distribution needs, in each direction, two frames at two places at
// least (one frame alone cannot take a torque) and at most its 20.
void check_frames_per_direction(const BuildingInput& b) {
    for (Direction d : {Direction::x, Direction::y}) {
        const char* axis = d == Direction::x ? "x" : "y";
        std::vector<const FrameInput*> frames;
        for (const FrameInput& f : b.frames)
            if (f.direction == d) frames.push_back(&f);
        const long line = frames.empty() ? 1 : frames.back()->line;
        if (frames.size() > static_cast<std::size_t>(max_frames_per_direction))
            bad_input(b.file, line, "pi\u00f9 di " + std::to_string(max_frames_per_direction) +
                                        " telai paralleli a " + axis + " (chiave \"direzione\"): QUARNE ne accetta al pi\u00f9 " +
                                        std::to_string(max_frames_per_direction));
        bool two_places = false;
        // Comparing with the first frame is enough: positions 0, 0, 5 pass, while 3, 3 fail. With
        // no frames the loop does not run and the flag stays false, so an empty direction is
        // refused as well.
        for (const FrameInput* f : frames) two_places = two_places || f->position != frames.front()->position;
        if (!two_places)
            bad_input(b.file, line, std::string("servono almeno due telai paralleli a ") + axis +
                                        " in posizioni diverse (chiavi \"direzione\" e \"posizione\"): "
                                        "un telaio solo non porta la torsione del piano");
    }
}

// The vertical loads on every storey or on none; with them, every frame says how
// much floor it carries, and without them no frame does.
void check_vertical_loads(const BuildingInput& b) {
    // The first storey sets the rule for the others. front() is valid because tables_of refuses a
    // file without storeys.
    const bool loaded = b.storeys.front().vertical.has_value();
    for (std::size_t j = 0; j < b.storeys.size(); ++j)
        if (b.storeys[j].vertical.has_value() != loaded)
            bad_input(b.file, b.storeys[j].line,
                      "il piano " + std::to_string(j + 1) + (loaded ? " non ha" : " ha") +
                          " i carichi verticali G1, G2 e Q, il piano 1 " + (loaded ? "s\u00ec" : "no") +
                          ": si danno per tutti i piani o per nessuno");
    for (const FrameInput& f : b.frames) {
        // Empty means that the key was not written. A frame that carries no floor gives 0, which
        // fills the list and passes.
        if (loaded && f.influence_width.empty())
            bad_input(b.file, f.line,
                      "manca la chiave \"larghezza_di_influenza\" del telaio \"" + f.name +
                          "\": con i carichi verticali dei piani ogni telaio dice quanta parte di solaio porta (m, "
                          "una larghezza o una per piano; 0 per un telaio che non porta solai)");
        if (!loaded && !f.influence_width.empty())
            bad_input(b.file, f.influence_line,
                      "la chiave \"larghezza_di_influenza\" del telaio \"" + f.name +
                          "\" vale solo con i carichi verticali G1, G2 e Q dei piani");
    }
}

// [sisma] "ripartizione": which distribution gives the frames their seismic
// shares. The row of `analisi` decides what is allowed.
void read_distribution(const Keys& top, BuildingInput& b) {
    // The pointer is not null because read_seismic_factors has already refused a "sisma" that is
    // not a table; this function must run after it.
    const toml::table* sisma = top.need("sisma").as_table();
    const toml::node* n = sisma->get("ripartizione");
    // Without the key, b.distribution keeps the value BuildingInput starts with.
    if (!n) return;
    const Keys keys(*sisma, b.file, " della tabella [sisma]", line_of(*n));
    b.distribution = keys.choice("ripartizione", {"quarne", "dulik", "modale"});
    b.distribution_line = line_of(*n);
    // "quarne" and "dulik" go with any analysis; the two tests below concern the modal shares
    // alone.
    if (b.distribution != "modale") return;
    // Tested before b.seismic is dereferenced in the next condition.
    if (!b.seismic)
        keys.wrong(*n, "ripartizione",
                   "pu\u00f2 essere \"modale\" solo con l'analisi modale di una norma (norma = \"NTC2018\" o "
                   "\"EC8\"); senza norma: \"quarne\" o \"dulik\"");
    if (b.seismic->analysis == "statica")
        keys.wrong(*n, "ripartizione",
                   "pu\u00f2 essere \"modale\" solo con l'analisi modale: con analisi = \"statica\" si dia "
                   "\"quarne\" o \"dulik\"");
}

}  // namespace

BuildingInput read_building_file(const std::string& path) {
    // Looked at before parsing, so that a file that cannot be read gets a message about the file
    // and not about its syntax.
    if (const std::string fault = not_a_readable_file(path); !fault.empty())
        throw BadInput(path + ": il file dell'edificio " + fault);
    toml::table root;
    try {
        root = toml::parse_file(path);
    } catch (const toml::parse_error& e) {
        // The parser's description goes through toml_syntax_message together with the text of the
        // faulty line, which is read from the file again because a failed parse leaves no tree.
        throw BadInput(path + ", riga " + std::to_string(e.source().begin.line) + ", colonna " +
                       std::to_string(e.source().begin.column) + ": " +
                       toml_syntax_message(e.description(), line_of_file(path, e.source().begin.line),
                                           static_cast<long>(e.source().begin.column)));
    }

    BuildingInput b;
    b.file = path;
    // Before any value is read: a misspelt "altezza" is reported as an unknown key, not as a
    // missing one.
    check_known_keys(root, b.file);
    const Keys top(root, b.file, "", 1);
    b.title = top.text("titolo");
    // The title goes into the data files of the programs, which must read it back.
    if (!DataText::reads_back(b.title))
        top.wrong(top.need("titolo"), "titolo",
                  "deve stare su una riga e, se ha le virgolette, non cominciare con esse n\u00e9 avere virgole "
                  "(i programmi la leggono dai loro file dei dati)");
    // Must come before the storeys, whose load and weight limits and unit names depend on it.
    b.si_units = top.choice("unita", {"tecniche", "SI"}) == "SI";
    read_seismic_factors(top, b);

    long number = 0;
    // Needs b.seismic, hence [sisma] is read first. Without a code it is false, and "phi" is then
    // refused.
    const bool ec8 = b.seismic && b.seismic->site.code == sisma::Code::ec8;
    for (const toml::table* t : tables_of(top, "piano"))
        b.storeys.push_back(read_storey(*t, b.file, ++number, b.si_units, ec8));
    number = 0;
    // After the storeys, because read_influence_width needs their final number to check or repeat
    // the widths.
    for (const toml::table* t : tables_of(top, "telaio")) {
        b.frames.push_back(read_frame_entry(*t, b.file, ++number));
        // This Keys lives only for the call; it refers to the table and to b.file, which both
        // outlast it.
        read_influence_width(Keys(*t, b.file, " del telaio \"" + b.frames.back().name + "\"", line_of(*t)),
                             b.frames.back(), b.storeys.size());
    }
    check_vertical_loads(b);
    read_distribution(top, b);

    if (const toml::node* e = top.find("eccentricita_accidentale")) {
        b.eccentricity = top.number_of(*e, "eccentricita_accidentale");
        // 0 is accepted and 0.5 is not. An absent key leaves the eccentricity unset, which is not
        // the same as 0.
        if (*b.eccentricity < 0.0f || *b.eccentricity >= 0.5f)
            top.wrong(*e, "eccentricita_accidentale", "deve essere una frazione da 0 a 0.5 (per esempio 0.05)");
    }
    if (const toml::node* d = top.find("dulik")) {
        // Only a TOML boolean will do: the text "true" between quotes is refused. Without the key
        // building_analysis keeps its starting value.
        const auto* flag = d->as_boolean();
        if (!flag) top.wrong_type(*d, "dulik", "true o false");
        b.building_analysis = flag->get();
    }
    b.project = read_project(root, b.file);
    // The last checks read the finished lists of frames and storeys, so they stand after all the
    // reading.
    check_frame_names(b);
    check_frames_per_direction(b);
    check_seismic_building(b, root);
    return b;
}

}  // namespace catena
