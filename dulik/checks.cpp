/*
 * Turns unacceptable data and failed relaxations into console messages followed by a stop. Counts
 * and table room stop at the first breach, because going on would index past the fixed tables.
 * Section types and member lengths are instead gathered, so that one run reports each bad member
 * before it stops. For section types the caller keeps the gathered result: it calls the test for
 * each member and hands the overall answer to `check_section_types`.
 */
#include "checks.h"

#include <string>

#include "report/console.h"
#include "run/run.h"

namespace dulik {

using telai::console;
using telai::data_error;
using telai::print;
using telai::store;
using telai::x;

void check_counts(float nx, float ny, float storeys, float section_types) {
    // The counts are still reals here, as read. A count equal to its limit passes: 25 + 15 = 40
    // frames go on, 25 + 16 = 41 stop.
    const float frames = store(x(nx) + x(ny));
    if (frames > max_frames) data_error("NUMERO ECCESSIVO DI TELAI", "numero di telai");
    if (storeys > max_storeys) data_error("NUMERO ECCESSIVO DI PIANI", "numero di piani");
    if (section_types > max_section_types)
        data_error("NUMERO ECCESSIVO DI TIPI DI SEZIONE", "numero di tipi di sezione");
}

void check_frame_counts(long nx, long ny) {
    // The signs need their own test, since -1 and 3 add up to an acceptable 2. The limit is then
    // tested again on the whole numbers that go on to number the frames.
    if (nx < 0 || ny < 0) data_error("NUMERO NEGATIVO DI TELAI", "numero di telai");
    if (nx + ny > max_frames) data_error("NUMERO ECCESSIVO DI TELAI", "numero di telai");
}

void check_column_entry_room(long stored) {
    // With 159 entries stored there is room for entry 160; with 160 stored the next one would fall
    // outside the tables.
    if (stored >= max_column_entries)
        data_error("NUMERO ECCESSIVO DI PILASTRI", "numerazione dei pilastri");
}

namespace {
bool is_section_type(const Building& b, float type) {
    // Both ends are included: with 5 types read, 1 and 5 are accepted, 0 and 6 refused.
    return !(type < 1 || type > b.section_types_read);
}
}  // namespace

bool check_beam_section_type(const Building& b, long k, long i) {
    if (is_section_type(b, b.beam_section(k, i))) return true;
    print(console(), {"TIPO DI SEZIONE INACCETTABILE PER LA  TRAVE", k, i});
    return false;
}

bool check_column_section_type(const Building& b, long k, long i) {
    if (is_section_type(b, b.column_section(k, i))) return true;
    print(console(), {"TIPO DI SEZIONE INACCETTABILE PER IL RITTO", k, i});
    return false;
}

void check_section_types(bool all_acceptable) {
    if (!all_acceptable) telai::data_error_stop("tipi di sezione");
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
        // Span k runs from entry k to entry k + 1, so the last entry of a frame starts none:
        // entries 1 to 4 give spans 1 to 3, and a frame of one column gives none.
        for (long k = b.first_entry(t); k < b.last_entry(t); ++k) {
            if (b.span_length(k) == 0) {
                print(console(), {"LUCE NULLA PER LA CAMPATA", k});
                zero_length = true;
            }
        }
    }
    // Placed after both loops so that zero heights and zero spans are listed together in one run.
    if (zero_length) telai::data_error_stop("altezze e luci");
}

void check_relaxation(const RelaxationOutcome& outcome, long load_case) {
    using Result = RelaxationOutcome::Result;
    using Movement = RelaxationOutcome::Movement;
    if (outcome.result == Result::converged) return;
    const std::string load_case_note = "caso di carico " + std::to_string(load_case);
    // `data_error` must not return: there is no else, and control would otherwise run on to the
    // stiffness message at the end.
    if (outcome.result == Result::no_convergence)
        data_error("NESSUNA CONVERGENZA DOPO " + std::to_string(outcome.sweeps) +
                       " CICLI DI ITERAZIONE (CASO DI CARICO " + std::to_string(load_case) + ")",
                   load_case_note);
    if (outcome.result == Result::values_repeat) {
        // The first of two lines, ending in a colon. It is written without a stop, and the
        // `data_error` that follows adds the reason and ends the run. A period of 1 means that
        // each sweep repeats the one before, hence the separate wording.
        telai::data_error_message("NESSUNA CONVERGENZA DOPO " + std::to_string(outcome.sweeps) +
                                  " CICLI DI ITERAZIONE (CASO DI CARICO " + std::to_string(load_case) + "):");
        data_error(outcome.period == 1
                       ? std::string("I VALORI NON CAMBIANO PIU' MA LO SQUILIBRIO RESTA OLTRE LA TOLLERANZA")
                       : "I VALORI SI RIPETONO OGNI " + std::to_string(outcome.period) +
                             " CICLI E LO SQUILIBRIO RESTA OLTRE LA TOLLERANZA",
                   load_case_note);
    }
    // Reached when a stiffness is missing. A movement that is neither of the translations is
    // reported as torsional.
    const char* stiffness = outcome.movement == Movement::translation_x ? "ALLA TRASLAZIONE IN DIREZIONE X"
                            : outcome.movement == Movement::translation_y ? "ALLA TRASLAZIONE IN DIREZIONE Y"
                                                                          : "TORSIONALE";
    data_error(std::string("RIGIDEZZA ") + stiffness + " NULLA NEL PIANO " + std::to_string(outcome.storey) +
                   " (CASO DI CARICO " + std::to_string(load_case) + ")",
               load_case_note);
}

}  // namespace dulik
