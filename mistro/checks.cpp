/*
 * Turns bad frame data into a console message and a stop. Counts beyond the fixed tables stop at
 * once, while section numbers and zero lengths are reported member by member, so one run can list
 * several mistakes before it ends. The two section checks only return their verdict: the caller
 * has to gather these into one flag and hand it to check_sections_acceptable, which does the
 * stopping.
 */
#include "checks.h"

#include "report/console.h"
#include "run/run.h"

namespace mistro {

using telai::console;
using telai::print;

namespace {

// Both bounds are inclusive: with 3 types, 1 and 3 pass while 0 and 4 are refused.
bool acceptable_section(const FrameData& frame, float k) {
    return !(k < 1.0f || k > static_cast<float>(frame.section_type_count));
}

}  // namespace

void check_counts(float storey_count, float section_type_count) {
    if (storey_count > static_cast<float>(max_storeys))
        telai::data_error("NUMERO ECCESSIVO DI PIANI", "numero di piani");
    if (section_type_count > static_cast<float>(max_section_types))
        telai::data_error("NUMERO ECCESSIVO DI TIPI DI SEZIONE", "numero di tipi di sezione");
}

// Must run before the new column is counted: a count equal to max_columns is itself still valid,
// but leaves no room for one more.
void check_room_for_another_column(long column_count) {
    if (column_count == max_columns) telai::data_error("NUMERO ECCESSIVO DI PILASTRI", "numerazione dei pilastri");
}

bool check_beam_section(const FrameData& frame, long i, long j) {
    if (acceptable_section(frame, frame.beam_section(i, j))) return true;
    print(console(), {"TIPO DI SEZIONE INACCETTABILE PER LA  TRAVE", i, j});
    return false;
}

bool check_column_section(const FrameData& frame, long i, long j) {
    if (acceptable_section(frame, frame.column_section(i, j))) return true;
    print(console(), {"TIPO DI SEZIONE INACCETTABILE PER IL RITTO", i, j});
    return false;
}

void check_sections_acceptable(bool all_acceptable) {
    if (!all_acceptable) telai::data_error_stop("tipi di sezione delle aste");
}

void check_member_lengths(const FrameData& frame) {
    // Checked within the step of the member terms, under its name for a break.
    telai::set_location("rigidezze delle aste");
    // Remembered rather than acted on, so that the columns are still examined after a zero span.
    bool zero_length = false;
    for (long i = 1; i <= frame.span_count(); ++i) {
        if (frame.span_length(i) == 0.0f) {
            print(console(), {"LUCE NULLA PER LA CAMPATA", i});
            zero_length = true;
        }
    }
    for (long j = frame.storey_count; j >= 1; --j) {
        for (long i = 1; i <= frame.column_count; ++i) {
            if (frame.column_height(i, j) == 0.0f) {
                print(console(), {"ALTEZZA NULLA PER IL RITTO", i, j});
                zero_length = true;
            }
        }
    }
    if (zero_length) telai::data_error_stop("luci e altezze delle aste");
}

}  // namespace mistro
