#include "terminal/line_editing.h"

#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>

#include <editline/readline.h>

#include "core/errors.h"

namespace telai {

namespace {

// A key from the terminal; a user break (the handler of the run has set its flag)
// ends the typing as the end of input does, and the console then raises the break.
int next_key(std::FILE* in) {
    for (;;) {
        unsigned char key = 0;
        const ssize_t n = ::read(::fileno(in), &key, 1);
        if (n == 1) return key;
        if (n < 0 && errno == EINTR && !break_requested()) continue;
        return EOF;
    }
}

void set_up_once(std::FILE* out) {
    static bool done = false;
    rl_outstream = out;
    if (done) return;
    done = true;
    rl_readline_name = "telai";
    rl_instream = stdin;
    rl_catch_signals = 0;         // the run's own break handler stays in charge
    rl_getc_function = next_key;
    rl_completion_append_character = '\0';   // a completed name is the whole answer
    using_history();
}

}  // namespace

bool edit_line_with_editline(const std::string& prompt, Completion completion, std::FILE* out, std::string& line) {
    set_up_once(out);
    rl_inhibit_completion = completion == Completion::none ? 1 : 0;
    // The editor writes the prompt again from the row's start, over itself.
    std::fputs("\r", out);
    std::fflush(out);
    // Typed characters in the terminal's own encoding; the programs' texts are bytes.
    std::setlocale(LC_CTYPE, "");
    char* typed = readline(prompt.c_str());
    std::setlocale(LC_CTYPE, "C");
    if (typed == nullptr) return false;
    line = typed;
    std::free(typed);
    if (!line.empty()) add_history(line.c_str());
    return true;
}

}  // namespace telai
