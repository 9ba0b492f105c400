#include "building_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string_view>

#include <toml++/toml.h>

#include "data_text.h"
#include "failures.h"
#include "seismic_input.h"
#include "workspace.h"

namespace catena {

namespace {

long line_of(const toml::node& n) { return static_cast<long>(n.source().begin.line); }

std::string kind_of(const toml::node& n) {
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

// The keys of one table of the building file, each read with the type it must
// have; every message names the file, the line and the key.
class Keys {
public:
    Keys(const toml::table& table, const std::string& file, std::string owner, long line)
        : table_(table), file_(file), owner_(std::move(owner)), line_(line) {}

    const std::string& file() const { return file_; }
    long line() const { return line_; }

    const toml::node* find(const char* key) const { return table_.get(key); }

    const toml::node& need(const char* key) const {
        const toml::node* n = find(key);
        if (!n) bad_input(file_, line_, "manca la chiave \"" + std::string(key) + "\"" + owner_);
        return *n;
    }

    [[noreturn]] void wrong(const toml::node& n, const char* key, const std::string& text) const {
        bad_input(file_, line_of(n), "la chiave \"" + std::string(key) + "\"" + owner_ + " " + text);
    }

    [[noreturn]] void wrong_type(const toml::node& n, const char* key, const std::string& wanted) const {
        wrong(n, key, "deve essere " + wanted + ", non " + kind_of(n));
    }

    float number_of(const toml::node& n, const char* key) const {
        double v = 0;
        if (const auto* i = n.as_integer()) v = static_cast<double>(i->get());
        else if (const auto* f = n.as_floating_point()) v = f->get();
        else wrong_type(n, key, "un numero");
        const float stored = float_of(v);
        if (!std::isfinite(stored)) wrong(n, key, "deve essere un numero finito");
        return stored;
    }

    float number(const char* key) const { return number_of(need(key), key); }

    std::optional<float> optional_number(const char* key) const {
        const toml::node* n = find(key);
        if (!n) return std::nullopt;
        return number_of(*n, key);
    }

    long whole_of(const toml::node& n, const char* key) const {
        const auto* i = n.as_integer();
        if (!i) wrong_type(n, key, "un numero intero");
        if (i->get() < 1 || i->get() > 1000000) wrong(n, key, "deve essere un numero intero da 1 in su");
        return static_cast<long>(i->get());
    }

    std::string text(const char* key) const {
        const toml::node& n = need(key);
        const auto* s = n.as_string();
        if (!s) wrong_type(n, key, "un testo fra virgolette");
        return s->get();
    }

    // One of `choices`, as written.
    std::string choice(const char* key, std::initializer_list<const char*> choices) const {
        const std::string value = text(key);
        std::string listed;
        for (const char* c : choices) {
            if (value == c) return value;
            listed += std::string(listed.empty() ? "" : " o ") + "\"" + c + "\"";
        }
        wrong(need(key), key, "deve essere " + listed + ", non \"" + value + "\"");
    }

    const toml::array& array(const char* key) const {
        const toml::node& n = need(key);
        const auto* a = n.as_array();
        if (!a) wrong_type(n, key, "un elenco fra parentesi quadre");
        return *a;
    }

    // Every key of the table is one of `known`: a misspelt key would otherwise be
    // ignored without a word.
    void only(std::initializer_list<std::string_view> known) const {
        for (auto&& [key, value] : table_) {
            bool found = false;
            for (std::string_view k : known) found = found || key.str() == k;
            if (!found)
                bad_input(file_, static_cast<long>(key.source().begin.line),
                          "chiave sconosciuta \"" + std::string(key.str()) + "\"" + owner_);
        }
    }

private:
    const toml::table& table_;
    const std::string& file_;
    std::string owner_;   // " del piano 2", " del telaio \"X1\"", "" at the top
    long line_;
};

// A name of the building file, taken from the building file's folder.
std::string beside(const std::string& building_file, const std::string& name) {
    const std::filesystem::path p(name);
    if (p.is_absolute()) return name;
    const std::filesystem::path folder = std::filesystem::path(building_file).parent_path();
    return folder.empty() ? name : (folder / p).string();
}

// The tables of an array of tables ([[piano]], [[telaio]]), at least one.
std::vector<const toml::table*> tables_of(const Keys& top, const char* key) {
    const toml::node& n = top.need(key);
    const auto* a = n.as_array();
    std::vector<const toml::table*> tables;
    if (a)
        for (const toml::node& e : *a) tables.push_back(e.as_table());
    if (!a || tables.empty() || std::find(tables.begin(), tables.end(), nullptr) != tables.end())
        top.wrong(n, key, "deve essere data come tabelle [[" + std::string(key) + "]]");
    return tables;
}

void read_seismic_factors(const Keys& top, BuildingInput& b) {
    const toml::node& n = top.need("sisma");
    const auto* table = n.as_table();
    if (!table) top.wrong_type(n, "sisma", "una tabella [sisma]");
    if (names_a_code(*table)) {
        b.seismic = read_seismic_action(*table, top.file(), line_of(n));
        return;
    }
    refuse_action_without_code(*table, top.file());
    const Keys sisma(*table, top.file(), " della tabella [sisma]", line_of(n));
    sisma.only({"coefficienti"});
    const toml::array& factors = sisma.array("coefficienti");
    if (factors.size() != 5)
        sisma.wrong(*sisma.find("coefficienti"), "coefficienti",
                    "deve elencare i cinque coefficienti di DURAZ, non " + std::to_string(factors.size()));
    for (std::size_t i = 0; i < 5; ++i) b.force_factors[i] = sisma.number_of(*factors.get(i), "coefficienti");
}

std::vector<Point> read_outline(const Keys& storey, const toml::array& list) {
    std::vector<Point> outline;
    for (const toml::node& v : list) {
        const auto* pair = v.as_array();
        if (!pair || pair->size() != 2)
            storey.wrong(v, "pianta", "deve elencare i vertici come coppie [x, y]");
        outline.push_back({storey.number_of(*pair->get(0), "pianta"), storey.number_of(*pair->get(1), "pianta")});
    }
    if (outline.size() < 3 || outline.size() > static_cast<std::size_t>(max_plan_vertices))
        storey.wrong(*storey.find("pianta"), "pianta",
                     "deve avere da 3 a " + std::to_string(max_plan_vertices) + " vertici, non " +
                         std::to_string(outline.size()));
    return outline;
}

StoreyInput read_storey(const toml::table& table, const std::string& file, long number) {
    const Keys storey(table, file, " del piano " + std::to_string(number), line_of(table));
    storey.only({"altezza", "pianta", "pianta_numero", "carico", "peso"});
    StoreyInput s;
    s.line = storey.line();
    s.height = storey.number("altezza");
    if (!(s.height > 0.0f)) storey.wrong(storey.need("altezza"), "altezza", "deve essere maggiore di zero");

    const toml::node& plan = storey.need("pianta");
    s.plan_line = line_of(plan);
    if (const auto* list = plan.as_array()) {
        s.plan = read_outline(storey, *list);
        if (storey.find("pianta_numero"))
            storey.wrong(*storey.find("pianta_numero"), "pianta_numero",
                         "vale solo per una pianta data come file di ZENTO");
    } else if (const auto* name = plan.as_string()) {
        s.plan_as_written = name->get();
        s.plan_source = beside(file, s.plan_as_written);
        if (const toml::node* n = storey.find("pianta_numero")) s.plan_number = storey.whole_of(*n, "pianta_numero");
    } else {
        storey.wrong_type(plan, "pianta", "un elenco di vertici [[x, y], ...] o il nome di un file di ZENTO");
    }

    s.load_per_area = storey.optional_number("carico");
    s.weight = storey.optional_number("peso");
    if (s.load_per_area.has_value() == s.weight.has_value())
        bad_input(file, s.line, "il piano " + std::to_string(number) +
                                    " deve avere una sola fra le chiavi \"carico\" (peso per m2) e \"peso\"");
    if (s.load_per_area && *s.load_per_area < 0.0f)
        storey.wrong(storey.need("carico"), "carico", "non pu\u00f2 essere negativa");
    if (s.weight && *s.weight < 0.0f) storey.wrong(storey.need("peso"), "peso", "non pu\u00f2 essere negativa");
    return s;
}

FrameInput read_frame_entry(const toml::table& table, const std::string& file, long number) {
    const long line = line_of(table);
    const Keys untitled(table, file, " del telaio " + std::to_string(number), line);
    const std::string name = untitled.text("nome");
    if (name.empty()) untitled.wrong(untitled.need("nome"), "nome", "non pu\u00f2 essere vuota");
    const Keys frame(table, file, " del telaio \"" + name + "\"", line);
    frame.only({"nome", "direzione", "posizione", "programma", "dati", "nodi_di_piano"});
    FrameInput f;
    f.line = line;
    f.name = name;
    f.direction = frame.choice("direzione", {"x", "y"}) == "x" ? Direction::x : Direction::y;
    f.position = frame.number("posizione");
    f.program = frame.choice("programma", {"mistro", "korvel"}) == "mistro" ? FrameProgram::mistro
                                                                            : FrameProgram::korvel;
    f.data_as_written = frame.text("dati");
    f.data_line = line_of(frame.need("dati"));
    f.data_file = beside(file, f.data_as_written);
    if (const toml::node* n = frame.find("nodi_di_piano")) {
        if (f.program != FrameProgram::korvel)
            frame.wrong(*n, "nodi_di_piano", "vale solo per un telaio di KORVEL");
        const auto* list = n->as_array();
        if (!list) frame.wrong_type(*n, "nodi_di_piano", "un elenco di numeri di nodo");
        for (const toml::node& node : *list) f.floor_nodes.push_back(frame.whole_of(node, "nodi_di_piano"));
        f.floor_nodes_line = line_of(*n);
    }
    return f;
}

// Frame names name the files of their steps: each must differ from the others,
// also once written as part of a file name.
void check_frame_names(const BuildingInput& b) {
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
        for (const FrameInput* f : frames) two_places = two_places || f->position != frames.front()->position;
        if (!two_places)
            bad_input(b.file, line, std::string("servono almeno due telai paralleli a ") + axis +
                                        " in posizioni diverse (chiavi \"direzione\" e \"posizione\"): "
                                        "un telaio solo non porta la torsione del piano");
    }
}

}  // namespace

BuildingInput read_building_file(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw BadInput(path + ": il file dell'edificio non esiste o non si pu\u00f2 leggere");
    toml::table root;
    try {
        root = toml::parse_file(path);
    } catch (const toml::parse_error& e) {
        throw BadInput(path + ", riga " + std::to_string(e.source().begin.line) + ", colonna " +
                       std::to_string(e.source().begin.column) + ": il file non \u00e8 un TOML valido (" +
                       std::string(e.description()) + ")");
    }

    BuildingInput b;
    b.file = path;
    const Keys top(root, b.file, "", 1);
    top.only({"titolo", "unita", "sisma", "piano", "telaio", "eccentricita_accidentale", "dulik"});
    b.title = top.text("titolo");
    b.si_units = top.choice("unita", {"tecniche", "SI"}) == "SI";
    read_seismic_factors(top, b);

    long number = 0;
    for (const toml::table* t : tables_of(top, "piano")) b.storeys.push_back(read_storey(*t, b.file, ++number));
    number = 0;
    for (const toml::table* t : tables_of(top, "telaio")) b.frames.push_back(read_frame_entry(*t, b.file, ++number));

    if (const toml::node* e = top.find("eccentricita_accidentale")) {
        b.eccentricity = top.number_of(*e, "eccentricita_accidentale");
        if (*b.eccentricity < 0.0f || *b.eccentricity >= 0.5f)
            top.wrong(*e, "eccentricita_accidentale", "deve essere una frazione da 0 a 0.5 (per esempio 0.05)");
    }
    if (const toml::node* d = top.find("dulik")) {
        const auto* flag = d->as_boolean();
        if (!flag) top.wrong_type(*d, "dulik", "true o false");
        b.building_analysis = flag->get();
    }
    check_frame_names(b);
    check_frames_per_direction(b);
    check_seismic_building(b, root);
    return b;
}

}  // namespace catena
