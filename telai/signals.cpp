#include "signals.h"

#include <cerrno>

namespace catena {

namespace {

constexpr int stop_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

volatile sig_atomic_t first_signal = 0;
volatile sig_atomic_t running_step = 0;   // the pid of the step's process group, 0 between steps
volatile sig_atomic_t handed_on = 0;

// Only async-signal-safe calls: the first signal is noted and handed on to the
// running step's process group; a second changes nothing, as in the programs.
void on_stop_signal(int signal) {
    const int saved = errno;
    if (first_signal == 0) first_signal = signal;
    const pid_t step = static_cast<pid_t>(running_step);
    if (step > 0 && !handed_on) {
        handed_on = 1;
        ::kill(-step, first_signal);
    }
    errno = saved;
}

sigset_t stop_set() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : stop_signals) sigaddset(&set, s);
    return set;
}

}  // namespace

void catch_stop_signals() {
    for (int s : stop_signals) {
        struct sigaction old {};
        if (::sigaction(s, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
        struct sigaction act {};
        act.sa_handler = on_stop_signal;
        sigemptyset(&act.sa_mask);
        act.sa_flags = SA_RESTART;   // the chain's own writes and waits go on where they were
        ::sigaction(s, &act, nullptr);
    }
}

int stop_signal() { return first_signal; }

std::string signal_name(int signal) {
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGQUIT: return "SIGQUIT";
    default: return "numero " + std::to_string(signal);
    }
}

StepStart::StepStart() {
    const sigset_t set = stop_set();
    ::sigprocmask(SIG_BLOCK, &set, &previous_);
}

StepStart::~StepStart() {
    // A signal that came while blocked is delivered here, and handed on at once.
    ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

void StepStart::started(pid_t pid) {
    handed_on = 0;
    running_step = static_cast<sig_atomic_t>(pid);
}

void step_ended() { running_step = 0; }

}  // namespace catena
