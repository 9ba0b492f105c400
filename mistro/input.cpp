// Reading the frame and its load cases from the data file, with the checks made
// while reading and, under "/C", the echo of every value on the output unit.
#include <string>

#include "console.h"
#include "run.h"
#include "mistro.h"

namespace mistro {

using telai::console;
using telai::print;
using telai::print_line;
using telai::report;
using telai::Sep;
using telai::store;
using telai::x;

namespace {

const std::string dashed_line(60, '-');

// Reads one number; under "/C" it is echoed and the line is kept open.
float read_echoed(bool echo) {
    float v = telai::read_number();
    if (echo) print(report(), {v}, Sep::semicolon);
    return v;
}

// Ends an echo line kept open by read_echoed (an empty item).
void end_echo_line(bool echo) {
    if (echo) print_line(report());
}

// "... 3 :" heading of an echoed group of one storey or floor.
void echo_group_heading(bool echo, const char* text, long j) {
    if (echo) print(report(), {text, j, ":"});
}

void read_counts(FrameData& frame, bool echo) {
    frame.title = telai::read_text();
    float storey_count = telai::read_number();
    float section_type_count = telai::read_number();
    if (echo) {
        print_line(report(), "intestazione: \"" + frame.title + "\"");
        print(report(), {"numero di piani: ", storey_count});
        print(report(), {"numero di tipi di sezione: ", section_type_count});
    }
    if (storey_count > static_cast<float>(max_storeys)) {
        print_line(console(), "NUMERO ECCESSIVO DI PIANI");
        telai::data_error_stop("numero di piani");
    }
    if (section_type_count > static_cast<float>(max_section_types)) {
        print_line(console(), "NUMERO ECCESSIVO DI TIPI DI SEZIONE");
        telai::data_error_stop("numero di tipi di sezione");
    }
    frame.storey_count = telai::to_index(storey_count);
    frame.section_type_count = telai::to_index(section_type_count);
}

// Labels until a 0; the 0 ends the list and is not stored.
void read_column_labels(FrameData& frame, bool echo) {
    if (echo) print_line(report(), "numerazione dei pilastri:");
    frame.column_count = 0;
    for (;;) {
        float label = telai::read_number();
        if (label == 0.0f) break;
        if (frame.column_count == max_columns) {
            print_line(console(), "NUMERO ECCESSIVO DI PILASTRI");
            telai::data_error_stop("numerazione dei pilastri");
        }
        frame.column_count += 1;
        frame.column_label(frame.column_count) = label;
        if (echo) print(report(), {label}, Sep::semicolon);
    }
    end_echo_line(echo);
    if (echo) print(report(), {"numero totale di pilastri: ", frame.column_count});
}

// Storey heights top to bottom; a height not > 0 means per-column heights follow.
void read_heights(FrameData& frame, bool echo) {
    if (echo) print_line(report(), "altezza dei piani:");
    frame.positive_height_count = 0;
    for (long j = frame.storey_count; j >= 1; --j) {
        frame.storey_height(j) = read_echoed(echo);
        if (frame.storey_height(j) > 0.0f) frame.positive_height_count += 1;
    }
    end_echo_line(echo);
    for (long j = frame.storey_count; j >= 1; --j) {
        if (frame.storey_height(j) > 0.0f) {
            for (long i = 1; i <= frame.column_count; ++i) frame.column_height(i, j) = frame.storey_height(j);
            continue;
        }
        echo_group_heading(echo, "altezza dei ritti dell'interpiano ", j);
        for (long i = 1; i <= frame.column_count; ++i) frame.column_height(i, j) = read_echoed(echo);
        end_echo_line(echo);
    }
}

void read_spans_and_modulus(FrameData& frame, const Settings& settings) {
    bool echo = settings.echo_data;
    if (echo) print_line(report(), "luce delle campate:");
    for (long i = 1; i <= frame.span_count(); ++i) frame.span_length(i) = read_echoed(echo);
    end_echo_line(echo);

    frame.modulus_as_read = telai::read_number();
    if (echo) print(report(), {"modulo di elasticita`: ", frame.modulus_as_read});
    // kg/cm2 to t/m2, or N/mm2 to kN/m2.
    frame.elastic_modulus = store(x(frame.modulus_as_read) * (settings.use_si ? 1000 : 10));
}

// B and H of each type; inertia H^3 B / 12. A zero B or H stands for a missing member.
void read_section_types(FrameData& frame, bool echo) {
    if (echo) print_line(report(), "tipi di sezione:");
    for (long k = 1; k <= frame.section_type_count; ++k) {
        float b = telai::read_number();
        float h = telai::read_number();
        frame.section_width(k) = b;
        frame.section_depth(k) = h;
        frame.section_inertia(k) = store(x(h) * x(h) * x(h) * x(b) / 12);
        if (echo) telai::print_statement(report(), nullptr, {{b, Sep::semicolon}, {h, Sep::comma}});
    }
    end_echo_line(echo);
}

bool acceptable_section(const FrameData& frame, float k) {
    return !(k < 1.0f || k > static_cast<float>(frame.section_type_count));
}

// Every unacceptable section number is reported; returns true when one was found.
bool read_member_sections(FrameData& frame, bool echo) {
    bool section_error = false;
    for (long j = frame.storey_count; j >= 1; --j) {
        echo_group_heading(echo, "travi dell'impalcato ", j);
        for (long i = 1; i <= frame.span_count(); ++i) {
            float k = read_echoed(echo);
            frame.beam_section(i, j) = k;
            if (!acceptable_section(frame, k)) {
                print(console(), {"TIPO DI SEZIONE INACCETTABILE PER LA  TRAVE", i, j});
                section_error = true;
            }
        }
        end_echo_line(echo);
    }
    for (long j = frame.storey_count; j >= 1; --j) {
        echo_group_heading(echo, "ritti dell'interpiano ", j);
        for (long i = 1; i <= frame.column_count; ++i) {
            float k = read_echoed(echo);
            frame.column_section(i, j) = k;
            if (!acceptable_section(frame, k)) {
                print(console(), {"TIPO DI SEZIONE INACCETTABILE PER IL RITTO", i, j});
                section_error = true;
            }
        }
        end_echo_line(echo);
    }
    return section_error;
}

// Values of one group of a load case, floor by floor from the top.
void read_floor_rows(const FrameData& frame, bool echo, const char* heading, long count,
                     Table2<float>& values) {
    for (long j = frame.storey_count; j >= 1; --j) {
        echo_group_heading(echo, heading, j);
        for (long i = 1; i <= count; ++i) values(i, j) = read_echoed(echo);
        end_echo_line(echo);
    }
}

}  // namespace

void read_frame(FrameData& frame, const Settings& settings) {
    bool echo = settings.echo_data;
    telai::set_location("lettura dei dati del telaio");
    read_counts(frame, echo);
    read_column_labels(frame, echo);
    read_heights(frame, echo);
    read_spans_and_modulus(frame, settings);
    read_section_types(frame, echo);
    bool section_error = read_member_sections(frame, echo);
    if (echo) print_line(report(), dashed_line);
    if (section_error) telai::data_error_stop("tipi di sezione delle aste");
}

bool read_load_case(const FrameData& frame, const Settings& settings, LoadCase& load) {
    bool echo = settings.echo_data;
    telai::set_location("lettura della condizione di carico " + std::to_string(load.number + 1));
    if (telai::at_end_of_data()) return false;
    float beam_flag = telai::read_number();
    if (telai::at_end_of_data()) return false;
    float moment_flag = telai::read_number();
    if (telai::at_end_of_data()) return false;
    float force_flag = telai::read_number();
    if (beam_flag == 0.0f && moment_flag == 0.0f && force_flag == 0.0f) return false;

    // Nothing is carried over from the previous load case.
    load.number += 1;
    load.has_beam_loads = beam_flag != 0.0f;
    load.has_node_moments = moment_flag != 0.0f;
    load.has_floor_forces = force_flag != 0.0f;
    load.beam_load.fill(0.0f);
    load.node_moment.fill(0.0f);
    load.floor_force.fill(0.0f);

    if (echo) print_line(report(), dashed_line);
    if (load.has_beam_loads)
        read_floor_rows(frame, echo, "carichi verticali sulle travi del traverso", frame.span_count(),
                        load.beam_load);
    if (load.has_node_moments)
        read_floor_rows(frame, echo, "momenti concentrati nei nodi del traverso", frame.column_count,
                        load.node_moment);
    if (load.has_floor_forces) {
        if (echo) print_line(report(), "forze orizzontali:");
        for (long j = frame.storey_count; j >= 1; --j) load.floor_force(j) = read_echoed(echo);
        end_echo_line(echo);
    }
    if (echo) print_line(report(), dashed_line);
    return true;
}

float FrameData::beam_inertia(long i, long j) const {
    return section_inertia(telai::to_index(beam_section(i, j)));
}

float FrameData::column_inertia(long i, long j) const {
    return section_inertia(telai::to_index(column_section(i, j)));
}

Settings settings_from_switches(bool use_si, bool echo_data, bool frame_stiffness) {
    Settings s;
    s.use_si = use_si;
    s.echo_data = echo_data;
    s.frame_stiffness = frame_stiffness;
    s.tolerance = use_si ? 0.005f : 0.0005f;
    return s;
}

}  // namespace mistro
