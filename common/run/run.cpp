// The run of a program: start-up, the two questions, the channels, the end of the
// run and the one place where fatal errors and the data-error stop end a run.
#include "run/run.h"

#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <new>

#include "report/console.h"
#include "report/output_file.h"
#include "screen/graphics.h"
#include "run/help.h"
#include "run/written_files.h"
#include "core/text.h"

namespace telai {

namespace {

struct RunState {
    const ProgramDescriptor* program = nullptr;
    std::string command_tail;      // after the long options were taken out
    std::string data_answer, output_answer;
    bool data_given = false, output_given = false;
    std::string png;
    std::string trace_path;        // --trace FILE ("" when absent)
    DataTrace trace;
    OutputOptions outputs;         // --json, --csv, --csv-it, --plot, --pdf, --combinations
    RunOutputs writers;            // what writes them
    DataReader data;
    OutputUnit report;
    std::string report_unit;       // the output unit answered, after the unit rule
    bool files_checked = false;    // the run's files checked against each other
    bool data_opened = false;      // the data file was opened: the trace tells what was read
    std::string report_file;       // the file the report went to ("" for CON, PRN, "-")
    bool report_file_told = false;
    std::vector<std::function<void(const RunEnd&)>> end_steps;
    // A run that writes files beside its report names them after the last of them
    // is written, and only then waits for the key that closes a stop.
    bool names_its_files = false;
    bool key_wait_due = false;
};

// One state per run: a run starts from a fresh one, so that nothing of an earlier
// run in the same process (its channels, answers, end steps) is left over.
std::unique_ptr<RunState> current_run;

RunState& state() {
    if (!current_run) current_run = std::make_unique<RunState>();
    return *current_run;
}

void start_fresh_run(const ProgramDescriptor& program, const RunOutputs& writers) {
    current_run = std::make_unique<RunState>();
    current_run->program = &program;
    current_run->writers = writers;
    reset_failure_state();
    forget_run_files();
    OutputUnit::set_utf8(false);
    graphics_screen() = GraphicsScreen();
    forget_files_written();
    if (writers.forget) writers.forget();
}

// What the run held let go once it has ended: a process that runs again starts
// with nothing of this run, and a run leaves no memory in use behind it.
void drop_run_state() {
    const RunOutputs writers = state().writers;
    current_run.reset();
    forget_run_files();
    graphics_screen() = GraphicsScreen();
    forget_files_written();
    if (writers.forget) writers.forget();
}

// A long option that takes a value ("--data FILE" or "--data=FILE"): where the value
// goes and, when it answers a question, the mark that it was given.
struct ValueOption {
    const char* name;
    std::string* value;
    bool* given;
};

std::vector<ValueOption> value_options(RunState& s) {
    std::vector<ValueOption> options = {
        {"--data", &s.data_answer, &s.data_given},
        {"--output", &s.output_answer, &s.output_given},
        {"--trace", &s.trace_path, nullptr},
        {"--json", &s.outputs.json, &s.outputs.json_given},
        {"--csv", &s.outputs.csv, &s.outputs.csv_given},
        {"--csv-it", &s.outputs.csv_italian, &s.outputs.csv_italian_given},
        {"--plot", &s.outputs.plot, nullptr},
        {"--pdf", &s.outputs.pdf, nullptr},
    };
    if (s.program->draws) options.push_back({"--png", &s.png, nullptr});
    if (s.program->combines)
        options.push_back({"--combinations", &s.outputs.combinations, &s.outputs.combinations_given});
    return options;
}

void write_standard_output(const std::string& cp437) {
    const std::string out = console_utf8() ? cp437_to_utf8(cp437) : cp437;
    std::fwrite(out.data(), 1, out.size(), stdout);
}

void write_standard_error(const std::string& cp437) {
    const std::string out = console_utf8() ? cp437_to_utf8(cp437) : cp437;
    std::fwrite(out.data(), 1, out.size(), stderr);
}

// TELAI_REPORT=utf8: every report in UTF-8, as with --utf8.
void take_report_setting() {
    const char* setting = std::getenv("TELAI_REPORT");
    if (!setting) return;
    const std::string value = small_letters(setting);
    if (value == "utf8" || value == "utf-8") OutputUnit::set_utf8(true);
}

// Take the long options out of the arguments; what is left is the command tail.
// Returns false when the run ends here (--help, --version, a missing value, an
// unknown option).
bool take_long_options(int argc, char** argv, int& status) {
    RunState& s = state();
    const std::vector<ValueOption> options = value_options(s);
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const ValueOption* taken = nullptr;
        for (const ValueOption& option : options) {
            const std::string name = option.name;
            if (arg == name) {
                if (i + 1 >= argc) {
                    std::cerr << s.program->name << ": manca il valore dell'opzione " << name << "\n";
                    status = exit_fatal;
                    return false;
                }
                *option.value = argv[++i];
            } else if (arg.rfind(name + "=", 0) == 0) {
                *option.value = arg.substr(name.size() + 1);
            } else {
                continue;
            }
            taken = &option;
            break;
        }
        if (taken) {
            if (taken->given) *taken->given = true;
            continue;
        }
        if (arg == "--utf8") { OutputUnit::set_utf8(true); continue; }
        if (arg == "--help" || arg == "-h") {
            write_standard_output(help_text(*s.program));
            status = exit_normal;
            return false;
        }
        if (arg == "--version") {
            // The program's own version line, then the package's.
            std::printf("%s vers. %s\n%s\n", s.program->name.c_str(), s.program->version.c_str(),
                        TELAI_PACKAGE_VERSION);
            status = exit_normal;
            return false;
        }
        if (arg.rfind("--", 0) == 0) {   // a mistyped option must not pass as a switch
            write_standard_error(s.program->name + ": opzione sconosciuta " + arg + "\n" + usage_line(*s.program) +
                                 "  (" + small_letters(s.program->name) + " --help per l'elenco delle opzioni)\n");
            status = exit_fatal;
            return false;
        }
        if (!tail.empty()) tail += ' ';
        tail += arg;
    }
    std::size_t first = tail.find_first_not_of(' ');
    s.command_tail = first == std::string::npos ? "" : capitals(tail.substr(first));
    // "--output -": the report alone on standard output, the console on standard error.
    s.outputs.report_on_standard_output = s.output_given && s.output_answer == "-";
    if (s.outputs.report_on_standard_output) console_to_standard_error();
    return true;
}

void safe_flush_report() {
    try { state().report.flush(); } catch (...) {}
}

void wait_key_quietly() {
    try { console_wait_key(); } catch (...) {}
}

// The name typed becomes capitals: the user is told the name the file has.
void say_where_the_report_went() {
    RunState& s = state();
    if (s.report_file.empty() || s.report_file_told) return;
    print_line(console(), "Relazione scritta in " + s.report_file);
    s.report_file_told = true;
}

std::string note(const std::string& where) {
    std::string n = " in " + state().program->name;
    if (!where.empty()) n += " (" + where + ")";
    return n;
}

// One line of a stop on the console. A console that fails as the line goes out
// has its text sent to standard error from then on: the line is written again there.
void write_stop_line(const std::string& line) {
    const bool lost_before = console_lost();
    print_line(console(), line);
    console_flush();
    if (!lost_before && console_lost()) print_line(console(), line);
}

// The key wait that closes a stop, but for a program asked by a signal to end,
// which ends without waiting for a user who may not be there.
void wait_after_stop(const RunEnd& end) {
    if (end.stop == RunEnd::Stop::user_break && console_break_typed()) return;
    if (end.stop == RunEnd::Stop::signal) return;
    write_stop_line("Hit any key to return to system");
    wait_key_quietly();
}

// The console lines of a stop, the report already flushed: its text with the note;
// once a value of the data file has been read, the line where the last one stands
// (a stop caused by a shifted file then points at the place to look); the key wait,
// put off to the end of a run that still has files to write and name.
void write_stop(RunEnd& end, const std::string& text, const std::string& where) {
    end.message = text;
    end.note = note(where);
    end.data_line = state().data.last_value_line();
    write_stop_line(text + end.note);
    if (end.data_line > 0)
        write_stop_line("ultimo valore letto: riga " + std::to_string(end.data_line) + " del file dei dati");
    say_where_the_report_went();
    if (state().names_its_files) state().key_wait_due = true;
    else wait_after_stop(end);
}

// The files written beside the report, one line each, below the report's own line.
void name_files_written() {
    for (const std::string& line : written_file_lines(files_written())) write_stop_line(line);
}

// How a fatal error ends the run: a break by its signal, anything else as fatal.
void classify_fatal(RunEnd& end, const FatalError& error) {
    if (error.what() != std::string("*Break*")) {
        end.stop = RunEnd::Stop::fatal;
        end.exit_status = exit_fatal;
    } else if (error.signal == 0 || error.signal == SIGINT) {
        end.stop = RunEnd::Stop::user_break;
        end.exit_status = exit_break;
    } else {
        end.stop = RunEnd::Stop::signal;
        end.exit_status = 128 + error.signal;
    }
}

// Everything still open let go; nothing here raises (the run has already ended,
// normally or by its stop).
void end_run_channels() {
    safe_flush_report();
    try { state().report.close(); } catch (...) {}
    state().report.release();
    state().data.close();
    try { close_printer_stream(); } catch (...) {}
    try { console_flush(); } catch (...) {}
}

// A step that raises a fatal error once the run has ended (an export that cannot
// be written, memory that runs out) ends the run as a fatal error does, after
// everything else: its text and note on the console, the key wait, exit status 2.
void run_end_step(const std::function<void(const RunEnd&)>& step, RunEnd& end) {
    try {
        try {
            step(end);
        } catch (const std::bad_alloc&) {
            fatal_error("Out of memory");
        }
    } catch (const FatalError& error) {
        enter_stop_handling();
        if (console().position() != 0) console().line_end();
        end.stop = RunEnd::Stop::fatal;
        end.exit_status = exit_fatal;
        write_stop(end, error.what(), error.where);
        console_flush();
    }
}

}  // namespace

const std::vector<std::string>& reference_lines() {
    static const std::vector<std::string> lines = {
        "        Manuale di calcolo sismico degli edifici intelaiati in cemento armato,",
        "        testo di riferimento dei programmi, edizione 1991-1994.",
    };
    return lines;
}

std::vector<std::string> banner_with_reference(const std::vector<std::string>& opening,
                                               const std::vector<std::string>& own_lines) {
    std::vector<std::string> lines = opening;
    lines.insert(lines.end(), reference_lines().begin(), reference_lines().end());
    lines.insert(lines.end(), own_lines.begin(), own_lines.end());
    return lines;
}

namespace {

int run_to_its_end(const ProgramDescriptor& descriptor, int argc, char** argv, void (*body)()) {
    RunState& s = state();
    console_init();
    take_report_setting();
    int status = 0;
    if (!take_long_options(argc, argv, status)) return status;
    if (s.writers.accept && !s.writers.accept(descriptor, s.outputs, status)) return status;
    s.names_its_files = !s.end_steps.empty() || !s.trace_path.empty() || !s.png.empty();

    RunEnd end;
    try {
        try {
            body();
        } catch (const std::bad_alloc&) {
            fatal_error("Out of memory");
        }
    } catch (const DataErrorStop& stop) {
        enter_stop_handling();
        safe_flush_report();
        if (console().position() != 0) console().line_end();
        end.stop = RunEnd::Stop::data_error;
        end.exit_status = exit_data_error;
        write_stop(end, "STOP", stop.where);
    } catch (const FatalError& error) {
        enter_stop_handling();
        safe_flush_report();
        console().line_end();
        classify_fatal(end, error);
        write_stop(end, error.what(), error.where);
    }
    end_run_channels();
    // The trace put in place first: what was read, up to a stop. A data file that
    // could not be opened leaves no trace.
    if (s.trace.is_open()) {
        if (s.data_opened)
            run_end_step([](const RunEnd&) {
                state().trace.close();
                note_file_written(WrittenKind::trace, state().trace_path);
            }, end);
        else s.trace.abandon();
    }
    for (const auto& step : s.end_steps) run_end_step(step, end);
    if (s.names_its_files) name_files_written();
    if (s.key_wait_due) wait_after_stop(end);
    try { console_leave(); } catch (...) {}
    return end.exit_status;
}

}  // namespace

int run_program(const ProgramDescriptor& descriptor, const RunOutputs& outputs, int argc, char** argv,
                void (*body)()) {
    start_fresh_run(descriptor, outputs);
    const int status = run_to_its_end(descriptor, argc, argv, body);
    drop_run_state();
    return status;
}

void at_run_end(std::function<void(const RunEnd&)> step) { state().end_steps.push_back(std::move(step)); }

void show_banner(const std::vector<std::string>& lines) {
    console_clear();
    for (const auto& line : lines) print_line(console(), line);
}

void show_banner() { show_banner(state().program->banner); }

std::string read_command_tail() { return state().command_tail; }

bool has_switch(const std::string& text) { return state().command_tail.find(text) != std::string::npos; }

bool parse_answer(const std::string& line, std::string& answer) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i < line.size() && line[i] == '"') {
        std::size_t close = line.find('"', i + 1);
        if (close == std::string::npos) { answer = line.substr(i + 1); return true; }
        answer = line.substr(i + 1, close - i - 1);
        std::size_t rest = line.find_first_not_of(" \t", close + 1);
        return rest == std::string::npos;
    }
    std::size_t comma = line.find(',', i);
    answer = line.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
    while (!answer.empty() && (answer.back() == ' ' || answer.back() == '\t')) answer.pop_back();
    return comma == std::string::npos;
}

namespace {
// The answer mark, then typed lines until one holds a single value.
std::string take_answer(Completion completion) {
    print(console(), {"? "}, Sep::semicolon);
    std::string answer;
    while (!parse_answer(console_read_line(completion), answer)) {
        print_line(console(), "Redo from start");
        print(console(), {"? "}, Sep::semicolon);
    }
    return answer;
}
}  // namespace

namespace {
// The name of the output unit in capitals. Only the file name itself is turned
// into capitals: the folders of a path are kept as typed, since on this system
// their letter case is part of their name ("risultati/r.txt" -> "risultati/R.TXT").
std::string unit_in_capitals(const std::string& answer) {
    std::size_t slash = answer.find_last_of('/');
    if (slash == std::string::npos) return capitals(answer);
    return answer.substr(0, slash + 1) + capitals(answer.substr(slash + 1));
}
}  // namespace

std::string apply_unit_rule(UnitRule rule, const std::string& answer) {
    switch (rule) {
    case UnitRule::capitals: {
        std::string u = unit_in_capitals(answer);
        return u.empty() ? "CON" : u;
    }
    case UnitRule::capitals_con_empty: {
        std::string u = unit_in_capitals(answer);
        return u == "CON" ? "" : u;
    }
    case UnitRule::as_typed:
        return answer.empty() ? "CON" : answer;
    }
    return answer;
}

RunFiles ask_run_files(UnitRule rule) {
    RunState& s = state();
    RunFiles files;
    if (s.data_given) {
        files.data_file_name = s.data_answer;
    } else {
        print(console(), {"        Nome del file che contiene i dati "}, Sep::semicolon);
        files.data_file_name = take_answer(Completion::file_names);
    }
    if (s.writers.data_file_named) s.writers.data_file_named(files.data_file_name);
    std::string unit;
    if (s.output_given) {
        unit = s.output_answer;
    } else {
        print_line(console());
        print_line(console(), s.program->grave_accent ? "        Unita` di uscita ?" : "        Unit\x85 di uscita ?");
        print_line(console(), "        CON=schermo, PRN=stampante, oppure nome di un file");
        print(console(), {"        "}, Sep::semicolon);
        unit = take_answer(Completion::none);
    }
    files.output_unit_name = apply_unit_rule(rule, unit);
    s.report_unit = files.output_unit_name;
    print_line(console());
    return files;
}

RunFiles ask_run_files() { return ask_run_files(state().program->unit_rule); }

// The export's destinations are made before the first datum is read, so that one
// that cannot be written stops the run before any work is lost.
namespace {
// Two names of one existing file (same device and inode).
bool same_existing_file(const std::string& a, const std::string& b) {
    struct stat sa{}, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}
}  // namespace

namespace {
bool is_report_file(const std::string& unit) {
    const std::string device = capitals(unit);
    return !unit.empty() && unit != "-" && device != "CON" && device != "PRN";
}

// Before the first datum, every file of the run known by name and checked: the
// inputs, then each output against them and the outputs before it (the report,
// the trace, the screen images, then the export and the sheets, which the hook
// makes and holds), so that no output is written over another file of the run.
void check_run_files(RunState& s, const std::string& data_name) {
    s.files_checked = true;
    note_run_file(data_name, "file dei dati " + data_name);
    if (s.outputs.combinations_given)
        note_run_file(s.outputs.combinations, "file delle combinazioni " + s.outputs.combinations);
    if (is_report_file(s.report_unit)) check_run_file(s.report_unit, "relazione " + s.report_unit);
    if (!s.trace_path.empty()) {
        check_run_file(s.trace_path, "file della traccia " + s.trace_path);
        s.trace.open(s.trace_path);
    }
    if (!s.png.empty()) {
        check_run_file(s.png, "immagine " + s.png);
        check_output_folder(s.png, "immagine " + s.png);
    }
}
}  // namespace

void open_data_file(const std::string& name) {
    RunState& s = state();
    if (!s.files_checked) check_run_files(s, name);
    if (s.writers.data_file_opening) s.writers.data_file_opening(name);
    s.data.open(name);
    s.data_opened = true;
    if (s.writers.data_file_opened) s.writers.data_file_opened(name);
    if (s.trace.is_open()) s.data.set_trace(&s.trace);
}
DataReader& data() { return state().data; }
void close_data_file() { state().data.close(); }

// A report written over the data file would destroy the data, whether it is still
// being read or was read whole: a name of that file (a link, another spelling)
// cannot be opened as the output unit.
void open_output_unit(const std::string& name, OpenMode mode) {
    const std::string device = capitals(name);
    if (device != "CON" && device != "PRN" && state().data.identity().same_as(identity_of(name)))
        fatal_error("Path/File access error", "file dei dati");
    // Nor can the report share its file with an output written beside it.
    const RunOutputs& writers = state().writers;
    if (device != "CON" && device != "PRN" && writers.report_file_refused) {
        const std::string refused = writers.report_file_refused(name);
        if (!refused.empty()) fatal_error("Path/File access error", refused);
    }
    // Nor with the combinations file, which the user keeps.
    const OutputOptions& outputs = state().outputs;
    if (device != "CON" && device != "PRN" && outputs.combinations_given &&
        same_existing_file(name, outputs.combinations))
        fatal_error("Path/File access error", "file delle combinazioni");
    state().report.open(name, mode);
    if (state().report.is_file()) {
        state().report_file = name;
        if (writers.report_file_opened) writers.report_file_opened(name);
    }
}
OutputUnit& report() { return state().report; }
void close_output_unit() { state().report.close(); }

float read_number() { return state().data.read_number(); }
float read_number(const Meaning& meaning) { return state().data.read_number(meaning); }
std::string read_text() { return state().data.read_text(); }
std::string read_text(const Meaning& meaning) { return state().data.read_text(meaning); }
bool at_end_of_data() { return state().data.at_end_of_data(); }

// The end message only once everything has reached its device: the report, the
// printer (whose command must have ended well) and, after the message, the console.
void finish_run(int row, const std::string& message) {
    close_data_file();
    close_output_unit();
    if (state().writers.finishing) state().writers.finishing();
    close_printer_stream();
    console_locate(row, 1);
    print_line(console(), message);
    say_where_the_report_went();
    console_flush();
}

void finish_run() { finish_run(state().program->end_row, state().program->end_message); }

const std::string& png_path() { return state().png; }

bool combinations_asked() { return state().outputs.combinations_given; }
const std::string& combinations_path() { return state().outputs.combinations; }

}  // namespace telai
