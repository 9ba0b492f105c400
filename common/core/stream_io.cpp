/*
 * Writes and flushes that outlast a signal: an interrupted call is tried again for what is left,
 * unless check_break throws first.
 */
#include "core/stream_io.h"

#include <unistd.h>

#include <cerrno>

#include "core/errors.h"

namespace telai {

bool write_through(std::FILE* fp, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        done += fwrite_unlocked(bytes.data() + done, 1, bytes.size() - done, fp);
        if (done == bytes.size()) break;
        if (errno != EINTR) return false;
        // The stream's error mark outlives the interruption, so it is cleared before check_break
        // may throw.
        std::clearerr(fp);
        check_break();
    }
    return true;
}

bool flush_through(std::FILE* fp) {
    while (std::fflush(fp) != 0) {
        if (errno != EINTR) return false;
        std::clearerr(fp);
        check_break();
    }
    return true;
}

bool write_descriptor_through(int fd, std::string_view bytes, std::size_t& done) {
    done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            // Counted at once in the caller's variable, so the number stands even when check_break
            // throws.
            done += static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            check_break();
        } else {
            // A write() of 0 bytes sets no errno, yet callers read it.
            if (written == 0) errno = EIO;   // a device that takes nothing
            return false;
        }
    }
    return true;
}

}  // namespace telai
