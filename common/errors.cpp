/*
 * Raises the stops as exceptions and keeps the state they draw on: the current place and the
 * pending break.
 */
#include "errors.h"

#include <csignal>

namespace telai {

namespace {
std::string location;
// The type a signal handler may set.
volatile std::sig_atomic_t break_flag = 0;
}  // namespace

void fatal_error(const std::string& text, const std::string& where) {
    throw FatalError(text, where.empty() ? location : where);
}

void data_error_stop(const std::string& where) { throw DataErrorStop(where); }

void set_location(const std::string& where) { location = where; }

void note_break_request() { break_flag = 1; }
bool break_requested() { return break_flag != 0; }

void check_break() {
    if (break_flag) {
        // Cleared before the throw, so one request raises one break.
        break_flag = 0;
        throw FatalError("*Break*", location);
    }
}

}  // namespace telai
