// The run of a program, shared by the six programs: banner, command tail and
// switches, the two questions, opening of the data file and the output unit, end of
// the run and the two stops. What differs between programs is one descriptor each,
// written with named fields:
//
//     const telai::ProgramDescriptor descriptor = {
//         .name = "DURAZ", .version = "1.1 (rev. 11.93)", .banner = banner_lines(),
//         .unit_rule = telai::UnitRule::capitals, .end_row = 23,
//         .end_message = "Elaborazione terminata", .switches_help = "...",
//     };
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/run_end.h"
#include "report/output_unit.h"
#include "report/printer.h"
#include "reading/reader.h"
#include "report/data_error.h"
#include "run/run_outputs.h"

namespace telai {

// Treatment of the second answer (the output unit).
enum class UnitRule {
    capitals,            // turned into capitals; empty means "CON"
    capitals_con_empty,  // ZENTO: capitals; "CON" and empty mean no report unit
    as_typed,            // DULIK: letter case kept; empty means "CON"
};

struct ProgramDescriptor {
    std::string name = {};                 // "DURAZ": used in the stop notes
    std::string version = {};              // "1.1 (rev. 11.93)" for --version
    std::vector<std::string> banner = {};  // banner lines, code page 437
    UnitRule unit_rule = UnitRule::capitals;
    bool grave_accent = false;        // "Unita`" in the second question (DULIK)
    int end_row = 23;
    std::string end_message = {};          // "Elaborazione terminata"
    std::string switches_help = {};        // Italian lines on the switches, for --help
    bool draws = false;                    // the program draws: --png, TELAI_SCREEN_MODES
    std::string help_file = {};            // the file HELP its banner names ("korvel/HELP",
                                           // in the documentation folder)
    bool combines = false;                 // the program combines its load cases: --combinations
    std::string help_example = {};         // what follows the name in the command line that
                                           // --help shows: data, output, JSON, PDF
};

// The two banner lines that cite the reference book, the same in every program.
const std::vector<std::string>& reference_lines();

// A program's banner: its opening lines (title, the line on the hypotheses, the
// line naming its chapter), the two reference lines, then its own lines on the
// version and the switches.
std::vector<std::string> banner_with_reference(const std::vector<std::string>& opening,
                                               const std::vector<std::string>& own_lines);

// Run `body` as the program's run: long options, console set-up, and the one place
// where fatal errors, breaks and the data-error stop are caught; `outputs` write
// what the options ask for beside the report (a program's main calls the
// run_program of program/run_program.h, which gives them). Returns the exit
// status. Every run starts afresh, so that several runs can follow in one process.
int run_program(const ProgramDescriptor& program, const RunOutputs& outputs, int argc, char** argv,
                void (*body)());

// A step to take once the run has ended and its channels are closed (what is
// written beside the report: it sees how the run ended, and writes nothing on the
// console). Steps run in the order they were added, after the results export; each
// run starts without any. A step that cannot do its work raises a fatal error: the
// run then ends as after a fatal error (its text and note on the console, exit
// status 2), the report already written kept.
void at_run_end(std::function<void(const RunEnd&)> step);

// Start-up steps.
void show_banner(const std::vector<std::string>& lines);
void show_banner();                                  // the program's own lines
std::string read_command_tail();                     // capitals, leading blanks removed
bool has_switch(const std::string& text);            // plain substring test in the tail

struct RunFiles {
    std::string data_file_name;
    std::string output_unit_name;   // after the unit rule ("" = no report unit)
};
RunFiles ask_run_files(UnitRule rule);
RunFiles ask_run_files();                            // with the program's own rule

// Apply a unit rule to an answer (also used for --output).
std::string apply_unit_rule(UnitRule rule, const std::string& answer);
// Take one answer from a typed line: returns false when the line must be redone.
bool parse_answer(const std::string& line, std::string& answer);

// Channels of the run.
// Opens the trace file too, when --trace asks for one.
void open_data_file(const std::string& name);
DataReader& data();
void close_data_file();
void open_output_unit(const std::string& name, OpenMode mode = OpenMode::create);
OutputUnit& report();
void close_output_unit();

// Values from the data channel, each named by what it means for the trace of the
// data (--trace FILE, see trace.h); without a meaning a value is traced as "valore".
float read_number();
float read_number(const Meaning& meaning);
std::string read_text();
std::string read_text(const Meaning& meaning);
bool at_end_of_data();

// End of the run: close the channels, write the end message at the program's row.
void finish_run();
void finish_run(int row, const std::string& message);

// The --png FILE option ("" when absent).
const std::string& png_path();
// The --combinations FILE option: whether it was given, and the file it names.
bool combinations_asked();
const std::string& combinations_path();


}  // namespace telai
