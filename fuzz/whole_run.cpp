// The whole run of a program on a fuzz input. Every run writes into the same folder
// of its own, named to the program by its full path and emptied before the run but
// for the data file; the console (standard output) goes into a file beside it, read
// back when the outcome is compared; standard input is empty, so the key waits
// never wait. The current directory is left alone: the fuzzer writes what it finds
// there.
//
// A run after others in one process must do exactly what the same run does as the
// first of a fresh process: for some inputs the program is also run in a fresh
// process (this executable started again on the input alone), and both outcomes
// compared byte for byte.
#include "whole_run.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

extern char** environ;

namespace telai::fuzzing {

namespace {

const char* const data_name = "dati.dat";
const char* const combinations_name = "combinazioni.txt";

struct Workspace {
    std::string base;       // the folder of this fuzzing process
    std::string run_dir;    // base/run: where every run reads and writes
    std::string console_path;
};

// The setting that hands the folder to the fresh process a comparison starts, so
// that both runs name the same files.
const char* const workspace_setting = "TELAI_FUZZ_WORKSPACE";

int remove_entry(const char* path, const struct stat*, int, FTW*) { return ::remove(path); }

[[noreturn]] void give_up(const char* what) {
    std::perror(what);
    std::abort();
}

// Made once per process: the folders, standard input on /dev/null, standard output
// on the console file, the settings every run sees.
const Workspace& workspace() {
    static const Workspace* w = [] {
        auto* ws = new Workspace;
        const char* handed = std::getenv(workspace_setting);
        if (handed) {
            ws->base = handed;
        } else {
            // On a memory file system where there is one: the runs write and empty
            // their files hundreds of times a second.
            const char* tmp = std::getenv("TMPDIR");
            struct stat shm{};
            const bool in_memory =
                ::stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode) && ::access("/dev/shm", W_OK) == 0;
            const std::string folder = tmp && *tmp ? tmp : in_memory ? "/dev/shm" : "/tmp";
            std::string base = folder + "/telai-fuzz-XXXXXX";
            if (!::mkdtemp(base.data())) give_up("mkdtemp");
            ws->base = base;
        }
        ws->run_dir = ws->base + "/run";
        ws->console_path = ws->base + "/console.txt";
        if (!handed && ::mkdir(ws->run_dir.c_str(), 0700) != 0) give_up("run folder");
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(ws->console_path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0) give_up("standard streams");
        ::close(in);
        ::close(out);
        ::setenv("LC_ALL", "C", 1);
        ::setenv("TELAI_PRINTER", (ws->run_dir + "/stampante.prn").c_str(), 1);
        ::unsetenv("TELAI_CONSOLE");
        ::unsetenv("TELAI_SCREEN_MODES");
        if (!handed) std::atexit([] { ::nftw(workspace().base.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS); });
        return ws;
    }();
    return *w;
}

// Everything a run left in its folder removed, but the data file.
void empty_run_folder() {
    const Workspace& w = workspace();
    DIR* dir = ::opendir(w.run_dir.c_str());
    if (!dir) give_up("opendir");
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != ".." && name != data_name && name != combinations_name) names.push_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : names)
        ::nftw((w.run_dir + "/" + name).c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

void write_input_file(const char* name, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open((workspace().run_dir + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) give_up("input file");
    for (std::size_t done = 0; done < size;) {
        const ssize_t k = ::write(fd, data + done, size - done);
        if (k <= 0) give_up("write data");
        done += static_cast<std::size_t>(k);
    }
    ::close(fd);
}

// The drawing of the results and the report as a PDF: asked for by four bits
// together (bits 1-3 are no switch of the programs that draw their results).
constexpr unsigned plot_bits = 0x8Eu, pdf_bits = 0x4Eu;

// The combinations file when the input gives none.
const char* const one_combination = "\"C 1\", 1, 1.5, 0\r\n";

// FNV-1a of the input: the choices that follow its bytes.
std::uint32_t input_hash(const std::uint8_t* data, std::size_t size) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

std::vector<std::string> arguments(const ProgramTarget& target, std::uint8_t options, std::uint32_t hash) {
    const bool drawings = hash % 64 == 0, exports = (hash >> 6) % 4 == 0, more_exports = (hash >> 8) % 2 == 0;
    const std::string folder = workspace().run_dir + "/";
    std::vector<std::string> args = {target.descriptor.name};
    for (std::size_t bit = 0; bit < 4 && bit < target.switches.size(); ++bit)
        if (options & (1u << bit)) args.push_back(target.switches[bit]);
    const unsigned unit = (options >> 4) & 3u;
    const std::string report = folder + "r.txt";
    const std::string units[] = {report, "CON", "PRN", report};
    if (unit == 3) args.push_back("--utf8");
    if ((options & 0x40u) && exports) args.insert(args.end(), {"--json", folder + "r.json", "--csv", folder + "tabelle"});
    if ((options & 0x40u) && exports && more_exports)
        args.insert(args.end(), {"--csv-it", folder + "tabelle-it", "--trace", folder + "traccia.txt"});
    if ((options & 0x80u) && target.descriptor.combines)
        args.insert(args.end(), {"--combinations", folder + combinations_name});
    if (drawings && (options & 0x80u) && target.descriptor.draws)
        args.insert(args.end(), {"--png", folder + "disegno.png"});
    if (drawings && (options & plot_bits) == plot_bits) args.insert(args.end(), {"--plot", folder + "disegno.svg"});
    if (drawings && (options & pdf_bits) == pdf_bits) args.insert(args.end(), {"--pdf", folder + "relazione.pdf"});
    args.insert(args.end(), {"--data", folder + data_name, "--output", units[unit]});
    return args;
}

// The signals a run takes over, given back to the fuzzer after it.
constexpr int run_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// What a run did: its exit status, its console text and every file it left.
struct Outcome {
    int status = 0;
    std::string console;
    std::map<std::string, std::string> files;
};

std::string file_text(const std::string& path) {
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[65536];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A PDF with the second it was made in blanked out: the graphics library writes
// the time of day into it, which a run a moment later does not share.
std::string without_creation_date(std::string pdf) {
    static const std::string key = "/CreationDate (D:";
    for (std::size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + 1))
        for (std::size_t i = at + key.size(); i < pdf.size() && pdf[i] != ')'; ++i) pdf[i] = '0';
    return pdf;
}

// Every file the run left, by its name within the run folder. An SVG drawing counts
// by its presence alone: the graphics library names what it draws by a count kept
// for the whole process.
void collect_files(const std::string& dir, const std::string& prefix, Outcome& outcome) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == ".." || (prefix.empty() && (name == data_name || name == combinations_name)))
            continue;
        const std::string path = dir + "/" + name;
        struct stat st{};
        if (::lstat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) collect_files(path, prefix + name + "/", outcome);
        else if (ends_with(name, ".svg")) outcome.files[prefix + name] = "";
        else if (ends_with(name, ".pdf")) outcome.files[prefix + name] = without_creation_date(file_text(path));
        else outcome.files[prefix + name] = file_text(path);
    }
    ::closedir(d);
}

Outcome run_once(const ProgramTarget& target, const std::vector<std::string>& args, bool keep_outcome) {
    empty_run_folder();
    std::fflush(stdout);
    std::clearerr(stdout);
    if (::ftruncate(1, 0) != 0 || ::lseek(1, 0, SEEK_SET) != 0) give_up("console file");

    std::vector<std::string> storage = args;
    std::vector<char*> argv;
    for (std::string& a : storage) argv.push_back(a.data());
    argv.push_back(nullptr);
    struct sigaction saved[std::size(run_signals)];
    for (std::size_t k = 0; k < std::size(run_signals); ++k) ::sigaction(run_signals[k], nullptr, &saved[k]);

    Outcome outcome;
    outcome.status = run_program(target.descriptor, static_cast<int>(argv.size() - 1), argv.data(), target.run);

    for (std::size_t k = 0; k < std::size(run_signals); ++k) ::sigaction(run_signals[k], &saved[k], nullptr);
    std::fflush(stdout);
    if (keep_outcome) {
        outcome.console = file_text(workspace().console_path);
        collect_files(workspace().run_dir, "", outcome);
    }
    return outcome;
}

// Where two outcomes of one input part, or "" when they are the same.
std::string difference(const Outcome& a, const Outcome& b) {
    if (a.status != b.status)
        return "exit status " + std::to_string(a.status) + " against " + std::to_string(b.status);
    if (a.console != b.console) return "console text";
    for (const auto& [name, bytes] : a.files) {
        const auto other = b.files.find(name);
        if (other == b.files.end()) return "file " + name + " left by the run in this process only";
        if (other->second != bytes) return "file " + name;
    }
    for (const auto& [name, bytes] : b.files)
        if (!a.files.count(name)) return "file " + name + " left by the fresh run only";
    return "";
}

// An outcome as a file: the status, then each text as its length and its bytes.
void put_text(std::string& out, const std::string& text) {
    out += std::to_string(text.size()) + "\n" + text;
}

bool take_text(const std::string& in, std::size_t& at, std::string& text) {
    const std::size_t line_end = in.find('\n', at);
    if (line_end == std::string::npos) return false;
    const std::size_t length = std::stoul(in.substr(at, line_end - at));
    if (line_end + 1 + length > in.size()) return false;
    text = in.substr(line_end + 1, length);
    at = line_end + 1 + length;
    return true;
}

void write_outcome(const Outcome& outcome, const std::string& path) {
    std::string out;
    put_text(out, std::to_string(outcome.status));
    put_text(out, outcome.console);
    for (const auto& [name, bytes] : outcome.files) {
        put_text(out, name);
        put_text(out, bytes);
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) give_up("outcome");
}

Outcome read_outcome(const std::string& path) {
    const std::string in = file_text(path);
    Outcome outcome;
    std::size_t at = 0;
    std::string status, name, bytes;
    if (!take_text(in, at, status) || !take_text(in, at, outcome.console)) {
        outcome.status = -1;   // the fresh run wrote nothing: it did not end well
        return outcome;
    }
    outcome.status = std::stoi(status);
    while (take_text(in, at, name) && take_text(in, at, bytes)) outcome.files[name] = bytes;
    return outcome;
}

// The setting under which this executable, started again on one input, runs it
// once from LLVMFuzzerInitialize (before the fuzzer itself starts up) and writes
// its outcome into the file named.
const char* const fresh_outcome_setting = "TELAI_FUZZ_FRESH_OUTCOME";

// The program run on the input: the first byte taken for the options, the rest
// written as the data file, or as the data file and the combinations file.
Outcome run_input(const ProgramTarget& target, const std::uint8_t* data, std::size_t size, std::uint32_t hash,
                  bool keep_outcome) {
    workspace();
    const std::uint8_t options = size > 0 ? data[0] : 0;
    const std::uint8_t* rest = size > 0 ? data + 1 : data;
    const std::size_t rest_size = size > 0 ? size - 1 : 0;
    std::size_t data_size = rest_size;
    if ((options & 0x80u) && target.descriptor.combines) {
        const void* nul = std::memchr(rest, 0, rest_size);
        if (nul) {
            data_size = static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - rest);
            write_input_file(combinations_name, rest + data_size + 1, rest_size - data_size - 1);
        } else {
            write_input_file(combinations_name, reinterpret_cast<const std::uint8_t*>(one_combination),
                             std::strlen(one_combination));
        }
    }
    write_input_file(data_name, rest, data_size);
    return run_once(target, arguments(target, options, hash), keep_outcome);
}

// The outcome of the input as the first run of a fresh process.
Outcome fresh_outcome(const std::uint8_t* input, std::size_t size) {
    const Workspace& w = workspace();
    const std::string input_path = w.base + "/fresh-input", outcome_path = w.base + "/fresh-outcome";
    std::FILE* f = std::fopen(input_path.c_str(), "wb");
    if (!f || std::fwrite(input, 1, size, f) != size || std::fclose(f) != 0) give_up("fresh input");
    ::unlink(outcome_path.c_str());
    std::fflush(stdout);
    std::fflush(stderr);
    // Started without copying this process (a fuzzer's is large): posix_spawn.
    std::vector<std::string> settings = {std::string(fresh_outcome_setting) + "=" + outcome_path,
                                         std::string(workspace_setting) + "=" + w.base};
    for (char** e = environ; *e; ++e) settings.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& setting : settings) envp.push_back(setting.data());
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    std::string argument = input_path;
    char* argv[] = {self, argument.data(), nullptr};
    pid_t child = -1;
    if (::posix_spawn(&child, self, nullptr, nullptr, argv, envp.data()) != 0) give_up("posix_spawn");
    int st = 0;
    while (::waitpid(child, &st, 0) < 0) {}
    return read_outcome(outcome_path);
}

// One input in 4096 (chosen by its bytes, so that a reproducer is checked the
// same way), or every input when TELAI_FUZZ_FRESH=all (the replay of the kept
// inputs): compared with a fresh process, which for the sanitized fuzzer costs
// as much as a great many runs.
bool compare_with_fresh_process(std::uint32_t hash) {
    static const bool every_input = [] {
        const char* setting = std::getenv("TELAI_FUZZ_FRESH");
        return setting && std::strcmp(setting, "all") == 0;
    }();
    if (every_input) return true;
    return (hash >> 8) % 4096 == 0;
}

}  // namespace

int run_whole(const ProgramTarget& target, const std::uint8_t* data, std::size_t size) {
    const std::uint32_t hash = input_hash(data, size);
    const bool compared = compare_with_fresh_process(hash);
    const Outcome here = run_input(target, data, size, hash, compared);
    if (!compared) return 0;
    const Outcome fresh = fresh_outcome(data, size);
    const std::string parted = difference(here, fresh);
    if (!parted.empty()) {
        std::fprintf(stderr, "%s: a run after others differs from the same run in a fresh process: %s\n",
                     target.descriptor.name.c_str(), parted.c_str());
        std::abort();
    }
    return 0;
}

int initialize(const ProgramTarget& target, int* argc, char*** argv) {
    const char* outcome_path = std::getenv(fresh_outcome_setting);
    if (!outcome_path) return 0;
    // Started again to run one input as the first run of a fresh process.
    if (*argc < 2) give_up("fresh run without its input");
    const std::string input = file_text((*argv)[1]);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(input.data());
    write_outcome(run_input(target, bytes, input.size(), input_hash(bytes, input.size()), true), outcome_path);
    std::exit(0);
}

}  // namespace telai::fuzzing
