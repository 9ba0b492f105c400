/*
 * Gathers appended text in a memory block and, once a folder has given a file, moves it there
 * whenever the block would reach 64 KiB. The text is therefore the first in_file_ bytes of the
 * file followed by block_, and both readers go through it in that order. The first write error
 * stays in error_: later writes are skipped and both readers then fail with that errno.
 */
#include "export/record_list.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "core/unnamed_file.h"

namespace telai {

namespace {

// Blocks of 64 KiB: few system calls, little memory.
constexpr std::size_t block_size = 64 * 1024;

bool write_all(int fd, const char* data, std::size_t size) { return write_all_bytes(fd, data, size); }

// Both parts, in order.
bool write_all_parts(int fd, const iovec (&parts)[2]) {
    const std::size_t total = parts[0].iov_len + parts[1].iov_len;
    const ssize_t n = ::writev(fd, parts, 2);
    if (n == static_cast<ssize_t>(total)) return true;
    if (n < 0 && errno != EINTR) return false;
    // A short write: the rest one part at a time.
    std::size_t done = n > 0 ? static_cast<std::size_t>(n) : 0;
    // `done` is used up across the parts: with parts of 100 and 70000 bytes and 150 written, the
    // first is skipped whole and the second resumes at byte 50. After EINTR it is 0 and both go
    // out from their start.
    for (const iovec& part : parts) {
        const std::size_t skip = done < part.iov_len ? done : part.iov_len;
        done -= skip;
        if (!write_all(fd, static_cast<const char*>(part.iov_base) + skip, part.iov_len - skip)) return false;
    }
    return true;
}

}  // namespace

RecordList::RecordList(RecordList&& other) noexcept { *this = std::move(other); }

RecordList& RecordList::operator=(RecordList&& other) noexcept {
    // Without this check a self-assignment would close the descriptor it is about to keep.
    if (this == &other) return *this;
    if (fd_ >= 0) ::close(fd_);
    block_ = std::move(other.block_);
    // Leaving -1 behind keeps a single owner, so the descriptor is closed once.
    fd_ = std::exchange(other.fd_, -1);
    in_file_ = std::exchange(other.in_file_, 0);
    size_ = std::exchange(other.size_, 0);
    error_ = std::exchange(other.error_, 0);
    return *this;
}

RecordList::~RecordList() {
    if (fd_ >= 0) ::close(fd_);
}

void RecordList::keep_in_folder(const std::string& folder) {
    if (fd_ >= 0) return;
    fd_ = open_unnamed_file(folder);
    if (fd_ >= 0 && block_.size() >= block_size) write_block();
}

void RecordList::append(std::string_view text) {
    size_ += static_cast<long long>(text.size());
    if (fd_ >= 0 && block_.size() + text.size() >= block_size) {
        // A long record goes out with the block before it, without being copied.
        const iovec parts[] = {{block_.data(), block_.size()}, {const_cast<char*>(text.data()), text.size()}};
        if (error_ == 0 && !write_all_parts(fd_, parts)) error_ = errno != 0 ? errno : EIO;
        // Counted even when the write failed or was skipped; the readers test error_ before
        // relying on it.
        in_file_ += static_cast<long long>(block_.size() + text.size());
        block_.clear();
        return;
    }
    block_ += text;
}

bool RecordList::write_into(int fd) const {
    if (error_ != 0) {
        errno = error_;
        return false;
    }
    // The kernel advances `at` and leaves the position of fd_ alone, while fd moves on from its
    // own offset.
    loff_t at = 0;
    while (at < in_file_) {
        const ssize_t n = ::copy_file_range(fd_, &at, fd, nullptr, static_cast<std::size_t>(in_file_ - at), 0);
        if (n > 0) continue;
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == EBADF)
            break;   // no copy between these two: by reading and writing
        return false;
    }
    // The fallback resumes at `at`, so bytes already copied are not written twice.
    std::string chunk(at < in_file_ ? block_size : 0, '\0');
    while (at < in_file_) {
        const ssize_t n = ::pread(fd_, chunk.data(), chunk.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The file ended before in_file_ bytes, and pread sets no errno for that.
            if (n == 0) errno = EIO;
            return false;
        }
        if (!write_all(fd, chunk.data(), static_cast<std::size_t>(n))) return false;
        at += n;
    }
    return write_all(fd, block_.data(), block_.size());
}

void RecordList::write_block() {
    if (error_ == 0 && !write_all(fd_, block_.data(), block_.size())) error_ = errno != 0 ? errno : EIO;
    in_file_ += static_cast<long long>(block_.size());
    block_.clear();
}

bool RecordList::read_out(const std::function<void(std::string_view)>& out) const {
    if (error_ != 0) {
        errno = error_;
        return false;
    }
    if (in_file_ > 0) {
        std::string chunk(block_size, '\0');
        long long at = 0;
        while (at < in_file_) {
            const ssize_t n = ::pread(fd_, chunk.data(), chunk.size(), static_cast<off_t>(at));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (n == 0) errno = EIO;
                return false;
            }
            out(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
            at += n;
        }
    }
    // Without a file this is the whole list, handed over in one piece.
    if (!block_.empty()) out(block_);
    return true;
}

}  // namespace telai
