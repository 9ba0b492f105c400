/*
 * Reads the data file in its fixed order and fills the Building, then one LoadCase per call,
 * echoing values as they are read when the settings ask for it. The order of the reads is the
 * format of the file, so moving one read shifts the meaning of every number after it. The counts
 * and column lists come first because the loops of all later groups run on them. Tables are
 * indexed by a column entry or span number that runs through the whole building, and by a storey
 * counted from the bottom.
 */
#include "input.h"

#include <algorithm>

#include "checks.h"
#include "run/echo.h"
#include "run/run.h"

namespace dulik {

using telai::DataEcho;
using telai::Meaning;
using telai::print;
using telai::print_using;
using telai::read_number;
using telai::report;
using telai::Sep;
using telai::store;
using telai::x;

namespace {

// " 3 x", "12 x": the frame's position in its direction and its axis letter.
std::string frame_label(const Building& b, long t) {
    // Labels keep a width of four for positions up to 99: position 3 gives " 3 x" as it is, while
    // position 12 gives " 12 x", five characters, and loses its leading space.
    std::string label = " " + std::to_string(b.position(t)) + (b.is_x_frame(t) ? " x" : " y");
    if (label.size() > 4) label.erase(0, 1);
    return label;
}

// "telaio 2 y" in the trace: the same frame as in the echo and the report.
Meaning of_frame(const char* words, const Building& b, long t) {
    return Meaning{words, b.position(t), b.is_x_frame(t) ? "x" : "y"};
}

void echo_frame_line(const DataEcho& echo, const Building& b, long t) {
    if (echo.on()) print_using(report(), "telaio \\  \\:", {frame_label(b, t)});
}

// Group 1: title and counts, with the tests on the limits.
void read_counts(const DataEcho& echo, Building& b) {
    b.title = telai::read_text(Meaning{"intestazione"});
    float nx = read_number(Meaning{"numero dei telai paralleli a x"});
    float ny = read_number(Meaning{"numero dei telai paralleli a y"});
    float storeys = read_number(Meaning{"numero dei piani"});
    float section_types = read_number(Meaning{"numero dei tipi di sezione"});
    echo.line({"intestazione: ", "\"" + b.title + "\""});
    echo.line({"numero di telai paralleli all'asse x: ", nx});
    echo.line({"numero di telai paralleli all'asse y: ", ny});
    echo.line({"numero di piani: ", storeys});
    echo.line({"numero di tipi di sezione: ", section_types});
    // The counts are tested as read, before they are turned into indexes and used as loop limits.
    // The echo comes first, so the output already shows the values when the test stops the run.
    check_counts(nx, ny, storeys, section_types);
    b.nx = telai::to_index(nx);
    b.ny = telai::to_index(ny);
    check_frame_counts(b.nx, b.ny);
    b.frames = b.nx + b.ny;
    // The number of types is also kept as typed, apart from section_types, which is cut off at 0
    // below.
    b.section_types_read = section_types;
    // A negative count becomes 0, and the loops over storeys then do nothing.
    b.storeys = std::max(0L, telai::to_index(storeys));
    b.section_types = std::max(0L, telai::to_index(section_types));
}

// Group 2: the column numbers of every frame, each list closed by a 0.
void read_column_lists(const DataEcho& echo, Building& b) {
    echo.line({"numerazione dei pilastri:"});
    long stored = 0;
    for (long t = 1; t <= b.frames; ++t) {
        echo_frame_line(echo, b, t);
        // The lists of all frames lie one after the other in a single table, and the offset is the
        // number of entries before this frame. Lists "1 2 3 0" and "4 5 0" give offsets 0 and 3,
        // frame_columns 3 and 2, and column_entries 5.
        b.frame_offset(t) = stored;
        for (;;) {
            float v = read_number(of_frame("pilastro del telaio", b, t));
            // The closing 0 is not stored, so 0 cannot serve as a column number; a list that
            // starts with 0 leaves the frame without columns.
            if (v == 0) break;
            // The room is tested before the count grows and the entry is written.
            check_column_entry_room(stored);
            ++stored;
            b.column_number(stored) = v;
            echo.value(v);
        }
        b.frame_columns(t) = stored - b.frame_offset(t);
        echo.end_line();
        echo.line({"numero totale di pilastri del telaio: ", b.frame_columns(t)});
    }
    b.column_entries = stored;
}

// Storey heights from the top down, the distance of every frame from the axis it is
// parallel to, the spans of every frame.
void read_geometry(const DataEcho& echo, Building& b) {
    echo.line({"altezza dei piani:"});
    // The first height in the file belongs to the top storey: with four storeys it goes to
    // storey_height(4).
    for (long i = b.storeys; i >= 1; --i) b.storey_height(i) = echo.read_number(Meaning{"altezza del piano", i});
    echo.end_line();

    echo.line({"distanza dei telai dall'asse al quale sono paralleli:"});
    for (long t = 1; t <= b.frames; ++t) {
        b.frame_distance(t) = read_number(of_frame("distanza del telaio", b, t));
        // The distance is read first and echoed by hand, because the frame's label has to precede
        // the value on the same line.
        if (echo.on()) {
            print_using(report(), "telaio \\  \\: ", {frame_label(b, t)}, Sep::semicolon);
            print(report(), {b.frame_distance(t)});
        }
    }

    echo.line({"luce delle campate:"});
    for (long t = 1; t <= b.frames; ++t) {
        echo_frame_line(echo, b, t);
        // A frame has one span fewer than columns, so the span_length at its last entry is not set
        // here.
        for (long k = b.first_entry(t); k < b.last_entry(t); ++k)
            b.span_length(k) = echo.read_number(Meaning{"luce della campata", k});
        echo.end_line();
    }
}

// The modulus of elasticity as typed and in force per m2; B and H of every section
// type, with its inertia J = H^3 B / 12.
void read_materials(const Settings& settings, const DataEcho& echo, Building& b) {
    b.modulus_read = read_number(Meaning{"modulo di elasticit\x85"});
    echo.line({"modulo di elasticita`: ", b.modulus_read});
    // Both forms are kept: the typed value for the report and the export, the converted one in
    // e_modulus.
    b.e_modulus = store(x(b.modulus_read) * x(settings.modulus_to_force_per_m2));

    echo.line({"tipi di sezione:"});
    for (long s = 1; s <= b.section_types; ++s) {
        float bw = read_number(Meaning{"B del tipo di sezione", s});
        float h = read_number(Meaning{"H del tipo di sezione", s});
        echo.value(bw);
        if (echo.on()) print(report(), {h}, Sep::comma);
        b.section_b(s) = bw;
        b.section_h(s) = h;
        // B = 0.3 and H = 0.5 give 0.125 x 0.3 / 12 = 0.003125 m^4. The order of the two sizes in
        // the file matters: swapped, they would give 0.001125.
        b.section_inertia(s) = store(x(h) * x(h) * x(h) * x(bw) / 12);
    }
    echo.end_line();
}

// The section type of every beam floor by floor, then of every column storey by
// storey, from the top down; false when one was unacceptable.
bool read_member_sections(const DataEcho& echo, Building& b) {
    // A bad type only clears this flag and reading goes on, so that one run reports every
    // unacceptable member.
    bool all_acceptable = true;
    for (long i = b.storeys; i >= 1; --i) {
        echo.line({"travi dell'impalcato ", i, ":"});
        for (long t = 1; t <= b.frames; ++t) {
            echo_frame_line(echo, b, t);
            for (long k = b.first_entry(t); k < b.last_entry(t); ++k) {
                // The type is stored before it is tested, since the check is given only the
                // building and the member's indexes.
                b.beam_section(k, i) =
                    echo.read_number(Meaning{"tipo di sezione della campata", k, "dell'impalcato", i});
                if (!check_beam_section_type(b, k, i)) all_acceptable = false;
            }
            echo.end_line();
        }
    }
    // All the columns follow all the beams in the file; this loop takes in the last entry of each
    // frame, which has a column but no span to its right.
    for (long i = b.storeys; i >= 1; --i) {
        echo.line({"ritti dell'interpiano ", i, ":"});
        for (long t = 1; t <= b.frames; ++t) {
            echo_frame_line(echo, b, t);
            for (long k = b.first_entry(t); k <= b.last_entry(t); ++k) {
                b.column_section(k, i) = echo.read_number(Meaning{"tipo di sezione del pilastro", k, "del piano", i});
                if (!check_column_section_type(b, k, i)) all_acceptable = false;
            }
            echo.end_line();
        }
    }
    return all_acceptable;
}

// One value per span or per column entry of every frame, floor by floor from the
// top down; `words` name each in the trace with its span or column and its floor.
void read_per_member(const DataEcho& echo, const Building& b, MemberRows rows, const char* heading,
                     const char* words, Table2<float>& table) {
    for (long i = b.storeys; i >= 1; --i) {
        echo.line({heading, i, ":"});
        for (long t = 1; t <= b.frames; ++t) {
            echo_frame_line(echo, b, t);
            // `rows` sets where each frame ends, at its last span or its last column entry. Only
            // those cells are written, so the caller clears the table beforehand.
            for (long k = b.first_entry(t); k <= b.last_row(t, rows); ++k)
                table(k, i) = echo.read_number(Meaning{words, k, "dell'impalcato", i});
            echo.end_line();
        }
    }
}

}  // namespace

// read_through moves on only after a group is complete. If the run stops inside the geometry it
// still says column_lists, and the JSON export then leaves out the half-read group and those after
// it.
void read_building_data(const Settings& settings, Building& b) {
    telai::set_location("dati dell'edificio");
    const DataEcho echo(settings.echo_data);
    read_counts(echo, b);
    b.read_through = BuildingGroup::counts;
    read_column_lists(echo, b);
    b.read_through = BuildingGroup::column_lists;
    read_geometry(echo, b);
    b.read_through = BuildingGroup::geometry;
    read_materials(settings, echo, b);
    b.read_through = BuildingGroup::materials;
    const bool sections_acceptable = read_member_sections(echo, b);
    // Set before the test on the section types, so the member sections count as read even when
    // that test stops the run.
    b.read_through = BuildingGroup::member_sections;
    echo.rule();
    check_section_types(sections_acceptable);
}

void read_load_case(const Building& b, const Settings& settings, LoadCase& lc) {
    const DataEcho echo(settings.echo_data);
    // The caller sets lc.number beforehand; it names the case in the trace of the three flags.
    const long n = lc.number;
    // Any value other than 0 means that the group is present. All three flags stand ahead of the
    // first group in the file.
    lc.beam_loads_present = read_number(Meaning{"presenza dei carichi sulle travi nel caso di carico", n}) != 0;
    lc.node_moments_present = read_number(Meaning{"presenza dei momenti nei nodi nel caso di carico", n}) != 0;
    lc.floor_forces_present = read_number(Meaning{"presenza delle forze sugli impalcati nel caso di carico", n}) != 0;
    echo.rule();

    // The tables are cleared whether or not the group follows, so that nothing from a case read
    // earlier into the same object remains.
    lc.beam_load.fill(0);
    if (lc.beam_loads_present)
        read_per_member(echo, b, MemberRows::spans, "carichi verticali sulle travi dell'impalcato ",
                        "carico della campata", lc.beam_load);

    lc.node_moment.fill(0);
    if (lc.node_moments_present)
        read_per_member(echo, b, MemberRows::columns, "momenti nei nodi delle travi dell'impalcato ",
                        "momento nel nodo del pilastro", lc.node_moment);

    for (Table<float>* t : {&lc.floor_point_x, &lc.floor_point_y, &lc.floor_fx, &lc.floor_fy,
                            &lc.floor_moment})
        t->fill(0);
    if (lc.floor_forces_present) {
        // Five numbers for each floor from the top down: the point of application x and y, then
        // Fx, Fy and the moment.
        for (long i = b.storeys; i >= 1; --i) {
            lc.floor_point_x(i) = read_number(Meaning{"x del punto di applicazione della forza sull'impalcato", i});
            lc.floor_point_y(i) = read_number(Meaning{"y del punto di applicazione della forza sull'impalcato", i});
            lc.floor_fx(i) = read_number(Meaning{"Fx sull'impalcato", i});
            lc.floor_fy(i) = read_number(Meaning{"Fy sull'impalcato", i});
            lc.floor_moment(i) = read_number(Meaning{"M sull'impalcato", i});
            echo.line({"forze orizzontali sull'impalcato ", i, ":"});
            echo.line({"x =", lc.floor_point_x(i), "     y =", lc.floor_point_y(i),
                       "     Fx =", lc.floor_fx(i), "     Fy =", lc.floor_fy(i),
                       "     M =", lc.floor_moment(i)});
        }
    }
    echo.rule();
}

}  // namespace dulik
