#include "export/results_export.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/files_written.h"
#include "core/stream_io.h"
#include "core/unnamed_file.h"
#include "report/console.h"
#include "report/output_unit.h"

namespace telai {

namespace {

// The document is indented by two blanks a level: a value dumped on its own is
// moved to its level by indenting every line after its first.
std::string at_level(const std::string& text, int level) {
    const std::string margin = "\n" + std::string(static_cast<std::size_t>(2 * level), ' ');
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '\n') out += margin;
        else out += c;
    }
    return out;
}

// Texts of the data may hold bytes that are not UTF-8 (a label typed in another
// code page): they are replaced rather than stop the export.
std::string dumped(const Json& value, int level) {
    return at_level(value.dump(2, ' ', false, Json::error_handler_t::replace), level);
}

std::string key_text(const std::string& key) { return Json(key).dump(2, ' ', false, Json::error_handler_t::replace); }

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa{}, sb{};
    return !a.empty() && !b.empty() && ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string json_place(const std::string& path) { return "file JSON " + path; }
std::string csv_folder_place(const std::string& folder) { return "cartella CSV " + folder; }

// The folder of the CSV files: made when missing (its parent must exist), and it
// must take new files.
void make_csv_folder(const std::string& folder) {
    const std::string where = csv_folder_place(folder);
    if (folder.empty()) fatal_error("Bad file name", where);
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) open_failure(folder, errno, where);
    struct stat st{};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) fatal_error("Path/File access error", where);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) fatal_error("Path/File access error", where);
}

// A CSV file: another file of the run under its name is refused; written whole
// under a temporary name, then put in place.
void write_table_file(const std::string& path, const CsvTable& table, CsvStyle style, const std::string& where) {
    check_run_file(path, where);
    OutputFile file;
    file.open(path, where);
    table.write(style, [&](std::string_view bytes) { file.write(bytes); });
    file.commit();
}

Json stop_json(RunEnd::Stop stop, const std::string& message, const std::string& note) {
    Json j = Json::object();
    j["kind"] = stop_kind_name(stop);
    j["message"] = cp437_to_utf8(message);
    j["note"] = cp437_to_utf8(note);
    return j;
}

}  // namespace

std::string stop_kind_name(RunEnd::Stop stop) {
    switch (stop) {
    case RunEnd::Stop::none: return "";
    case RunEnd::Stop::data_error: return "data_error";
    case RunEnd::Stop::fatal: return "fatal";
    case RunEnd::Stop::user_break: return "break";
    case RunEnd::Stop::signal: return "signal";
    }
    return "fatal";
}

void ResultsExport::ask_json(const std::string& path) {
    json_asked_ = true;
    json_path_ = path;
}

void ResultsExport::ask_csv(const std::string& folder, CsvStyle style) { csv_folders_.push_back({folder, style}); }

void ResultsExport::set_program(const std::string& name, const std::string& version) {
    program_ = name;
    version_ = version;
}

void ResultsExport::set_data_file(const std::string& name) {
    data_file_given_ = true;
    data_file_ = name;
}

void ResultsExport::set_switches(std::vector<std::string> switches) { switches_ = std::move(switches); }

void ResultsExport::set_units(const std::string& system, Json units) {
    system_ = system;
    units_ = std::move(units);
}

Json& ResultsExport::input() { return input_; }
Json& ResultsExport::results() { return results_; }

void ResultsExport::start_list(const std::string& list_name) {
    auto [list, made] = lists_.try_emplace(list_name);
    if (!made) return;
    list_names_.push_back(list_name);
    if (keep_lists_in_folder_) list->second.keep_in_folder(lists_folder_);
}

// A record stands on one line of its own, written without indentation: a list of
// 100 load conditions at the table limits is half the size and written in a third
// of the time of an indented one.
void ResultsExport::append_record(const std::string& list_name, const Json& record) {
    append_record_text(list_name, record.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void ResultsExport::append_record_text(const std::string& list_name, const std::string& record_text) {
    start_list(list_name);
    RecordList& list = lists_.at(list_name);
    if (!list.empty()) list.append(",\n      ");
    list.append(record_text);
}

CsvTable& ResultsExport::csv(const std::string& file_name, const std::vector<CsvColumn>& columns) {
    auto found = tables_.find(file_name);
    if (found != tables_.end()) return found->second;
    bool plain = false, italian = false;
    for (const CsvFolder& folder : csv_folders_) (folder.style == CsvStyle::italian ? italian : plain) = true;
    table_names_.push_back(file_name);
    return tables_.emplace(file_name, CsvTable(columns, plain, italian)).first->second;
}

void ResultsExport::open_destinations() {
    if (destinations_open_) return;
    destinations_open_ = true;
    if (json_asked_ && json_path_ != "-") {
        const std::string where = json_place(json_path_);
        if (json_path_.empty()) fatal_error("Bad file name", where);
        check_run_file(json_path_, where);
        json_file_.open(json_path_, where);
    }
    json_ready_ = json_asked_;
    if (json_asked_) keep_lists_beside_the_document();
    for (auto& folder : csv_folders_) {
        make_csv_folder(folder.path);
        folder.ready = true;
    }
}

bool ResultsExport::is_document_file(const std::string& name) const {
    return json_file_.is_held() && same_file(json_path_, name);
}

std::string ResultsExport::document_text(const RunEnd& end) const {
    std::string text;
    const auto out = [&](std::string_view piece) { text += piece; };
    write_document_to(end, out, [&](const RecordList& records) { return records.read_out(out); });
    return text;
}

bool ResultsExport::write_document_to(const RunEnd& end, const std::function<void(std::string_view)>& out,
                                      const std::function<bool(const RecordList&)>& out_list) const {
    Json top = Json::object();
    top["schema"] = "telai/1";
    top["program"] = program_;
    top["version"] = version_;
    top["switches"] = switches_;
    // The name as typed: its bytes are those of the user's own system, not of the
    // program's code page.
    top["data_file"] = data_file_given_ ? Json(data_file_) : Json(nullptr);
    Json units = Json::object();
    if (!system_.empty()) units["system"] = system_;
    for (const auto& [name, unit] : units_.items()) units[name] = unit;
    top["units"] = units;
    top["input"] = input_;

    std::string text = "{";
    const char* comma = "\n  ";
    for (const auto& [key, value] : top.items()) {
        text += comma + key_text(key) + ": " + dumped(value, 1);
        comma = ",\n  ";
    }

    // "results": its own keys, then the lists of records in the order first named.
    text += ",\n  \"results\": {";
    const char* inner = "\n    ";
    for (const auto& [key, value] : results_.items()) {
        text += inner + key_text(key) + ": " + dumped(value, 2);
        inner = ",\n    ";
    }
    for (const std::string& name : list_names_) {
        const RecordList& records = lists_.at(name);
        text += inner + key_text(name) + ": [";
        if (!records.empty()) {
            text += "\n      ";
            out(text);
            text.clear();
            if (!out_list(records)) return false;
            text += "\n    ";
        }
        text += "]";
        inner = ",\n    ";
    }
    text += results_.empty() && list_names_.empty() ? "}" : "\n  }";

    Json status = Json::object();
    status["exit"] = static_cast<std::int64_t>(end.exit_status);
    if (end.stop != RunEnd::Stop::none) status["stop"] = stop_json(end.stop, end.message, end.note);
    text += ",\n  \"status\": " + dumped(status, 1) + "\n}\n";
    out(text);
    return true;
}

void ResultsExport::write_csv_files() {
    for (const CsvFolder& folder : csv_folders_) {
        if (!folder.ready) continue;
        bool any = false;
        for (const std::string& name : table_names_) {
            const CsvTable& table = tables_.at(name);
            if (table.row_count() == 0) continue;
            const std::string path = folder.path + "/" + name;
            write_table_file(path, table, folder.style, "file CSV " + path);
            any = true;
        }
        if (any)
            note_file_written(folder.style == CsvStyle::italian ? WrittenKind::csv_italian_folder
                                                                : WrittenKind::csv_folder,
                              folder.path);
    }
}

void ResultsExport::write_document(const RunEnd& end) {
    json_ready_ = false;
    if (json_path_ == "-") {
        bool written = true;
        const auto out = [&](std::string_view piece) {
            written = written && std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
        };
        const bool complete = write_document_to(end, out, [&](const RecordList& records) {
            return records.read_out(out);
        });
        const int error = errno;
        if (!complete) write_failure(error, "documento JSON sullo standard output");
        if (std::fflush(stdout) != 0 || !written) write_failure(errno, "documento JSON sullo standard output");
        return;
    }
    // The lists go from their files straight into the document's, after the text
    // before them has left the stream's buffer.
    const auto out_list = [&](const RecordList& records) {
        return flush_through(json_file_.stream()) && records.write_into(::fileno(json_file_.stream()));
    };
    if (!write_document_to(end, [&](std::string_view piece) { json_file_.write(piece); }, out_list)) {
        const int error = errno != 0 ? errno : EIO;
        json_file_.abandon(true);
        write_failure(error, json_place(json_path_));
    }
    json_file_.commit();
    note_file_written(WrittenKind::json, json_path_);
}

// The lists go into unnamed files in the document's folder (for standard output
// or a device, the folder of temporary files), from the moment the document is
// held.
void ResultsExport::keep_lists_beside_the_document() {
    lists_folder_ = folder_beside(json_path_);
    keep_lists_in_folder_ = true;
    for (auto& [name, list] : lists_) list.keep_in_folder(lists_folder_);
}

// A run that stopped before the data file was opened has not made its
// destinations yet: they are made now. A destination that failed when it was
// made stopped the run then, and is left out now. The CSV files go first, so
// that the document's status can tell a CSV file that could not be written.
void ResultsExport::write(const RunEnd& end) {
    RunEnd status = end;
    bool csv_failed = false;
    FatalError csv_error("");
    try {
        open_destinations();
        write_csv_files();
    } catch (const FatalError& error) {
        if (!json_ready_) throw;   // no document can carry it
        csv_failed = true;
        csv_error = error;
        status.stop = RunEnd::Stop::fatal;
        status.exit_status = exit_fatal;
        status.message = error.what();
        status.note = " in " + program_ + " (" + error.where + ")";
    }
    if (json_ready_) write_document(status);
    if (csv_failed) throw csv_error;
}

ResultsExport& results_export() {
    static ResultsExport the_export;
    return the_export;
}

}  // namespace telai
