// The signals that ask the chain to stop: SIGINT (a terminal's Ctrl-C), SIGTERM,
// SIGHUP and SIGQUIT. Each step runs in a process group of its own, so that a
// terminal's signal reaches the chain alone; the chain hands the first signal on
// to the running step, once, waits for the step to stop as a break, and then
// stops with the status of a break (130 for SIGINT, 128 + the signal's number).
#pragma once
#include <signal.h>
#include <sys/types.h>

#include <string>

namespace catena {

// Handlers for the stop signals the chain was not started with ignored (a
// signal ignored by whoever started the chain, as nohup ignores SIGHUP, stays
// ignored by the chain and its steps).
void catch_stop_signals();

// The first stop signal received, 0 while none.
int stop_signal();

// "SIGTERM".
std::string signal_name(int signal);

// While a step is being started: the stop signals blocked, so that one arriving
// meanwhile is handed on as soon as the step's process is known (`started`).
class StepStart {
public:
    StepStart();
    ~StepStart();
    StepStart(const StepStart&) = delete;
    StepStart& operator=(const StepStart&) = delete;
    // The signal mask the step is to run with: the chain's own before the start.
    const sigset_t& step_mask() const { return previous_; }
    // The step is running as `pid`, leader of its own process group.
    void started(pid_t pid);
private:
    sigset_t previous_;
};

// The step has ended: nothing more is handed on to it.
void step_ended();

}  // namespace catena
