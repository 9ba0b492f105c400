/*
 * Carries an output through two descriptors: held_fd_ keeps the lock on the destination while fp_
 * writes a hidden temporary file, which commit() renames over it. The state goes from closed to
 * writing to held and back to closed; abandon() acts only while writing, so open(), move
 * assignment and the destructor call it before release() whatever came before. A destination that
 * is no regular file has fp_ on itself and no held_fd_. The run's list of names stands apart from
 * these objects, shared by the free functions near the end.
 */
#include "report/output_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/stream_io.h"
#include "report/output_unit.h"

namespace telai {

namespace {

struct RunFile {
    std::string path, note;
};
std::vector<RunFile> run_files;

// The temporary name beside the destination: hidden, unique.
std::string temporary_pattern(const std::string& path) {
    // "out/r.json" gives "out/.r.json.XXXXXX" and "r.json" gives ".r.json.XXXXXX". Staying in the
    // destination's folder keeps the later rename within one file system; mkostemp fills in the
    // six X's.
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + name + ".XXXXXX";
}

}  // namespace

bool hold_file(int fd, const std::string& path) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) fatal_error("Path/File access error", "file in uso da un'altra elaborazione");
        return true;   // no locks here: written unheld
    }
    // Between the open and the lock another run may have renamed a new file over the path, leaving
    // this lock on a file without that name. Comparing device and inode shows it, and false tells
    // the caller to open again.
    struct stat held{}, named{};
    if (::fstat(fd, &held) != 0 || ::stat(path.c_str(), &named) != 0) return false;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

OutputFile::OutputFile(OutputFile&& other) noexcept { *this = std::move(other); }

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this == &other) return *this;
    abandon();
    release();
    // The source is left closed, without descriptor or stream, so its destructor neither removes
    // the file nor drops the lock.
    state_ = std::exchange(other.state_, State::closed);
    path_ = std::move(other.path_);
    where_ = std::move(other.where_);
    temp_path_ = std::move(other.temp_path_);
    held_fd_ = std::exchange(other.held_fd_, -1);
    fp_ = std::exchange(other.fp_, nullptr);
    direct_ = other.direct_;
    created_ = other.created_;
    destination_ = other.destination_;
    return *this;
}

OutputFile::~OutputFile() {
    abandon();
    release();
}

void OutputFile::open(const std::string& path, const std::string& where) {
    abandon();
    release();
    path_ = path;
    where_ = where;
    if (path.empty()) fatal_error("Bad file name", where);
    struct stat st{};
    // Asked before the open below, whose O_CREAT makes a missing file and would hide the
    // difference.
    const bool existed = ::stat(path.c_str(), &st) == 0;
    if (existed && S_ISDIR(st.st_mode)) fatal_error("Path/File access error", where);
    int fd = -1;
    for (;;) {
        // A FIFO opens when its reader comes; a signal while waiting is a break.
        while ((fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666)) < 0 && errno == EINTR) check_break();
        if (fd < 0) open_failure(path, errno, where);
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) break;
        try {
            if (hold_file(fd, path)) break;
        } catch (const FatalError& held) {
            ::close(fd);
            throw FatalError(held.what(), where + ": " + held.where);
        }
        ::close(fd);   // another run put its file in place meanwhile: that one is held now
    }
    created_ = !existed;
    direct_ = !S_ISREG(st.st_mode);
    if (direct_) {
        fp_ = ::fdopen(fd, "wb");
        if (!fp_) {
            ::close(fd);
            fatal_error("Path/File access error", where);
        }
        state_ = State::writing;
        return;
    }
    held_fd_ = fd;
    destination_ = identity_of(st);
    // Set before the temporary file is made: abandon() does nothing in another state, and a
    // failure below must still remove a destination created here.
    state_ = State::writing;
    temp_path_ = temporary_pattern(path);
    const int temp = ::mkostemp(temp_path_.data(), O_CLOEXEC);
    if (temp < 0) {
        // Saved because the cleanup makes system calls that can change errno. The pattern is
        // cleared since it names no file to unlink.
        const int error = errno;
        temp_path_.clear();
        abandon();
        release();
        open_failure(path, error, where);
    }
    // The file put in place keeps the mode the destination has.
    ::fchmod(temp, st.st_mode & 07777);
    fp_ = ::fdopen(temp, "wb");
    if (!fp_) {
        ::close(temp);
        abandon();
        release();
        fatal_error("Path/File access error", where);
    }
}

void OutputFile::fail(int error) {
    abandon(true);
    write_failure(error, where_);
}

void OutputFile::write(std::string_view bytes) {
    if (state_ != State::writing) fatal_error("Bad file number", where_);
    if (!write_through(fp_, bytes)) fail(errno != 0 ? errno : EIO);
}

void OutputFile::commit() {
    if (state_ != State::writing) return;
    if (!flush_through(fp_) || std::ferror(fp_)) fail(errno != 0 ? errno : EIO);
    // Taken out of fp_ so that abandon(), reached through fail(), does not close the stream a
    // second time.
    std::FILE* fp = std::exchange(fp_, nullptr);
    int error = 0;
    if (!direct_) {
        // Locked before it takes the destination's name, so that the run holds
        // whichever file the name stands for.
        ::flock(::fileno(fp), LOCK_EX | LOCK_NB);
        // The duplicate shares the lock, which therefore outlives fclose(); the minimum of 3 keeps
        // it off the standard descriptors.
        const int held = ::fcntl(::fileno(fp), F_DUPFD_CLOEXEC, 3);
        // Closed before the rename, since the last write error may only appear here.
        if (std::fclose(fp) != 0) error = errno != 0 ? errno : EIO;
        if (error == 0 && ::rename(temp_path_.c_str(), path_.c_str()) != 0) error = errno;
        if (error != 0) {
            if (held >= 0) ::close(held);
            fail(error);
        }
        temp_path_.clear();
        // The old file is let go only after the rename, so a run that was refused on it and tries
        // again meets the new one, already locked.
        if (held_fd_ >= 0) ::close(held_fd_);
        held_fd_ = held;
    } else if (std::fclose(fp) != 0) {
        state_ = State::closed;
        write_failure(errno != 0 ? errno : EIO, where_);
    }
    state_ = State::held;
}

void OutputFile::abandon(bool remove_destination) {
    if (state_ != State::writing) return;
    if (fp_) std::fclose(fp_);
    fp_ = nullptr;
    if (!temp_path_.empty()) ::unlink(temp_path_.c_str());
    temp_path_.clear();
    // Only the file this run holds is removed, never another by the same name.
    if (!direct_ && (created_ || remove_destination) && destination_.same_as(identity_of(path_)))
        ::unlink(path_.c_str());
    state_ = State::held;   // still held until released
}

void OutputFile::take_back() {
    if (state_ == State::writing) abandon(true);
    if (state_ != State::held || direct_ || held_fd_ < 0) return;
    struct stat held{};
    // Identity comes from the descriptor, as destination_ still describes the file that commit()
    // replaced.
    if (::fstat(held_fd_, &held) == 0 && identity_of(held).same_as(identity_of(path_))) ::unlink(path_.c_str());
}

void OutputFile::release() {
    // Abandoned first, so that any removal happens under the lock.
    if (state_ == State::writing) abandon();
    if (held_fd_ >= 0) ::close(held_fd_);
    held_fd_ = -1;
    state_ = State::closed;
}

void forget_run_files() { run_files.clear(); }

void note_run_file(const std::string& path, const std::string& note) { run_files.push_back({path, note}); }

void check_run_file(const std::string& path, const std::string& note) {
    const FilePlace place = place_of(path);
    for (const RunFile& known : run_files) {
        if (known.note == note) return;
        // Known paths are resolved at each check: a file created since it was noted is now told by
        // its own inode, no longer by folder and name.
        if (place_of(known.path).same_as(place))
            fatal_error("Path/File access error", note + " = " + known.note);
    }
    note_run_file(path, note);
}

void check_output_folder(const std::string& path, const std::string& where) {
    if (path.empty()) fatal_error("Bad file name", where);
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) fatal_error("Path/File access error", where);
    // Built as open() builds its temporary name, so a name too long with the added characters
    // fails here too.
    std::string probe = temporary_pattern(path);
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) open_failure(path, errno, where);
    ::close(fd);
    ::unlink(probe.c_str());
}

}  // namespace telai
