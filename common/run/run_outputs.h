// What a run writes beside its report when its long options ask for it: the
// results export (--json, --csv, --csv-it) and the drawing sheets (--plot, --pdf).
// The run reaches them only through these hooks, filled by the program's start
// (program/run_program.h), so that the run of a program stands without them; each
// hook is called at its one place of the run, and an empty hook does nothing.
#pragma once
#include <functional>
#include <string>

#include "core/run_end.h"

namespace telai {

struct ProgramDescriptor;

// The options of the outputs as the command line gave them.
struct OutputOptions {
    std::string json, csv, csv_italian;   // --json FILE, --csv DIR, --csv-it DIR
    bool json_given = false, csv_given = false, csv_italian_given = false;
    std::string plot, pdf;                // --plot FILE, --pdf FILE ("" when absent)
    std::string combinations;             // --combinations FILE, a file the user keeps
    bool combinations_given = false;
    bool report_on_standard_output = false;   // --output -
};

struct RunOutputs {
    // A fresh run, and the end of one: nothing asked for, nothing made.
    std::function<void()> forget;
    // The options taken, before anything is asked: false, with the message written
    // on standard error and the exit status set, when they cannot be followed. Here
    // the outputs add the end-of-run steps that write them (at_run_end).
    std::function<bool(const ProgramDescriptor&, const OutputOptions&, int& status)> accept;
    // The name of the data file, once answered.
    std::function<void(const std::string&)> data_file_named;
    // Just before the data file is opened: the destinations made and checked, so
    // that one that cannot be written stops the run before any work is lost.
    std::function<void(const std::string&)> data_file_opening;
    // The data file open.
    std::function<void(const std::string&)> data_file_opened;
    // The note of the fatal error when a report file would be one of the outputs
    // ("file JSON"); "" when it is not.
    std::function<std::string(const std::string&)> report_file_refused;
    // The report file open.
    std::function<void(const std::string&)> report_file_opened;
    // The end of a run that reached its end message: the report closed, the
    // printer not yet.
    std::function<void()> finishing;
};

}  // namespace telai
