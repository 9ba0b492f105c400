// Reading the frame and its load cases from the data file, with the checks made
// while reading and, under "/C", the echo of every value on the output unit.
#include "input.h"

#include <string>

#include "checks.h"
#include "run/echo.h"
#include "run/run.h"

namespace mistro {

using telai::DataEcho;
using telai::Meaning;
using telai::Sep;
using telai::store;
using telai::x;

namespace {

void read_counts(FrameData& frame, const DataEcho& echo) {
    frame.title = telai::read_text(Meaning{"titolo"});
    float storey_count = telai::read_number(Meaning{"numero dei piani"});
    float section_type_count = telai::read_number(Meaning{"numero dei tipi di sezione"});
    echo.line({"intestazione: \"" + frame.title + "\""});
    echo.line({"numero di piani: ", storey_count});
    echo.line({"numero di tipi di sezione: ", section_type_count});
    check_counts(storey_count, section_type_count);
    frame.storey_count = telai::to_index(storey_count);
    frame.section_type_count = telai::to_index(section_type_count);
}

// Labels until a 0; the 0 ends the list and is not stored.
void read_column_labels(FrameData& frame, const DataEcho& echo) {
    echo.line({"numerazione dei pilastri:"});
    frame.column_count = 0;
    for (;;) {
        float label = telai::read_number(Meaning{"numero del pilastro", frame.column_count + 1});
        if (label == 0.0f) break;
        check_room_for_another_column(frame.column_count);
        frame.column_count += 1;
        frame.column_label(frame.column_count) = label;
        echo.value(label);
    }
    echo.end_line();
    echo.line({"numero totale di pilastri: ", frame.column_count});
}

// Storey heights top to bottom; a height not > 0 means per-column heights follow.
void read_heights(FrameData& frame, const DataEcho& echo) {
    echo.line({"altezza dei piani:"});
    frame.positive_height_count = 0;
    for (long j = frame.storey_count; j >= 1; --j) {
        frame.storey_height(j) = echo.read_number(Meaning{"altezza del piano", j});
        if (frame.storey_height(j) > 0.0f) frame.positive_height_count += 1;
    }
    echo.end_line();
    for (long j = frame.storey_count; j >= 1; --j) {
        if (frame.storey_height(j) > 0.0f) {
            for (long i = 1; i <= frame.column_count; ++i) frame.column_height(i, j) = frame.storey_height(j);
            continue;
        }
        echo.line({"altezza dei ritti dell'interpiano ", j, ":"});
        for (long i = 1; i <= frame.column_count; ++i)
            frame.column_height(i, j) = echo.read_number(Meaning{"altezza del pilastro", i, "del piano", j});
        echo.end_line();
    }
}

void read_spans_and_modulus(FrameData& frame, const Settings& settings, const DataEcho& echo) {
    echo.line({"luce delle campate:"});
    for (long i = 1; i <= frame.span_count(); ++i)
        frame.span_length(i) = echo.read_number(Meaning{"luce della campata", i});
    echo.end_line();

    frame.modulus_as_read = telai::read_number(Meaning{"modulo di elasticit\x85"});
    echo.line({"modulo di elasticita`: ", frame.modulus_as_read});
    // kg/cm2 to t/m2, or N/mm2 to kN/m2.
    frame.elastic_modulus = store(x(frame.modulus_as_read) * settings.modulus_factor);
}

// B and H of each type; inertia H^3 B / 12. A zero B or H stands for a missing member.
void read_section_types(FrameData& frame, const DataEcho& echo) {
    echo.line({"tipi di sezione:"});
    for (long k = 1; k <= frame.section_type_count; ++k) {
        float b = telai::read_number(Meaning{"B del tipo di sezione", k});
        float h = telai::read_number(Meaning{"H del tipo di sezione", k});
        frame.section_width(k) = b;
        frame.section_depth(k) = h;
        frame.section_inertia(k) = store(x(h) * x(h) * x(h) * x(b) / 12);
        // The echo puts each pair in a print zone of its own.
        if (echo.on()) telai::print_statement(telai::report(), nullptr, {{b, Sep::semicolon}, {h, Sep::comma}});
    }
    echo.end_line();
}

// Every unacceptable section number is named as it is read; false when one was found.
bool read_member_sections(FrameData& frame, const DataEcho& echo) {
    bool all_acceptable = true;
    for (long j = frame.storey_count; j >= 1; --j) {
        echo.line({"travi dell'impalcato ", j, ":"});
        for (long i = 1; i <= frame.span_count(); ++i) {
            frame.beam_section(i, j) =
                echo.read_number(Meaning{"tipo di sezione della campata", i, "dell'impalcato", j});
            if (!check_beam_section(frame, i, j)) all_acceptable = false;
        }
        echo.end_line();
    }
    for (long j = frame.storey_count; j >= 1; --j) {
        echo.line({"ritti dell'interpiano ", j, ":"});
        for (long i = 1; i <= frame.column_count; ++i) {
            frame.column_section(i, j) = echo.read_number(Meaning{"tipo di sezione del pilastro", i, "del piano", j});
            if (!check_column_section(frame, i, j)) all_acceptable = false;
        }
        echo.end_line();
    }
    return all_acceptable;
}

// Values of one group of a load case, floor by floor from the top; `words` name
// each value in the trace with its span or column and its floor.
void read_floor_rows(const FrameData& frame, const DataEcho& echo, const char* heading, const char* words,
                     long count, Table2<float>& values) {
    for (long j = frame.storey_count; j >= 1; --j) {
        echo.line({heading, j, ":"});
        for (long i = 1; i <= count; ++i) values(i, j) = echo.read_number(Meaning{words, i, "dell'impalcato", j});
        echo.end_line();
    }
}

}  // namespace

void read_frame(FrameData& frame, const Settings& settings) {
    const DataEcho echo(settings.echo_data);
    telai::set_location("lettura dei dati del telaio");
    read_counts(frame, echo);
    frame.read_through = FrameGroup::counts;
    read_column_labels(frame, echo);
    frame.read_through = FrameGroup::column_labels;
    read_heights(frame, echo);
    frame.read_through = FrameGroup::heights;
    read_spans_and_modulus(frame, settings, echo);
    frame.read_through = FrameGroup::spans_and_modulus;
    read_section_types(frame, echo);
    frame.read_through = FrameGroup::section_types;
    const bool sections_acceptable = read_member_sections(frame, echo);
    frame.read_through = FrameGroup::member_sections;
    echo.rule();
    check_sections_acceptable(sections_acceptable);
}

bool read_load_case(const FrameData& frame, const Settings& settings, LoadCase& load) {
    const DataEcho echo(settings.echo_data);
    const long n = load.number + 1;
    telai::set_location("lettura della condizione di carico " + std::to_string(n));
    if (telai::at_end_of_data()) return false;
    float beam_flag = telai::read_number(Meaning{"indicatore dei carichi verticali della condizione di carico", n});
    if (telai::at_end_of_data()) return false;
    float moment_flag = telai::read_number(Meaning{"indicatore delle coppie nei nodi della condizione di carico", n});
    if (telai::at_end_of_data()) return false;
    float force_flag = telai::read_number(Meaning{"indicatore delle forze orizzontali della condizione di carico", n});
    if (beam_flag == 0.0f && moment_flag == 0.0f && force_flag == 0.0f) return false;

    // Nothing is carried over from the previous load case.
    load.number += 1;
    load.has_beam_loads = beam_flag != 0.0f;
    load.has_node_moments = moment_flag != 0.0f;
    load.has_floor_forces = force_flag != 0.0f;
    load.beam_load.fill(0.0f);
    load.node_moment.fill(0.0f);
    load.floor_force.fill(0.0f);

    echo.rule();
    if (load.has_beam_loads)
        read_floor_rows(frame, echo, "carichi verticali sulle travi del traverso", "carico della campata",
                        frame.span_count(), load.beam_load);
    if (load.has_node_moments)
        read_floor_rows(frame, echo, "momenti concentrati nei nodi del traverso", "coppia nel nodo",
                        frame.column_count, load.node_moment);
    if (load.has_floor_forces) {
        echo.line({"forze orizzontali:"});
        for (long j = frame.storey_count; j >= 1; --j)
            load.floor_force(j) = echo.read_number(Meaning{"forza orizzontale dell'impalcato", j});
        echo.end_line();
    }
    echo.rule();
    return true;
}

}  // namespace mistro
