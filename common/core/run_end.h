// How a run of a program ended, as the steps after its end see it: the report, the
// export and the drawings written beside it.
#pragma once
#include <string>

#include "core/errors.h"

namespace telai {

// How a run ended: its exit status and, after a stop, the kind of stop, its text
// ("STOP", "Division by zero", "*Break*"), the note written after it
// (" in KORVEL (asta 12)") and the line of the data file where the last value read
// stands (0 when no value had been read), written on the console line below. A break
// asked by Ctrl-C is `user_break` (status 130); one asked by a termination signal is
// `signal` (status 128 + its number).
struct RunEnd {
    enum class Stop { none, data_error, fatal, user_break, signal };
    Stop stop = Stop::none;
    int exit_status = exit_normal;
    std::string message;
    std::string note;
    long data_line = 0;
};

}  // namespace telai
