#include "program/run_program.h"

#include <iostream>
#include <vector>

#include "export/results_export.h"
#include "report/console.h"
#include "sheets/drawing.h"
#include "sheets/run_sheets.h"

namespace telai {

namespace {

// The export the options ask for. Returns false, with the message, when two
// options would write to the same place.
bool ask_export(const ProgramDescriptor& program, const OutputOptions& o, int& status) {
    ResultsExport& ex = results_export();
    ex.set_program(program.name, program.version);
    if (o.json_given && o.json == "-" && o.report_on_standard_output) {
        std::cerr << program.name << ": --json - e --output - scriverebbero entrambi sullo standard output\n";
        status = exit_fatal;
        return false;
    }
    if (o.csv_given && o.csv_italian_given && o.csv == o.csv_italian) {
        std::cerr << program.name << ": --csv e --csv-it scriverebbero gli stessi file nella cartella "
                  << o.csv << "\n";
        status = exit_fatal;
        return false;
    }
    if (o.json_given) ex.ask_json(o.json);
    if (o.csv_given) ex.ask_csv(o.csv, CsvStyle::plain);
    if (o.csv_italian_given) ex.ask_csv(o.csv_italian, CsvStyle::italian);
    return true;
}

// A run that draws (--plot, --pdf, --png) opens the drawing module before anything
// is asked: false, with the message, when it cannot. Every other run leaves it shut.
bool drawing_module_opens(const ProgramDescriptor& program, const OutputOptions& o, int& status) {
    std::vector<std::string> asked;
    if (!o.plot.empty()) asked.push_back("--plot");
    if (!o.pdf.empty()) asked.push_back("--pdf");
    if (!png_path().empty()) asked.push_back("--png");
    std::string problem;
    if (asked.empty() || drawing::module_available(problem)) return true;
    std::string options;
    for (std::size_t i = 0; i < asked.size(); ++i)
        options += (i == 0 ? "" : i + 1 == asked.size() ? " e " : ", ") + asked[i];
    std::cerr << program.name << ": " << (asked.size() == 1 ? "l'opzione " : "le opzioni ") << options
              << (asked.size() == 1 ? " non si pu\u00f2 seguire: " : " non si possono seguire: ") << problem << "\n";
    status = exit_fatal;
    return false;
}

// The drawings' names checked first, then the export's; once both are accepted,
// the steps after the end of the run: the export first, so that every later step
// sees it written, then the drawings as they stand after a stop.
bool accept_outputs(const ProgramDescriptor& program, const OutputOptions& o, int& status) {
    std::string problem;
    if (!accept_sheet_requests(program.name, program.version, o.plot, o.pdf, problem)) {
        std::cerr << program.name << ": " << problem << "\n";
        status = exit_fatal;
        return false;
    }
    if (!drawing_module_opens(program, o, status)) return false;
    if (!ask_export(program, o, status)) return false;
    ResultsExport& ex = results_export();
    // The document alone on standard output: the console moves to standard error.
    if (ex.json_on_standard_output()) console_to_standard_error();
    if (ex.wanted()) at_run_end([](const RunEnd& end) { results_export().write(end); });
    if (sheets_requested()) at_run_end([](const RunEnd& end) { write_requested_sheets_quietly(end); });
    return true;
}

RunOutputs outputs_beside_the_report() {
    RunOutputs outputs;
    outputs.forget = [] {
        results_export() = ResultsExport();
        forget_sheet_requests();
    };
    outputs.accept = accept_outputs;
    outputs.data_file_named = [](const std::string& name) { results_export().set_data_file(name); };
    outputs.data_file_opening = [](const std::string&) {
        if (results_export().wanted()) results_export().open_destinations();
        open_sheet_destinations();
    };
    outputs.data_file_opened = note_data_file;
    outputs.report_file_refused = [](const std::string& name) {
        return results_export().is_document_file(name) ? std::string("file JSON") : std::string();
    };
    outputs.report_file_opened = note_report_file;
    outputs.finishing = write_requested_sheets;
    return outputs;
}

}  // namespace

int run_program(const ProgramDescriptor& program, int argc, char** argv, void (*body)()) {
    return run_program(program, outputs_beside_the_report(), argc, argv, body);
}

}  // namespace telai
