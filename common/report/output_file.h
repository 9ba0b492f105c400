// A file a run writes beside its report: the trace of the data, the results
// export, the drawings, the report as a PDF, the screen images. Each is
//   - held by its run from the moment it is checked to the end of the run: the
//     destination is opened without emptying it (created empty when missing) and
//     locked, so that a second run on it stops at once and writes nothing;
//   - written under a temporary name in the destination's folder, and put in place
//     whole over the destination by a rename once its last byte is written, so that
//     a run that fails or is broken off never leaves a partial file under the name
//     asked for.
// A destination that is no regular file (a FIFO, a device such as /dev/null) is
// written as it is, without lock or temporary name.
//
//     OutputFile trace;
//     trace.open("traccia.txt", "file della traccia traccia.txt");   // before the first datum
//     trace.write(line);                                              // as the run goes
//     trace.commit();                                                 // at the end: in place, still held
//
// The files of a run, inputs and outputs, are also known by name to the run
// (note_run_file, check_run_file): an output may never be an input of the run,
// the report or another output.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "core/file_identity.h"

namespace telai {

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    // An output neither committed nor abandoned is abandoned.
    ~OutputFile();

    // The destination checked, held and its temporary file made. `where` notes
    // every failure ("file JSON r.json"): "Bad file name", "Path not found",
    // "Path/File access error" (a folder, a file held by another run: "file in uso
    // da un'altra elaborazione").
    void open(const std::string& path, const std::string& where);
    bool is_open() const { return state_ == State::writing; }
    // Held by this run: open, or committed and not yet released.
    bool is_held() const { return state_ != State::closed; }

    // Bytes at the end of the file. A write that fails abandons the file, the
    // destination removed, and is the fatal error "Disk full" or "Device I/O error"
    // noted with `where`.
    void write(std::string_view bytes);
    // The stream of the temporary file, for a library that writes through stdio;
    // its failures are seen by commit().
    std::FILE* stream() { return fp_; }
    // The file complete: written out and put in place under its name, held to the
    // end of the run. A failure is raised as write() raises it.
    void commit();
    // Nothing of the file kept: the temporary file removed, and the destination
    // too when this run created it or `remove_destination` asks (a file left
    // incomplete by a failure or a break).
    void abandon(bool remove_destination = false);
    // A file put in place taken back (one of several that must stand together):
    // removed while this run still holds it.
    void take_back();
    // The lock let go (the end of the run).
    void release();

    const std::string& path() const { return path_; }

private:
    [[noreturn]] void fail(int error);
    enum class State { closed, writing, held } state_ = State::closed;   // held: complete or abandoned
    std::string path_, where_, temp_path_;
    int held_fd_ = -1;         // the destination, locked
    std::FILE* fp_ = nullptr;  // the temporary file (or the destination itself when direct)
    bool direct_ = false;      // no regular file: written in place
    bool created_ = false;     // the destination did not exist before this run
    FileIdentity destination_;
};

// Lock `fd`, a regular file just opened as `path`, for the whole run:
// "Path/File access error" (file in uso da un'altra elaborazione) when another run
// holds it. True when the lock is taken and `path` still names that file (a run
// that put a new file in place under the name has let the old one go: open again).
// A file system without locks leaves the file unheld, as before.
bool hold_file(int fd, const std::string& path);

// The files of the run by name, inputs and outputs, each with its note ("file dei
// dati d.dat"); forgotten at the start of every run.
void forget_run_files();
void note_run_file(const std::string& path, const std::string& note);
// An output about to be made: "Path/File access error", noted with both, when it
// is a file the run already knows (an input, the report, another output); then
// known too. Two names are one file when they stand for one existing file (device
// and inode), or, not existing yet, for one name in one folder (the folder's device
// and inode).
// An output written again under the same note (a drawing made anew) is no clash.
void check_run_file(const std::string& path, const std::string& note);

// A destination whose name is only known once it is written (a screen image per
// plan): its folder checked before the first datum, by making a file in it and
// removing it, with the failures of open(); a folder under that name is
// "Path/File access error".
void check_output_folder(const std::string& path, const std::string& where);

}  // namespace telai
