// The output folder of the chain and the runs of the programs in it: each step
// writes its data file there, runs its program on it with its results exported
// as JSON, and keeps the report, the document and the console text beside it,
// all named by the step ("3_mistro_x1.dat", "3_MISTRO_X1.TXT", "3_mistro_x1.json",
// "3_mistro_x1_console.txt"), in a subfolder of the chain where the base names one
// ("rigidezze/3_mistro_x1").
#pragma once
#include <string>
#include <vector>

#include "failures.h"
#include "manifest.h"
#include "export/results_json.h"

namespace catena {

struct StepRun {
    std::string title;                   // "3. MISTRO /R, ...": the progress line
    std::string program;                 // "mistro"
    std::vector<std::string> switches;   // {"/R", "/SI"}
    std::string base;                    // "rigidezze/3_mistro_x1": the names of its files
};

class Workspace {
public:
    // `folder` is made when missing and held for the run (its list of files, see
    // manifest.h); the programs stand in `programs_folder`.
    Workspace(std::string folder, std::string programs_folder);
    const std::string& folder() const { return folder_; }
    std::string path(const std::string& name) const { return folder_ + "/" + name; }

    // The files of the earlier run removed, except the inputs of this one.
    void clear_earlier_run(const std::vector<telai::FileIdentity>& inputs) { manifest_.clear_earlier_run(inputs); }

    // Write `data` as the step's data file, run the step's program on it and read
    // back its JSON document. A program that stops, or a document that cannot be
    // read, is StepStopped with the program's own message and the step's files; a
    // stop signal, StepStopped with the signal.
    // `combinations`: the name of a combinations file already written in the
    // folder, given to the program with --combinations ("": none).
    telai::Json run(const StepRun& step, const std::string& data, const std::string& combinations = "");

    // telai --trace: each program traces the values it reads into `folder`
    // (absolute), in "<step>_traccia.txt", and a step stopped on its data names it.
    void trace_into(std::string folder) { trace_folder_ = std::move(folder); }

    // Every step run, in order, with the combinations file it was given: the
    // building's report runs them again for its pages.
    struct StepGiven {
        StepRun step;
        std::string combinations;   // "" when none
    };
    const std::vector<StepGiven>& steps() const { return steps_; }

    // Every file name the chain wrote, in order.
    const std::vector<std::string>& files() const { return files_; }
    // A file that cannot be written whole is StepStopped saying why (a full disk).
    void write_file(const std::string& name, const std::string& contents);
    // The path of a file the chain writes by other means (a drawing sheet): listed
    // first, as every file it writes.
    std::string listed_path(const std::string& name);

private:
    // The subfolder of the chain that `name` stands in, made when missing.
    void make_subfolder(const std::string& name);
    std::string folder_;
    std::string programs_folder_;
    Manifest manifest_;
    std::vector<std::string> files_;
    std::vector<StepGiven> steps_;
    std::string trace_folder_;
};

// The names of a step's files.
std::string data_name(const StepRun& step);
std::string report_name(const StepRun& step);    // the file's name in capitals, as the programs name their reports
std::string json_name(const StepRun& step);
std::string console_name(const StepRun& step);

// The lines of a program's console text that tell why it stopped: the last
// paragraph before the closing lines ("Relazione scritta in ...", the lines that
// name the other files written, the key wait).
std::vector<std::string> stop_message(const std::string& console_text);

// A number read from a program's document, whole or real.
float json_number(const telai::Json& value);

// Reading the results from a step's document: a key missing or of another kind
// stops the chain as a fatal error of the step.
template <class Read>
auto read_document(const StepRun& step, Read&& read) -> decltype(read()) {
    try {
        return read();
    } catch (const StepStopped&) {
        throw;
    } catch (const std::exception& e) {
        throw StepStopped(step.title + ": il documento " + json_name(step) + " non ha i risultati attesi (" +
                              e.what() + ")",
                          {}, {json_name(step)}, 2);
    }
}

// A frame's name as part of a file name: small letters, digits, "-"; every other
// character "_" ("X1" -> "x1", "Telaio A" -> "telaio_a").
std::string file_part(const std::string& name);

}  // namespace catena
