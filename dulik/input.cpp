#include "input.h"

#include <algorithm>

#include "console.h"
#include "run.h"

namespace dulik {

using telai::console;
using telai::print;
using telai::print_line;
using telai::print_using;
using telai::read_number;
using telai::report;
using telai::Sep;
using telai::store;
using telai::x;

namespace {


void echo_frame_line(const Building& b, long t) {
    if (echo()) print_using(report(), "telaio \\  \\:", {frame_label(b, t)});
}

void echo_value(float v) {
    if (echo()) print(report(), {v}, Sep::semicolon);
}

void echo_line_end() {
    if (echo()) print_line(report());
}

void echo_count(const char* text, float v) {
    if (echo()) print(report(), {text, v});
}

// Group 1: title and counts, with the tests on the limits.
void read_counts(Building& b) {
    b.title = telai::read_text();
    float nx = read_number();
    float ny = read_number();
    float storeys = read_number();
    float section_types = read_number();
    if (echo()) {
        print(report(), {"intestazione: ", "\"" + b.title + "\""});
        echo_count("numero di telai paralleli all'asse x: ", nx);
        echo_count("numero di telai paralleli all'asse y: ", ny);
        echo_count("numero di piani: ", storeys);
        echo_count("numero di tipi di sezione: ", section_types);
    }
    float frames = store(x(nx) + x(ny));
    if (frames > 40) {
        print_line(console(), "NUMERO ECCESSIVO DI TELAI");
        telai::data_error_stop("numero di telai");
    }
    if (storeys > 7) {
        print_line(console(), "NUMERO ECCESSIVO DI PIANI");
        telai::data_error_stop("numero di piani");
    }
    if (section_types > 50) {
        print_line(console(), "NUMERO ECCESSIVO DI TIPI DI SEZIONE");
        telai::data_error_stop("numero di tipi di sezione");
    }
    // A negative count of frames would number the frames of the other direction
    // from 0 or beyond the last: rejected rather than read into the wrong frames.
    b.nx = telai::to_index(nx);
    b.ny = telai::to_index(ny);
    if (b.nx < 0 || b.ny < 0) {
        print_line(console(), "NUMERO NEGATIVO DI TELAI");
        telai::data_error_stop("numero di telai");
    }
    b.frames = b.nx + b.ny;
    if (b.frames > max_frames) {
        print_line(console(), "NUMERO ECCESSIVO DI TELAI");
        telai::data_error_stop("numero di telai");
    }
    b.section_types_read = section_types;
    b.storeys = std::max(0L, telai::to_index(storeys));
    b.section_types = std::max(0L, telai::to_index(section_types));
}

// Group 2: the column numbers of every frame, each list closed by a 0.
void read_column_lists(Building& b) {
    if (echo()) print_line(report(), "numerazione dei pilastri:");
    long stored = 0;
    for (long t = 1; t <= b.frames; ++t) {
        echo_frame_line(b, t);
        b.frame_offset(t) = stored;
        for (;;) {
            float v = read_number();
            if (v == 0) break;
            if (stored >= max_column_entries) {
                print_line(console(), "NUMERO ECCESSIVO DI PILASTRI");
                telai::data_error_stop("numerazione dei pilastri");
            }
            ++stored;
            b.column_number(stored) = v;
            echo_value(v);
        }
        b.frame_columns(t) = stored - b.frame_offset(t);
        if (echo()) {
            print_line(report());
            print(report(), {"numero totale di pilastri del telaio: ", b.frame_columns(t)});
        }
    }
    b.column_entries = stored;
}

}  // namespace

void read_building_data(Building& b) {
    telai::set_location("dati dell'edificio");
    read_counts(b);
    read_column_lists(b);

    if (echo()) print_line(report(), "altezza dei piani:");
    for (long i = b.storeys; i >= 1; --i) {
        b.storey_height(i) = read_number();
        echo_value(b.storey_height(i));
    }
    echo_line_end();

    if (echo()) print_line(report(), "distanza dei telai dall'asse al quale sono paralleli:");
    for (long t = 1; t <= b.frames; ++t) {
        b.frame_distance(t) = read_number();
        if (echo()) {
            print_using(report(), "telaio \\  \\: ", {frame_label(b, t)}, Sep::semicolon);
            print(report(), {b.frame_distance(t)});
        }
    }

    if (echo()) print_line(report(), "luce delle campate:");
    for (long t = 1; t <= b.frames; ++t) {
        echo_frame_line(b, t);
        for (long k = b.first_entry(t); k < b.last_entry(t); ++k) {
            b.span_length(k) = read_number();
            echo_value(b.span_length(k));
        }
        echo_line_end();
    }

    b.modulus_read = read_number();
    if (echo()) print(report(), {"modulo di elasticita`: ", b.modulus_read});
    b.e_modulus = store(x(b.modulus_read) * (settings().si_units ? 1000 : 10));

    if (echo()) print_line(report(), "tipi di sezione:");
    for (long s = 1; s <= b.section_types; ++s) {
        float bw = read_number();
        float h = read_number();
        if (echo()) {
            print(report(), {bw}, Sep::semicolon);
            print(report(), {h}, Sep::comma);
        }
        b.section_b(s) = bw;
        b.section_h(s) = h;
        b.section_inertia(s) = store(x(h) * x(h) * x(h) * x(bw) / 12);  // J = H^3 B / 12
    }
    echo_line_end();

    bool section_error = false;
    for (long i = b.storeys; i >= 1; --i) {
        if (echo()) print(report(), {"travi dell'impalcato ", i, ":"});
        for (long t = 1; t <= b.frames; ++t) {
            echo_frame_line(b, t);
            for (long k = b.first_entry(t); k < b.last_entry(t); ++k) {
                float type = read_number();
                b.beam_section(k, i) = type;
                echo_value(type);
                if (type < 1 || type > b.section_types_read) {
                    print(console(), {"TIPO DI SEZIONE INACCETTABILE PER LA  TRAVE", k, i});
                    section_error = true;
                }
            }
            echo_line_end();
        }
    }
    for (long i = b.storeys; i >= 1; --i) {
        if (echo()) print(report(), {"ritti dell'interpiano ", i, ":"});
        for (long t = 1; t <= b.frames; ++t) {
            echo_frame_line(b, t);
            for (long k = b.first_entry(t); k <= b.last_entry(t); ++k) {
                float type = read_number();
                b.column_section(k, i) = type;
                echo_value(type);
                if (type < 1 || type > b.section_types_read) {
                    print(console(), {"TIPO DI SEZIONE INACCETTABILE PER IL RITTO", k, i});
                    section_error = true;
                }
            }
            echo_line_end();
        }
    }
    if (echo()) print_line(report(), hyphens);
    if (section_error) telai::data_error_stop("tipi di sezione");
}

void check_member_lengths(const Building& b) {
    bool zero_length = false;
    for (long i = b.storeys; i >= 1; --i) {
        if (b.storey_height(i) == 0) {
            print(console(), {"ALTEZZA NULLA PER IL PIANO", i});
            zero_length = true;
        }
    }
    for (long t = 1; t <= b.frames; ++t) {
        for (long k = b.first_entry(t); k < b.last_entry(t); ++k) {
            if (b.span_length(k) == 0) {
                print(console(), {"LUCE NULLA PER LA CAMPATA", k});
                zero_length = true;
            }
        }
    }
    if (zero_length) telai::data_error_stop("altezze e luci");
}

}  // namespace dulik
