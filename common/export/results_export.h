// The results of a run as data, beside its report: one JSON document (--json FILE,
// "-" for standard output) and one CSV file per results table (--csv DIR, or
// --csv-it DIR with semicolons and decimal commas).
//
// The program fills the export as the run goes: the switches in force and the
// units once the switches are read, the data as read, then each record of
// results (a plan, a storey, a load condition) as soon as it is computed. The run
// layer writes everything once the run has ended, also after a data-error stop, a
// fatal error or a break, with the run's status: so the document always holds
// what was computed before a stop.
//
//     auto& ex = telai::results_export();
//     if (ex.wanted()) {
//         ex.append_record("load_conditions", condition_json(record));
//         for (...) ex.csv("nodi.csv", node_columns(settings)).add_row({...});
//     }
//
// Export work is only done when asked (wanted()), so runs without the options
// cost nothing and change nothing. Texts from the data (titles, labels) enter the
// document and the tables in UTF-8 (telai::cp437_to_utf8).
//
// The document, keys in this order:
//     "schema": "telai/1", "program", "version",
//     "switches": ["/R", "/SI"]        the switches in force, as the program reads them
//     "data_file": the name as answered (null before the first question is answered)
//     "units": {"system": "technical"|"SI", "force": "t", ...}
//     "input": {...}, "results": {...}
//     "status": {"exit": n, "stop": {"kind", "message", "note"}}   "stop" after a stop only
// The names of the quantities in "units" are the same in every program; docs/json.md
// lists them (and schema/telai-1.json admits only those: a new quantity goes in
// both). Each program gives its switches in force from its Settings, with a small
// function beside the one that makes the Settings, and its units from the same
// Settings; each program's document is described by schema/<program>.json, which
// the schema test (scripts/validate_json.py) picks up once it exists.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "export/csv_table.h"
#include "export/record_list.h"
#include "export/results_json.h"
#include "core/run_end.h"
#include "report/output_file.h"

namespace telai {

class ResultsExport {
public:
    // What the command line asked (set by the run layer).
    void ask_json(const std::string& path);                  // "-": standard output
    void ask_csv(const std::string& folder, CsvStyle style);
    bool wanted() const { return json_wanted() || csv_wanted(); }   // any of the three options given
    bool json_wanted() const { return json_asked_; }
    bool csv_wanted() const { return !csv_folders_.empty(); }       // --csv or --csv-it
    bool json_on_standard_output() const { return json_asked_ && json_path_ == "-"; }

    // The top of the document.
    void set_program(const std::string& name, const std::string& version);
    void set_data_file(const std::string& name);
    void set_switches(std::vector<std::string> switches);   // {"/R", "/SI"}: in force
    void set_units(const std::string& system, Json units);  // "technical"|"SI", {"force": "t", ...}

    Json& input();     // document["input"]  (an object)
    Json& results();   // document["results"] (an object)

    // One record of a results list ("load_conditions", "plans", "storeys"),
    // appended as soon as it is computed. The record is turned into its JSON text
    // at once and only the text is kept, beside the document once its file is held
    // (export/record_list.h), so that a run of 100 load conditions at the table
    // limits stays small and fast; the lists are written inside
    // "results" after its other keys, in the order first named. A list is not a
    // key of results() as well.
    void append_record(const std::string& list_name, const Json& record);
    // The same for a record whose JSON text the program wrote itself (one JSON
    // value, its numbers written as the shortest text that reads back to the same
    // float): for the long lists, where building Json objects costs more than the
    // run.
    void append_record_text(const std::string& list_name, const std::string& record_text);
    // Names a list before its first record, so that it is written (as []) even
    // when the run gives it no record.
    void start_list(const std::string& list_name);

    // A CSV table, made the first time it is named (the columns of later calls
    // are not looked at), rows appended in order. A table that gets no row writes
    // no file.
    CsvTable& csv(const std::string& file_name, const std::vector<CsvColumn>& columns);

    // The JSON file checked and held (an output file: report/output_file.h) and
    // the CSV folders made or checked, before the data file is read: a destination
    // that cannot be written, or that is another file of the run (the data file,
    // the combinations file, the report, another output), is the fatal error an
    // output unit would give ("Path not found", "Path/File access error", ...),
    // noted with the destination. Done once; later calls do nothing.
    void open_destinations();
    // The file `name` is the document's file, already created.
    bool is_document_file(const std::string& name) const;
    // The CSV files, then the document with the status of `end`, once the run
    // has ended, each put in place whole. A destination that fails here is a
    // fatal error noted with it, nothing left under its name (the document, when
    // it can still be written, says so in its status).
    void write(const RunEnd& end);

    // The document as written at the end of a run that ended as `end`.
    std::string document_text(const RunEnd& end) const;

private:
    void write_csv_files();
    void write_document(const RunEnd& end);
    // The document's text handed to `out` piece by piece, in order, each list of
    // records to `out_list`. False, with errno set, when a list could not be given.
    bool write_document_to(const RunEnd& end, const std::function<void(std::string_view)>& out,
                           const std::function<bool(const RecordList&)>& out_list) const;
    void keep_lists_beside_the_document();

    struct CsvFolder {
        std::string path;
        CsvStyle style = CsvStyle::plain;
        bool ready = false;   // made and checked: the files may be written
    };
    bool json_asked_ = false;
    std::string json_path_;
    std::vector<CsvFolder> csv_folders_;
    bool destinations_open_ = false;
    bool json_ready_ = false;   // held (or standard output), not yet written
    OutputFile json_file_;

    std::string program_, version_;
    bool data_file_given_ = false;
    std::string data_file_;
    std::vector<std::string> switches_;
    std::string system_;
    Json units_ = Json::object();
    Json input_ = Json::object();
    Json results_ = Json::object();
    std::vector<std::string> list_names_;         // in the order first named
    std::map<std::string, RecordList> lists_;     // records, each indented, joined by ",\n"
    std::string lists_folder_;                    // where the lists are kept once the document is held
    bool keep_lists_in_folder_ = false;
    std::vector<std::string> table_names_;           // in the order first named
    std::map<std::string, CsvTable> tables_;
};

// The export of this run.
ResultsExport& results_export();

// The name of a stop in the document: "data_error", "fatal", "break", "signal".
std::string stop_kind_name(RunEnd::Stop stop);

}  // namespace telai
