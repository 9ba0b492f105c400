#include "workspace.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "failures.h"
#include "program_process.h"
#include "core/errors.h"
#include "core/text.h"
#include "run/written_files.h"

namespace catena {

namespace {

std::string read_whole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

}  // namespace

std::string data_name(const StepRun& step) { return step.base + ".dat"; }
std::string report_name(const StepRun& step) { return telai::capitals(step.base) + ".TXT"; }
std::string json_name(const StepRun& step) { return step.base + ".json"; }
std::string console_name(const StepRun& step) { return step.base + "_console.txt"; }

Workspace::Workspace(std::string folder, std::string programs_folder)
    : folder_(std::move(folder)), programs_folder_(std::move(programs_folder)) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (!std::filesystem::is_directory(folder_))
        throw StepStopped("la cartella dei risultati " + folder_ + " non si pu\u00f2 creare", {}, {}, 2);
}

void Workspace::write_file(const std::string& name, const std::string& contents) {
    std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
    out << contents;
    out.close();
    if (!out) throw StepStopped("il file " + path(name) + " non si pu\u00f2 scrivere", {}, {}, 2);
    files_.push_back(name);
}

telai::Json Workspace::run(const StepRun& step, const std::string& data) {
    std::cout << step.title << ": " << path(data_name(step)) << std::endl;
    write_file(data_name(step), data);
    const std::string executable = programs_folder_ + "/" + step.program;
    std::vector<std::string> args = step.switches;
    for (const std::string& a : {std::string("--data"), data_name(step), std::string("--output"), report_name(step),
                                 std::string("--json"), json_name(step)})
        args.push_back(a);
    const std::string trace = trace_folder_.empty() ? "" : trace_folder_ + "/" + step.base + "_traccia.txt";
    if (!trace.empty()) args.insert(args.end(), {"--trace", trace});
    const int status = run_in_folder(executable, args, folder_, path(console_name(step)));

    std::vector<std::string> kept;
    for (const std::string& name : {data_name(step), report_name(step), json_name(step), console_name(step)})
        if (exists(path(name))) {
            kept.push_back(name);
            if (name != data_name(step)) files_.push_back(name);
        }
    if (status < 0)
        throw StepStopped(step.title + ": il programma " + executable + " non si avvia", {}, kept, 2);
    if (status != 0) {
        std::vector<std::string> message = stop_message(read_whole(path(console_name(step))));
        if (status > 128) message.push_back("(terminato dal segnale " + std::to_string(status - 128) + ")");
        if (status == telai::exit_data_error) message.push_back(trace_hint(trace));
        throw StepStopped(step.title, message, kept, status);
    }
    try {
        return telai::Json::parse(read_whole(path(json_name(step))));
    } catch (const std::exception&) {
        throw StepStopped(step.title + ": il documento " + json_name(step) + " manca o non si legge", {}, kept, 2);
    }
}

// The columns a console line takes: its characters, not its bytes (UTF-8).
std::size_t columns(const std::string& line) {
    std::size_t n = 0;
    for (char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::vector<std::string> stop_message(const std::string& console_text) {
    // The programs' console is 80 columns wide: a longer line (a long file name)
    // goes on below, and is joined again here.
    const std::size_t console_width = 80;
    std::vector<std::string> lines;
    std::istringstream in(console_text);
    bool goes_on = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const bool full = columns(line) == console_width;
        if (goes_on) lines.back() += line;
        else lines.push_back(line);
        goes_on = full;
    }
    for (std::string& line : lines)
        while (!line.empty() && line.back() == ' ') line.pop_back();
    auto closing = [](const std::string& l) {
        return l.empty() || l.rfind("Relazione scritta in", 0) == 0 || telai::is_written_file_line(l) ||
               l == "Hit any key to return to system";
    };
    while (!lines.empty() && closing(lines.back())) lines.pop_back();
    std::size_t first = lines.size();
    while (first > 0 && !lines[first - 1].empty()) --first;
    return {lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end()};
}

std::string file_part(const std::string& name) {
    std::string part;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') part += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') part += c;
        else part += '_';
    }
    return part;
}

float json_number(const telai::Json& value) {
    if (value.is_number_float()) return value.get<float>();
    if (value.is_number_integer()) return static_cast<float>(value.get<std::int64_t>());
    throw std::runtime_error("valore non numerico nel documento JSON");
}

}  // namespace catena
