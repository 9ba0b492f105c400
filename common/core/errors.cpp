#include "core/errors.h"

#include <csignal>

namespace telai {

namespace {
std::string location;
volatile std::sig_atomic_t pending_signal = 0;   // the first break signal not yet raised
volatile std::sig_atomic_t stop_in_hand = 0;
}  // namespace

void fatal_error(const std::string& text, const std::string& where) {
    throw FatalError(text, where.empty() ? location : where);
}

void data_error_stop(const std::string& where) { throw DataErrorStop(where); }

void set_location(const std::string& where) { location = where; }

void note_break_request(int signal) {
    if (pending_signal == 0) pending_signal = signal;
}

bool break_requested() { return pending_signal != 0; }

void check_break() {
    if (pending_signal == 0 || stop_in_hand) return;
    FatalError error("*Break*", location);
    error.signal = pending_signal;
    // The break now being handled: a second one, close behind, changes nothing.
    stop_in_hand = 1;
    throw error;
}

void enter_stop_handling() { stop_in_hand = 1; }
bool in_stop_handling() { return stop_in_hand != 0; }

void reset_failure_state() {
    location.clear();
    pending_signal = 0;
    stop_in_hand = 0;
}

}  // namespace telai
